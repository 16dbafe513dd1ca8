// The particle system: a fixed pool of small, short-lived visual elements in three sheets.
#pragma once

#include "common/color.h"
#include "graphics/engine/engine.h"
#include "object/object_type.h"
#include "sound/sound.h"

#include "math/point.h"
#include "math/vector.h"

#include <cstdint>
#include <string>

class CObject;
class CRobotMain;
class CSoundInterface;

namespace Gfx
{

class CDevice;
class CTerrain;
class CWater;

//! Kind of a particle, by number: chooses its slot range, texture, drawing and behaviour.
//! 140 to 157 are the pen traces of the drawing robot; no kind has 125 to 139.
enum ParticleType
{
    PARTI_1 = 1,
    PARTI_2 = 2,
    PARTI_3 = 3,
    PARTI_4 = 4,
    PARTI_5 = 5,
    PARTI_6 = 6,
    PARTI_7 = 7,
    PARTI_8 = 8,
    PARTI_9 = 9,
    PARTI_10 = 10,
    PARTI_11 = 11,
    PARTI_12 = 12,
    PARTI_13 = 13,
    PARTI_14 = 14,
    PARTI_15 = 15,
    PARTI_16 = 16,
    PARTI_17 = 17,
    PARTI_18 = 18,
    PARTI_19 = 19,
    PARTI_20 = 20,
    PARTI_21 = 21,
    PARTI_22 = 22,
    PARTI_23 = 23,
    PARTI_24 = 24,
    PARTI_25 = 25,
    PARTI_26 = 26,
    PARTI_27 = 27,
    PARTI_28 = 28,
    PARTI_29 = 29,
    PARTI_30 = 30,
    PARTI_31 = 31,
    PARTI_32 = 32,
    PARTI_33 = 33,
    PARTI_34 = 34,
    PARTI_35 = 35,
    PARTI_36 = 36,
    PARTI_37 = 37,
    PARTI_38 = 38,
    PARTI_39 = 39,
    PARTI_40 = 40,
    PARTI_41 = 41,
    PARTI_42 = 42,
    PARTI_43 = 43,
    PARTI_44 = 44,
    PARTI_45 = 45,
    PARTI_46 = 46,
    PARTI_47 = 47,
    PARTI_48 = 48,
    PARTI_49 = 49,
    PARTI_50 = 50,
    PARTI_51 = 51,
    PARTI_52 = 52,
    PARTI_53 = 53,
    PARTI_54 = 54,
    PARTI_55 = 55,
    PARTI_56 = 56,
    PARTI_57 = 57,
    PARTI_58 = 58,
    PARTI_59 = 59,
    PARTI_60 = 60,
    PARTI_61 = 61,
    PARTI_62 = 62,
    PARTI_63 = 63,
    PARTI_64 = 64,
    PARTI_65 = 65,
    PARTI_66 = 66,
    PARTI_67 = 67,
    PARTI_68 = 68,
    PARTI_69 = 69,
    PARTI_70 = 70,
    PARTI_71 = 71,
    PARTI_72 = 72,
    PARTI_73 = 73,
    PARTI_74 = 74,
    PARTI_75 = 75,
    PARTI_76 = 76,
    PARTI_77 = 77,
    PARTI_78 = 78,
    PARTI_79 = 79,
    PARTI_80 = 80,
    PARTI_81 = 81,
    PARTI_82 = 82,
    PARTI_83 = 83,
    PARTI_84 = 84,
    PARTI_85 = 85,
    PARTI_86 = 86,
    PARTI_87 = 87,
    PARTI_88 = 88,
    PARTI_89 = 89,
    PARTI_90 = 90,
    PARTI_91 = 91,
    PARTI_92 = 92,
    PARTI_93 = 93,
    PARTI_94 = 94,
    PARTI_95 = 95,
    PARTI_96 = 96,
    PARTI_97 = 97,
    PARTI_98 = 98,
    PARTI_99 = 99,
    PARTI_100 = 100,
    PARTI_101 = 101,
    PARTI_102 = 102,
    PARTI_103 = 103,
    PARTI_104 = 104,
    PARTI_105 = 105,
    PARTI_106 = 106,
    PARTI_107 = 107,
    PARTI_108 = 108,
    PARTI_109 = 109,
    PARTI_110 = 110,
    PARTI_111 = 111,
    PARTI_112 = 112,
    PARTI_113 = 113,
    PARTI_114 = 114,
    PARTI_115 = 115,
    PARTI_116 = 116,
    PARTI_117 = 117,
    PARTI_118 = 118,
    PARTI_119 = 119,
    PARTI_120 = 120,
    PARTI_121 = 121,
    PARTI_122 = 122,
    PARTI_123 = 123,
    PARTI_124 = 124,
    PARTI_140 = 140,
    PARTI_141 = 141,
    PARTI_142 = 142,
    PARTI_143 = 143,
    PARTI_144 = 144,
    PARTI_145 = 145,
    PARTI_146 = 146,
    PARTI_147 = 147,
    PARTI_148 = 148,
    PARTI_149 = 149,
    PARTI_150 = 150,
    PARTI_151 = 151,
    PARTI_152 = 152,
    PARTI_153 = 153,
    PARTI_154 = 154,
    PARTI_155 = 155,
    PARTI_156 = 156,
    PARTI_157 = 157,
};

//! Phase of a particle's life; every particle starts in the first
enum ParticlePhase
{
    PARTI_PHASE_START = 0,  //!< the phase every particle is created in
    PARTI_PHASE_END = 1,    //!< a closing phase started by the particle's user
};

//! Particle sheets: drawn at three moments of the frame
enum ParticleSheet
{
    PARTICLE_SHEET_WORLD = 0,      //!< particles of the 3D scene
    PARTICLE_SHEET_FRONT = 1,      //!< over the interface, with the front objects
    PARTICLE_SHEET_INTERFACE = 2,  //!< particles of menus and controls
};
//! Number of particle sheets
const int PARTICLE_SHEET_COUNT = PARTICLE_SHEET_INTERFACE + 1;

//! Slots of the pool: five ranges of 500, one per texture, so kinds never compete across ranges
const int PARTICLE_RANGE_SIZE = 500;
const int PARTICLE_RANGE_COUNT = 5;
const int PARTICLE_SLOT_COUNT = PARTICLE_RANGE_SIZE * PARTICLE_RANGE_COUNT;
//! Fog particles that tint the view at most
const int PARTICLE_FOG_LIST_SIZE = 100;
//! Trails behind particles
const int PARTICLE_TRACK_COUNT = 100;
//! Points a trail keeps: a ring of the newest
const int PARTICLE_TRACK_POINTS = 10;
//! Pen-trace quads kept: the newest overwrite the oldest
const int PARTICLE_WHEEL_TRACE_COUNT = 1000;

//! One slot of the pool
struct Particle
{
    bool used = false;                  //!< the slot holds a live particle
    bool ray = false;                   //!< made as a ray; drawn as a ray
    uint16_t uniqueStamp = 0;           //!< stamp of the handle returned for this particle
    int16_t sheet = 0;                  //!< ParticleSheet
    ParticleType type = PARTI_1;        //!< kind
    ParticlePhase phase = PARTI_PHASE_START;  //!< phase of its life
    float mass = 0.0f;                  //!< downward acceleration, units/s^2; 0 no gravity and no ground
    float weight = 0.0f;                //!< thrown parts only: loudness of their impacts
    float duration = 0.0f;              //!< length of the current phase, seconds
    Math::Vector pos;                   //!< position
    Math::Vector goal;                  //!< far end of a ray; of a shot its position at the last hit test
    Math::Vector speed;                 //!< units per second
    float windSensitivity = 0.0f;       //!< how strongly the wind pushes it
    int16_t bounceCount = 0;            //!< ground bounces so far
    Math::Point dimension;              //!< half width (x) and half height (y)
    float zoom = 0.0f;                  //!< scale on the dimension
    float angle = 0.0f;                 //!< rotation in its plane, radians
    float intensity = 0.0f;             //!< brightness or opacity
    Math::Point texMin;                 //!< texture rectangle drawn, minimum corner
    Math::Point texMax;                 //!< texture rectangle drawn, maximum corner
    float age = 0.0f;                   //!< seconds lived
    float phaseStart = 0.0f;            //!< age at which the current phase began
    float hitTestTime = 0.0f;           //!< seconds since the last hit or spawn test
    CObject* objectFather = nullptr;    //!< the object that emitted it; its own shots never hit it
    int16_t trackIndex = -1;            //!< its trail; -1 none
};

//! A trail behind a particle: a ring of its last positions
struct ParticleTrack
{
    bool used = false;          //!< in use
    bool drawHead = false;      //!< the particle itself is still drawn
    float step = 0.0f;          //!< life fraction between two stored points
    float lastProgress = 0.0f;  //!< life fraction at which the last point was stored
    float intensity = 0.0f;     //!< 1 at the start, fading with the particle's life
    float width = 0.0f;         //!< width of the ribbon at its head
    int pointCount = 0;         //!< points held, 1 to 10
    int head = 0;               //!< index of the newest point
    Math::Vector points[PARTICLE_TRACK_POINTS];       //!< the ring
    float segmentLength[PARTICLE_TRACK_POINTS] = {};  //!< from each point to the one stored before it
};

//! One quad of the drawing robot's pen line on the ground
struct WheelTrace
{
    ParticleType type = PARTI_140;  //!< 140 plus the pen colour
    Math::Vector pos[4];            //!< corners, on the ground
};

//! The texture of a slot range ("effect00.png" for range 1 ...); empty for range 0 and others
std::string NameParticle(int range);
//! The slot range CreateParticle takes a kind to; -1 for the kinds it refuses (rays among them)
int GetParticleRange(ParticleType type);
//! The rectangle of a kind on the sheet of its range, corners from the top left in 0..1 before
//! the frame update insets them; false for a kind that has none. Kind 30 picks one of its two.
bool GetParticleTexture(ParticleType type, Math::Point& min, Math::Point& max);
//! Objects that bullets and alien shots can damage
bool IsSoft(ObjectType type);
//! Objects of the aliens, which robot shots damage
bool IsAlien(ObjectType type);
//! The share of a shot's force a kind suffers: 0.2 for soft ones, 1 for the others
float GetDecay(ObjectType type);
//! A bump over [0, 1]: 0 at both ends and 1 in the middle
float ProgressCylinder(float progress);

/**
 * Particles are created by kind and then forgotten, or kept by a handle: low 16 bits the slot,
 * high 16 bits the slot's stamp (-1 none), so a handle of a reused slot is refused.
 */
class CParticle
{
public:
    explicit CParticle(CEngine* engine);
    virtual ~CParticle();

    void SetDevice(CDevice* device);

    // Creation: a handle, or -1 when the kind is not created there or its range is full ------

    int CreateParticle(Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type, float duration = 1.0f,
                       float mass = 0.0f, float windSensitivity = 0.0f, int sheet = 0);
    //! A flying fragment that is one triangle of an object's mesh
    int CreateFrag(Math::Vector pos, Math::Vector speed, EngineTriangle* triangle, ParticleType type,
                   float duration = 1.0f, float mass = 0.0f, float windSensitivity = 0.0f, int sheet = 0);
    //! A thrown object part: an invisible particle that carries a position and bounces with a sound
    int CreatePart(Math::Vector pos, Math::Vector speed, ParticleType type, float duration = 1.0f, float mass = 0.0f,
                   float weight = 0.0f, float windSensitivity = 0.0f, int sheet = 0);
    //! A ray from the position to the goal; kinds 43 to 46 only
    int CreateRay(Math::Vector pos, Math::Vector goal, ParticleType type, Math::Point dim, float duration = 1.0f,
                  int sheet = 0);
    //! A world particle without wind that drags a trail of \a length seconds and \a width
    int CreateTrack(Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type, float duration = 1.0f,
                    float mass = 0.0f, float length = 10.0f, float width = 1.0f);
    //! One pen-trace quad on the ground
    void CreateWheelTrace(const Math::Vector& p1, const Math::Vector& p2, const Math::Vector& p3,
                          const Math::Vector& p4, ParticleType type);

    // Deletion ------------------------------------------------------------------------------

    //! Every live particle of the kind, on all sheets
    void DeleteParticle(ParticleType type);
    //! The particle of the handle; a stale or bad handle does nothing
    void DeleteParticle(int channel);
    //! Every slot, trail and counter emptied, every sheet updated
    void FlushParticle();
    //! The particles of one sheet and their trails; the world sheet's pen traces too
    void FlushParticle(int sheet);

    // Changes by handle: a stale or bad handle does nothing ---------------------------------

    void SetObjectFather(int channel, CObject* object);
    void SetPosition(int channel, Math::Vector pos);
    void SetDimension(int channel, Math::Point dim);
    void SetZoom(int channel, float zoom);
    void SetAngle(int channel, float angle);
    void SetIntensity(int channel, float intensity);
    void SetParam(int channel, Math::Vector pos, Math::Point dim, float zoom, float angle, float intensity);
    //! Starts a phase of the duration; its life fraction runs from 0 again
    void SetPhase(int channel, ParticlePhase phase, float duration);
    //! False for a stale or bad handle, which leaves \a pos alone
    bool GetPosition(int channel, Math::Vector& pos);

    // Other ---------------------------------------------------------------------------------

    //! Switches the frame update of a sheet: a frozen sheet is drawn but neither moved nor aged
    void SetFrameUpdate(int sheet, bool update);
    //! The tint the fog particles give a point
    Color GetFogColor(Math::Vector pos);
    //! Validates a handle and replaces it with its slot
    bool CheckChannel(int& channel);
    //! A positioned sound of the frame update; its channel
    int Play(Sound sound, Math::Vector pos, float amplitude);
    //! Kept for the mission controller's debug key: pen traces are not written out
    bool WriteWheelTrace(const char* filename, int width, int height, Math::Vector dl, Math::Vector ur);

    // Read-only views of the pool, for tests that check what the game created ---------------

    //! A slot as it stands, rank 0 .. PARTICLE_SLOT_COUNT - 1
    const Particle& GetSlot(int rank) const { return m_particles[rank]; }
    //! Pen-trace quads held; after a flush, index i is the i-th one made
    int GetWheelTraceCount() const { return m_wheelTraceCount; }
    const WheelTrace& GetWheelTrace(int index) const { return m_wheelTraces[index]; }

    //! Moves and ages every live particle by the frame time in seconds
    void FrameParticle(float rTime);
    //! Draws the particles of one sheet
    void DrawParticle(int sheet);

private:
    //! Fetches the mission controller, its terrain and the water on first need
    void FetchServices();
    //! The first free slot of a range of the pool, filled for a new particle; -1 when full
    int TakeSlot(int range, Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type,
                 float duration, float mass, float windSensitivity, int sheet);
    //! The handle of a slot
    int Handle(int rank) const;
    //! Frees a slot and its trail and keeps the live counts
    void DeleteRank(int rank);
    //! Feeds a trail; true when it is no longer valid and its particle must go
    bool TrackMove(int i, Math::Vector pos, float progress);
    //! The life curves of a kind: zoom, intensity, angle and texture rectangle; false when the
    //! particle has ended
    bool UpdateLife(int rank, float progress, float rTime);
    //! The hit tests and impacts of shots; false when the shot has ended
    bool UpdateShot(int rank, float progress, float rTime);
    //! What a shot or a ray does to the object it found (none: nothing); false when the shot ends
    bool HitObject(Particle& shot, CObject* object);
    //! The burst of kind 24 at its end
    void Burst(const Particle& particle);
    //! Impact effects of the burning (18) and the bang (21) shots at a point
    void ImpactEffect(ParticleType type, Math::Vector pos);
    //! A shield stopped a shot: a glow, and the shield's sound at most every 0.2 s
    void ShieldEffect(Math::Vector pos);
    //! The object a shot moving from old to pos hits, or null
    CObject* SearchObjectGun(Math::Vector old, Math::Vector pos, ParticleType type, CObject* father);
    //! The first object near the ray, or null
    CObject* SearchObjectRay(Math::Vector pos, Math::Vector goal, ParticleType type, CObject* father);

    void DrawParticleTriangle(int i);
    void DrawParticleNorm(int i);
    void DrawParticleFlat(int i);
    void DrawParticleFog(int i);
    void DrawParticleRay(int i);
    void DrawParticleSphere(int i);
    void DrawParticleCylinder(int i);
    void DrawParticleWheel(int i);
    void TrackDraw(int i, ParticleType type);
    void DrawHorizontalQuad(const Particle& particle, float width, float height);
    //! A quad around the particle in the plane of right and up, turned by its angle
    void DrawQuad(const Particle& particle, const Math::Vector& right, const Math::Vector& up,
                  const Math::Vector& normal, const Math::Vector& center, float width, float height);
    //! The rotation that makes a quad in the x-y plane face the eye, turned by the angle, at pos
    Math::Matrix FacingMatrix(const Math::Vector& pos, float angle);

    CEngine* m_engine;                       // eye position, pause, render states, statistics
    CDevice* m_device = nullptr;             // null until SetDevice
    CTerrain* m_terrain = nullptr;           // the mission controller's; fetched at first need
    CWater* m_water = nullptr;               // the engine's; fetched at first need
    CRobotMain* m_main = nullptr;            // fetched at the first creation or frame update
    CSoundInterface* m_sound = nullptr;      // the application's; fetched at the first sound

    Particle m_particles[PARTICLE_SLOT_COUNT];    // the pool
    EngineTriangle m_fragments[PARTICLE_RANGE_SIZE];  // the triangle drawn by each fragment of range 0
    ParticleTrack m_tracks[PARTICLE_TRACK_COUNT];     // trails
    // Slots of each range and trails taken since the last flush, which alone it must clear: a
    // slot or a trail taken is the lowest free one, so those taken are the first ones
    int m_slotsTaken[PARTICLE_RANGE_COUNT] = {};
    int m_tracksTaken = 0;
    int m_wheelTraceCount = 0;               // pen traces held, up to 1000
    int m_wheelTraceNext = 0;                // slot the next pen trace takes
    WheelTrace m_wheelTraces[PARTICLE_WHEEL_TRACE_COUNT];  // a ring of the newest
    int m_liveCount[PARTICLE_RANGE_COUNT][PARTICLE_SHEET_COUNT];  // live particles per range and sheet
    bool m_frameUpdate[PARTICLE_SHEET_COUNT];     // the sheet moves and ages
    int m_fogCount = 0;                      // fog particles listed
    int m_fogList[PARTICLE_FOG_LIST_SIZE];   // their slots
    // Source of handle stamps; never reset. Unsigned, so that counting past 2^31 wraps instead
    // of overflowing; only its low 16 bits go into a handle.
    uint32_t m_stampCounter = 0;
    int m_hitCounter = 0;                    // hits and impacts of shots 18 and 21, to thin their effects
    float m_shieldSoundTimer = 0.0f;         // seconds since the last shield-impact sound
    Math::Vector m_eye;                      // the engine's eye during the frame update
    Math::Point m_texMin;                    // texture rectangle of the frame update, carried
    Math::Point m_texMax;                    //   from one particle to the next
};

} // namespace Gfx
