// The mini-map control.
#include "ui/map.h"

#include "common/image.h"
#include "graphics/core/device.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/objectmanager.h"
#include "ui/objecticon.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Ui
{

namespace
{

const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! The terrain picture: its side in pixels, and the height span its shades cover (a relief
//! picture's grey levels)
const int PICTURE_SIZE = 256;
const float SHADE_SPAN = 256.0f;
//! The drawn picture fills this share of the control, centred: the frame shows round it
const float PICTURE_SHARE = 0.97f;

//! The entry of the selected object, and where the other marks start from each side
const int SELECTED_ENTRY = MAP_MAX_OBJECTS - 1;
const int FIRST_MOVING_ENTRY = MAP_MAX_OBJECTS - 2;

//! A mark's size on screen (7.5 pixels of the 640 x 480 reference) and how the selected one
//! pulses
const Math::Point MARK_DIM(0.01171875f, 0.015625f);
const float PULSE_SPEED = 8.0f;
const float PULSE_BASE = 1.2f;
const float PULSE_DEPTH = 0.3f;
const float PULSE_DEPTH_TOY = 0.1f;
//! Marks of the ship, buildings and robots: large under the mouse, small otherwise
const float MARK_HIGHLIGHTED = 2.2f;
const float MARK_NORMAL = 0.6f;
const float MARK_INSECT = 1.4f;
const float MARK_TEEN28 = 3.0f;
const float MARK_STONE = 2.0f;

//! Marks nearer the picture's edge than this (in map coordinates) are drawn as arrows on it
const float INNER_MIN = 0.06f;
const float INNER_MAX = 0.94f;
const float EDGE_MIN = 0.02f;
const float EDGE_MAX = 0.98f;
//! Edge arrows blink: shown for the first part of each period, in phase with their place
const float BLINK_PERIOD = 0.6f;
const float BLINK_ON = 0.2f;
const float BLINK_PLACE = 4.0f;

//! Height of a screen unit against its width on the 4:3 screen
const float SCREEN_RATIO = 0.75f;

//! A click picks the nearest mark within this share of the view's half width
const float PICK_SHARE = 8.0f / 100.0f;

//! Cells of "button2.png" and "button3.png" (texture coordinates)
struct Cell
{
    float u1, v1, u2, v2;
    Math::Point UV1() const { return Math::Point(u1, v1); }
    Math::Point UV2() const { return Math::Point(u2, v2); }
};
const Cell ARROW_UP = { 0.6269531f, 0.9394531f, 0.6835938f, 0.9960938f };
const Cell ARROW_RIGHT = { 0.6894531f, 0.9394531f, 0.7460938f, 0.9960938f };
const Cell HEADING = { 0.5644531f, 0.9394531f, 0.6210938f, 0.9960938f };
const Cell HEADING_TOY = { 0.6425781f, 0.8925781f, 0.671875f, 0.921875f };
const Cell CONE = { 0.4414063f, 0.9394531f, 0.4921875f, 0.9960938f };
const Cell FRAME = { 0.6269531f, 0.8769531f, 0.6835938f, 0.9335938f };
const Cell ITEM = { 0.2519531f, 0.9394531f, 0.3085938f, 0.9960938f };
const Cell FLAG_VIOLET = { 0.7519531f, 0.8769531f, 0.8085938f, 0.9335938f };
const float FLAG_V1 = 0.9394531f;
const float FLAG_V2 = 0.9960938f;
const float FLAG_WIDTH = 0.0566406f;
const float FLAG_U[] = { 0.7519531f, 0.8144531f, 0.8769531f, 0.9394531f };  // blue, red, green, yellow
const Cell BACK_BUILDING = { 0.7519531f, 0.8769531f, 0.8730469f, 0.9980469f };
const Cell BACK_MOBILE = { 0.6269531f, 0.8769531f, 0.7480469f, 0.9980469f };
const Cell BACK_INSECT = { 0.8769531f, 0.8769531f, 0.9980469f, 0.9980469f };

//! The icon sheets' cells: 8 by 8, sampled 1/512 inside their edges
const int ICON_COLUMNS = 8;
const float ICON_CELL = 1.0f / ICON_COLUMNS;
const float ICON_INSET = 1.0f / 512.0f;

//! The angle of a direction in 0..2 pi
float NormalAngle(float angle)
{
    const float turn = 2.0f * Math::PI;
    angle = std::fmod(angle, turn);
    return angle < 0.0f ? angle + turn : angle;
}

} // namespace

MapColor GetMapColor(ObjectType type)
{
    using ObjectFamily::InRange;
    if (type == OBJECT_SPACESHIP)
        return MAPCOLOR_SHIP;
    // Every building but the portico, the alien nest and the second target.
    if (InRange(type, OBJECT_DERRICK, OBJECT_DEFENSETOWER) || InRange(type, OBJECT_RESEARCHCENTER, OBJECT_TARGET1) ||
        InRange(type, OBJECT_VAULT, OBJECT_DESTROYER) || type == OBJECT_TEEN28 || type == OBJECT_STONE)
        return MAPCOLOR_BUILDING;
    if (ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
        InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER) || type == OBJECT_ME || type == OBJECT_APOLLOJEEP)
        return MAPCOLOR_MOBILE;
    switch (type)
    {
    case OBJECT_ALIENANT:
    case OBJECT_ALIENSPIDER:
    case OBJECT_ALIENWASP:
    case OBJECT_ALIENWORM:
        return MAPCOLOR_INSECT;
    case OBJECT_BLUEFLAG:
    case OBJECT_WAYPOINT:
        return MAPCOLOR_FLAG_BLUE;
    case OBJECT_REDFLAG:
        return MAPCOLOR_FLAG_RED;
    case OBJECT_GREENFLAG:
        return MAPCOLOR_FLAG_GREEN;
    case OBJECT_YELLOWFLAG:
        return MAPCOLOR_FLAG_YELLOW;
    case OBJECT_VIOLETFLAG:
        return MAPCOLOR_FLAG_VIOLET;
    case OBJECT_BLACKBOX:
    case OBJECT_KEYA:
    case OBJECT_KEYB:
    case OBJECT_KEYC:
    case OBJECT_KEYD:
        return MAPCOLOR_ITEM;
    default:
        return MAPCOLOR_NONE;
    }
}

CMap::CMap()
    : m_terrain(m_main->GetTerrain()),
      m_water(m_engine->GetWater())
{
}

CMap::~CMap() = default;

bool CMap::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);  // a type of 0 gets a fresh one there
    return true;
}

// The view ---------------------------------------------------------------------------------------

void CMap::SetZoom(float zoom)
{
    if (!std::isfinite(zoom))
        return;
    m_zoom = std::max(MAP_ZOOM_MIN, std::min(MAP_ZOOM_MAX, zoom));
    AdjustHalf();
}

float CMap::GetZoom()
{
    return m_zoom;
}

void CMap::SetOffset(float x, float y)
{
    // The offset moves the view: a value that is no number would put every mark nowhere.
    m_offset.x = std::isfinite(x) ? x : 0.0f;
    m_offset.y = std::isfinite(y) ? y : 0.0f;
    AdjustHalf();
}

void CMap::SetAngle(float angle)
{
    m_angle = std::isfinite(angle) ? angle : 0.0f;
}

void CMap::SetMode(int mode) { m_mode = mode; }
void CMap::SetToy(bool toy) { m_toy = toy; }
void CMap::SetDebug(bool debug) { m_debug = debug; }

void CMap::SetEnable(bool enable)
{
    m_enable = enable;
    SetState(STATE_DEAD, !enable);
}

void CMap::SetFloorColor(Gfx::Color color) { m_floorColor = color; }
void CMap::SetWaterColor(Gfx::Color color) { m_waterColor = color; }

void CMap::SetFixImage(const char* filename)
{
    m_fixImage = filename != nullptr ? filename : "";
}

bool CMap::GetFixImage()
{
    return !m_fixImage.empty();
}

void CMap::AdjustHalf()
{
    m_half = 0.0f;
    if (m_terrain == nullptr)
        return;
    const float half = m_terrain->GetBrickSize() * m_terrain->GetMosaicCount() * m_terrain->GetBrickCount() / 2.0f;
    // A scene without terrain has no width: the map then places no mark, since it divides by it.
    if (std::isfinite(half) && half > 0.0f)
        m_half = half;
}

// The terrain's picture ------------------------------------------------------------------------

void CMap::UpdateTerrain(std::unique_ptr<::CImage>& picture)
{
    if (!m_fixImage.empty() || m_terrain == nullptr)
        return;
    AdjustHalf();

    float scale = m_terrain->GetReliefScale();
    if (!std::isfinite(scale) || scale <= 0.0f)
        scale = 1.0f;  // a flat relief: the shades of its heights as they are
    const float waterLevel = m_water != nullptr ? m_water->GetLevel() : 0.0f;
    const int centre = PICTURE_SIZE / 2;

    // The colour of a pixel whose ground lies at the height floor
    auto colorOf = [&](float floor) {
        const float level = floor / scale;
        const float shade = std::max(-0.5f, std::min(0.5f, level / SHADE_SPAN - 0.5f));
        // Under water is where the ground lies below the water's height: both in world units.
        const Gfx::Color base = floor >= waterLevel ? m_floorColor : m_waterColor;
        return Gfx::Color(std::max(0.0f, std::min(1.0f, base.r + shade)), std::max(0.0f, std::min(1.0f, base.g + shade)),
                          std::max(0.0f, std::min(1.0f, base.b + shade)), 0.0f);
    };

    if (picture == nullptr || picture->GetSize() != Math::IntPoint(PICTURE_SIZE, PICTURE_SIZE))
        picture = std::make_unique<::CImage>(Math::IntPoint(PICTURE_SIZE, PICTURE_SIZE));
    // Every pixel is painted below, so what the last painting left does not show.
    ::CImage& image = *picture;
    if (m_terrain->IsFlatAtZero())
    {
        // Every sample would read 0: the picture is that one colour, without the 65536 samples.
        image.Fill(Gfx::ColorToIntColor(colorOf(0.0f)));
    }
    else
    {
        for (int i = 0; i < PICTURE_SIZE; ++i)
        {
            for (int j = 0; j < PICTURE_SIZE; ++j)
            {
                // Row 0 is the terrain's far edge (z = +half), column 0 its west edge.
                Math::Vector point(m_half * (j - centre) / centre, 0.0f, m_half * (centre - i) / centre);
                image.SetPixel(Math::IntPoint(j, i), colorOf(m_terrain->GetFloorLevel(point, true, false)));
            }
        }
    }
    m_engine->DeleteTexture("map.png");
    m_engine->LoadTexture("map.png", picture.get());
}

// The marks of a frame ---------------------------------------------------------------------------

void CMap::FlushObject()
{
    m_totalFix = 0;
    m_totalMove = FIRST_MOVING_ENTRY;
    m_radar = m_main->GetRadar();
    for (MapObject& entry : m_map)
        entry.used = false;
}

void CMap::UpdateObject(CObject* object)
{
    if (!m_enable || m_totalFix >= m_totalMove || object == nullptr)
        return;
    if (!object->GetActif() || !object->GetSelectable() || object->GetProxyActivate() ||
        object->GetTruck() != nullptr)
        return;

    const ObjectType type = object->GetType();
    const MapColor color = GetMapColor(type);
    if (color == MAPCOLOR_NONE)
        return;
    if (!m_fixImage.empty() && !m_debug && color != MAPCOLOR_MOBILE &&
        !(m_mode != 0 && (type == OBJECT_TEEN28 || type == OBJECT_STONE)))
        return;  // a scene's picture shows its own buildings

    const Math::Vector world = object->GetPosition(0);
    Math::Point pos(world.x, world.z);
    float dir = -(object->GetAngleY(0) + Math::PI / 2.0f);
    if (m_angle != 0.0f)
    {
        pos = Math::Point(world.x * std::cos(m_angle) - world.z * std::sin(m_angle),
                          world.x * std::sin(m_angle) + world.z * std::cos(m_angle));
        dir = m_angle - (object->GetAngleY(0) + Math::PI / 2.0f);
    }

    int index = 0;
    if (object->GetSelect())
        index = SELECTED_ENTRY;
    else if (color == MAPCOLOR_SHIP || color == MAPCOLOR_BUILDING)
        index = m_totalFix++;
    else
        index = m_totalMove--;

    MapObject& entry = m_map[index];
    entry.used = true;
    entry.id = object->GetID();
    entry.color = color;
    entry.type = type;
    entry.pos = pos;
    entry.dir = dir;
}

void CMap::SetHighlight(CObject* object)
{
    m_highlightRank = -1;
    if (m_toy || !m_fixImage.empty() || object == nullptr)
        return;
    for (int i = 0; i < MAP_MAX_OBJECTS; ++i)
    {
        if (m_map[i].used && m_map[i].id == object->GetID())
        {
            m_highlightRank = i;
            return;
        }
    }
}

CObject* CMap::DetectObject(Math::Point pos, bool& inMap)
{
    inMap = false;
    if (!Detect(pos))
        return nullptr;
    inMap = true;
    AdjustHalf();
    if (m_half <= 0.0f)
        return nullptr;

    // The point in the picture's own coordinates, as the marks are placed.
    const Math::Point picturePos(m_pos.x + m_dim.x * (1.0f - PICTURE_SHARE) / 2.0f,
                                 m_pos.y + m_dim.y * (1.0f - PICTURE_SHARE) / 2.0f);
    const Math::Point pictureDim(m_dim.x * PICTURE_SHARE, m_dim.y * PICTURE_SHARE);
    const float mx = (pos.x - picturePos.x) / pictureDim.x;
    const float my = (pos.y - picturePos.y) / pictureDim.y;
    const Math::Point world(m_half * (2.0f * mx - 1.0f) / m_zoom + m_offset.x,
                            m_half * (2.0f * my - 1.0f) / m_zoom + m_offset.y);

    CObjectManager* objects = CObjectManager::GetInstancePointer();
    const float reach = m_half / m_zoom * PICK_SHARE;
    CObject* best = nullptr;
    float bestDistance = reach;
    for (int i = MAP_MAX_OBJECTS - 1; i >= 0; --i)
    {
        const MapObject& entry = m_map[i];
        if (!entry.used)
            continue;
        if ((entry.color == MAPCOLOR_INSECT || entry.color == MAPCOLOR_ITEM) && !m_radar)
            continue;
        const float distance = std::hypot(entry.pos.x - world.x, entry.pos.y - world.y);
        if (distance > bestDistance || (best != nullptr && distance == bestDistance))
            continue;  // equal distances keep the higher entry
        // The table is a frame old: the object may have gone since.
        CObject* object = objects->SearchInstance(entry.id);
        if (object == nullptr)
            continue;
        best = object;
        bestDistance = distance;
    }
    return best;
}

void CMap::SelectObject(Math::Point pos)
{
    bool inMap = false;
    CObject* object = DetectObject(pos, inMap);
    if (object != nullptr)
        m_main->SelectObject(object, true);
}

// Events -----------------------------------------------------------------------------------------

bool CMap::EventProcess(const Event& event)
{
    if ((m_state & STATE_VISIBLE) == 0)
        return true;
    CControl::EventProcess(event);
    if (m_state & STATE_DEAD)
        return true;

    if (event.type == EVENT_FRAME)
        m_time += event.rTime;

    if (event.type == EVENT_MOUSE_MOVE && Detect(event.mousePos))
    {
        bool inMap = false;
        const bool onMark = DetectObject(event.mousePos, inMap) != nullptr;
        m_engine->SetMouseType(onMark ? Gfx::ENGINE_MOUSE_HAND : Gfx::ENGINE_MOUSE_NORM);
    }

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        Detect(event.mousePos))
    {
        SelectObject(event.mousePos);
        return false;
    }
    return true;
}

// Drawing ----------------------------------------------------------------------------------------

Math::Point CMap::MapPoint(Math::Point world)
{
    return Math::Point(m_zoom * 0.5f * (world.x - m_offset.x) / m_half + 0.5f,
                       m_zoom * 0.5f * (world.y - m_offset.y) / m_half + 0.5f);
}

void CMap::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;
    CControl::Draw();  // the frame
    if (!m_enable)
        return;
    AdjustHalf();

    m_mapDim = Math::Point(m_dim.x * PICTURE_SHARE, m_dim.y * PICTURE_SHARE);
    m_mapPos = Math::Point(m_pos.x + (m_dim.x - m_mapDim.x) / 2.0f, m_pos.y + (m_dim.y - m_mapDim.y) / 2.0f);

    bool picture = false;
    Math::Point uv1(0.0f, 0.0f), uv2(1.0f, 1.0f);
    if (!m_fixImage.empty())
    {
        picture = m_engine->SetTexture(m_fixImage);  // a picture that cannot be loaded stays empty
    }
    else
    {
        const MapObject& selected = m_map[SELECTED_ENTRY];
        if (selected.used && m_half > 0.0f)
        {
            // The view follows the selected object, but never past the terrain's edge.
            const float limit = m_half - m_half / m_zoom;
            m_offset.x = std::max(-limit, std::min(limit, selected.pos.x));
            m_offset.y = std::max(-limit, std::min(limit, selected.pos.y));
        }
        picture = m_engine->SetTexture("map.png");
        if (m_half > 0.0f)
        {
            const float span = m_half / m_zoom;
            uv1 = Math::Point((m_offset.x - span) / (2.0f * m_half) + 0.5f, 0.5f - (m_offset.y + span) / (2.0f * m_half));
            uv2 = Math::Point((m_offset.x + span) / (2.0f * m_half) + 0.5f, 0.5f - (m_offset.y - span) / (2.0f * m_half));
        }
    }
    if (picture)
    {
        m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
        DrawIcon(m_mapPos, m_mapDim, uv1, uv2);
    }

    if (m_half <= 0.0f)
        return;  // without a terrain there is nowhere to put a mark

    const MapObject& selected = m_map[SELECTED_ENTRY];
    if (selected.used)
        DrawFocus(selected.pos, selected.dir, selected.color);

    for (int i = 0; i < m_totalFix; ++i)
    {
        if (i != m_highlightRank && m_map[i].used)
            DrawObject(m_map[i], false, false);
    }
    for (int i = FIRST_MOVING_ENTRY; i > m_totalMove; --i)
    {
        if (i != m_highlightRank && m_map[i].used)
            DrawObject(m_map[i], false, false);
    }
    if (selected.used && m_highlightRank != SELECTED_ENTRY)
        DrawObject(selected, true, false);

    if (m_highlightRank >= 0 && m_highlightRank < MAP_MAX_OBJECTS && m_map[m_highlightRank].used)
    {
        const MapObject& entry = m_map[m_highlightRank];
        DrawObject(entry, m_highlightRank == SELECTED_ENTRY, true);
        DrawHighlight(entry.pos);
    }
}

void CMap::DrawCell(Math::Point center, Math::Point dim, Math::Point uv1, Math::Point uv2)
{
    DrawIcon(Math::Point(center.x - dim.x / 2.0f, center.y - dim.y / 2.0f), dim, uv1, uv2);
}

void CMap::DrawTriangle(Math::Point p1, Math::Point p2, Math::Point p3, Math::Point uv1, Math::Point uv2)
{
    auto vertex = [](Math::Point p, float u, float v) {
        Gfx::Vertex out;
        out.coord = Math::Vector(p.x, p.y, 0.0f);
        out.normal = Math::Vector(0.0f, 0.0f, -1.0f);
        out.texCoord = Math::Point(u, v);
        return out;
    };
    // The interface's triangles turn clockwise on the screen (its y upwards); the others are
    // culled.
    const float turn = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
    if (turn > 0.0f)
        std::swap(p2, p3);
    const Gfx::Vertex vertices[3] = { vertex(p1, (uv1.x + uv2.x) / 2.0f, uv1.y), vertex(p2, uv1.x, uv2.y),
                                      vertex(p3, uv2.x, uv2.y) };
    m_engine->GetDevice()->DrawPrimitive(Gfx::PRIMITIVE_TRIANGLES, vertices, 3, WHITE);
    m_engine->AddStatisticTriangle(1);
}

void CMap::DrawObject(const MapObject& entry, bool selected, bool highlighted)
{
    const Math::Point map = MapPoint(entry.pos);
    float u = map.x, v = map.y;

    // Outside the inner area: an arrow on the picture's edge, the left, then right, then bottom,
    // then top one winning where several apply.
    bool out = false;
    Cell arrow = ARROW_UP;
    if (v > INNER_MAX)
    {
        v = EDGE_MAX;
        out = true;
    }
    if (v < INNER_MIN)
    {
        v = EDGE_MIN;
        arrow = { ARROW_UP.u1, ARROW_UP.v2, ARROW_UP.u2, ARROW_UP.v1 };  // pointing down
        out = true;
    }
    if (u > INNER_MAX)
    {
        u = EDGE_MAX;
        arrow = ARROW_RIGHT;
        out = true;
    }
    if (u < INNER_MIN)
    {
        u = EDGE_MIN;
        arrow = { ARROW_RIGHT.u2, ARROW_RIGHT.v1, ARROW_RIGHT.u1, ARROW_RIGHT.v2 };  // pointing left
        out = true;
    }
    const bool hidden = entry.color == MAPCOLOR_INSECT || entry.color == MAPCOLOR_ITEM;
    const Math::Point point(m_mapPos.x + u * m_mapDim.x, m_mapPos.y + v * m_mapDim.y);

    if (out)
    {
        if (hidden && !m_radar)
            return;
        if (std::fmod((point.x + point.y) * BLINK_PLACE + m_time, BLINK_PERIOD) > BLINK_ON)
            return;
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_BLACK_CLEAR, WHITE);
        DrawIcon(Math::Point(point.x - MARK_DIM.x / 2.0f, point.y - MARK_DIM.y / 2.0f), MARK_DIM, arrow.UV1(),
                 arrow.UV2());
        return;
    }

    Math::Point dim = MARK_DIM;
    auto scale = [&dim](float factor) {
        dim.x *= factor;
        dim.y *= factor;
    };
    if (selected)
        scale(PULSE_BASE + std::sin(m_time * PULSE_SPEED) * (m_toy ? PULSE_DEPTH_TOY : PULSE_DEPTH));
    const bool solid =
        entry.color == MAPCOLOR_SHIP || entry.color == MAPCOLOR_BUILDING || entry.color == MAPCOLOR_MOBILE;
    if (solid)
        scale(highlighted ? MARK_HIGHLIGHTED : MARK_NORMAL);
    if (entry.color == MAPCOLOR_INSECT)
        scale(MARK_INSECT);
    const bool bigIcon = entry.type == OBJECT_TEEN28 || entry.type == OBJECT_STONE;
    if (entry.type == OBJECT_TEEN28)
        scale(MARK_TEEN28);
    if (entry.type == OBJECT_STONE)
        scale(MARK_STONE);

    if (selected && entry.color == MAPCOLOR_MOBILE)
        DrawHeading(point, dim, entry.dir);

    if (solid || entry.color == MAPCOLOR_INSECT)
    {
        if (entry.color == MAPCOLOR_INSECT && !m_radar)
            return;
        const Cell& back = entry.color == MAPCOLOR_MOBILE ? BACK_MOBILE
                         : entry.color == MAPCOLOR_INSECT ? BACK_INSECT
                                                          : BACK_BUILDING;
        m_engine->SetTexture("button3.png");
        m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
        DrawCell(point, dim, back.UV1(), back.UV2());

        const int icon = GetObjectIcon(entry.type);
        if (icon != -1 && (highlighted || bigIcon || entry.color == MAPCOLOR_INSECT))
        {
            const Math::Point uv1((icon % ICON_COLUMNS) * ICON_CELL + ICON_INSET,
                                  (icon / ICON_COLUMNS) * ICON_CELL + ICON_INSET);
            const Math::Point uv2(uv1.x + ICON_CELL - 2.0f * ICON_INSET, uv1.y + ICON_CELL - 2.0f * ICON_INSET);
            m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
            DrawCell(point, dim, uv1, uv2);
        }
        return;
    }

    if (entry.color >= MAPCOLOR_FLAG_BLUE && entry.color <= MAPCOLOR_FLAG_VIOLET)
    {
        Cell flag = FLAG_VIOLET;
        if (entry.color != MAPCOLOR_FLAG_VIOLET)
        {
            const float u1 = FLAG_U[entry.color - MAPCOLOR_FLAG_BLUE];
            flag = { u1, FLAG_V1, u1 + FLAG_WIDTH, FLAG_V2 };
        }
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_BLACK_CLEAR, WHITE);
        DrawCell(point, dim, flag.UV1(), flag.UV2());
        return;
    }

    if (entry.color == MAPCOLOR_ITEM && m_radar)
    {
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
        DrawCell(point, dim, ITEM.UV1(), ITEM.UV2());
    }
}

void CMap::DrawHeading(Math::Point center, Math::Point dim, float dir)
{
    // Offsets are measured in screen proportions (a mark's height as wide as its width), turned
    // by the heading, then brought back to interface units.
    const float width = dim.x;
    const float height = dim.y * SCREEN_RATIO;
    const float c = std::cos(dir), s = std::sin(dir);
    auto place = [&](float side, float ahead) {
        const float x = side * width, y = ahead * height;
        return Math::Point(center.x + x * c - y * s, center.y + (x * s + y * c) / SCREEN_RATIO);
    };

    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_BLACK_CLEAR, WHITE);
    if (!m_toy)
    {
        DrawTriangle(place(0.0f, 2.4f), place(-1.0f, -1.6f), place(1.0f, -1.6f), HEADING.UV1(), HEADING.UV2());
        return;
    }
    const Math::Point tip = place(0.0f, 1.4f);
    const Math::Point shoulderLeft = place(-1.2f, 0.8f), shoulderRight = place(1.2f, 0.8f);
    const Math::Point baseLeft = place(-1.2f, -1.0f), baseRight = place(1.2f, -1.0f);
    DrawTriangle(tip, shoulderLeft, shoulderRight, HEADING_TOY.UV1(), HEADING_TOY.UV2());
    DrawTriangle(shoulderLeft, baseLeft, baseRight, HEADING_TOY.UV1(), HEADING_TOY.UV2());
    DrawTriangle(shoulderLeft, baseRight, shoulderRight, HEADING_TOY.UV1(), HEADING_TOY.UV2());
}

Math::Point CMap::MapInter(Math::Point center, float angle)
{
    const float x0 = m_mapPos.x, x1 = m_mapPos.x + m_mapDim.x;
    const float y0 = m_mapPos.y * SCREEN_RATIO, y1 = (m_mapPos.y + m_mapDim.y) * SCREEN_RATIO;
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e6f;
    if (dx > 0.0f)
        t = std::min(t, (x1 - center.x) / dx);
    if (dx < 0.0f)
        t = std::min(t, (x0 - center.x) / dx);
    if (dy > 0.0f)
        t = std::min(t, (y1 - center.y) / dy);
    if (dy < 0.0f)
        t = std::min(t, (y0 - center.y) / dy);
    return Math::Point(center.x + dx * t, center.y + dy * t);
}

void CMap::DrawFocus(Math::Point pos, float dir, MapColor color)
{
    if (m_toy || !m_fixImage.empty() || color != MAPCOLOR_MOBILE)
        return;
    const Math::Point map = MapPoint(pos);
    if (map.x < INNER_MIN || map.x > INNER_MAX || map.y < INNER_MIN || map.y > INNER_MAX)
        return;

    // In screen proportions, so that the cone's angle is the angle the player sees.
    const Math::Point center(m_mapPos.x + map.x * m_mapDim.x, (m_mapPos.y + map.y * m_mapDim.y) * SCREEN_RATIO);
    const float middle = dir + Math::PI / 2.0f;
    const float half = m_engine->GetFocus() * Math::PI / 4.0f;

    // The cone's two rays and every corner of the picture between them, in order of angle.
    std::vector<float> angles = { 0.0f, 2.0f * half };
    const Math::Point corners[4] = {
        Math::Point(m_mapPos.x, m_mapPos.y * SCREEN_RATIO),
        Math::Point(m_mapPos.x + m_mapDim.x, m_mapPos.y * SCREEN_RATIO),
        Math::Point(m_mapPos.x, (m_mapPos.y + m_mapDim.y) * SCREEN_RATIO),
        Math::Point(m_mapPos.x + m_mapDim.x, (m_mapPos.y + m_mapDim.y) * SCREEN_RATIO),
    };
    for (const Math::Point& corner : corners)
    {
        const float from = NormalAngle(std::atan2(corner.y - center.y, corner.x - center.x) - (middle - half));
        if (from > 0.0f && from < 2.0f * half)
            angles.push_back(from);
    }
    std::sort(angles.begin(), angles.end());

    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
    const Math::Point apex(center.x, center.y / SCREEN_RATIO);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    {
        const Math::Point a = MapInter(center, middle - half + angles[i]);
        const Math::Point b = MapInter(center, middle - half + angles[i + 1]);
        DrawTriangle(apex, Math::Point(a.x, a.y / SCREEN_RATIO), Math::Point(b.x, b.y / SCREEN_RATIO), CONE.UV1(),
                     CONE.UV2());
    }
}

void CMap::DrawHighlight(Math::Point pos)
{
    if (m_toy || !m_fixImage.empty())
        return;
    const Math::Point map = MapPoint(pos);
    if (map.x < INNER_MIN || map.x > INNER_MAX || map.y < INNER_MIN || map.y > INNER_MAX)
        return;  // an object off the view is an arrow on the edge: no frame beyond the picture
    const Math::Point point(m_mapPos.x + map.x * m_mapDim.x, m_mapPos.y + map.y * m_mapDim.y);
    const float factor = 2.0f + 0.5f * std::cos(m_time * PULSE_SPEED);
    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_BLACK_CLEAR, WHITE);
    DrawCell(point, Math::Point(MARK_DIM.x * factor, MARK_DIM.y * factor), FRAME.UV1(), FRAME.UV2());
}

} // namespace Ui
