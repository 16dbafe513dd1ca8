// The mini-map of a game.
#include "screen/mainmap.h"

#include "common/event.h"
#include "common/image.h"
#include "level/robotmain.h"
#include "ui/interface.h"
#include "ui/map.h"
#include "ui/slider.h"
#include "ui/window.h"

#include <algorithm>
#include <cmath>

namespace Ui
{

namespace
{

//! The zoom of a map that shows the whole terrain, and the steps of the slider's arrows
const float NO_ZOOM = 1.0f;
// The slider runs from 0 to 1, so five clicks on an arrow cover the whole range.
const float SLIDER_STEP = 0.2f;
//! The window's frame style, and the map's
const int WINDOW_ICON = 10;
const int MAP_ICON = 2;
//! Places in the lower right corner
const Math::Point MAP_POS(0.84375f, 0.0f);
// 0.84375 + 0.15625 = 1.0, so the map ends exactly at the right edge.
const Math::Point MAP_DIM(0.15625f, 0.2083333f);
const Math::Point SLIDER_POS(0.8171875f, 0.00625f);
const Math::Point SLIDER_DIM(0.0234375f, 0.1375f);

} // namespace

// The main instance must already exist, since its interface is fetched through it at once.
CMainMap::CMainMap()
    : m_interface(CRobotMain::GetInstancePointer()->GetInterface())
{
}

CMainMap::~CMainMap() = default;

// The window, map and slider are looked up by event at each use and no pointer to them is kept, so
// one deleted elsewhere is simply not found. The cast relies on EVENT_WINDOW1 being used for a
// window alone.
CWindow* CMainMap::GetWindow()
{
    return static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW1));
}

CMap* CMainMap::GetMap()
{
    CWindow* window = GetWindow();
    return window != nullptr ? static_cast<CMap*>(window->SearchControl(EVENT_OBJECT_MAP)) : nullptr;
}

CSlider* CMainMap::GetSlider()
{
    CWindow* window = GetWindow();
    return window != nullptr ? static_cast<CSlider*>(window->SearchControl(EVENT_OBJECT_MAPZOOM)) : nullptr;
}

// May be called again at any time: it makes just the parts that are absent, then places them.
void CMainMap::CreateMap()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
    {
        window = m_interface->CreateWindows(Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f), WINDOW_ICON, EVENT_WINDOW1);
        if (window == nullptr)
            return;
        // The window is only the map's holder, of no size in the corner: a click there is the
        // game's, the map takes its own.
        window->SetTrashEvent(false);
    }
    if (window->SearchControl(EVENT_OBJECT_MAP) == nullptr)
    {
        // A new map shows the terrain: a picture of the last scene is not this one's.
        window->CreateMap(MAP_POS, MAP_DIM, MAP_ICON, EVENT_OBJECT_MAP);
        m_fixImage = false;
    }
    // A fixed picture has no zoom, so the slider that SetFixImage removed must not come back.
    if (window->SearchControl(EVENT_OBJECT_MAPZOOM) == nullptr && !m_fixImage)
        window->CreateSlider(SLIDER_POS, SLIDER_DIM, 0, EVENT_OBJECT_MAPZOOM);
    DimMap();
}

void CMainMap::DimMap()
{
    CMap* map = GetMap();
    if (map == nullptr)
        return;
    map->SetPos(MAP_POS);
    map->SetDim(MAP_DIM);
    map->SetState(STATE_VISIBLE, m_showMap);

    CSlider* slider = GetSlider();
    if (slider == nullptr)
        return;
    slider->SetPos(SLIDER_POS);
    slider->SetDim(SLIDER_DIM);
    slider->SetState(STATE_VISIBLE, m_showMap);
    // Undoes the square in ZoomMap(): a zoom a quarter of the way up the range puts the slider at
    // sqrt(0.25) = 0.5. The zoom must not lie below MAP_ZOOM_MIN, or the root has no real value.
    slider->SetVisibleValue(std::sqrt((map->GetZoom() - MAP_ZOOM_MIN) / (MAP_ZOOM_MAX - MAP_ZOOM_MIN)));
    slider->SetArrowStep(SLIDER_STEP);
}

void CMainMap::ShowMap(bool show)
{
    if (show)
    {
        // DimMap takes the visibility from m_showMap, so asking to show a map that this flag hides
        // leaves it hidden.
        DimMap();
        return;
    }
    if (CMap* map = GetMap())
        map->ClearState(STATE_VISIBLE);
    if (CSlider* slider = GetSlider())
        slider->ClearState(STATE_VISIBLE);
}

bool CMainMap::GetShowMap()
{
    // Gives the flag, which ShowMap(false) does not change, and not whether the map can be seen
    // right now.
    return m_showMap;
}

void CMainMap::ZoomMap(float zoom)
{
    CMap* map = GetMap();
    if (map == nullptr || GetSlider() == nullptr || !std::isfinite(zoom))
        return;  // a saved zoom that is no number keeps the map's
    // Held to the range so that DimMap can work out a slider position between 0 and 1.
    map->SetZoom(std::max(MAP_ZOOM_MIN, std::min(MAP_ZOOM_MAX, zoom)));
    DimMap();
}

void CMainMap::ZoomMap()
{
    CMap* map = GetMap();
    CSlider* slider = GetSlider();
    if (map == nullptr || slider == nullptr)
        return;
    const float value = slider->GetVisibleValue();
    // The square gives finer control at low zooms: the slider's first half covers a quarter of the
    // range, the second half the rest.
    map->SetZoom(MAP_ZOOM_MIN + (MAP_ZOOM_MAX - MAP_ZOOM_MIN) * value * value);
    DimMap();
}

float CMainMap::GetZoomMap()
{
    CMap* map = GetMap();
    if (map == nullptr || GetSlider() == nullptr)
        return NO_ZOOM;
    return map->GetZoom();
}

void CMainMap::MapEnable(bool enable)
{
    if (CMap* map = GetMap())
        map->SetEnable(enable);
    if (CSlider* slider = GetSlider())
        slider->SetState(STATE_ENABLE, enable);
}

void CMainMap::SetToy(bool toy)
{
    if (CMap* map = GetMap())
        map->SetToy(toy);
}

void CMainMap::SetFixParam(float zoom, float offsetX, float offsetY, float angle, int mode, bool debug)
{
    CMap* map = GetMap();
    if (map == nullptr)
        return;
    // Passed on as given, without the limits of ZoomMap(float), and the slider is not moved to
    // match.
    map->SetZoom(zoom);
    map->SetOffset(offsetX, offsetY);
    map->SetAngle(angle);
    map->SetMode(mode);
    map->SetDebug(debug);
}

void CMainMap::FloorColorMap(Gfx::Color floor, Gfx::Color water)
{
    CMap* map = GetMap();
    if (map == nullptr)
        return;
    map->SetFloorColor(floor);
    map->SetWaterColor(water);
}

void CMainMap::SetFixImage(const char* filename)
{
    CWindow* window = GetWindow();
    CMap* map = GetMap();
    if (window == nullptr || map == nullptr)
        return;
    // Without the slider, both ZoomMap methods do nothing and GetZoomMap returns 1.0, so the
    // picture keeps its scale.
    window->DeleteControl(EVENT_OBJECT_MAPZOOM);
    m_fixImage = true;
    map->SetFixImage(filename);
}

bool CMainMap::GetFixImage()
{
    return m_fixImage;
}

void CMainMap::UpdateMap()
{
    if (CMap* map = GetMap())
        map->UpdateTerrain(m_terrainPicture);
}

CObject* CMainMap::DetectMap(Math::Point pos, bool& inMap)
{
    // Set first, so the caller gets a definite answer even when there is no map to ask.
    inMap = false;
    CMap* map = GetMap();
    return map != nullptr ? map->DetectObject(pos, inMap) : nullptr;
}

void CMainMap::SetHighlight(CObject* object)
{
    if (CMap* map = GetMap())
        map->SetHighlight(object);
}

void CMainMap::FlushObject()
{
    if (CMap* map = GetMap())
        map->FlushObject();
}

} // namespace Ui
