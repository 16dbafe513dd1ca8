// Planets: the pictures of other worlds that drift in the sky.
#pragma once

namespace Gfx
{

class CEngine;

class CPlanet
{
public:
    explicit CPlanet(CEngine* engine);
    ~CPlanet();

    //! Some planet was created since the last flush; only then the engine draws planets
    bool PlanetExist();
    //! Loads the textures of every planet
    void LoadTexture();
    void Draw();

private:
    CEngine* m_engine;             // the engine that owns and draws the planets
    bool m_planetExist = false;    // a planet was created since the last flush
};

} // namespace Gfx
