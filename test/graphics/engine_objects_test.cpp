// The scene model: slots and ranks, the tier tree, boxes and triangle counts, device buffers
// and copies of base objects.
#include "graphics/engine/engine.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

// Only the positions are set; the other members keep their defaults, which is enough for tests of
// boxes and triangle counts.
std::vector<VertexTex2> Vertices(std::initializer_list<Math::Vector> coords)
{
    std::vector<VertexTex2> vertices;
    for (const Math::Vector& c : coords)
    {
        VertexTex2 v;
        v.coord = c;
        vertices.push_back(v);
    }
    return vertices;
}

// Materials made here differ in the red of their diffuse colour alone, the smallest difference
// that must keep two data tiers apart.
Material Colored(float red)
{
    Material material;
    material.diffuse = Color(red, 0.0f, 0.0f, 1.0f);
    return material;
}

class EngineObjectsTest : public ::testing::Test
{
protected:
    //! The data tiers of the first LOD tier of the first texture tier of a base object, found
    //! by the search callers use
    EngineBaseObjDataTier* Tier(int objRank, const Material& material, int state, const std::string& tex1)
    {
        // The mask accepts constant and near tiers. The pointer leads into the engine's tree and
        // is null when nothing matches.
        return f.engine.FindTriangles(objRank, material, state, tex1, "", LOD_CONSTANT | LOD_NEAR);
    }

    int Object(int baseObjRank)
    {
        int objRank = f.engine.CreateObject();
        f.engine.SetObjectBaseRank(objRank, baseObjRank);
        return objRank;
    }

    RecordingEngine f;
};

} // namespace

TEST_F(EngineObjectsTest, FreedSlotsAreReusedFirstAndTheDeleteAllOperationsStartAgainAtZero)
{
    int a = f.engine.CreateObject();
    int b = f.engine.CreateObject();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // A type other than the default is set so that a value left over in the reused slot would show
    // up below.
    f.engine.SetObjectType(a, ENGINE_OBJECT_FIXED);
    f.engine.DeleteObject(a);
    EXPECT_EQ(f.engine.CreateObject(), a);
    // A reused slot starts afresh
    EXPECT_EQ(f.engine.GetObjectType(a), ENGINE_OBJECT_NONE);
    EXPECT_EQ(f.engine.GetObjectBaseRank(a), -1);
    // Ranks 0 and 1 are both taken at this point, so getting 0 afterwards proves that the table
    // was emptied and not just that a free slot was found.
    f.engine.DeleteAllObjects();
    EXPECT_EQ(f.engine.CreateObject(), 0);

    int base = f.engine.CreateBaseObject();
    // The second base object keeps rank 1 occupied. Appending would give rank 2 next, so getting
    // rank 0 back shows that the freed slot was used.
    f.engine.CreateBaseObject();
    f.engine.DeleteBaseObject(base);
    EXPECT_EQ(f.engine.CreateBaseObject(), base);
    f.engine.DeleteAllBaseObjects();
    EXPECT_EQ(f.engine.CreateBaseObject(), 0);
}

TEST_F(EngineObjectsTest, TheBoxAlwaysHoldsTheOriginAndTheRadiusHoldsTheBox)
{
    int base = f.engine.CreateBaseObject();
    int obj = Object(base);
    // Starting from 9 shows that the engine really writes a zero box for a base object without
    // triangles.
    Math::Vector min(9, 9, 9), max(9, 9, 9);
    f.engine.GetObjectBBox(obj, min, max);
    EXPECT_TRUE(Math::VectorsEqual(min, Math::Vector(0, 0, 0)));
    EXPECT_TRUE(Math::VectorsEqual(max, Math::Vector(0, 0, 0)));

    // No vertex has a coordinate below 1, yet the minimum stays at 0 because the origin always
    // counts as part of the box. The maximum takes the largest value on each axis: 2, 4 and 3.
    f.engine.AddBaseObjTriangles(base, Vertices({ { 1, 2, 3 }, { 2, 2, 3 }, { 1, 4, 3 } }), ENGINE_TRIANGLES,
                                 Material(), 0, "", "", LOD_CONSTANT, false);
    f.engine.GetObjectBBox(obj, min, max);
    EXPECT_TRUE(Math::VectorsEqual(min, Math::Vector(0, 0, 0)));
    EXPECT_TRUE(Math::VectorsEqual(max, Math::Vector(2, 4, 3)));

    // Deferred boxes wait for UpdateGeometry.
    f.engine.AddBaseObjTriangles(base, Vertices({ { -5, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 } }), ENGINE_TRIANGLES,
                                 Material(), 0, "", "", LOD_CONSTANT, true);
    // The vertex at x = -5 has been handed over with the last argument true, so the box still has
    // its old minimum of 0 until UpdateGeometry includes it.
    f.engine.GetObjectBBox(obj, min, max);
    EXPECT_EQ(min.x, 0.0f);
    f.engine.UpdateGeometry();
    f.engine.GetObjectBBox(obj, min, max);
    EXPECT_EQ(min.x, -5.0f);

    // An object without base object leaves the outputs alone and counts nothing.
    int bare = f.engine.CreateObject();
    // One vector serves as both minimum and maximum, so 7 survives only if neither output is
    // written.
    Math::Vector untouched(7, 7, 7);
    f.engine.GetObjectBBox(bare, untouched, untouched);
    EXPECT_EQ(untouched.x, 7.0f);
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(bare), 0);
}

TEST_F(EngineObjectsTest, TrianglesOfOneKindMaterialAndStateShareADataTier)
{
    int base = f.engine.CreateBaseObject();
    int obj = Object(base);
    auto add = [&](const Material& material, int state, EngineTriangleType type, int count) {
        std::vector<VertexTex2> vertices(count);
        f.engine.AddBaseObjTriangles(base, vertices, type, material, state, "hull.png", "", LOD_CONSTANT, false);
    };
    // The first two calls agree in everything and merge into one tier of 6 vertices. The other
    // state and the other material each open a tier of 3, which makes 2 + 1 + 1 = 4 triangles in
    // all.
    add(Colored(1), 0, ENGINE_TRIANGLES, 3);
    add(Colored(1), 0, ENGINE_TRIANGLES, 3);
    add(Colored(1), ENGINE_STATE_TWO_SIDED, ENGINE_TRIANGLES, 3);
    add(Colored(0.5f), 0, ENGINE_TRIANGLES, 3);

    ASSERT_NE(Tier(obj, Colored(1), 0, "hull.png"), nullptr);
    EXPECT_EQ(Tier(obj, Colored(1), 0, "hull.png")->vertices.size(), 6u);
    EXPECT_EQ(Tier(obj, Colored(1), ENGINE_STATE_TWO_SIDED, "hull.png")->vertices.size(), 3u);
    EXPECT_EQ(Tier(obj, Colored(0.5f), 0, "hull.png")->vertices.size(), 3u);
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(obj), 4);
}

TEST_F(EngineObjectsTest, TriangleCountsOfSeparateTrianglesAndStrips)
{
    struct Row
    {
        EngineTriangleType type;
        int vertices;
        int triangles;
    };
    // A strip has two triangles fewer than vertices, 4 - 2 = 2. Separate triangles take three
    // vertices each and a remainder is dropped: 7 / 3 gives 2.
    const Row rows[] = {
        { ENGINE_SURFACE, 4, 2 },
        { ENGINE_TRIANGLES, 6, 2 },
        { ENGINE_TRIANGLES, 7, 2 },
    };
    for (const Row& row : rows)
    {
        // Each row needs its own base object, or the counts of earlier rows would be added in.
        int base = f.engine.CreateBaseObject();
        int obj = Object(base);
        std::vector<VertexTex2> vertices(row.vertices);
        f.engine.AddBaseObjTriangles(base, vertices, row.type, Material(), 0, "", "", LOD_CONSTANT, false);
        EXPECT_EQ(f.engine.GetObjectTotalTriangles(obj), row.triangles) << row.vertices << " vertices";
    }
}

TEST_F(EngineObjectsTest, DeviceBuffersAreMadeOncePerFrameAndRefreshedWhenTheTierGrows)
{
    int base = f.engine.CreateBaseObject();
    int obj = Object(base);
    for (int i = 0; i < 3; ++i)
        f.engine.AddBaseObjTriangles(base, std::vector<VertexTex2>(3), ENGINE_TRIANGLES, Material(), 0, "", "",
                                     LOD_CONSTANT, false);
    // Adding triangles only fills the tier in memory. The three calls merged into one tier, so the
    // first UpdateStaticBuffers makes a single buffer of 9 vertices and the second finds nothing
    // left to make.
    EXPECT_EQ(f.device.CountCalls("CreateStaticBuffer"), 0);
    f.engine.UpdateStaticBuffers();
    f.engine.UpdateStaticBuffers();
    EXPECT_EQ(f.device.CountCalls("CreateStaticBuffer"), 1);
    EngineBaseObjDataTier* tier = Tier(obj, Material(), 0, "");
    ASSERT_NE(tier, nullptr);
    ASSERT_NE(f.device.GetStaticBuffer(tier->staticBufferId), nullptr);
    EXPECT_EQ(f.device.GetStaticBuffer(tier->staticBufferId)->verticesTex2.size(), 9u);

    // The tier grows from 9 to 12 vertices and keeps its buffer: Update refreshes the contents
    // under the same id instead of making a second buffer.
    f.engine.AddBaseObjTriangles(base, std::vector<VertexTex2>(3), ENGINE_TRIANGLES, Material(), 0, "", "",
                                 LOD_CONSTANT, false);
    f.engine.Update();
    EXPECT_EQ(f.device.CountCalls("UpdateStaticBuffer"), 1);
    EXPECT_EQ(f.device.GetStaticBuffer(tier->staticBufferId)->verticesTex2.size(), 12u);

    // A ready-made tier gets its buffer at once and is never merged.
    EngineBaseObjDataTier quick;
    quick.type = ENGINE_SURFACE;
    quick.vertices = Vertices({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 }, { 1, 0, 1 } });
    f.engine.AddBaseObjQuick(base, quick, "", "", LOD_CONSTANT, false);
    // No update call comes in between, so this second buffer was made by AddBaseObjQuick itself.
    // The total is 12 / 3 = 4 separate triangles plus 4 - 2 = 2 from the strip.
    EXPECT_EQ(f.device.CountCalls("CreateStaticBuffer"), 2);
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(obj), 6);

    // The base object owns the buffers of its tiers, both the merged and the ready-made one, and
    // they go with it.
    f.engine.DeleteBaseObject(base);
    EXPECT_EQ(f.device.GetStaticBufferCount(), 0);
}

TEST_F(EngineObjectsTest, ACopyDrawsFromItsOwnVerticesAndNeverDestroysTheSourcesBuffers)
{
    int source = f.engine.CreateBaseObject();
    f.engine.AddBaseObjTriangles(source, std::vector<VertexTex2>(3), ENGINE_TRIANGLES, Material(), 0, "a.png", "",
                                 LOD_CONSTANT, false);
    // The source must have its buffer before it is copied; otherwise there would be no id that the
    // copy could wrongly take over.
    f.engine.UpdateStaticBuffers();
    int copy = f.engine.CreateBaseObject();
    f.engine.CopyBaseObject(source, copy);
    int copyObj = Object(copy);
    int sourceObj = Object(source);

    EngineBaseObjDataTier* copied = Tier(copyObj, Material(), 0, "a.png");
    ASSERT_NE(copied, nullptr);
    // Id 0 stands for no buffer yet. If the copy kept the source's id, deleting the copy would
    // destroy a buffer the source still draws from.
    EXPECT_EQ(copied->staticBufferId, 0u);
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(copyObj), 1);

    unsigned int sourceBuffer = Tier(sourceObj, Material(), 0, "a.png")->staticBufferId;
    f.engine.DeleteBaseObject(copy);
    EXPECT_NE(f.device.GetStaticBuffer(sourceBuffer), nullptr);
}

TEST_F(EngineObjectsTest, DistancesAreMeasuredFromTheEyeToTheTranslation)
{
    int obj = f.engine.CreateObject();
    Math::Matrix transform;
    // Elements 12 and 14 are the x and z of the translation, so the distance from an eye at the
    // origin is the root of 9 + 16, which is 5.
    transform.m[12] = 3.0f;
    transform.m[14] = 4.0f;
    f.engine.SetObjectTransform(obj, transform);
    Math::Matrix back;
    f.engine.GetObjectTransform(obj, back);
    EXPECT_TRUE(Math::MatricesEqual(back, transform));

    f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    // Distances come from the current eye position and transforms, so both have to be set before
    // this call.
    f.engine.ComputeDistance();
    // The distance is read from the text that DebugObject logs, so the debug level is let through
    // first.
    f.logger.SetLogLevel(LOG_DEBUG);
    f.engine.DebugObject(obj);
    EXPECT_NE(f.LogText().find(" distance = 5.000000\n"), std::string::npos);
}
