// The menus on the game's own data set with the models loaded, for the tests that play a
// mission through them: its robots need their wheels and arms, and its objects go before the
// engine does.
#pragma once

#include "graphics/engine/modelmanager.h"

#include "menu_fixture.h"

#include <memory>

namespace MenuTest
{

class MenuPlayFixture : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        models.reset(new Gfx::CModelManager(&f.engine));
    }

    void TearDown() override
    {
        f.main->DeleteAllObjects();
        models.reset();
        MenuFixture::TearDown();
    }

    //! Starts the mission selected in its list and closes the instructions it opens, as the
    //! player does to begin
    void StartAndReadInstructions()
    {
        Click(EVENT_INTERFACE_PLAY);
        ASSERT_EQ(f.main->GetPhase(), PHASE_LOADING);
        Frames(2, PLAY_FRAME_TIME);
        ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
        ASSERT_TRUE(f.main->GetInfoLock()) << "the instructions come first";
        Click(EVENT_OBJECT_INFOOK);
        ASSERT_FALSE(f.main->GetInfoLock());
    }

    //! A frame of the game at 30 frames a second, which the missions' timing counts on
    static constexpr float PLAY_FRAME_TIME = 1.0f / 30.0f;

    std::unique_ptr<Gfx::CModelManager> models;
};

} // namespace MenuTest
