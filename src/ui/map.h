// The mini-map control: the terrain painted from its heights (or a scene's own picture), a
// mark for every object the controller lists each frame, the selected robot's view cone, and
// the object under the mouse framed; a click on a mark selects its object.
#pragma once

#include "common/color.h"
#include "math/point.h"
#include "object/object_type.h"
#include "ui/control.h"

#include <memory>
#include <string>

class CImage;
class CObject;

namespace Gfx
{
class CTerrain;
class CWater;
} // namespace Gfx

namespace Ui
{

//! The class of a mark, which decides its look and whether it is shown
enum MapColor
{
    MAPCOLOR_NONE = 0,         //!< not shown
    MAPCOLOR_SHIP = 1,
    MAPCOLOR_BUILDING = 2,
    MAPCOLOR_MOBILE = 3,       //!< robots and the astronaut
    MAPCOLOR_INSECT = 4,
    MAPCOLOR_FLAG_BLUE = 5,
    MAPCOLOR_FLAG_RED = 6,
    MAPCOLOR_FLAG_GREEN = 7,
    MAPCOLOR_FLAG_YELLOW = 8,
    MAPCOLOR_FLAG_VIOLET = 9,
    MAPCOLOR_ITEM = 10,
};

//! The class of an object type's mark; MAPCOLOR_NONE for types the map does not show
MapColor GetMapColor(ObjectType type);

//! The smallest and largest zoom: the whole terrain, a sixteenth of its width
const float MAP_ZOOM_MIN = 1.0f;
const float MAP_ZOOM_MAX = 16.0f;
//! Marks of one frame: the ship and buildings fill from entry 0 up, the others from 98 down,
//! the selected object takes entry 99
const int MAP_MAX_OBJECTS = 100;

//! One mark of the frame. The object is kept by its id: an event between two frames may delete it.
struct MapObject
{
    bool used = false;
    int id = -1;
    MapColor color = MAPCOLOR_NONE;
    ObjectType type = OBJECT_NULL;
    Math::Point pos;        // world x and z, turned by the map's angle
    float dir = 0.0f;       // heading on the map, radians
};

class CMap : public CControl
{
public:
    //! Takes the terrain and the water
    CMap();
    ~CMap() override;

    //! An event type of 0 gets a fresh one
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;
    //! Frames advance the clock; the pointer over a mark shows the hand; a left press inside
    //! selects the mark's object and goes no further
    bool EventProcess(const Event& event) override;
    void Draw() override;

    // The view ---------------------------------------------------------------------------------

    //! Held within MAP_ZOOM_MIN..MAP_ZOOM_MAX; a value that is not a number is refused, since the
    //! map divides by it
    void SetZoom(float zoom);
    float GetZoom();
    //! The centre of the view, world units
    void SetOffset(float x, float y);
    //! Turns the marks about the terrain's centre, radians (a scene's fixed picture)
    void SetAngle(float angle);
    //! 0, or a scene's fixed picture that also shows stones
    void SetMode(int mode);
    //! The toy look: marks pulse less and no cone or frame is drawn
    void SetToy(bool toy);
    //! A fixed picture shows every kind of mark
    void SetDebug(bool debug);
    //! A disabled map draws only its frame and takes no events (STATE_DEAD)
    void SetEnable(bool enable);
    void SetFloorColor(Gfx::Color color);
    void SetWaterColor(Gfx::Color color);
    //! The scene's picture in place of the terrain's; empty: the terrain's. Kept to 99 bytes.
    void SetFixImage(const char* filename);
    bool GetFixImage();

    // The marks of a frame ---------------------------------------------------------------------

    //! Empties the table; the radar flag is taken anew
    void FlushObject();
    //! Adds the object's mark when the map shows its kind and the table has room
    void UpdateObject(CObject* object);
    //! The mark of the object is drawn framed; null: none
    void SetHighlight(CObject* object);
    //! The object of the mark nearest to the point, within a few percent of the view; \a inMap
    //! tells whether the point lies on the map at all
    CObject* DetectObject(Math::Point pos, bool& inMap);
    //! Selects the object of the mark under the point
    void SelectObject(Math::Point pos);
    //! Paints "map.png" from the terrain's heights and the water level, in the picture the caller
    //! keeps from one painting to the next (made at the first): a quarter megabyte made and zeroed
    //! anew at every scene change cost more than the painting
    void UpdateTerrain(std::unique_ptr<::CImage>& picture);

    //! The table as it stands (the tests read it)
    const MapObject& GetMapObject(int index) const { return m_map[index]; }

protected:
    //! Half the terrain's width in world units; 0 without a terrain
    void AdjustHalf();
    //! The mark of one entry
    void DrawObject(const MapObject& entry, bool selected, bool highlighted);
    //! The selected robot's view cone from its mark to the picture's edges
    void DrawFocus(Math::Point pos, float dir, MapColor color);
    //! The pulsing frame round a mark
    void DrawHighlight(Math::Point pos);
    //! The heading marker of the selected robot
    void DrawHeading(Math::Point center, Math::Point dim, float dir);
    //! A cell of the current texture centred on a point
    void DrawCell(Math::Point center, Math::Point dim, Math::Point uv1, Math::Point uv2);
    //! A triangle of the current texture, interface coordinates
    void DrawTriangle(Math::Point p1, Math::Point p2, Math::Point p3, Math::Point uv1, Math::Point uv2);
    //! Where the ray from \a center (inside the picture) at \a angle leaves the picture; both in
    //! coordinates whose y is scaled to the screen's proportions
    Math::Point MapInter(Math::Point center, float angle);
    //! The map coordinates (0..1 across the picture) of a world point
    Math::Point MapPoint(Math::Point world);

    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;

    bool m_enable = true;
    float m_time = 0.0f;                // seconds of frames: blinking and pulsing
    float m_half = 0.0f;                // half the terrain's width, world units
    float m_zoom = 2.0f;
    Math::Point m_offset;               // centre of the view, world units
    float m_angle = 0.0f;
    int m_mode = 0;
    bool m_toy = false;
    bool m_debug = false;
    Gfx::Color m_floorColor = Gfx::Color(1.0f, 0.5f, 0.0f);
    Gfx::Color m_waterColor = Gfx::Color(0.0f, 0.8f, 1.0f);
    std::string m_fixImage;             // the scene's picture; empty: the terrain's
    bool m_radar = false;               // insects and items are shown
    Math::Point m_mapPos;               // the picture's rectangle, set while drawing
    Math::Point m_mapDim;

    MapObject m_map[MAP_MAX_OBJECTS];
    int m_totalFix = 0;                 // next entry of the ship and buildings
    int m_totalMove = MAP_MAX_OBJECTS - 2;  // next entry of the other marks
    int m_highlightRank = -1;           // entry framed, -1 none
};

} // namespace Ui
