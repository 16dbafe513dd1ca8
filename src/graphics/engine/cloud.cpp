// Clouds.
#include "graphics/engine/cloud.h"

namespace Gfx
{

CCloud::CCloud(CEngine* engine) : m_engine(engine)
{
}

CCloud::~CCloud() = default;

float CCloud::GetLevel()
{
    return m_level;
}

void CCloud::Draw()
{
    // No scene can set up clouds yet (they need the terrain), so the level stays 0 and
    // there is no sheet to draw.
}

} // namespace Gfx
