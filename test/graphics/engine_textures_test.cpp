// The texture cache on the recording device: one load per name, remembered failures, names
// that leave the folder, recoloured textures, handles that follow a texture made again, and
// the cache across a video-mode change.
#include "graphics/engine/engine.h"

#include "common/image.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Gfx;

namespace
{

class EngineTexturesTest : public ::testing::Test
{
protected:
    void SetUp() override { m_textures = f.AddDataFolder() / "textures"; }

    //! A picture file in the test's textures folder, every pixel of one colour
    void WritePicture(const std::string& name, IntColor color, Math::IntPoint size = Math::IntPoint(4, 4))
    {
        CImage image(size);
        image.Fill(color);
        ASSERT_TRUE(image.SavePNG((m_textures / name).string()));
    }

    //! An object whose base object has one tier of the two textures
    int ObjectWithTextures(const std::string& tex1, const std::string& tex2 = "")
    {
        int baseObjRank = f.engine.CreateBaseObject();
        std::vector<VertexTex2> triangle(3);
        f.engine.AddBaseObjTriangles(baseObjRank, triangle, ENGINE_TRIANGLES, Material(), 0, tex1, tex2,
                                     LOD_CONSTANT, false);
        int objRank = f.engine.CreateObject();
        f.engine.SetObjectBaseRank(objRank, baseObjRank);
        return objRank;
    }

    //! The pixel of a live device texture
    IntColor TexturePixel(const Texture& texture, int x, int y)
    {
        const std::vector<IntColor>* pixels = f.device.GetTexturePixels(texture.id);
        EXPECT_NE(pixels, nullptr);
        if (pixels == nullptr)
            return IntColor();
        return (*pixels)[static_cast<size_t>(y) * texture.size.x + x];
    }

    int CountInLog(const std::string& text)
    {
        std::string log = f.LogText();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    RecordingEngine f;
    boost::filesystem::path m_textures;
};

} // namespace

TEST_F(EngineTexturesTest, ANameIsLoadedOnceAndAFailureIsReportedOnceUntilTheCacheIsFlushed)
{
    WritePicture("wall.png", IntColor(10, 20, 30, 255));
    Texture first = f.engine.LoadTexture("wall.png");
    ASSERT_TRUE(first.Valid());
    TextureCreateParams other;
    other.mipmap = false;
    EXPECT_EQ(f.engine.LoadTexture("wall.png", other), first);
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 1);

    EXPECT_FALSE(f.engine.LoadTexture("missing.png").Valid());
    EXPECT_FALSE(f.engine.LoadTexture("missing.png").Valid());
    EXPECT_FALSE(f.engine.SetTexture("missing.png", 0));
    EXPECT_EQ(CountInLog("Couldn't load texture 'missing.png': "), 1);

    f.engine.FlushTextureCache();
    EXPECT_FALSE(f.engine.LoadTexture("missing.png").Valid());
    EXPECT_EQ(CountInLog("Couldn't load texture 'missing.png': "), 1);
    // Flushing forgets without deleting: the device keeps the texture
    EXPECT_EQ(f.device.GetLiveTextures().count(first.id), 1u);
}

TEST_F(EngineTexturesTest, NamesThatLeaveTheTexturesFolderAreRefused)
{
    // A file next to the textures folder that a name from data must not reach
    CImage outside(Math::IntPoint(2, 2));
    ASSERT_TRUE(outside.SavePNG((m_textures.parent_path() / "secret.png").string()));
    for (const char* name : { "../secret.png", "/etc/secret.png", "C:secret.png" })
    {
        EXPECT_FALSE(f.engine.LoadTexture(name).Valid()) << name;
        EXPECT_GE(CountInLog(std::string("Couldn't load texture '") + name + "'"), 1) << name;
    }
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 0);
}

TEST_F(EngineTexturesTest, BindingByNameLoadsOnFirstUseAndBindsNothingOnFailure)
{
    WritePicture("wall.png", IntColor(1, 2, 3, 255));
    EXPECT_TRUE(f.engine.SetTexture("wall.png", 1));
    EXPECT_EQ(f.device.GetTexture(1), f.engine.LoadTexture("wall.png"));
    EXPECT_FALSE(f.engine.SetTexture("missing.png", 1));
    EXPECT_EQ(f.device.GetTexture(1).id, 0u);
}

TEST_F(EngineTexturesTest, DeletingATextureFreesItAndClearsTheHandlesThatNameIt)
{
    WritePicture("wall.png", IntColor(1, 2, 3, 255));
    ObjectWithTextures("wall.png");
    ASSERT_TRUE(f.engine.LoadAllTextures());
    Texture wall = f.engine.LoadTexture("wall.png");

    f.engine.DeleteTexture(wall);
    EXPECT_EQ(f.device.GetLiveTextures().count(wall.id), 0u);
    f.device.ClearCalls();
    f.engine.DeleteTexture(wall);       // no longer cached: nothing
    f.engine.DeleteTexture(Texture());  // the empty texture: nothing
    f.engine.DeleteTexture("never-loaded.png");
    EXPECT_TRUE(f.device.GetCalls().empty());

    // The next load is a new texture, and the object's tier follows it.
    Texture again = f.engine.LoadTexture("wall.png");
    EXPECT_NE(again, wall);
    EXPECT_TRUE(f.engine.LoadAllTextures());
}

TEST_F(EngineTexturesTest, ATextureMadeAgainUnderItsNameReachesEveryHandleOfIt)
{
    // Recoloured textures and textures made from pictures in memory get new ids; the tiers,
    // the background and the foreground that name them must draw the new one.
    WritePicture("skin.png", IntColor(255, 0, 0, 255));
    WritePicture("sky.png", IntColor(0, 0, 255, 255));
    int objRank = ObjectWithTextures("skin.png", "sky.png");
    f.engine.SetBackground("sky.png", Color(), Color(), Color(), Color(), false);
    ASSERT_TRUE(f.engine.LoadAllTextures());
    Texture oldSkin = f.engine.LoadTexture("skin.png");

    ASSERT_TRUE(f.engine.ChangeTextureColor("skin.png", Color(1, 0, 0), Color(0, 1, 0), Color(), Color(), 0.1f, -1.0f,
                                            Math::Point(0, 0), Math::Point(1, 1)));
    Texture newSkin = f.engine.LoadTexture("skin.png");
    EXPECT_NE(newSkin, oldSkin);
    EXPECT_EQ(f.device.GetLiveTextures().count(oldSkin.id), 0u);

    f.engine.DeleteTexture("sky.png");
    CImage picture(Math::IntPoint(8, 8));
    Texture newSky = f.engine.LoadTexture("sky.png", &picture);
    ASSERT_TRUE(newSky.Valid());

    // Drawing the object binds the new textures.
    f.engine.SetViewParams(Math::Vector(0, 0, -10), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    f.engine.SetFocus(0.75f);
    f.device.ClearCalls();
    f.engine.SetObjectTransform(objRank, Math::Matrix());
    f.engine.SetDrawWorld(true);
    f.engine.Update();
    ASSERT_TRUE(f.Create());
    f.device.ClearCalls();
    f.engine.Render();
    const std::vector<std::string>& calls = f.device.GetCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetTexture(0, " + std::to_string(newSkin.id) + ")"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetTexture(1, " + std::to_string(newSky.id) + ")"), calls.end());
    // The background picture is drawn with the new texture too.
    EXPECT_NE(std::count(calls.begin(), calls.end(), "SetTexture(0, " + std::to_string(newSky.id) + ")"), 0);
}

TEST_F(EngineTexturesTest, RecolouringChangesThePixelsNearAReferenceColourInsideTheRectangle)
{
    // Left half grey-red (0.8, 0.2, 0.2), right half blue; recolour red to green, shifted darker.
    CImage image(Math::IntPoint(8, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetPixelInt(Math::IntPoint(x, y), x < 4 ? IntColor(204, 51, 51, 128) : IntColor(0, 0, 255, 255));
    ASSERT_TRUE(image.SavePNG((m_textures / "paint.png").string()));

    ASSERT_TRUE(f.engine.ChangeTextureColor("paint.png", Color(0.8f, 0.2f, 0.2f), Color(0.2f, 0.8f, 0.2f), Color(),
                                            Color(), 0.05f, -1.0f, Math::Point(0, 0), Math::Point(0.25f, 1), nullptr,
                                            -0.1f, false));
    Texture paint = f.engine.LoadTexture("paint.png");
    // Inside the rectangle (x < 2): moved by new - ref - 0.1, alpha kept
    IntColor changed = TexturePixel(paint, 1, 2);
    EXPECT_NEAR(changed.r, 0.1 * 255, 1.5);
    EXPECT_NEAR(changed.g, 0.7 * 255, 1.5);
    EXPECT_NEAR(changed.b, 0.1 * 255, 1.5);
    EXPECT_EQ(changed.a, 128);
    // Outside the rectangle, and far from the reference colour: unchanged
    EXPECT_EQ(TexturePixel(paint, 3, 2), IntColor(204, 51, 51, 128));
    EXPECT_EQ(TexturePixel(paint, 1, 2).g, changed.g);
    EXPECT_EQ(TexturePixel(paint, 6, 1), IntColor(0, 0, 255, 255));
}

TEST_F(EngineTexturesTest, RecolouringInHsvWrapsTheHueAndKeepsGreys)
{
    // A red of hue 0.05 moved by -0.15 lands at 0.9 (a magenta-red), the grey stays.
    Color red = HSV2RGB(ColorHSV(0.05f, 1.0f, 1.0f));
    CImage image(Math::IntPoint(2, 1));
    image.SetPixel(Math::IntPoint(0, 0), Color(red.r, red.g, red.b, 1.0f));
    image.SetPixelInt(Math::IntPoint(1, 0), IntColor(128, 128, 128, 255));
    ASSERT_TRUE(image.SavePNG((m_textures / "hue.png").string()));

    Color ref = HSV2RGB(ColorHSV(0.2f, 1.0f, 1.0f));
    Color target = HSV2RGB(ColorHSV(0.05f, 1.0f, 1.0f));
    ASSERT_TRUE(f.engine.ChangeTextureColor("hue.png", ref, target, Color(), Color(), 0.3f, -1.0f, Math::Point(0, 0),
                                            Math::Point(1, 1), nullptr, 0.0f, true));
    Texture hue = f.engine.LoadTexture("hue.png");
    ColorHSV result = RGB2HSV(IntColorToColor(TexturePixel(hue, 0, 0)));
    EXPECT_NEAR(result.h, 0.9f, 0.01f);
    EXPECT_EQ(TexturePixel(hue, 1, 0), IntColor(128, 128, 128, 255));
}

TEST_F(EngineTexturesTest, RecolouringWithEqualColoursChangesNothing)
{
    WritePicture("same.png", IntColor(200, 0, 0, 255));
    Texture before = f.engine.LoadTexture("same.png");
    f.device.ClearCalls();
    EXPECT_TRUE(f.engine.ChangeTextureColor("same.png", Color(1, 0, 0, 0.5f), Color(1, 0, 0, 1), Color(0, 1, 0),
                                            Color(0, 1, 0), 0.5f, 0.5f, Math::Point(0, 0), Math::Point(1, 1), nullptr,
                                            0.3f, false));
    EXPECT_TRUE(f.device.GetCalls().empty());
    EXPECT_EQ(f.engine.LoadTexture("same.png"), before);

    EXPECT_FALSE(f.engine.ChangeTextureColor("absent.png", Color(1, 0, 0), Color(0, 1, 0), Color(), Color(), 0.5f,
                                             -1.0f, Math::Point(0, 0), Math::Point(1, 1)));
}

TEST(ExcludeColorTest, RectanglesAreInUnitsOfA256PixelTextureAndTheListEndsAtAZeroPair)
{
    Math::Point list[] = { Math::Point(0.25f, 0.25f), Math::Point(0.5f, 0.5f), Math::Point(0, 0), Math::Point(0, 0) };
    EXPECT_TRUE(IsExcludeColor(list, 64, 64));
    EXPECT_TRUE(IsExcludeColor(list, 127, 127));
    EXPECT_FALSE(IsExcludeColor(list, 128, 100));
    EXPECT_FALSE(IsExcludeColor(list, 63, 100));

    // A first rectangle (0, 0)-(0.5, 0) ends the list at once.
    Math::Point ended[] = { Math::Point(0, 0), Math::Point(0.5f, 0), Math::Point(0, 0), Math::Point(1, 1) };
    EXPECT_FALSE(IsExcludeColor(ended, 0, 0));
}

TEST_F(EngineTexturesTest, TheBackgroundAndTheTextureQuality)
{
    WritePicture("back.png", IntColor(1, 1, 1, 255), Math::IntPoint(100, 60));
    f.engine.SetBackground("back.png", Color(0, 0, 1), Color(0, 0, 0.5f), Color(1, 1, 1), Color(0.5f, 0.5f, 0.5f), true);
    Texture back = f.engine.LoadTexture("back.png");
    ASSERT_TRUE(back.Valid());
    // Padded to powers of two; the original size is kept for the drawing
    EXPECT_EQ(back.size.x, 128);
    EXPECT_EQ(back.size.y, 64);
    EXPECT_EQ(back.originalSize.x, 100);

    std::string name;
    Color up, down, cloudUp, cloudDown;
    bool full = false;
    f.engine.GetBackground(name, up, down, cloudUp, cloudDown, full);
    EXPECT_EQ(name, "back.png");
    EXPECT_EQ(down, Color(0, 0, 0.5f));
    EXPECT_TRUE(full);

    f.engine.SetBackground("");
    EXPECT_EQ(f.device.GetLiveTextures().count(back.id), 0u);

    // The quality is clamped; only a change reloads, and a reload loads the objects' textures.
    WritePicture("hull.png", IntColor(5, 5, 5, 255));
    ObjectWithTextures("hull.png");
    f.engine.SetTextureQuality(1);
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 1);  // only the background's
    f.engine.SetTextureQuality(5);
    EXPECT_EQ(f.engine.GetTextureQuality(), 2);
    // The reload made the object's texture (and the standard ones the data set holds), so
    // asking for it now creates nothing more.
    int afterReload = f.device.CountCalls("CreateTexture");
    EXPECT_GE(afterReload, 2);
    EXPECT_TRUE(f.engine.LoadTexture("hull.png").Valid());
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), afterReload);
    f.engine.SetTextureQuality(-4);
    EXPECT_EQ(f.engine.GetTextureQuality(), 0);
}

TEST_F(EngineTexturesTest, LoadingAllTexturesFailsOnlyForObjectTextures)
{
    WritePicture("hull.png", IntColor(5, 5, 5, 255));
    ObjectWithTextures("hull.png");
    // None of the standard textures exists in the test's data; they do not count.
    EXPECT_TRUE(f.engine.LoadAllTextures());
    ObjectWithTextures("hull.png", "rust.png");
    EXPECT_FALSE(f.engine.LoadAllTextures());
}

TEST_F(EngineTexturesTest, AVideoModeChangeRemakesTheTexturesWithoutLeakingThem)
{
    WritePicture("hull.png", IntColor(5, 5, 5, 255));
    WritePicture("mouse.png", IntColor(5, 5, 5, 255), Math::IntPoint(256, 256));
    ASSERT_TRUE(f.Create());
    ObjectWithTextures("hull.png");
    ASSERT_TRUE(f.engine.LoadAllTextures());
    size_t live = f.device.GetLiveTextures().size();

    for (int change = 0; change < 3; ++change)
    {
        f.app.m_deviceConfig.size = Math::IntPoint(1024, 768);
        f.engine.ResetAfterDeviceChanged();
        EXPECT_EQ(f.device.GetLiveTextures().size(), live) << "change " << change;
    }
    EXPECT_EQ(f.engine.GetWindowSize().x, 1024);

    // Everything that draws by handle has a live texture again.
    Texture hull = f.engine.LoadTexture("hull.png");
    EXPECT_EQ(f.device.GetLiveTextures().count(hull.id), 1u);
    f.device.ClearCalls();
    f.app.m_mouseMode = MOUSE_MODE_ENGINE;
    f.engine.Render();
    Texture mouse = f.engine.LoadTexture("mouse.png");
    const std::vector<std::string>& calls = f.device.GetCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetTexture(0, " + std::to_string(mouse.id) + ")"), calls.end());
}

TEST_F(EngineTexturesTest, AVideoModeChangeRemakesTexturesMadeInMemoryAsTheyWere)
{
    // A recoloured texture and one made from a picture in memory cannot be read again from a
    // file: the first would come back in its file's colours, the second not at all.
    WritePicture("skin.png", IntColor(255, 0, 0, 255));
    WritePicture("hull.png", IntColor(255, 0, 0, 255));
    ASSERT_TRUE(f.Create());
    ObjectWithTextures("skin.png");
    ObjectWithTextures("hull.png");
    ASSERT_TRUE(f.engine.LoadAllTextures());
    for (const char* name : { "skin.png", "hull.png" })
    {
        ASSERT_TRUE(f.engine.ChangeTextureColor(name, Color(1, 0, 0), Color(0, 1, 0), Color(), Color(), 0.1f, -1.0f,
                                                Math::Point(0, 0), Math::Point(1, 1)));
    }
    // Read from its file again, a texture keeps no picture: it is the file's after the change.
    f.engine.DeleteTexture("hull.png");
    ASSERT_TRUE(f.engine.LoadTexture("hull.png").Valid());
    CImage picture(Math::IntPoint(8, 8));
    picture.Fill(IntColor(0, 0, 255, 128));
    ASSERT_TRUE(f.engine.LoadTexture("terrain map", &picture).Valid());

    f.engine.ResetAfterDeviceChanged();

    EXPECT_EQ(f.LogText().find("Couldn't load texture 'terrain map'"), std::string::npos);
    struct Row
    {
        const char* name;
        IntColor pixel;
    };
    const Row rows[] = {
        { "skin.png", IntColor(0, 255, 0, 255) },
        { "hull.png", IntColor(255, 0, 0, 255) },
        { "terrain map", IntColor(0, 0, 255, 128) },
    };
    for (const Row& row : rows)
    {
        Texture texture = f.engine.LoadTexture(row.name);
        ASSERT_TRUE(texture.Valid()) << row.name;
        EXPECT_EQ(f.device.GetLiveTextures().count(texture.id), 1u) << row.name;
        EXPECT_EQ(TexturePixel(texture, 3, 3), row.pixel) << row.name;
        EXPECT_EQ(texture.originalSize, Math::IntPoint(row.name[0] == 't' ? 8 : 4, row.name[0] == 't' ? 8 : 4));
    }
}

TEST_F(EngineTexturesTest, AVideoModeChangePaintsTheGroundSpotTexturesAgain)
{
    // The ground-spot textures are painted, not read from files: remade from the data folder
    // they would fail, and the terrain would lose its spots until the build mark next moved.
    WritePicture("ground.png", IntColor(5, 5, 5, 255));
    ASSERT_TRUE(f.Create());
    f.engine.DeleteAllObjects();
    int tile = ObjectWithTextures("ground.png", "shadow00.png");
    f.engine.SetObjectType(tile, ENGINE_OBJECT_TERRAIN);
    int spot = f.engine.CreateGroundSpot();
    f.engine.SetObjectGroundSpotPos(spot, Math::Vector(-1200, 0, -800));  // image pixel (127, 254) of texture 0
    f.engine.SetObjectGroundSpotRadius(spot, 4.0f);
    f.engine.SetObjectGroundSpotColor(spot, Color(0, 0, 1, 1));
    f.engine.UpdateGroundSpotTextures();
    ASSERT_TRUE(f.engine.LoadAllTextures());

    f.app.m_deviceConfig.size = Math::IntPoint(1024, 768);
    f.engine.ResetAfterDeviceChanged();

    EXPECT_EQ(f.LogText().find("Couldn't load texture 'shadow"), std::string::npos);
    Texture spots = f.engine.LoadTexture("shadow00.png");
    ASSERT_TRUE(spots.Valid());
    EXPECT_EQ(f.device.GetLiveTextures().count(spots.id), 1u);
    IntColor painted = TexturePixel(spots, 127, 254);
    EXPECT_EQ(painted.b, 255);
    EXPECT_LT(painted.r, 128);
    EXPECT_EQ(TexturePixel(spots, 0, 0), IntColor(255, 255, 255, 255));

    // The tile draws with the texture painted again.
    f.engine.SetObjectTransform(tile, Math::Matrix());
    f.engine.SetViewParams(Math::Vector(0, 0, -10), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    f.engine.Update();
    f.device.ClearCalls();
    f.engine.Render();
    const std::vector<std::string>& calls = f.device.GetCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetTexture(1, " + std::to_string(spots.id) + ")"), calls.end());
}

TEST_F(EngineTexturesTest, ASecondTextureChangeMovesTheGeometryToTheTierOfTheNewPair)
{
    WritePicture("hull.png", IntColor(5, 5, 5, 255));
    WritePicture("dirty01.png", IntColor(5, 5, 5, 255));
    int objRank = ObjectWithTextures("hull.png", "dirty00.png");
    std::vector<VertexTex2> triangle(3);
    f.engine.AddBaseObjTriangles(f.engine.GetObjectBaseRank(objRank), triangle, ENGINE_TRIANGLES, Material(), 0,
                                 "glass.png", "dirty01.png", LOD_CONSTANT, false);

    f.engine.ChangeSecondTexture(objRank, "dirty01.png");
    Material none;
    // Both runs of geometry now sit under their first texture with the new second one.
    EngineBaseObjDataTier* hull = f.engine.FindTriangles(objRank, none, 0, "hull.png", "", LOD_CONSTANT);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->vertices.size(), 3u);
    std::vector<EngineTriangle> triangles;
    EXPECT_EQ(f.engine.GetPartialTriangles(objRank, LOD_CONSTANT, 1.0f, 10, triangles), 2);
    ASSERT_EQ(triangles.size(), 2u);
    for (const EngineTriangle& t : triangles)
        EXPECT_EQ(t.tex2Name, "dirty01.png");
    EXPECT_TRUE(f.engine.LoadTexture("dirty01.png").Valid());
}
