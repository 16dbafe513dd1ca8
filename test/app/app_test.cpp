// The application object's single instance and the services it owns.
#include "app/gamedata.h"
#include "app_fixture.h"
#include "common/instancemanager.h"
#include "common/profile.h"

#include <gtest/gtest.h>

// EXPECT_DEATH runs its statement in a child process, so the failed second instance leaves app
// intact here. Both expected messages are assertion texts and need a build with assertions
// enabled.
TEST(ApplicationDeathTest, OneInstanceAtATimeWithItsServices)
{
    CLogger logger;
    CFakeSystemUtils system;
    {
        CApplication app;
        EXPECT_DEATH(CApplication second, "m_instance == nullptr");
        EXPECT_NE(app.GetEventQueue(), nullptr);
        EXPECT_EQ(app.GetSound(), nullptr);   // made by start-up
        EXPECT_TRUE(CProfile::IsCreated());
        EXPECT_TRUE(CGameData::IsCreated());
        EXPECT_TRUE(CInstanceManager::IsCreated());
    }
    EXPECT_DEATH(CSingleton<CApplication>::GetInstancePointer(), "m_instance != nullptr");
    EXPECT_FALSE(CProfile::IsCreated());
    // The inner scope has ended, so the instance slot is free for another application.
    CApplication again;
    EXPECT_EQ(GetApplication(), &again);
}
