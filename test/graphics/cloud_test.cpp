// The cloud sheet on the recording device: its rows over four times the terrain, the bend
// toward the horizon, the drift with the wind, and when nothing is drawn.
#include "graphics/engine/cloud.h"
#include "graphics/engine/terrain.h"

#include "common/event.h"

#include "support/engine_fixture.h"

#include "scene_probe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

//! 20 tiles of 16 bricks of 10 units: a terrain 3200 wide, a sheet of 40 squares of 320
const int LINE_COUNT = 40;
const float SQUARE = 320.0f;
// 40 squares of 320 make 12800 across, four times 3200, so the sheet runs from -6400 to 6400 on
// both axes.
const float SHEET_HALF = 6400.0f;

// Each test creates its own layer over the terrain and view that SetUp lays down, then reads the
// result back through Strips.
class CloudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        cloud = f.engine.GetCloud();
        terrain = f.main->GetTerrain();
        // 20 tiles of 2^4 = 16 bricks of 10 units give the 3200 that the sheet's size is worked
        // out from.
        ASSERT_TRUE(terrain->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        f.engine.SetViewParams(Math::Vector(100, 50, 200), Math::Vector(100, 60, 400), Math::Vector(0, 1, 0), 0.0f);
    }

    // Time passes for the cloud only through this event; Strips draws without advancing it.
    void Frame(float seconds)
    {
        EXPECT_TRUE(cloud->EventProcess(FrameEvent(seconds)));
    }

    //! The sheet's strips: two-texture drawings with the downward normal
    std::vector<Drawn> Strips()
    {
        // Forget earlier drawings, so that a test can call this repeatedly and count one drawing
        // each time.
        f.device.ClearCalls();
        cloud->Draw();
        std::vector<Drawn> strips;
        for (const Drawn& d : f.device.GetDrawnPrimitives())
        {
            // The emptiness check comes first because it guards the access to vertex 0.
            if (!d.verticesTex2.empty() && d.verticesTex2[0].normal.y == -1.0f)
                strips.push_back(d);
        }
        return strips;
    }

    RecordingEngine f;
    CCloud* cloud = nullptr;
    CTerrain* terrain = nullptr;
};

} // namespace

TEST_F(CloudTest, TheSheetIsFourTimesTheTerrainInRowsBentTowardTheHorizon)
{
    const float level = 500.0f;
    cloud->Create("", Color(1, 1, 1, 1), Color(1, 1, 1, 1), level);
    const float deep = LINE_COUNT * SQUARE / 2.0f;  // twice the terrain's width
    std::vector<Drawn> strips = Strips();
    // Fatal, because the loop below indexes one strip per row.
    ASSERT_EQ(strips.size(), static_cast<size_t>(LINE_COUNT));
    Math::Vector eye = f.engine.GetEyePt();
    for (int row = 0; row < LINE_COUNT; ++row)
    {
        SCOPED_TRACE(row);
        const std::vector<VertexTex2>& v = strips[row].verticesTex2;
        // 41 columns of two vertices, 82 in all: the edges of 40 squares.
        ASSERT_EQ(v.size(), 2u * LINE_COUNT + 2);
        EXPECT_FLOAT_EQ(v[0].coord.x, -SHEET_HALF);
        EXPECT_FLOAT_EQ(v.back().coord.x, SHEET_HALF);
        // The near edge of the row first, then the far one
        EXPECT_FLOAT_EQ(v[0].coord.z, -SHEET_HALF + SQUARE * (row + 1));
        // Row 0 thus spans z from -6400 (far) to -6080 (near).
        EXPECT_FLOAT_EQ(v[1].coord.z, -SHEET_HALF + SQUARE * row);
        for (const VertexTex2& vertex : v)
        {
            // Only the horizontal distance counts, as a fraction of 6400; the eye's height plays
            // no part.
            float d = std::hypot(vertex.coord.x - eye.x, vertex.coord.z - eye.z) / deep;
            // Straight above the eye the sheet is at 500; at d = 0.5 it has dropped by 0.25 * 5000
            // to -750.
            ASSERT_NEAR(vertex.coord.y, level - d * d * level * 10.0f, 1e-2f);
        }
    }
    // A strip of 82 vertices holds 80 triangles, and 40 rows make 3200.
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 2 * LINE_COUNT * LINE_COUNT);
}

TEST_F(CloudTest, ThePointAtTheViewDistanceLiesNineLevelsBelowZero)
{
    // The eye on the sheet's near edge at x = 0: the corner point (-6400, -6400) is the view
    // distance of the sheet (6400) away.
    f.engine.SetViewParams(Math::Vector(-SHEET_HALF + 6400.0f, 50, -SHEET_HALF), Math::Vector(0, 60, 0),
                           Math::Vector(0, 1, 0), 0.0f);
    cloud->Create("", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 100.0f);
    std::vector<Drawn> strips = Strips();
    ASSERT_FALSE(strips.empty());
    // The first pair's far vertex lies on z = -6400, x = -6400: deep from the eye.
    const VertexTex2& corner = strips[0].verticesTex2[1];
    EXPECT_FLOAT_EQ(corner.coord.x, -SHEET_HALF);
    // Here d = 1, so the drop is ten full levels: 100 - 1000 = -900.
    EXPECT_NEAR(corner.coord.y, 100.0f - 10.0f * 100.0f, 1e-2f);
}

TEST_F(CloudTest, TheTextureDriftsWithTheWindAndStandsStillWhilePaused)
{
    terrain->SetWind(Math::Vector(10.0f, 0.0f, 0.0f));
    cloud->Create("", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 500.0f);
    // Every call draws the sheet again and takes its first vertex, at x = -6400; at() throws if
    // nothing was drawn.
    auto u = [this]() { return Strips().at(0).verticesTex2[0].texCoord; };
    Math::Point start = u();
    // That is 13600 / 1280 = 10.625.
    EXPECT_FLOAT_EQ(start.x, (-SHEET_HALF + 20000.0f) / 1280.0f);

    Frame(1.0f);
    Math::Point later = u();
    // A wind of 10 lowers the coordinate by 0.1 in one second, to 10.525.
    EXPECT_NEAR(later.x, start.x - 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(later.y, start.y);
    // The second texture's coordinate starts at 0 on the sheet's left edge and has not moved with
    // the wind.
    EXPECT_FLOAT_EQ(Strips().at(0).verticesTex2[0].texCoord2.x, 0.0f);

    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Frame(1.0f);
    // The frame event still arrives, but a running second would have taken off another 0.1.
    EXPECT_NEAR(u().x, later.x, 1e-6f);
}

TEST_F(CloudTest, TheDrawingHasItsOwnFogAndViewDistanceAndRestoresTheDistance)
{
    const float deepBefore = f.engine.GetDeepView(0);
    f.engine.SetFogColor(Color(0.2f, 0.3f, 0.4f, 0.0f));
    cloud->Create("", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 500.0f);
    ASSERT_FALSE(Strips().empty());
    FogMode mode;
    Color color;
    float start, end, density;
    // Read after Draw has returned, so these are the settings the drawing left in the device.
    f.device.GetFogParams(mode, color, start, end, density);
    const float deep = LINE_COUNT * SQUARE / 2.0f;
    EXPECT_EQ(mode, FOG_MODE_LINEAR);
    EXPECT_EQ(color, Color(0.2f, 0.3f, 0.4f, 0.0f));
    // With a depth of 6400 the fog runs from 960 to 1536.
    EXPECT_FLOAT_EQ(start, 0.15f * deep);
    EXPECT_FLOAT_EQ(end, 0.24f * deep);
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), deepBefore);
}

TEST_F(CloudTest, NothingIsDrawnWithoutALevelOrWhileSwitchedOff)
{
    cloud->Create("", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 0.0f);
    EXPECT_TRUE(Strips().empty());

    // A level above 0 is enough to bring the sheet back, without another Create.
    cloud->SetLevel(300.0f);
    EXPECT_FLOAT_EQ(cloud->GetLevel(), 300.0f);
    EXPECT_EQ(Strips().size(), static_cast<size_t>(LINE_COUNT));

    cloud->SetEnabled(false);
    EXPECT_FALSE(cloud->GetEnabled());
    EXPECT_TRUE(Strips().empty());
    EXPECT_FLOAT_EQ(cloud->GetLevel(), 300.0f) << "the layer is kept";

    // Flushed before switching on again, so that the empty drawing below comes from the lost level
    // and not from the switch.
    cloud->Flush();
    cloud->SetEnabled(true);
    EXPECT_FLOAT_EQ(cloud->GetLevel(), 0.0f);
    EXPECT_TRUE(Strips().empty());
}
