// Visibility, level-of-detail bands, the projection of objects to the screen, picking and the
// highlight frame.
#include "graphics/engine/engine.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

//! A square of two triangles in the plane z = 0, from (-1, -1) to (1, 1)
std::vector<VertexTex2> Square()
{
    const float corners[6][2] = { { -1, -1 }, { -1, 1 }, { 1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    std::vector<VertexTex2> vertices(6);
    for (int i = 0; i < 6; ++i)
        vertices[i].coord = Math::Vector(corners[i][0], corners[i][1], 0.0f);
    return vertices;
}

class EngineVisibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The eye at the origin looks along +z; a 90-degree view on a square window.
        f.app.m_deviceConfig.size = Math::IntPoint(800, 800);
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
        f.engine.SetFocus(3.14159265f / 2.0f);
        f.engine.UpdateMatProj();
        f.device.SetTransform(TRANSFORM_VIEW, f.engine.GetMatView());
        m_square = f.engine.CreateBaseObject();
        f.engine.AddBaseObjTriangles(m_square, Square(), ENGINE_TRIANGLES, Material(), 0, "", "", LOD_NEAR, false);
    }

    //! A square placed at (x, y, z)
    int SquareAt(float x, float y, float z, EngineObjectType type = ENGINE_OBJECT_FIXED)
    {
        int objRank = f.engine.CreateObject();
        f.engine.SetObjectBaseRank(objRank, m_square);
        f.engine.SetObjectType(objRank, type);
        Math::Matrix transform;
        transform.m[12] = x;
        transform.m[13] = y;
        transform.m[14] = z;
        f.engine.SetObjectTransform(objRank, transform);
        return objRank;
    }

    RecordingEngine f;
    int m_square = -1;
};

} // namespace

TEST(EngineLodTest, TheBandsScaleWithTheWindowWidthAndTheObjectDetail)
{
    struct Row
    {
        int width;
        float detail;
        LODLevel level;
        float distance;
        bool drawn;
    };
    const Row rows[] = {
        { 640, 1, LOD_NEAR, 199.99f, true },   { 640, 1, LOD_NEAR, 200.0f, false },
        { 640, 1, LOD_MIDDLE, 199.99f, false }, { 640, 1, LOD_MIDDLE, 200.0f, true },
        { 640, 1, LOD_MIDDLE, 399.99f, true },  { 640, 1, LOD_FAR, 399.99f, false },
        { 640, 1, LOD_FAR, 400.0f, true },      { 800, 1, LOD_NEAR, 249.99f, true },
        { 800, 1, LOD_MIDDLE, 499.99f, true },  { 800, 1, LOD_FAR, 500.0f, true },
        { 640, 0, LOD_NEAR, 0.0f, false },      { 640, 0, LOD_FAR, 5000.0f, false },
        { 640, 0, LOD_CONSTANT, 999.0f, true }, { 640, 1, LOD_CONSTANT, 1000.0f, false },
        { 640, 1, static_cast<LODLevel>(3), 10.0f, false },
    };
    for (const Row& row : rows)
    {
        RecordingEngine f(Math::IntPoint(row.width, 480));
        ASSERT_TRUE(f.Create());
        f.engine.SetObjectDetail(row.detail);
        EXPECT_EQ(f.engine.IsWithinLODLimit(row.distance, row.level), row.drawn)
            << row.width << " px, detail " << row.detail << ", level " << row.level << " at " << row.distance;
    }
}

TEST_F(EngineVisibilityTest, AnObjectIsVisibleWhenItsSphereLiesInsideTheFrustum)
{
    int ahead = SquareAt(0, 0, 20);
    int behind = SquareAt(0, 0, -20);
    int bare = f.engine.CreateObject();
    // The caller loads the object's transform as the world matrix first.
    Math::Matrix transform;
    f.engine.GetObjectTransform(ahead, transform);
    f.device.SetTransform(TRANSFORM_WORLD, transform);
    EXPECT_TRUE(f.engine.IsVisible(ahead));
    f.engine.GetObjectTransform(behind, transform);
    f.device.SetTransform(TRANSFORM_WORLD, transform);
    EXPECT_FALSE(f.engine.IsVisible(behind));
    EXPECT_FALSE(f.engine.IsVisible(bare));
}

TEST_F(EngineVisibilityTest, PickingFindsTheNearestObjectUnderThePoint)
{
    int far = SquareAt(0, 0, 20);
    int near = SquareAt(0.5f, 0, 10);
    SquareAt(0, 0, 5, ENGINE_OBJECT_TERRAIN);  // the ground is never picked
    f.engine.CreateObject();                   // nor an object without geometry

    // The centre of the screen is covered by both squares; the nearer one wins.
    EXPECT_EQ(f.engine.DetectObject(Math::Point(0.5f, 0.5f)), near);
    // The far square at z 20 spans x -1..1, i.e. 0.475..0.525 of the screen; the near one at
    // z 10 spans -0.5..1.5, i.e. 0.475..0.575.
    EXPECT_EQ(f.engine.DetectObject(Math::Point(0.47f, 0.5f)), -1);
    EXPECT_EQ(f.engine.DetectObject(Math::Point(0.57f, 0.5f)), near);
    // With the near square moved onto the eye, the centre lies exactly on the edge that the far
    // square's two triangles share: an edge counts as inside.
    f.engine.SetObjectTransform(near, Math::Matrix());
    EXPECT_EQ(f.engine.DetectObject(Math::Point(0.5f, 0.5f)), far);

    Math::Point min, max;
    ASSERT_TRUE(f.engine.GetBBox2D(far, min, max));
    EXPECT_NEAR(min.x, 0.475f, 1e-5f);
    EXPECT_NEAR(max.y, 0.525f, 1e-5f);
    EXPECT_FALSE(f.engine.GetBBox2D(near, min, max));  // the eye is inside its box
}

TEST_F(EngineVisibilityTest, TheHighlightFrameSurroundsTheListedObjects)
{
    ASSERT_TRUE(f.Create());
    f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    int left = SquareAt(-2, 0, 20);
    int right = SquareAt(2, 0, 20);
    int list[] = { left, right, -1 };
    f.engine.SetHighlightRank(list);
    f.device.ClearCalls();
    f.engine.Render();

    Math::Point p1, p2;
    ASSERT_TRUE(f.engine.GetHighlight(p1, p2));
    EXPECT_NEAR(p1.x, 0.5f - 3.0f / 40.0f, 1e-5f);
    EXPECT_NEAR(p2.x, 0.5f + 3.0f / 40.0f, 1e-5f);
    EXPECT_NEAR(p1.y, 0.475f, 1e-5f);
    int lines = 0;
    for (const auto& drawn : f.device.GetDrawnPrimitives())
        lines += drawn.type == PRIMITIVE_LINE_STRIP ? 1 : 0;
    EXPECT_EQ(lines, 4);

    // Behind the eye: no frame at all
    int behind = SquareAt(0, 0, -30);
    int onlyBehind[] = { behind, -1 };
    f.engine.SetHighlightRank(onlyBehind);
    f.engine.Render();
    EXPECT_FALSE(f.engine.GetHighlight(p1, p2));

    // Mostly off screen: computed, not drawn
    int aside = SquareAt(30, 30, 20);
    int offScreen[] = { aside, -1 };
    f.engine.SetHighlightRank(offScreen);
    f.device.ClearCalls();
    f.engine.Render();
    EXPECT_TRUE(f.engine.GetHighlight(p1, p2));
    for (const auto& drawn : f.device.GetDrawnPrimitives())
        EXPECT_NE(drawn.type, PRIMITIVE_LINE_STRIP);

    // Ranks kept across a scene change are logged and skipped, not followed.
    f.engine.SetHighlightRank(list);
    f.engine.DeleteAllObjects();
    f.engine.Render();
    EXPECT_FALSE(f.engine.GetHighlight(p1, p2));
    EXPECT_NE(f.LogText().find("Highlighted object 0 does not exist"), std::string::npos);

    int empty[] = { -1 };
    f.engine.SetHighlightRank(empty);
    f.engine.Render();
    EXPECT_FALSE(f.engine.GetHighlight(p1, p2));
}
