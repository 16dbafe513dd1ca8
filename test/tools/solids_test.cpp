// Tests of the solids library and the test models: triangle counts, faces that look outward, and the way through the text format to the game format.
#include "datagen/generator.h"
#include "datagen/solids.h"
#include "datagen/testmodels.h"

#include "common/logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace
{

using DataGen::Axis;
using DataGen::CSolidBuilder;

// The cross product of two edges from p1, so its sign follows the order of the corners. For
// (0,0,0), (1,0,0), (0,1,0) it gives (0,0,1), and swapping the last two corners turns it round.
// Its length is twice the triangle's area, not 1: the tests look at its sign or normalize it
// first. A triangle without area gives zero and fails the strict "greater than 0" checks.
Math::Vector FaceDirection(const Gfx::ModelTriangle& t)
{
    return Math::CrossProduct(t.p2.coord - t.p1.coord, t.p3.coord - t.p1.coord);
}

// The test framework builds a new fixture for each test, so the logger exists before a test's body
// runs.
class SolidsTest : public ::testing::Test
{
protected:
    CLogger m_logger;  //!< the model file class reports through it
};

TEST_F(SolidsTest, EachSolidHasItsTrianglesAndTheyFaceOutward)
{
    // Away from the origin, so a solid that ignored its position would fail the inward check.
    const Math::Vector centre(1, 2, 3);
    struct Case
    {
        const char* name;
        std::function<void(CSolidBuilder&)> build;
        int triangles;
        // Must be false for hollow shapes: the inner walls of the belt loop, the half lathe and
        // the half shell rightly look towards the centre.
        bool convex;  //!< every face looks away from the centre
    };
    // The counts are worked out by hand. A cylinder of 8 sides has 16 triangles round it and 8 in
    // each cap, 32 in all; a cone has 8 and 8. A ball of 6 rings by 8 sectors would have 96, less
    // the 16 that shrink to nothing at the poles: 80.
    const Case cases[] = {
        {"box", [&](CSolidBuilder& b) { b.Box(centre, Math::Vector(2, 4, 6)); }, 12, true},
        {"cylinder along y", [&](CSolidBuilder& b) { b.Cylinder(centre - Math::Vector(0, 1, 0), Axis::Y, 1, 2, 8); }, 32, true},
        {"cylinder along z", [&](CSolidBuilder& b) { b.Cylinder(centre - Math::Vector(0, 0, 1), Axis::Z, 1, 2, 6); }, 24, true},
        {"cone along x", [&](CSolidBuilder& b) { b.Cone(centre - Math::Vector(0.5f, 0, 0), Axis::X, 1, 1, 8); }, 16, true},
        {"sphere", [&](CSolidBuilder& b) { b.Sphere(centre, 2, 6, 8); }, 80, true},
        {"wedge", [&](CSolidBuilder& b) { b.Wedge(centre, Math::Vector(2, 1, 1)); }, 8, true},
        {"belt loop", [&](CSolidBuilder& b) { b.BeltLoop(centre, 3, 1, 0.5f, 8); }, 72, false},
        {"track belt", [&](CSolidBuilder& b) { b.TrackBelt(centre, 3, 1, 0.5f, 8); }, 36, true},
        // Faces that meet the axis have no area: the lathe leaves them out
        {"lathe", [&](CSolidBuilder& b) { b.Lathe(centre - Math::Vector(0, 1, 0), {{0, 0}, {1, 0}, {0.8f, 2}, {0, 2}}, 8); },
         32, true},
        {"half lathe with ends",
         [&](CSolidBuilder& b) { b.Lathe(centre, {{0.5f, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -1}}, 6, 0, 3.14159f); },
         48 + 8, false},
        {"half shell", [&](CSolidBuilder& b) { b.Shell(centre, {{2, -1}, {2, 1}}, {{1.5f, -1}, {1.5f, 1}}, 6, 0, 3.14159f); },
         48 + 4, false},
        {"prism", [&](CSolidBuilder& b) {
             // The prism is drawn about the origin, so this placement moves it to the centre that
             // the inward check measures from.
             b.PushPlacement(Math::Matrix({{1, 0, 0, centre.x}, {0, 1, 0, centre.y}, {0, 0, 1, centre.z}, {0, 0, 0, 1}}));
             // Six sides of two triangles and two caps of four: 12 + 8 = 20.
             b.Prism({{-1, -1}, {1, -1}, {1.5f, 0}, {1, 1}, {-1, 1}, {-1.5f, 0}}, -1, 1);
             b.PopPlacement();
         }, 20, true},
        {"lump", [&](CSolidBuilder& b) { b.Lump(centre, Math::Vector(2, 1.5f, 2), 0.3f, 7, 6, 10); }, 100, true},
        {"rod", [&](CSolidBuilder& b) { b.Rod(centre - Math::Vector(1, 1, 0), centre + Math::Vector(1, 1, 0), 0.5f, 8); },
         32, true},
        {"beam", [&](CSolidBuilder& b) { b.Beam(centre - Math::Vector(1, 2, 0), centre + Math::Vector(1, 2, 0), 1, 1); },
         12, true},
        {"ellipsoid", [&](CSolidBuilder& b) { b.Ellipsoid(centre, Math::Vector(2, 1, 1.5f), 6, 8); }, 80, true},
        {"tapering rod", [&](CSolidBuilder& b) { b.Rod(centre - Math::Vector(1, 0, 1), centre + Math::Vector(1, 0, 1), 0.5f, 0.25f, 8); },
         32, true},
        // A radius of 0 closes the rod in a point: no cap there, and the side's faces at the tip have no area
        {"rod to a point", [&](CSolidBuilder& b) { b.Rod(centre - Math::Vector(0, 1, 0), centre + Math::Vector(0, 1, 0), 0.5f, 0.0f, 8); },
         16, true},
        {"block", [&](CSolidBuilder& b) {
             // The lower four corners come first, then the upper four in the same turn. The top is
             // half as wide as the bottom, which keeps the block convex with the centre inside.
             const Math::Vector c[8] = {centre + Math::Vector(-1, -1, -1), centre + Math::Vector(1, -1, -1), centre + Math::Vector(1, -1, 1),
                                        centre + Math::Vector(-1, -1, 1),  centre + Math::Vector(-0.5f, 1, -0.5f), centre + Math::Vector(0.5f, 1, -0.5f),
                                        centre + Math::Vector(0.5f, 1, 0.5f), centre + Math::Vector(-0.5f, 1, 0.5f)};
             b.Block(c);
         }, 12, true},
        // The runs of 3 between the wheels go in steps of one unit: 2 x 8 steps round the wheels, 2 x 3 along
        {"track band", [&](CSolidBuilder& b) { b.TrackBand(centre, 3, 1, 0.5f, 8, false); }, 44, true},
    };
    for (const Case& c : cases)
    {
        // A new builder for each case, or the triangles of earlier cases would count too.
        CSolidBuilder builder;
        builder.SetSurface(Gfx::Material(), "a.png");
        c.build(builder);
        const std::vector<Gfx::ModelTriangle>& triangles = builder.GetTriangles();
        EXPECT_EQ(static_cast<int>(triangles.size()), c.triangles) << c.name;
        for (const Gfx::ModelTriangle& t : triangles)
        {
            const Math::Vector face = FaceDirection(t);
            // Round solids have a different normal at each corner, so the face is held against
            // their sum; only the sign matters.
            const Math::Vector normals = t.p1.normal + t.p2.normal + t.p3.normal;
            EXPECT_GT(Math::DotProduct(face, normals), 0.0f) << c.name << ": corners turn against the normals";
            if (c.convex)
            {
                // From a point inside a convex solid, the way to the middle of any face leads
                // outward, so it must agree with the face's direction.
                const Math::Vector middle = (t.p1.coord + t.p2.coord + t.p3.coord) * (1.0f / 3.0f);
                EXPECT_GT(Math::DotProduct(face, middle - centre), 0.0f) << c.name << ": a face looks inward";
            }
            EXPECT_EQ(t.tex1Name, "a.png");
            EXPECT_TRUE(t.variableTex2);
        }
    }
}

TEST_F(SolidsTest, PlacedSolidsKeepTheirFacesOutwardAndTheirNormalsSquareToStretchedFaces)
{
    CSolidBuilder builder;
    builder.SetSurface(Gfx::Material(), "a.png", 0x400);
    builder.SetTextureWindow(0.5f, 0.25f, 0.75f, 0.5f);
    // Stretched along x, turned about z, and mirrored in y: the faces must still look outward
    Math::Matrix placement({{0, -1, 0, 5}, {3, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // The mirror reverses the turn of every triangle, so the builder has to make up for it.
    // Together the two matrices take (x, y, z) to (y + 5, 3x, z): the box corner (1, 1, 1) lands
    // on (6, 3, 1).
    placement = placement * Math::Matrix({{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    builder.PushPlacement(placement);
    builder.Box(Math::Vector(0, 0, 0), Math::Vector(2, 2, 2));
    builder.Sphere(Math::Vector(0, 0, 0), 0.5f, 4, 8);
    builder.PopPlacement();
    // Where the placement takes the origin, the middle of both solids.
    const Math::Vector centre(5, 0, 0);
    for (const Gfx::ModelTriangle& t : builder.GetTriangles())
    {
        const Math::Vector face = FaceDirection(t);
        const Math::Vector middle = (t.p1.coord + t.p2.coord + t.p3.coord) * (1.0f / 3.0f);
        EXPECT_GT(Math::DotProduct(face, middle - centre), 0.0f) << "a placed face looks inward";
        EXPECT_EQ(t.state, 0x400);
        for (const Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
        {
            EXPECT_NEAR(v->normal.Length(), 1.0f, 1e-4f);
            EXPECT_GE(v->texCoord.x, 0.5f - 1e-6f);
            EXPECT_LE(v->texCoord.x, 0.75f + 1e-6f);
            EXPECT_GE(v->texCoord.y, 0.25f - 1e-6f);
            EXPECT_LE(v->texCoord.y, 0.5f + 1e-6f);
        }
    }
    // The box's flat faces: every corner's normal stands square to its stretched face
    for (size_t i = 0; i < 12; ++i)
    {
        // Counts on the box having been added before the sphere: its 12 triangles are the first in
        // the list.
        const Gfx::ModelTriangle& t = builder.GetTriangles()[i];
        const Math::Vector face = Math::Normalize(FaceDirection(t));
        EXPECT_NEAR(Math::DotProduct(face, t.p1.normal), 1.0f, 1e-4f) << "box face " << i;
    }
}

TEST_F(SolidsTest, APrismRefusesAConcavePolygonItsFanWouldFillWrongly)
{
    CSolidBuilder builder;
    builder.SetSurface(Gfx::Material(), "a.png");
    // At (2, 1) the outline turns the other way than at its other corners. A fan from (0, 0) would
    // hold the triangle (0, 0), (4, 4), (2, 1), which is wound backwards. The death test runs the
    // call in a child process and looks for the message in its error output.
    EXPECT_DEATH(builder.Prism({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, 0, 1), "Assertion failed");
}

TEST_F(SolidsTest, ModelsGoThroughTheTextFormatToTheGameFormat)
{
    const CSolidBuilder bench = DataGen::BuildBenchModel();
    const std::string text = bench.WriteTextModel();
    EXPECT_EQ(text.compare(0, 20, "# Morvane text model"), 0);

    Gfx::CModelFile model;
    std::istringstream game(DataGen::ConvertTextModel(text));
    ASSERT_TRUE(model.ReadModel(game));
    // Stops the test on a mismatch, since the loop below reads both lists with one index. That
    // also makes the order of the triangles part of the check.
    ASSERT_EQ(model.GetTriangleCount(), static_cast<int>(bench.GetTriangles().size()));
    EXPECT_GE(model.GetTriangleCount(), 280);
    EXPECT_LE(model.GetTriangleCount(), 320);
    std::set<std::string> materials;
    for (size_t i = 0; i < model.GetTriangles().size(); ++i)
    {
        const Gfx::ModelTriangle& read = model.GetTriangles()[i];
        const Gfx::ModelTriangle& built = bench.GetTriangles()[i];
        materials.insert(read.material.diffuse.ToString());
        EXPECT_EQ(read.tex1Name, DataGen::TEST_MODEL_TEXTURE);
        EXPECT_TRUE(read.variableTex2);
        // The text format keeps six significant digits.
        EXPECT_NEAR(read.p2.coord.x, built.p2.coord.x, 1e-4f);
        // Six digits are within this tolerance only for values below 100: 12.34567 is written as
        // 12.3457, but 123.4567 as 123.457, which is 0.0003 off.
        EXPECT_NEAR(read.p3.texCoord.y, built.p3.texCoord.y, 1e-4f);
    }
    EXPECT_EQ(materials.size(), 3u);
    EXPECT_EQ(DataGen::BuildTestCube().GetTriangles().size(), 12u);
}

TEST_F(SolidsTest, ConversionRefusesWhatTheGameFormatCannotHold)
{
    EXPECT_THROW(DataGen::ConvertTextModel("not a model\n"), DataGen::GeneratorError);
    EXPECT_THROW(DataGen::ConvertTextModel(""), DataGen::GeneratorError);

    // A first texture name longer than the game format's 20 bytes would come back cut.
    CSolidBuilder builder;
    builder.SetSurface(Gfx::Material(), "x.png");
    builder.Box(Math::Vector(), Math::Vector(1, 1, 1));
    std::string text = builder.WriteTextModel();
    // Each search resumes at the last replacement. The new name doesn't contain the old one, so
    // the loop ends.
    for (size_t at = text.find("tex1 x.png"); at != std::string::npos; at = text.find("tex1 x.png", at))
        text.replace(at, 10, "tex1 a-very-long-texture-name.png");
    EXPECT_THROW(DataGen::ConvertTextModel(text), DataGen::GeneratorError);
}

} // namespace

TEST_F(SolidsTest, AnEllipsoidsOpeningFacesForwardAndItsTextureWrapsAsAsked)
{
    // A helmet: open in front within 50 degrees of +x; the texture's middle column in front
    CSolidBuilder builder;
    builder.SetSurface(Gfx::Material(), "a.png");
    DataGen::EllipsoidWrap wrap;
    wrap.azimuth = 3.14159265f;
    wrap.v0 = 0.2f;
    wrap.v1 = 0.6f;
    // 50 degrees in radians, about 0.873.
    wrap.opening = 50.0f * 3.14159265f / 180.0f;
    builder.Ellipsoid(Math::Vector(0, 0, 0), Math::Vector(1, 1, 1), 12, 24, wrap);
    int front = 0;
    for (const Gfx::ModelTriangle& t : builder.GetTriangles())
    {
        const Math::Vector middle = Math::Normalize(t.p1.coord + t.p2.coord + t.p3.coord);
        // The limit is 5 degrees inside the opening's edge: cos 45 is 0.707, cos 50 is 0.643.
        EXPECT_LT(middle.x, std::cos(45.0f * 3.14159265f / 180.0f)) << "a face inside the opening";
        for (const Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
        {
            EXPECT_GE(v->texCoord.y, 0.2f - 1e-6f);
            EXPECT_LE(v->texCoord.y, 0.6f + 1e-6f);
            // Just beside the opening, the front faces take u near the middle
            if (v->coord.x > 0.5f)
            {
                // On the unit sphere, x above 0.5 means within 60 degrees of the front. That is at
                // most a sixth of the way round, so u stays within 0.167 of the middle.
                EXPECT_NEAR(v->texCoord.x, 0.5f, 0.2f);
                ++front;
            }
        }
    }
    // Without such corners the check on u would pass without having tested anything.
    EXPECT_GT(front, 0);
}
