// The mini-map of a game, before its control exists.
#include "screen/mainmap.h"

namespace Ui
{

namespace
{

//! The zoom of a map that shows the whole terrain
const float NO_ZOOM = 1.0f;

} // namespace

CMainMap::CMainMap() = default;
CMainMap::~CMainMap() = default;

void CMainMap::CreateMap()
{
}

void CMainMap::SetFixImage(const char*)
{
}

void CMainMap::ShowMap(bool)
{
}

void CMainMap::UpdateMap()
{
}

void CMainMap::ZoomMap()
{
}

void CMainMap::ZoomMap(float)
{
}

void CMainMap::MapEnable(bool)
{
}

void CMainMap::FloorColorMap(Gfx::Color, Gfx::Color)
{
}

void CMainMap::SetToy(bool)
{
}

void CMainMap::SetFixParam(float, float, float, float, int, bool)
{
}

float CMainMap::GetZoomMap()
{
    return NO_ZOOM;
}

CObject* CMainMap::DetectMap(Math::Point, bool& inMap)
{
    inMap = false;
    return nullptr;
}

void CMainMap::SetHighlight(CObject*)
{
}

bool CMainMap::GetFixImage()
{
    return false;
}

} // namespace Ui
