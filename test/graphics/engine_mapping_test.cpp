// Texture re-mapping of object parts and triangles taken out of objects.
#include "graphics/engine/engine.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

// Shared ground for the mapping tests: Object builds one base object with a single data tier and
// hangs an object on it, and Find looks that tier up again through the engine's own search. There
// is no SetUp, so the tests run without calling Create() on the recording engine, and each test
// gets a fresh one.
class EngineMappingTest : public ::testing::Test
{
protected:
    //! An object whose base object gets the vertices in one data tier
    int Object(const std::vector<VertexTex2>& vertices, int state = 0, EngineTriangleType type = ENGINE_TRIANGLES,
               LODLevel level = LOD_CONSTANT)
    {
        int base = f.engine.CreateBaseObject();
        f.engine.AddBaseObjTriangles(base, vertices, type, Material(), state, "track.png", "dirty03.png", level, false);
        int objRank = f.engine.CreateObject();
        f.engine.SetObjectBaseRank(objRank, base);
        return objRank;
    }

    // Gives a pointer to the engine's own tier, not a copy, so a test can keep it and read the
    // vertices again after a later mapping call. The result is null when no tier matches.
    EngineBaseObjDataTier* Find(int objRank, int state, int mask = LOD_CONSTANT)
    {
        return f.engine.FindTriangles(objRank, Material(), state, "track.png", "", mask);
    }

    RecordingEngine f;
};

//! A straight track along x: segment s is the tread from x = s to s + 1 (its profile point in
//! the x-y plane), as wide as z from 0 to 1; three corners of its two triangles lie at each end
std::vector<VertexTex2> Track(int segments)
{
    std::vector<VertexTex2> vertices;
    for (int s = 0; s < segments; ++s)
    {
        float x0 = static_cast<float>(s), x1 = x0 + 1.0f;
        // Corners 0, 2 and 5 lie at x0 and corners 1, 3 and 4 at x1. With six vertices per
        // segment, vertex 6 is therefore at the start of segment 1 and vertex 7 at its end; the
        // track test relies on this order.
        const float corners[6][2] = { { x0, 0 }, { x1, 0 }, { x0, 1 }, { x1, 0 }, { x1, 1 }, { x0, 1 } };
        for (const auto& c : corners)
        {
            VertexTex2 v;
            v.coord = Math::Vector(c[0], 0.0f, c[1]);
            // The u of -1 marks a vertex the mapping has not written, and the v of 0.5 shows
            // whether a mapping of u leaves v alone.
            v.texCoord = Math::Point(-1.0f, 0.5f);
            vertices.push_back(v);
        }
    }
    return vertices;
}

} // namespace

TEST_F(EngineMappingTest, TheSearchIgnoresTheDirtBitsOfTheTierButNotOfTheRequest)
{
    // The tier is stored with a dirt bit on top of MARK3. The search drops that bit from the
    // tier's state before comparing but takes the request as it stands, so asking with the full
    // state the tier was made with finds nothing.
    int objRank = Object(std::vector<VertexTex2>(3), ENGINE_STATE_MARK3 | ENGINE_STATE_SECOND_ADD);
    EXPECT_NE(Find(objRank, ENGINE_STATE_MARK3), nullptr);
    EXPECT_EQ(Find(objRank, ENGINE_STATE_MARK3 | ENGINE_STATE_SECOND_ADD), nullptr);
    EXPECT_EQ(Find(objRank, ENGINE_STATE_MARK1), nullptr);
    // A constant tier has every level's bit; a far tier only its own.
    EXPECT_NE(Find(objRank, ENGINE_STATE_MARK3, LOD_NEAR), nullptr);
    // A tier is found when its level and the requested mask share a bit: LOD_NEAR | LOD_MIDDLE
    // misses a far tier, LOD_FAR finds it.
    int farObj = Object(std::vector<VertexTex2>(3), ENGINE_STATE_MARK3, ENGINE_TRIANGLES, LOD_FAR);
    EXPECT_EQ(Find(farObj, ENGINE_STATE_MARK3, LOD_NEAR | LOD_MIDDLE), nullptr);
    EXPECT_NE(Find(farObj, ENGINE_STATE_MARK3, LOD_FAR), nullptr);
    EXPECT_EQ(f.engine.FindTriangles(objRank, Material(), ENGINE_STATE_MARK3, "other.png", "", LOD_CONSTANT), nullptr);
    // An object that was never given a base object has no tiers to search, and the answer is null.
    EXPECT_EQ(Find(f.engine.CreateObject(), 0), nullptr);
}

TEST_F(EngineMappingTest, MappingsRewriteTheFirstTextureCoordinates)
{
    struct Row
    {
        EngineTextureMapping mode;
        float u, v;
    };
    // Vertex (1, 2, 3) with coefficients (2, 1, 7, 9)
    const Row rows[] = {
        { ENGINE_TEX_MAPPING_ZY, 7.0f, 23.0f },  { ENGINE_TEX_MAPPING_XZ, 3.0f, 30.0f },
        { ENGINE_TEX_MAPPING_XY, 3.0f, 23.0f },  { ENGINE_TEX_MAPPING_U_X, 3.0f, 0.5f },
        { ENGINE_TEX_MAPPING_V_Y, 0.25f, 5.0f }, { ENGINE_TEX_MAPPING_U_Z, 7.0f, 0.5f },
        { static_cast<EngineTextureMapping>(0), 0.25f, 0.5f },  // no mode: nothing changes
    };
    for (const Row& row : rows)
    {
        std::vector<VertexTex2> vertices(3);
        for (VertexTex2& v : vertices)
        {
            v.coord = Math::Vector(1, 2, 3);
            v.texCoord = Math::Point(0.25f, 0.5f);
        }
        int objRank = Object(vertices, ENGINE_STATE_MARK3);
        // The tier needs its device buffer before the mapping, so that the change shows up as an
        // update of that buffer. Clearing the calls afterwards leaves only those of the mapping
        // itself to count.
        f.engine.UpdateStaticBuffers();
        f.device.ClearCalls();
        f.engine.ChangeTextureMapping(objRank, Material(), ENGINE_STATE_MARK3, "track.png", "", LOD_CONSTANT,
                                      row.mode, 2, 1, 7, 9);
        const EngineBaseObjDataTier* tier = Find(objRank, ENGINE_STATE_MARK3);
        EXPECT_FLOAT_EQ(tier->vertices[1].texCoord.x, row.u) << row.mode;
        EXPECT_FLOAT_EQ(tier->vertices[1].texCoord.y, row.v) << row.mode;
        // The device buffer follows at once.
        EXPECT_EQ(f.device.CountCalls("UpdateStaticBuffer"), 1) << row.mode;
    }
}

TEST_F(EngineMappingTest, ATrackLaysItsTextureAlongItsSegments)
{
    int objRank = Object(Track(3), ENGINE_STATE_MARK1);
    // At position 0.25 segment 0 runs from 0.25 to 1.25. Segment 1 would go on from 1.25, but only
    // the fraction is kept, so it starts at 0.25 again.
    f.engine.TrackTextureMapping(objRank, Material(), ENGINE_STATE_MARK1, "track.png", "", LOD_CONSTANT,
                                 ENGINE_TEX_MAPPING_XY, 0.25f, 1.0f, 1.0f, 0.0f, 1.0f);
    const EngineBaseObjDataTier* tier = Find(objRank, ENGINE_STATE_MARK1);
    // Each segment runs one unit of texture, from the fraction of its start position on.
    EXPECT_FLOAT_EQ(tier->vertices[0].texCoord.x, 0.25f);
    EXPECT_FLOAT_EQ(tier->vertices[1].texCoord.x, 1.25f);
    EXPECT_FLOAT_EQ(tier->vertices[2].texCoord.x, 0.25f);
    EXPECT_FLOAT_EQ(tier->vertices[6].texCoord.x, 0.25f);
    EXPECT_FLOAT_EQ(tier->vertices[7].texCoord.x, 1.25f);
    EXPECT_FLOAT_EQ(tier->vertices[0].texCoord.y, 0.5f);

    // A position far below zero lays the texture as its fraction does, and quickly.
    f.engine.TrackTextureMapping(objRank, Material(), ENGINE_STATE_MARK1, "track.png", "", LOD_CONSTANT,
                                 ENGINE_TEX_MAPPING_XY, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
    // This has to be a copy, because the next call rewrites the vertices of the same tier in
    // place.
    std::vector<VertexTex2> atZero = tier->vertices;
    // A float holds -1.0e9 exactly and it is a whole number, so its fraction is 0 and the result
    // must equal that of position 0.
    f.engine.TrackTextureMapping(objRank, Material(), ENGINE_STATE_MARK1, "track.png", "", LOD_CONSTANT,
                                 ENGINE_TEX_MAPPING_XY, -1.0e9f, 1.0f, 1.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < atZero.size(); ++i)
        EXPECT_FLOAT_EQ(tier->vertices[i].texCoord.x, atZero[i].texCoord.x) << i;
    f.engine.TrackTextureMapping(objRank, Material(), ENGINE_STATE_MARK1, "track.png", "", LOD_CONSTANT,
                                 ENGINE_TEX_MAPPING_XY, -2.5f, 1.0f, 1.0f, 0.0f, 1.0f);
    // The fraction counts up from the next lower whole number: -2.5 - (-3) = 0.5, not -0.5.
    EXPECT_FLOAT_EQ(tier->vertices[0].texCoord.x, 0.5f);

    // Too few or odd vertices: nothing changes.
    for (int count : { 6, 15 })
    {
        // Of the 18 vertices, 6 leave a single segment and 15 leave two and a half. Both are
        // refused as a whole, so every u is still -1.
        std::vector<VertexTex2> vertices = Track(3);
        vertices.resize(count);
        int small = Object(vertices, ENGINE_STATE_MARK2);
        f.engine.TrackTextureMapping(small, Material(), ENGINE_STATE_MARK2, "track.png", "", LOD_CONSTANT,
                                     ENGINE_TEX_MAPPING_XY, 0.25f, 1.0f, 1.0f, 0.0f, 1.0f);
        for (const VertexTex2& v : Find(small, ENGINE_STATE_MARK2)->vertices)
            EXPECT_EQ(v.texCoord.x, -1.0f) << count;
    }
}

TEST_F(EngineMappingTest, AShareOfTheTrianglesIsTakenOutInOrder)
{
    int objRank = Object(std::vector<VertexTex2>(30));
    std::vector<EngineTriangle> triangles;
    // 30 vertices are 10 triangles, and half of them is 5, well under the limit of 100. With a
    // limit of 3 the limit decides instead.
    EXPECT_EQ(f.engine.GetPartialTriangles(objRank, LOD_CONSTANT, 0.5f, 100, triangles), 5);
    EXPECT_EQ(triangles.size(), 5u);
    EXPECT_EQ(triangles[0].tex1Name, "track.png");
    EXPECT_EQ(triangles[0].tex2Name, "dirty03.png");
    EXPECT_EQ(f.engine.GetPartialTriangles(objRank, LOD_CONSTANT, 0.5f, 3, triangles), 3);
    EXPECT_EQ(triangles.size(), 8u);  // appended
    int farObj = Object(std::vector<VertexTex2>(30), 0, ENGINE_TRIANGLES, LOD_FAR);
    EXPECT_EQ(f.engine.GetPartialTriangles(farObj, LOD_NEAR, 1.0f, 100, triangles), 0);

    std::vector<VertexTex2> strip(5);
    for (int i = 0; i < 5; ++i)
        strip[i].coord = Math::Vector(static_cast<float>(i), 0, 0);
    // A strip of 5 vertices holds 5 - 2 = 3 triangles, each starting one vertex later. As x equals
    // the vertex index, the third triangle starts at x = 2.
    int stripObj = Object(strip, 0, ENGINE_SURFACE);
    std::vector<EngineTriangle> fromStrip;
    EXPECT_EQ(f.engine.GetPartialTriangles(stripObj, LOD_CONSTANT, 1.0f, 100, fromStrip), 3);
    EXPECT_EQ(fromStrip[2].triangle[0].coord.x, 2.0f);

    EXPECT_EQ(f.engine.GetPartialTriangles(f.engine.CreateObject(), LOD_CONSTANT, 1.0f, 100, fromStrip), 0);
}
