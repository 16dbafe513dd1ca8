// The particle system: a fixed pool of small, short-lived visual elements in three sheets.
#pragma once

#include "math/point.h"
#include "math/vector.h"

#include <cstdint>

class CObject;

namespace Gfx
{

class CEngine;
class CDevice;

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
    Math::Vector goal;                  //!< far end of a ray; else the creation position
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
    CObject* objectFather = nullptr;    //!< the object that emitted it
    int16_t trackIndex = -1;            //!< its trail; -1 none
};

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

    //! A particle in the first free slot of its kind's range; its handle, or -1 when the
    //! kind is not created here or the range is full
    int CreateParticle(Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type, float duration,
                       float mass, float windSensitivity, int sheet);

    //! Moves and ages every live particle by the frame time in seconds
    void FrameParticle(float rTime);
    //! Draws the particles of one sheet
    void DrawParticle(int sheet);

    //! Every slot and counter emptied, every sheet updated
    void FlushParticle();

private:
    //! Frees a slot and keeps the live counts
    void DeleteRank(int rank);
    //! The life curves of a kind: zoom, intensity, angle and texture rectangle; false when the
    //! particle has ended
    bool UpdateLife(int rank, float progress, float rTime);
    void DrawParticleNorm(int i);
    void DrawParticleFlat(int i);
    void DrawParticleFog(int i);
    void DrawHorizontalQuad(const Particle& particle, float width, float height);
    //! A quad around the particle in the plane of right and up, turned by its angle
    void DrawQuad(const Particle& particle, const Math::Vector& right, const Math::Vector& up,
                  const Math::Vector& normal, const Math::Vector& center, float width, float height);

    CEngine* m_engine;                       // eye position, pause, render states, statistics
    CDevice* m_device = nullptr;             // null until SetDevice
    Particle m_particles[PARTICLE_SLOT_COUNT];    // the pool
    int m_liveCount[PARTICLE_RANGE_COUNT][PARTICLE_SHEET_COUNT];  // live particles per range and sheet
    bool m_frameUpdate[PARTICLE_SHEET_COUNT];     // the sheet moves and ages
    int m_fogCount = 0;                      // fog particles listed
    int m_fogList[PARTICLE_FOG_LIST_SIZE];   // their slots
    int m_stampCounter = 0;                  // source of handle stamps; never reset
    Math::Point m_texMin;                    // texture rectangle of the frame update, carried
    Math::Point m_texMax;                    //   from one particle to the next
};

} // namespace Gfx
