// The choice of device lights is made once per kind of object and frame, and the device is
// given lights only when its slots would change.
#include "graphics/engine/lightmanager.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

class LightChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        lights = f.engine.GetLightManager();
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
        for (int i = 0; i < 3; ++i)
        {
            int rank = lights->CreateLight(LIGHT_PRI_LOW);
            Light light;
            light.type = LIGHT_POINT;
            light.position = Math::Vector(10.0f * (i + 1), 0.0f, 0.0f);
            lights->SetLight(rank, light);
            ranks.push_back(rank);
        }
        // Only the terrain is lit by the last light.
        lights->SetLightIncludeType(ranks[2], ENGINE_OBJECT_TERRAIN);
        lights->UpdateLights();
    }

    //! The SetLight calls that the device lights of a kind cost
    int SetLightCalls(EngineObjectType type)
    {
        f.device.ClearCalls();
        lights->UpdateDeviceLights(type);
        return f.device.CountCalls("SetLight");
    }

    RecordingEngine f;
    CLightManager* lights = nullptr;
    std::vector<int> ranks;
};

} // namespace

TEST_F(LightChoiceTest, TheDeviceGetsLightsOnlyWhenItsSlotsChange)
{
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 2);
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 0) << "the same lights again";
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_ROOT), 0) << "another kind with the same lights";
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_TERRAIN), 3) << "another kind, other lights";
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 2) << "back to the first kind's lights";
    EXPECT_TRUE(f.device.GetLightEnabled(1));
    EXPECT_FALSE(f.device.GetLightEnabled(2));
}

TEST_F(LightChoiceTest, AChangedLightANewEyeOrANewFrameGiveTheLightsAgain)
{
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 2);

    lights->SetLightPos(ranks[0], Math::Vector(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 2);
    // The moved light is now the farther one: it takes the second slot.
    EXPECT_FLOAT_EQ(f.device.GetLight(1).position.x, 50.0f);

    f.engine.SetViewParams(Math::Vector(0, 5, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 2);

    lights->UpdateLights();
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 2);

    lights->SetLightEnabled(ranks[1], false);
    EXPECT_EQ(SetLightCalls(ENGINE_OBJECT_FIXED), 1);
    EXPECT_FALSE(f.device.GetLightEnabled(1));
}
