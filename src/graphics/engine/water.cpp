// Water and lava.
#include "graphics/engine/water.h"

namespace Gfx
{

CWater::CWater(CEngine* engine) : m_engine(engine)
{
}

CWater::~CWater() = default;

void CWater::DrawBack()
{
    // No scene can set up water yet (it needs the terrain), so there is no level and nothing to draw.
}

void CWater::DrawSurf()
{
    // No scene can set up water yet, so there is no surface to draw.
}

float CWater::GetLevel()
{
    return m_level;
}

} // namespace Gfx
