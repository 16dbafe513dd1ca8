// The engine's life cycle and frame on the recording device: the companions, the debug keys,
// the order of the passes, what each pass draws, and screenshots.
#include "graphics/engine/engine.h"

#include "graphics/engine/lightmanager.h"
#include "graphics/engine/text.h"

#include "common/event.h"
#include "common/image.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Gfx;

namespace
{

//! Index of the first call that begins with the text, -1 when there is none
int FindCall(const CRecordingDevice& device, const std::string& start, int from = 0)
{
    const std::vector<std::string>& calls = device.GetCalls();
    // The start index lets a caller look for a call after a known one, when the same call may also
    // occur earlier in the frame. The index is signed so that -1 can mean not found.
    for (int i = from; i < static_cast<int>(calls.size()); ++i)
    {
        // compare() cuts the range at the end of a shorter call, which then simply does not match.
        if (calls[i].compare(0, start.size(), start) == 0)
            return i;
    }
    return -1;
}

//! A base object of one triangle with all corners in front of the default eye
int OneTriangleModel(CEngine& engine, int state = ENGINE_STATE_DEFAULT)
{
    int baseObjRank = engine.CreateBaseObject();
    std::vector<VertexTex2> triangle(3);
    triangle[0].coord = Math::Vector(-1.0f, 0.0f, 0.0f);
    triangle[1].coord = Math::Vector(0.0f, 1.0f, 0.0f);
    triangle[2].coord = Math::Vector(1.0f, 0.0f, 0.0f);
    // Both texture names are empty, so the model needs no picture files.
    engine.AddBaseObjTriangles(baseObjRank, triangle, ENGINE_TRIANGLES, Material(), state, "", "", LOD_CONSTANT,
                               false);
    return baseObjRank;
}

//! An engine object 20 units in front of an eye at the origin that looks along +z
int PlaceObject(CEngine& engine, int baseObjRank, EngineObjectType type)
{
    int objRank = engine.CreateObject();
    engine.SetObjectBaseRank(objRank, baseObjRank);
    engine.SetObjectType(objRank, type);
    Math::Matrix transform;
    // With the columns stored one after another, the translation is the fourth column and its z is
    // element 3 * 4 + 2 = 14.
    transform.m[14] = 20.0f;
    engine.SetObjectTransform(objRank, transform);
    return objRank;
}

// The tests run on a created engine with a fixed view and projection. Frame() gives them one
// update and one render at a time.
class EngineFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The message reads the text renderer's error, which works because that object still
        // exists after a failed Create.
        ASSERT_TRUE(f.Create()) << f.engine.GetText()->GetError();
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
        f.engine.UpdateMatProj();
    }

    //! One frame: update and render, with the calls of the render left on the device
    void Frame()
    {
        // The update goes first because it makes the device buffers that the render draws from.
        // Its calls are cleared away, so counts and positions refer to the render alone.
        f.engine.FrameUpdate();
        f.device.ClearCalls();
        f.engine.Render();
    }

    RecordingEngine f;
};

} // namespace

TEST(EngineLifeCycleTest, CreateMakesTheCompanionsAndDestroyDeletesThem)
{
    RecordingEngine f;
    EXPECT_EQ(f.engine.GetText(), nullptr);
    ASSERT_TRUE(f.Create());
    EXPECT_NE(f.engine.GetText(), nullptr);
    EXPECT_NE(f.engine.GetLightManager(), nullptr);
    EXPECT_NE(f.engine.GetParticle(), nullptr);
    EXPECT_NE(f.engine.GetWater(), nullptr);
    EXPECT_NE(f.engine.GetCloud(), nullptr);
    EXPECT_NE(f.engine.GetLightning(), nullptr);
    EXPECT_NE(f.engine.GetPlanet(), nullptr);
    EXPECT_TRUE(CPauseManager::IsCreated());
    EXPECT_FALSE(f.engine.GetPause());
    EXPECT_EQ(f.engine.GetWindowSize().x, 800);

    f.engine.Destroy();
    // The test has destroyed the engine itself, so the flag is reset to tell the fixture that
    // there is nothing left to destroy.
    f.created = false;
    EXPECT_EQ(f.engine.GetText(), nullptr);
    EXPECT_EQ(f.engine.GetLightManager(), nullptr);
    EXPECT_EQ(f.engine.GetParticle(), nullptr);
}

TEST(EngineLifeCycleTest, MissingFontsFailCreateWithTheTextRenderersError)
{
    // The data directory does not exist, so no font can be opened and Create must report failure.
    RecordingEngine f(Math::IntPoint(800, 600), ::testing::TempDir() + "no-data-directory");
    EXPECT_FALSE(f.Create());
    // The text renderer is kept after the failure, so its error can still be read. The system's
    // own wording follows the prefix and is left unchecked.
    EXPECT_EQ(f.engine.GetText()->GetError().rfind("TTF_OpenFont error ", 0), 0u);
    EXPECT_NE(f.LogText().find("[ERROR]: Error creating CText: TTF_OpenFont error "), std::string::npos);
}

TEST_F(EngineFrameTest, DebugKeysAreKeptAndOtherEventsPass)
{
    struct Row
    {
        const char* name;
        EventType type;
        int key;
        bool passes;
    };
    // ProcessEvent returns false for an event the engine keeps and true for one it lets through.
    // Only the press of a debug key is kept; the release of F12 passes.
    const Row rows[] = {
        { "F12", EVENT_KEY_DOWN, 293, false },
        { "F11", EVENT_KEY_DOWN, 292, false },
        { "F10", EVENT_KEY_DOWN, 291, false },
        { "another key", EVENT_KEY_DOWN, 'a', true },
        { "F12 released", EVENT_KEY_UP, 293, true },
        { "a frame", EVENT_FRAME, 0, true },
    };
    for (const Row& row : rows)
    {
        Event event(row.type);
        event.key.key = row.key;
        EXPECT_EQ(f.engine.ProcessEvent(event), row.passes) << row.name;
    }
    // F12 was pressed once in the loop, so the overlay is on. Had the release toggled it as well,
    // it would be off again here.
    EXPECT_TRUE(f.engine.GetShowStats());

    Event f12(EVENT_KEY_DOWN);
    f12.key.key = 293;
    f.engine.ProcessEvent(f12);
    EXPECT_FALSE(f.engine.GetShowStats());
}

TEST_F(EngineFrameTest, F11TwiceSwitchesTheLightMarkersOffAgainAndF10DumpsOnce)
{
    Event f11(EVENT_KEY_DOWN);
    f11.key.key = 292;
    f.engine.ProcessEvent(f11);
    Frame();
    // F11 is a switch that holds from frame to frame until it is pressed again.
    EXPECT_EQ(f.device.CountCalls("DebugLights"), 1);
    f.engine.ProcessEvent(f11);
    Frame();
    EXPECT_EQ(f.device.CountCalls("DebugLights"), 0);

    f.logger.SetLogLevel(LOG_DEBUG);
    // The light gives the dump an entry to list; being the first one made here, it appears as
    // light 0.
    f.engine.GetLightManager()->CreateLight();
    Event f10(EVENT_KEY_DOWN);
    f10.key.key = 291;
    f.engine.ProcessEvent(f10);
    f.LogText();
    // F10 is a request for a single dump: the first frame serves it and the second must not write
    // another. Two frames are run so that a request left standing would show as a second heading.
    Frame();
    Frame();
    std::string log = f.LogText();
    size_t first = log.find("Dynamic lights:");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("Dynamic lights:", first + 1), std::string::npos);
    EXPECT_NE(log.find(" light 0\n"), std::string::npos);
}

TEST_F(EngineFrameTest, RenderClearsToTheSkyDownColourThenDrawsTheSceneAndTheInterface)
{
    // The first two colours differ, so a gradient is drawn, and the second is also the colour the
    // frame is cleared to.
    f.engine.SetBackground("", Color(0, 0, 1, 0), Color(0, 0.5f, 0, 0), Color(1, 0, 0, 0), Color(0.25f, 0, 0, 0));
    int model = OneTriangleModel(f.engine);
    PlaceObject(f.engine, model, ENGINE_OBJECT_FIXED);
    Frame();

    int clear = FindCall(f.device, "SetClearColor((0, 0.5, 0, 0))");
    int begin = FindCall(f.device, "BeginScene");
    int gradient = FindCall(f.device, "DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, VertexCol, 4)");
    int fog = FindCall(f.device, "SetFogParams(FOG_MODE_LINEAR, (1, 1, 1, 1), 750, 1000, 1)");
    int object = FindCall(f.device, "DrawStaticBuffer");
    // The search starts at the object's draw, so an earlier call that switches the depth test off
    // is not taken for the one that opens the interface.
    int interfaceLighting = FindCall(f.device, "SetRenderState(RENDER_STATE_DEPTH_TEST, false)", object);
    int end = FindCall(f.device, "EndScene");
    // The chain also proves that each call was found: with clear at 0 or above, each later index
    // must be larger still and so cannot be -1.
    EXPECT_GE(clear, 0);
    EXPECT_LT(clear, begin);
    EXPECT_LT(begin, gradient);
    EXPECT_LT(gradient, fog);
    EXPECT_LT(fog, object);
    EXPECT_LT(object, interfaceLighting);
    EXPECT_LT(interfaceLighting, end);
    EXPECT_EQ(end, static_cast<int>(f.device.GetCalls().size()) - 1);
    // The gradient's 2, the background picture's 2 (back force is on) and the triangle's 1
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 5);
}

TEST_F(EngineFrameTest, NothingIsDrawnWhileRenderingIsDisabledButTheFrameUpdateRuns)
{
    int model = OneTriangleModel(f.engine);
    PlaceObject(f.engine, model, ENGINE_OBJECT_FIXED);
    f.engine.SetRenderEnable(false);
    Frame();
    // Disabled rendering makes no device call at all, not even the clear or BeginScene.
    EXPECT_TRUE(f.device.GetCalls().empty());
    // The update made the object's device buffer all the same.
    EXPECT_EQ(f.device.GetStaticBufferCount(), 1);
}

TEST_F(EngineFrameTest, TheGroundIsDrawnWhateverTheShadowSetting)
{
    int model = OneTriangleModel(f.engine);
    int tile = PlaceObject(f.engine, model, ENGINE_OBJECT_TERRAIN);
    // Drawing in front is switched on for the tile and for the engine, so a second draw of the
    // ground would raise the count to 2.
    f.engine.SetObjectDrawFront(tile, true);
    f.engine.SetDrawFront(true);
    for (bool shadows : { true, false })
    {
        f.engine.SetShadow(shadows);
        Frame();
        // Drawn once in the 3D scene, never again in front of the interface
        EXPECT_EQ(f.device.CountCalls("DrawStaticBuffer"), 1) << "shadows " << shadows;
    }
}

TEST_F(EngineFrameTest, TransparentObjectsAreDrawnOnlyInTheTransparentPassInAFixedGrey)
{
    int model = OneTriangleModel(f.engine, ENGINE_STATE_ALPHA_TEST);
    int glass = PlaceObject(f.engine, model, ENGINE_OBJECT_FIXED);
    int solid = PlaceObject(f.engine, model, ENGINE_OBJECT_FIXED);
    // The glass was created before the solid object, so the order expected below cannot come from
    // the order of creation.
    f.engine.SetObjectTransparency(glass, 0.5f);
    Frame();

    EXPECT_EQ(f.device.CountCalls("DrawStaticBuffer"), 2);
    // The solid object draws with its own state, the glass with black-clear in 68/255 grey.
    int solidDraw = FindCall(f.device, "DrawStaticBuffer");
    // This prefix matches the stage set for black clear. 68 / 255 = 0.266667 is used in all four
    // channels, and the object's transparency of 0.5 does not appear in it.
    int grey = FindCall(f.device, "SetTextureStageParams(0, TEX_COMBINE_MODULATE TEX_ARG_TEXTURE TEX_ARG_FACTOR");
    ASSERT_GE(grey, 0);
    EXPECT_NE(f.device.GetCalls()[grey].find("(0.266667, 0.266667, 0.266667, 0.266667)"), std::string::npos);
    // The first buffer drawn comes before the grey state and the second after it, so the solid
    // object is finished when the transparent pass begins.
    EXPECT_LT(solidDraw, grey);
    EXPECT_LT(grey, FindCall(f.device, "DrawStaticBuffer", solidDraw + 1));
    (void)solid;
}

TEST_F(EngineFrameTest, InterfaceCoordinatesRunFromTheBottomLeft)
{
    for (Math::IntPoint size : { Math::IntPoint(800, 600), Math::IntPoint(1024, 768) })
    {
        // The new size reaches the engine through the reset, so the conversions must be called
        // after it.
        f.app.m_deviceConfig.size = size;
        f.engine.ResetAfterDeviceChanged();
        Math::Point topLeft = f.engine.WindowToInterfaceCoords(Math::IntPoint(0, 0));
        EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
        EXPECT_FLOAT_EQ(topLeft.y, 1.0f);
        Math::IntPoint back = f.engine.InterfaceToWindowCoords(Math::Point(0.0f, 1.0f));
        EXPECT_EQ(back.x, 0);
        EXPECT_EQ(back.y, 0);
        // Window y runs downwards, so 0.25 from the bottom is 0.75 from the top: 600 * 0.75 = 450,
        // and 768 * 0.75 = 576.
        Math::IntPoint middle = f.engine.InterfaceToWindowCoords(Math::Point(0.5f, 0.25f));
        EXPECT_EQ(middle.x, size.x / 2);
        EXPECT_EQ(middle.y, size.y * 3 / 4);
        // A size goes to interface units and back: 200 / 800 = 0.25 and 0.25 * 800 = 200. The
        // height is not compared.
        Math::IntPoint quarter = f.engine.InterfaceToWindowSize(f.engine.WindowToInterfaceSize(Math::IntPoint(size.x / 4, 10)));
        EXPECT_EQ(quarter.x, size.x / 4);
    }
}

TEST(EngineScreenshotTest, TheScreenshotHasTheDevicesFrameSizeWhateverTheCallerSays)
{
    RecordingEngine f(Math::IntPoint(64, 48));
    ASSERT_TRUE(f.Create());
    boost::filesystem::path dir = f.AddDataFolder();
    std::string file = (dir / "shot.png").string();

    // The size passed here differs from the device's 64 by 48 on purpose; the file read back below
    // must have the device's size.
    ASSERT_TRUE(f.engine.WriteScreenShot(file, 800, 600));
    EXPECT_NE(f.LogText().find("Save SceenShot Saved Successfully!"), std::string::npos);
    CImage shot;
    ASSERT_TRUE(shot.Load(file));
    EXPECT_EQ(shot.GetSize().x, 64);
    EXPECT_EQ(shot.GetSize().y, 48);
    EXPECT_EQ(shot.GetPixelInt(Math::IntPoint(10, 10)), IntColor(0, 0, 0, 255));

    // The folder is missing, so the file cannot be written: the call must return false and log an
    // error. The log was emptied by the read above, so the error belongs to this call.
    EXPECT_FALSE(f.engine.WriteScreenShot((dir / "no-such-folder" / "shot.png").string(), 64, 48));
    EXPECT_NE(f.LogText().find("[ERROR]"), std::string::npos);
}
