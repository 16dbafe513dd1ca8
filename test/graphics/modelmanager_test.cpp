// The model manager on the recording engine: one read per file and flag, mirrored entries,
// private copies and their deletion, dirt textures fixed at the first load, failures retried.
#include "graphics/engine/modelmanager.h"

#include "graphics/engine/engine.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Gfx;

namespace
{

// Drives the manager against model files that SetUp and Write put on disk, then judges it by what
// the engine and the log hold afterwards. A test creates engine objects with Object, hands them to
// the manager by name and mirror flag, and compares their base object ranks: equal ranks mean one
// shared model, different ranks mean separate ones. Triangles reads the geometry back from the
// engine, and Loads counts reads of a file in the log. Any file a test names must be written
// before the manager is asked for it.
class ModelManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_models = f.AddDataFolder() / "models";
        boost::filesystem::create_directories(m_models);
        // Loads counts debug lines, so the level must let them through; otherwise its counts would
        // stay at 0.
        f.logger.SetLogLevel(LOG_DEBUG);
        Write("power.mod", 0.0f);
    }

    //! A model of two triangles: one with the variable dirt texture, one with none; corners
    //! carry the offset in y
    void Write(const std::string& name, float y)
    {
        // ASSERT_TRUE below can only be used in a function returning void, so Write reports a
        // failure through the test framework and not by a result.
        CModelFile model;
        for (int i = 0; i < 2; ++i)
        {
            ModelTriangle t;
            t.p1.coord = Math::Vector(1, y, 2);
            t.p1.normal = Math::Vector(0, 0, 1);
            t.p1.texCoord = Math::Point(0.1f, 0.2f);
            t.p2.coord = Math::Vector(3, y, 4);
            // The three corners differ in x and in z (2, 4, -6), so a test can tell a swap of
            // corners from a change of sign.
            t.p3.coord = Math::Vector(5, y, -6);
            t.material.diffuse = Color(1, 1, 1, 1);
            t.tex1Name = "power.png";
            t.variableTex2 = i == 0;
            t.state = ENGINE_STATE_WRAP;
            model.GetTriangles().push_back(t);
        }
        ASSERT_TRUE(model.WriteModel((m_models / name).string()));
    }

    int Object()
    {
        int objRank = f.engine.CreateObject();
        f.engine.SetObjectType(objRank, ENGINE_OBJECT_FIXED);
        return objRank;
    }

    std::vector<EngineTriangle> Triangles(int objRank)
    {
        std::vector<EngineTriangle> triangles;
        f.engine.GetPartialTriangles(objRank, -1, 1.0f, 1000, triangles);
        return triangles;
    }

    //! How often the log says that the model was read
    int Loads(const std::string& log, const std::string& name)
    {
        int count = 0;
        // The closing quote and the line end belong to the pattern, so a longer name does not
        // match, and neither does the error line of a failed load.
        const std::string line = "[DEBUG]: Loading model '" + name + "'\n";
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size()))
            ++count;
        return count;
    }

    RecordingEngine f;
    // Takes the address of the engine inside f, so f must stay declared above it: members are
    // built in this order and destroyed in reverse.
    CModelManager m_manager{ &f.engine };
    boost::filesystem::path m_models;
};

} // namespace

TEST_F(ModelManagerTest, ReferencesShareOneBaseObjectReadOnce)
{
    int a = Object(), b = Object();
    EXPECT_EQ(m_manager.GetModelBaseObjRank("power.mod", false), -1);
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, a));
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, b));
    EXPECT_EQ(Loads(f.LogText(), "power.mod"), 1);
    EXPECT_TRUE(m_manager.IsModelLoaded("power.mod", false));
    EXPECT_FALSE(m_manager.IsModelLoaded("power.mod", true));
    EXPECT_EQ(f.engine.GetObjectBaseRank(a), m_manager.GetModelBaseObjRank("power.mod", false));
    EXPECT_EQ(f.engine.GetObjectBaseRank(b), f.engine.GetObjectBaseRank(a));
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(a), 2);
    EXPECT_TRUE(CModelManager::IsCreated());
}

TEST_F(ModelManagerTest, NamesAreKeysAsGiven)
{
    // Where file names ignore case this overwrites power.mod. The checks still hold, as they look
    // only at the separate ranks and at the height of b.
    Write("Power.mod", 7.0f);
    int a = Object(), b = Object();
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, a));
    ASSERT_TRUE(m_manager.AddModelReference("Power.mod", false, b));
    EXPECT_NE(f.engine.GetObjectBaseRank(a), f.engine.GetObjectBaseRank(b));
    EXPECT_EQ(Triangles(b).at(0).triangle[0].coord.y, 7.0f);
}

TEST_F(ModelManagerTest, MirroredModelsAreReflectedInZWithTheirFirstCornersSwapped)
{
    int plain = Object(), mirrored = Object();
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, plain));
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", true, mirrored));
    // The mirrored entry is built from a read of its own, not from the plain entry already in
    // memory.
    EXPECT_EQ(Loads(f.LogText(), "power.mod"), 2);
    EXPECT_NE(f.engine.GetObjectBaseRank(plain), f.engine.GetObjectBaseRank(mirrored));

    const EngineTriangle p = Triangles(plain).at(0), m = Triangles(mirrored).at(0);
    // Corner 0 is the file's second corner (3, 0, 4) with z negated, and corner 1 is its first,
    // (1, 0, 2). Reflection alone would reverse the winding of the triangle; the swap restores it.
    EXPECT_TRUE(Math::VectorsEqual(m.triangle[0].coord, Math::Vector(3, 0, -4)));
    EXPECT_TRUE(Math::VectorsEqual(m.triangle[1].coord, Math::Vector(1, 0, -2)));
    EXPECT_TRUE(Math::VectorsEqual(m.triangle[2].coord, Math::Vector(5, 0, 6)));
    EXPECT_TRUE(Math::VectorsEqual(m.triangle[1].normal, Math::Vector(0, 0, -1)));
    // Texture coordinates move with their corner but are not reflected: those of the first corner
    // are now at index 1.
    EXPECT_TRUE(Math::PointsEqual(m.triangle[1].texCoord, p.triangle[0].texCoord));

    std::vector<ModelTriangle> list(1);
    list[0].p1.coord = Math::Vector(0, 0, 1);
    list[0].p2.coord = Math::Vector(0, 0, 2);
    // Works on the list in place: z values 1 and 2 are negated and change places, giving -2 and
    // -1.
    m_manager.Mirror(list);
    EXPECT_EQ(list[0].p1.coord.z, -2.0f);
    EXPECT_EQ(list[0].p2.coord.z, -1.0f);
}

TEST_F(ModelManagerTest, CopiesArePrivateAndDeletedTogether)
{
    int shared = Object(), first = Object(), second = Object();
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, shared));
    ASSERT_TRUE(m_manager.AddModelCopy("power.mod", false, first));
    ASSERT_TRUE(m_manager.AddModelCopy("power.mod", false, second));
    EXPECT_EQ(Loads(f.LogText(), "power.mod"), 1);
    int sharedRank = f.engine.GetObjectBaseRank(shared);
    EXPECT_NE(f.engine.GetObjectBaseRank(first), sharedRank);
    EXPECT_NE(f.engine.GetObjectBaseRank(second), sharedRank);
    EXPECT_NE(f.engine.GetObjectBaseRank(first), f.engine.GetObjectBaseRank(second));

    // A copy's texture coordinates change for itself only
    Material white;
    white.diffuse = Color(1, 1, 1, 1);
    // Material, state and texture names are those of the triangle that Write leaves without a
    // variable dirt texture.
    f.engine.ChangeTextureMapping(first, white, ENGINE_STATE_WRAP, "power.png", "", -1, ENGINE_TEX_MAPPING_XZ, 0.0f,
                                  0.5f, 0.0f, 0.5f);
    EXPECT_EQ(Triangles(first).at(0).triangle[0].texCoord.x, 0.5f);
    EXPECT_FLOAT_EQ(Triangles(shared).at(0).triangle[0].texCoord.x, 0.1f);
    EXPECT_FLOAT_EQ(Triangles(second).at(0).triangle[0].texCoord.x, 0.1f);

    // The objects go first, so that none still refers to a copy's base object when the manager
    // deletes it.
    f.engine.DeleteObject(first);
    f.engine.DeleteObject(second);
    m_manager.DeleteAllModelCopies();
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(shared), 2);
    EXPECT_EQ(m_manager.GetModelBaseObjRank("power.mod", false), sharedRank);
    // The copies' base objects are free again: the next two base objects take their slots
    int reused = f.engine.CreateBaseObject();
    // With the shared model at rank 0 and the copies at 1 and 2, a result of 3 would mean that no
    // slot was given back.
    EXPECT_LT(reused, sharedRank + 3);
    EXPECT_NE(reused, sharedRank);
}

TEST_F(ModelManagerTest, AMissingOrUnsafeFileFailsAndIsTriedAgain)
{
    int objRank = Object();
    EXPECT_FALSE(m_manager.AddModelReference("none.mod", false, objRank));
    EXPECT_FALSE(m_manager.AddModelCopy("none.mod", false, objRank));
    EXPECT_EQ(f.engine.GetObjectBaseRank(objRank), -1);
    EXPECT_FALSE(m_manager.IsModelLoaded("none.mod", false));
    std::string log = f.LogText();
    // One read attempt for the reference and one for the copy: a failure leaves no entry that
    // would answer the second call.
    EXPECT_EQ(Loads(log, "none.mod"), 2);
    EXPECT_NE(log.find("[ERROR]: Loading model '"), std::string::npos);
    EXPECT_NE(log.find("none.mod' failed\n"), std::string::npos);

    // Seen from the models folder, the first name leads back to the file SetUp wrote, so it is the
    // form of the name that is refused, not a missing file.
    for (const char* name : { "../models/power.mod", "/etc/power.mod", "sub/../../power.mod", "save/../../x.mod" })
    {
        EXPECT_FALSE(m_manager.AddModelReference(name, false, objRank)) << name;
        EXPECT_NE(f.LogText().find(std::string("[ERROR]: Loading model '") + name + "' failed\n"), std::string::npos)
            << name;
    }
}

TEST_F(ModelManagerTest, TheDirtNumberIsFixedAtTheFirstLoad)
{
    struct Case { int dirt; const char* name; int bits; };
    const Case cases[] = {
        { 0, "dirty00.png", 0 },
        { 1, "dirty01.png", ENGINE_STATE_SECOND_MODULATE },
        { 10, "dirty10.png", ENGINE_STATE_SECOND_MODULATE },
        { 12, "dirty12.png", ENGINE_STATE_SECOND_ADD },
        { 20, "dirty20.png", ENGINE_STATE_SECOND_ADD },
        { 21, "dirty21.png", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dirt);
        // Without this the model cached in the previous case would answer, still with that case's
        // dirt texture.
        m_manager.UnloadAllModels();
        f.engine.SetSecondTexture(c.dirt);
        int objRank = Object();
        ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, objRank));
        f.engine.SetSecondTexture(5);  // later changes do not reach the cached model
        int again = Object();
        ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, again));

        std::vector<EngineTriangle> triangles = Triangles(again);
        ASSERT_EQ(triangles.size(), 2u);
        // The engine's order of the two triangles is not relied on: the one with an empty second
        // texture name is the plain one. Even dirt 0 gives the other a name, "dirty00.png".
        const EngineTriangle& variable = triangles[0].tex2Name.empty() ? triangles[1] : triangles[0];
        const EngineTriangle& plain = triangles[0].tex2Name.empty() ? triangles[0] : triangles[1];
        EXPECT_EQ(variable.tex2Name, c.name);
        EXPECT_EQ(variable.state, ENGINE_STATE_WRAP | c.bits);
        EXPECT_EQ(plain.tex2Name, "");
        EXPECT_EQ(plain.state, ENGINE_STATE_WRAP);
    }
}

TEST_F(ModelManagerTest, UnloadingAndHeights)
{
    m_manager.UnloadModel("power.mod", false);  // never loaded: nothing
    int objRank = Object();
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", false, objRank));
    // The same file under the other flag is a second entry, which the unloading below must leave
    // alone.
    ASSERT_TRUE(m_manager.AddModelReference("power.mod", true, objRank));
    m_manager.UnloadModel("power.mod", false);
    EXPECT_FALSE(m_manager.IsModelLoaded("power.mod", false));
    EXPECT_TRUE(m_manager.IsModelLoaded("power.mod", true));
    m_manager.UnloadAllModels();
    EXPECT_EQ(m_manager.GetModelBaseObjRank("power.mod", true), -1);

    std::vector<ModelTriangle> list(2);
    list[0].p3.coord = Math::Vector(10, 3, 10);
    list[1].p2.coord = Math::Vector(20, 4, 20);
    // All corners of a triangle coincide, so the list amounts to two points: (10, 3, 10) and (20,
    // 4, 20).
    list[0].p1.coord = list[0].p2.coord = list[0].p3.coord;
    list[1].p1.coord = list[1].p3.coord = list[1].p2.coord;
    struct Case { Math::Vector pos; float height; };
    // A corner counts when it is less than 5 away in x and in z, each axis by itself: the first
    // position is about 6.9 away in a straight line and still gets height 3. With no such corner
    // the height is 0.
    const Case cases[] = {
        { Math::Vector(14.9f, 0, 5.1f), 3.0f },  // 4.9 away in x and z
        { Math::Vector(15.0f, 0, 10), 0.0f },    // 5.0 away: no corner
        { Math::Vector(25.0f, 0, 20), 0.0f },
        { Math::Vector(20, 0, 24.9f), 4.0f },    // the first triangle is too far, the second gives it
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_manager.GetHeight(list, c.pos), c.height) << c.pos.x << ", " << c.pos.z;
}
