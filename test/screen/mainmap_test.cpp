// The mini-map: its zoom and slider, which objects it marks and where, picking a mark, the view
// at the terrain's edge and the arrows of what lies beyond it, a scene's own picture, and a
// scene without terrain.
#include "object/object_fixture.h"

#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "screen/mainmap.h"
#include "ui/map.h"
#include "minimap_fill.h"
#include "ui/slider.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

//! The map control's place, and the share of it the picture covers
const Math::Point MAP_POS(0.84375f, 0.0f);
const Math::Point MAP_DIM(0.15625f, 0.2083333f);
const float PICTURE_SHARE = 0.97f;
//! The test terrain: 4 tiles of 8 bricks of 8 units, centred on 0
const float HALF = 128.0f;

class MiniMapTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        ASSERT_TRUE(f.main->GetTerrain()->Generate(4, 3, 8.0f, 500.0f, 1, 0.5f));
        Main()->CreateMap();
        ASSERT_NE(Map(), nullptr);
    }

    Ui::CMainMap* Main() { return f.main->GetMainMap(); }

    Ui::CWindow* Window()
    {
        return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW1));
    }

    Ui::CMap* Map()
    {
        return Window() != nullptr ? static_cast<Ui::CMap*>(Window()->SearchControl(EVENT_OBJECT_MAP)) : nullptr;
    }

    Ui::CSlider* Slider()
    {
        return Window() != nullptr ? static_cast<Ui::CSlider*>(Window()->SearchControl(EVENT_OBJECT_MAPZOOM)) : nullptr;
    }

    void Fill() { FillMiniMap(Map()); }

    //! The screen point of a world point (x, z) on the picture, with the view's centre at 0
    static Math::Point OnMap(float x, float z, float zoom)
    {
        const Math::Point dim(MAP_DIM.x * PICTURE_SHARE, MAP_DIM.y * PICTURE_SHARE);
        const Math::Point pos(MAP_POS.x + (MAP_DIM.x - dim.x) / 2.0f, MAP_POS.y + (MAP_DIM.y - dim.y) / 2.0f);
        return Math::Point(pos.x + (zoom * 0.5f * x / HALF + 0.5f) * dim.x, pos.y + (zoom * 0.5f * z / HALF + 0.5f) * dim.y);
    }

    //! The map's drawing only
    const std::vector<Gfx::CRecordingDevice::DrawnPrimitive>& Drawn()
    {
        f.device.ClearCalls();
        Map()->Draw();
        return f.device.GetDrawnPrimitives();
    }

    //! The frame time passes for the map's blinking
    void Clock(float seconds)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        Map()->EventProcess(frame);
    }
};

//! A map that finds no terrain, so its terrain is 0 wide
class TerrainlessMap : public Ui::CMap
{
public:
    TerrainlessMap() { m_terrain = nullptr; }
};

// Zoom -------------------------------------------------------------------------------------------

TEST_F(MiniMapTest, TheZoomStaysBetweenOneAndSixteenAndRefusesWhatIsNoNumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float asked;
        float zoom;     // after the previous case's zoom of 4
        float slider;
    } cases[] = {
        { 0.0f, 1.0f, 0.0f }, { -3.0f, 1.0f, 0.0f }, { 16.0f, 16.0f, 1.0f }, { 20.0f, 16.0f, 1.0f },
        { 4.75f, 4.75f, 0.5f }, { nan, 4.0f, 0.4472136f }, { inf, 4.0f, 0.4472136f },
    };
    for (const auto& c : cases)
    {
        Main()->ZoomMap(4.0f);
        Main()->ZoomMap(c.asked);
        EXPECT_FLOAT_EQ(Main()->GetZoomMap(), c.zoom) << c.asked;
        EXPECT_NEAR(Slider()->GetVisibleValue(), c.slider, 1e-5f) << c.asked;
    }

    // The slider's own value: its middle is a zoom of 4.75.
    Slider()->SetVisibleValue(0.5f);
    Main()->ZoomMap();
    EXPECT_FLOAT_EQ(Main()->GetZoomMap(), 4.75f);

    // A scene's view of its own picture goes through the same bounds.
    for (float asked : { 0.0f, nan })
    {
        Main()->ZoomMap(2.0f);
        Main()->SetFixParam(asked, 0.0f, 0.0f, 0.0f, 0, false);
        EXPECT_TRUE(std::isfinite(Map()->GetZoom()));
        EXPECT_GE(Map()->GetZoom(), 1.0f);
    }
}

// What is marked -------------------------------------------------------------------------------

TEST_F(MiniMapTest, EachKindHasItsMarkAndItsSideOfTheTable)
{
    const struct
    {
        ObjectType type;
        Ui::MapColor color;
    } kinds[] = {
        { OBJECT_SPACESHIP, Ui::MAPCOLOR_SHIP },        { OBJECT_DERRICK, Ui::MAPCOLOR_BUILDING },
        { OBJECT_TARGET1, Ui::MAPCOLOR_BUILDING },      { OBJECT_ALIENNEST, Ui::MAPCOLOR_NONE },
        { OBJECT_PORTICO, Ui::MAPCOLOR_NONE },          { OBJECT_TARGET2, Ui::MAPCOLOR_NONE },
        { OBJECT_STONE, Ui::MAPCOLOR_BUILDING },        { OBJECT_PRACTICEBOT, Ui::MAPCOLOR_MOBILE },
        { OBJECT_TARGETBOT, Ui::MAPCOLOR_MOBILE },      { OBJECT_ME, Ui::MAPCOLOR_MOBILE },
        { OBJECT_TOTO, Ui::MAPCOLOR_NONE },             { OBJECT_ALIENANT, Ui::MAPCOLOR_INSECT },
        { OBJECT_ALIENQUEEN, Ui::MAPCOLOR_NONE },       { OBJECT_WAYPOINT, Ui::MAPCOLOR_FLAG_BLUE },
        { OBJECT_VIOLETFLAG, Ui::MAPCOLOR_FLAG_VIOLET }, { OBJECT_KEYC, Ui::MAPCOLOR_ITEM },
        { OBJECT_TITANIUM, Ui::MAPCOLOR_NONE },
    };
    for (const auto& k : kinds)
        EXPECT_EQ(Ui::GetMapColor(k.type), k.color) << k.type;

    CObject* factory = Create(OBJECT_BOTFACTORY, Math::Vector(20.0f, 0.0f, 0.0f));
    CObject* grabber = Create(OBJECT_WHEELEDGRABBER, Math::Vector(-10.0f, 0.0f, 30.0f), Math::PI / 2.0f);
    CObject* shooter = Create(OBJECT_WHEELEDSHOOTER);
    CObject* hidden = Create(OBJECT_WHEELEDSNIFFER);
    CObject* waiting = Create(OBJECT_TRACKEDSNIFFER);
    CObject* cell = Create(OBJECT_WINGEDGRABBER);
    hidden->SetSelectable(false);
    waiting->SetProxyActivate(true);
    cell->SetTruck(grabber);  // carried things are where their carrier is
    ASSERT_TRUE(f.main->SelectObject(shooter, false));
    Fill();

    const Ui::MapObject& building = Map()->GetMapObject(0);
    EXPECT_TRUE(building.used);
    EXPECT_EQ(building.id, factory->GetID());
    EXPECT_EQ(building.color, Ui::MAPCOLOR_BUILDING);
    const Ui::MapObject& mobile = Map()->GetMapObject(98);
    EXPECT_EQ(mobile.id, grabber->GetID());
    EXPECT_FLOAT_EQ(mobile.pos.x, -10.0f);
    EXPECT_FLOAT_EQ(mobile.pos.y, 30.0f);
    EXPECT_NEAR(mobile.dir, -Math::PI, 1e-5f);
    EXPECT_EQ(Map()->GetMapObject(99).id, shooter->GetID()) << "the selected object has the last entry";
    EXPECT_FALSE(Map()->GetMapObject(97).used) << "unselectable, waiting and carried objects are not marked";
    EXPECT_FALSE(Map()->GetMapObject(1).used);
    cell->SetTruck(nullptr);

    // A disabled map draws its frame only and marks nothing.
    Main()->MapEnable(false);
    EXPECT_TRUE(Map()->TestState(Ui::STATE_DEAD));
    Fill();
    EXPECT_FALSE(Map()->GetMapObject(0).used);
    EXPECT_FALSE(Map()->GetMapObject(99).used);
}

TEST_F(MiniMapTest, AScenesOwnPictureShowsOnlyTheRobotsAndHasNoZoom)
{
    Create(OBJECT_BOTFACTORY, Math::Vector(20.0f, 0.0f, 0.0f));
    Create(OBJECT_STONE, Math::Vector(0.0f, 0.0f, 20.0f));
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    Main()->SetFixImage("map-plan.png");
    EXPECT_TRUE(Main()->GetFixImage());
    EXPECT_EQ(Slider(), nullptr);
    EXPECT_FLOAT_EQ(Main()->GetZoomMap(), 1.0f);

    Fill();
    EXPECT_FALSE(Map()->GetMapObject(0).used);
    EXPECT_EQ(Map()->GetMapObject(98).id, robot->GetID());

    Map()->SetMode(1);  // this scene's stones count too
    Fill();
    EXPECT_EQ(Map()->GetMapObject(0).type, OBJECT_STONE);

    // The next scene's map is the terrain's again.
    f.main->GetInterface()->Flush();
    Main()->CreateMap();
    EXPECT_FALSE(Main()->GetFixImage());
    EXPECT_NE(Slider(), nullptr);
}

// Picking --------------------------------------------------------------------------------------

TEST_F(MiniMapTest, AClickTakesTheNearestMarkWithinItsReach)
{
    Main()->ZoomMap(1.0f);
    CObject* west = Create(OBJECT_WHEELEDGRABBER, Math::Vector(10.0f, 0.0f, 0.0f));
    CObject* east = Create(OBJECT_TRACKEDGRABBER, Math::Vector(14.0f, 0.0f, 0.0f));
    CObject* ant = Create(OBJECT_ALIENANT, Math::Vector(-40.0f, 0.0f, 0.0f));
    Fill();

    // The reach is 8 % of the view's half width: 10.24 here.
    const struct
    {
        float x;
        CObject* found;
    } cases[] = {
        { 11.0f, west }, { 13.0f, east }, { 12.0f, west },  // an equal distance keeps the higher entry
        { 25.0f, nullptr }, { -40.0f, nullptr },            // insects only with a radar
    };
    for (const auto& c : cases)
    {
        bool inMap = false;
        EXPECT_EQ(Main()->DetectMap(OnMap(c.x, 0.0f, 1.0f), inMap), c.found) << c.x;
        EXPECT_TRUE(inMap);
    }
    bool inMap = true;
    EXPECT_EQ(Main()->DetectMap(Math::Point(0.5f, 0.5f), inMap), nullptr);
    EXPECT_FALSE(inMap);

    Create(OBJECT_RADARSTATION, Math::Vector(100.0f, 0.0f, 100.0f));
    Fill();
    EXPECT_EQ(Main()->DetectMap(OnMap(-40.0f, 0.0f, 1.0f), inMap), ant);

    // A click selects.
    Event click(EVENT_MOUSE_BUTTON_DOWN);
    click.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
    click.mousePos = OnMap(14.0f, 0.0f, 1.0f);
    EXPECT_FALSE(Map()->EventProcess(click)) << "the map takes its click";
    EXPECT_EQ(f.main->GetSelect(), east);
}

TEST_F(MiniMapTest, AMarkOfAnObjectThatWentSelectsNothing)
{
    Main()->ZoomMap(1.0f);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(10.0f, 0.0f, 0.0f));
    Fill();
    const Math::Point mark = OnMap(10.0f, 0.0f, 1.0f);
    bool inMap = false;
    ASSERT_EQ(Main()->DetectMap(mark, inMap), robot);

    // Gone between two frames: the table is the last frame's.
    Manager()->DeleteObject(robot);
    EXPECT_EQ(Main()->DetectMap(mark, inMap), nullptr);

    // The next scene hands the ids out again: the last scene's marks must not name its objects.
    Create(OBJECT_WHEELEDGRABBER, Math::Vector(10.0f, 0.0f, 0.0f));
    Fill();
    ASSERT_NE(Main()->DetectMap(mark, inMap), nullptr);
    f.main->DeleteAllObjects();
    g_id = 0;
    for (float x : { -60.0f, -80.0f })
        ASSERT_NE(Create(OBJECT_WHEELEDGRABBER, Math::Vector(x, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(Main()->DetectMap(mark, inMap), nullptr);
}

// The view ---------------------------------------------------------------------------------------

TEST_F(MiniMapTest, TheViewStopsAtTheTerrainsEdgeAndWhatLiesBeyondBlinksOnIt)
{
    Main()->ZoomMap(4.0f);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(120.0f, 0.0f, 0.0f));
    Create(OBJECT_TRACKEDGRABBER, Math::Vector(-120.0f, 0.0f, 0.0f));
    Create(OBJECT_ALIENANT, Math::Vector(-110.0f, 0.0f, 0.0f));
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    Fill();

    // The picture: the texture's window stops at its east edge (offset 128 - 128 / 4 = 96).
    const unsigned int picture = f.engine.LoadTexture("map.png").id;
    float right = 0.0f;
    for (const auto& drawn : Drawn())
    {
        if (drawn.texture != picture)
            continue;
        for (const Gfx::Vertex& v : drawn.vertices)
            right = std::max(right, v.texCoord.x);
    }
    EXPECT_NEAR(right, 1.0f, 1e-5f);

    // Beyond the west edge: an arrow pointing left at the edge, shown a third of the time.
    auto arrows = [this](float blinkStart, float& seen) {
        const unsigned int sheet = f.engine.LoadTexture("button2.png").id;
        int shown = 0;
        for (int i = 0; i < 30; ++i)
        {
            Clock(i == 0 ? blinkStart : 0.02f);
            for (const auto& drawn : Drawn())
            {
                if (drawn.texture == sheet && drawn.vertices.size() == 4 &&
                    drawn.vertices[0].texCoord.x > drawn.vertices[2].texCoord.x && drawn.vertices[0].texCoord.x > 0.74f)
                {
                    ++shown;
                    seen = drawn.vertices[0].coord.x;
                }
            }
        }
        return shown;
    };
    float arrowX = 0.0f;
    const int withoutRadar = arrows(0.0f, arrowX);
    EXPECT_GT(withoutRadar, 4);
    EXPECT_LT(withoutRadar, 16) << "it blinks";
    EXPECT_LT(arrowX, MAP_POS.x + 0.05f * MAP_DIM.x) << "on the west edge";

    // With a radar the insect beyond the edge blinks too.
    Create(OBJECT_RADARSTATION, Math::Vector(100.0f, 0.0f, 100.0f));
    Fill();
    EXPECT_GT(arrows(0.0f, arrowX), withoutRadar);
}

TEST_F(MiniMapTest, AMapOfATerrainWithoutWidthDrawsNoNumberThatIsNone)
{
    TerrainlessMap map;
    ASSERT_TRUE(map.Create(MAP_POS, MAP_DIM, 2, EVENT_NULL));
    map.SetZoom(4.0f);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    map.FlushObject();
    map.UpdateObject(robot);

    f.device.ClearCalls();
    map.Draw();
    for (const auto& drawn : f.device.GetDrawnPrimitives())
    {
        for (const Gfx::Vertex& v : drawn.vertices)
        {
            EXPECT_TRUE(std::isfinite(v.coord.x) && std::isfinite(v.coord.y));
            EXPECT_TRUE(std::isfinite(v.texCoord.x) && std::isfinite(v.texCoord.y));
        }
    }
    bool inMap = false;
    EXPECT_EQ(map.DetectObject(OnMap(0.0f, 0.0f, 4.0f), inMap), nullptr);
    EXPECT_TRUE(inMap);
}

TEST_F(MiniMapTest, TheTerrainIsPaintedAsGroundAboveTheWaterAndWaterBelowIt)
{
    const struct
    {
        float water;       // level; the ground lies at 0
        int r, g, b;       // the colour less half, at height 0
        int hillR, hillG;  // the colour at the hill, 20 high: ground, a twelfth and a half less
    } cases[] = {
        { -1.0f, 127, 0, 0, 147, 20 },   // ground: (1, 0.5, 0) - 0.5
        { 2.0f, 0, 76, 127, 147, 20 },   // water: (0, 0.8, 1) - 0.5; the hill stands out of it
    };
    // A flat terrain is one colour; with a hill far from the middle it is painted from its
    // heights, and the middle, at 0 both ways, reads the same.
    for (bool hill : { false, true })
    {
        if (hill)
        {
            ASSERT_TRUE(f.main->GetTerrain()->AddReliefPoint(Math::Vector(96.0f, 20.0f, 96.0f), 1.0f));
        }
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "hill " << hill << ", water " << c.water);
            f.engine.GetWater()->Create(Gfx::WATER_TT, Gfx::WATER_TT, "", Gfx::Color(), Gfx::Color(), c.water, 0.0f,
                                        Math::Vector());
            Main()->UpdateMap();
            const std::vector<Gfx::IntColor>* pixels = f.device.GetTexturePixels(f.engine.LoadTexture("map.png").id);
            ASSERT_NE(pixels, nullptr);
            ASSERT_EQ(pixels->size(), 256u * 256u);
            const Gfx::IntColor middle = (*pixels)[128 * 256 + 128];
            EXPECT_NEAR(middle.r, c.r, 1);
            EXPECT_NEAR(middle.g, c.g, 1);
            EXPECT_NEAR(middle.b, c.b, 1);
            // World (96, 96) is column 224, row 32
            const Gfx::IntColor top = (*pixels)[32 * 256 + 224];
            EXPECT_NEAR(top.r, hill ? c.hillR : c.r, 1);
            EXPECT_NEAR(top.g, hill ? c.hillG : c.g, 1);
        }
    }
}

} // namespace
