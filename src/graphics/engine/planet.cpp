// Planets.
#include "graphics/engine/planet.h"

namespace Gfx
{

CPlanet::CPlanet(CEngine* engine) : m_engine(engine)
{
}

CPlanet::~CPlanet() = default;

bool CPlanet::PlanetExist()
{
    return m_planetExist;
}

void CPlanet::LoadTexture()
{
    // No scene can create planets yet, so there are no planet textures to load.
}

void CPlanet::Draw()
{
    // No scene can create planets yet, so there is nothing to draw.
}

} // namespace Gfx
