// Water and lava: the liquid that floods the low parts of the terrain.
#pragma once

#include "graphics/core/vertex.h"
#include "graphics/engine/particle.h"

#include "common/color.h"

#include "math/point.h"
#include "math/vector.h"

#include <cstdint>
#include <string>
#include <vector>

class CObject;
class CSoundInterface;
struct Event;

namespace Gfx
{

class CEngine;
class CTerrain;

//! How the surface is drawn; the scene file names them "NULL", "TT", "TO", "CT", "CO"
enum WaterType
{
    WATER_NULL = 0,  //!< no surface
    WATER_TT = 1,    //!< transparent, textured
    WATER_TO = 2,    //!< opaque, textured
    WATER_CT = 3,    //!< transparent, one texture without wrap
    WATER_CO = 4,    //!< opaque, one texture without wrap
};

//! One horizontal run of water squares, drawn as one strip
struct WaterLine
{
    int16_t x = 0;     //!< column of the first square in the water grid
    int16_t y = 0;     //!< row of the squares
    int16_t len = 0;   //!< number of squares, 1 to 5
    float px = 0.0f;   //!< world x of the centre of the first square
    float pz = 0.0f;   //!< world z of the squares' centres
};

//! One emitter of lava fire or steam
struct WaterVapor
{
    bool used = false;                 //!< the slot emits
    ParticleType type = PARTI_121;     //!< kind of emitter: 9 fire, 47 smoke, 32 steam
    Math::Vector pos;                  //!< where it emits, on the surface
    float delay = 0.0f;                //!< lifetime, seconds
    float time = 0.0f;                 //!< age, seconds
    float last = 0.0f;                 //!< the water's time at the last emission
};

class CWater
{
public:
    //! Emitter slots of the lava: more bursts than this at once are dropped
    static constexpr int VAPOR_COUNT = 10;

    explicit CWater(CEngine* engine);
    virtual ~CWater();

    //! Sets up the liquid: the surface kinds above and below it, its texture, colours, level,
    //! the wobble of its normals and the drift (x, z) and wave height (y) of the surface
    void Create(WaterType typeAbove, WaterType typeBelow, const std::string& fileName, Color diffuse,
                Color ambient, float level, float glint, Math::Vector eddy);
    //! No surface and level 0; the lines stay but are not drawn
    void Flush();
    //! Create again with the new level
    void SetLevel(float level);
    //! World height of the surface; 0 without water
    float GetLevel();
    //! The level an object feels: people and robots float a little lower
    float GetLevel(CObject* object);
    void SetLava(bool lava);
    bool GetLava();
    //! Keeps the camera out of the surface
    void AdjustEye(Math::Vector& eye);

    //! Animates on frame events; true for every event
    bool EventProcess(const Event& event);

    //! The wall that closes the horizon below the water level, drawn before the objects
    void DrawBack();
    //! The animated surface, drawn after the objects
    void DrawSurf();

    //! Frees every emitter slot
    void VaporFlush();
    //! Starts an emitter in the first free slot with its sound; false when every slot is busy
    bool VaporCreate(ParticleType type, Math::Vector pos, float delay);

    //! An emitter slot, 0 to VAPOR_COUNT - 1
    const WaterVapor& GetVapor(int slot) const { return m_vapors[slot]; }

private:
    bool EventFrame(const Event& event);
    void LavaFrame(float rTime);
    void VaporFrame(int slot, float rTime);
    //! A surface point's waves, texture coordinates and wobbling normal at the current time
    void AdjustLevel(Math::Vector& pos, Math::Vector& normal, Math::Point& uv1, Math::Point& uv2);
    //! Appends a line of len squares from column x of row y
    void CreateLine(int x, int y, int len);
    //! Some grid point of the water square lies below the level and the waves
    bool GetWater(int x, int y);

    CEngine* m_engine;                        // the engine that owns and draws the water
    CTerrain* m_terrain = nullptr;            // fetched from the mission controller at the first Create
    CParticle* m_particle = nullptr;          // fetched from the engine at the first lava frame
    CSoundInterface* m_sound = nullptr;       // fetched from the application at the first vapour

    WaterType m_type[2] = { WATER_NULL, WATER_NULL };  // surface kind seen from above [0] and below [1]
    std::string m_fileName;                   // texture file name
    float m_level = 0.0f;                     // world height of the surface
    float m_glint = 0.0f;                     // strength of the normal wobble
    Math::Vector m_eddy;                      // x, z drift of the texture; y height of the waves
    Color m_diffuse;                          // material diffuse colour
    Color m_ambient;                          // material ambient colour
    float m_time = 0.0f;                      // seconds of unpaused animation
    float m_lastLava = 0.0f;                  // m_time at the last vapour made
    int m_subdiv = 4;                         // terrain bricks per water square side
    int m_lineCount = 0;                      // water squares per side of the terrain
    float m_squareSize = 0.0f;                // world size of a water square
    std::vector<WaterLine> m_lines;           // the runs of water squares
    WaterVapor m_vapors[VAPOR_COUNT];         // emitters of the lava
    bool m_lava = false;                      // the liquid is lava
    Color m_color = Color(1.0f, 1.0f, 1.0f, 1.0f);  // tint of the transparent textured surface
};

} // namespace Gfx
