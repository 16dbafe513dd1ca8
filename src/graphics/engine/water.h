// Water and lava: the liquid that floods the low parts of the terrain.
#pragma once

namespace Gfx
{

class CEngine;

class CWater
{
public:
    explicit CWater(CEngine* engine);
    ~CWater();

    //! The wall that closes the horizon below the water level, drawn before the objects
    void DrawBack();
    //! The animated surface, drawn after the objects
    void DrawSurf();

    //! World height of the surface; 0 without water
    float GetLevel();

private:
    CEngine* m_engine;      // the engine that owns and draws the water
    float m_level = 0.0f;   // world height of the surface
};

} // namespace Gfx
