// The menu effects: steam, sparks and their sounds out of the menu picture, the mouse's trail,
// both switched off by the interface-particle option, and the glow groups' motion.
#include "menu_fixture.h"

#include "common/profile.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"

#include <algorithm>
#include <cmath>

namespace
{

using namespace MenuTest;

class MenuEffectsTest : public MenuFixture
{
protected:
    //! Live particles of the interface's sheet
    int InterfaceParticles()
    {
        Gfx::CParticle* particle = f.engine.GetParticle();
        int count = 0;
        for (int rank = 0; rank < Gfx::PARTICLE_SLOT_COUNT; ++rank)
        {
            const Gfx::Particle& slot = particle->GetSlot(rank);
            count += slot.used && slot.sheet == Gfx::PARTICLE_SHEET_INTERFACE ? 1 : 0;
        }
        return count;
    }

    //! Frames of the menus, the particles aging as the engine ages them; the most interface
    //! particles alive at once meanwhile
    int Run(int frames)
    {
        int most = 0;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            f.engine.GetParticle()->FrameParticle(0.02f);
            most = std::max(most, InterfaceParticles());
        }
        return most;
    }

    void MouseTo(Math::Point pos)
    {
        Event move(EVENT_MOUSE_MOVE);
        move.mousePos = pos;
        Send(move);
    }

    //! The interface particles ("InterfaceRain") switched on or off, as the game page does
    void SetParticleOption(bool on)
    {
        CProfile::GetInstancePointer()->SetLocalProfileInt("Setup", "InterfaceRain", on ? 1 : 0);
        dialog->SetupRecall();
    }

    Math::Point GroupDim(EventType group)
    {
        Ui::CControl* control = Control(group);
        return control != nullptr ? control->GetDim() : Math::Point(-1.0f, -1.0f);
    }
};

TEST_F(MenuEffectsTest, TheMenuPictureSteamsAndSparksWithItsSoundsUnlessSwitchedOff)
{
    const struct
    {
        const char* name;
        bool option;
        Phase page;
        bool effects;
    } cases[] = {
        { "the main menu", true, PHASE_MAINMENU, true },
        { "a settings page", true, PHASE_SETUPs, true },
        { "the option off", false, PHASE_MAINMENU, false },
        { "the option off, a list", false, PHASE_TRAINER, false },
        { "the appearance page has none", true, PHASE_PERSO, false },
    };
    for (const auto& c : cases)
    {
        SetParticleOption(c.option);
        f.engine.GetParticle()->FlushParticle();
        f.main->ChangePhase(c.page);
        sound.placed.clear();
        // Ten seconds: every slot has had its turn many times. Between two emissions there
        // may be a moment with none alive, so what counts is whether any came.
        const int most = Run(500);
        EXPECT_EQ(most > 0, c.effects) << c.name;
        EXPECT_EQ(!sound.placed.empty(), c.effects) << c.name;

        const int before = InterfaceParticles();
        MouseTo(Math::Point(0.3f, 0.3f));
        EXPECT_EQ(InterfaceParticles() - before, c.option ? 1 : 0) << c.name << ": the mouse's trail";
    }
}

TEST_F(MenuEffectsTest, NothingComesBeforeTheFirstPage)
{
    // The controller runs frames and mouse moves before any page exists (a scene run without
    // the menus): the particles of that scene must be its own.
    EXPECT_EQ(Run(300), 0);
    MouseTo(Math::Point(0.5f, 0.5f));
    EXPECT_EQ(InterfaceParticles(), 0);
    EXPECT_TRUE(sound.placed.empty());
}

TEST_F(MenuEffectsTest, ADialogStopsTheSteamButNotTheMouseTrail)
{
    f.main->ChangePhase(PHASE_MAINMENU);
    dialog->StartQuit();
    ASSERT_TRUE(dialog->IsDialog());
    f.engine.GetParticle()->FlushParticle();
    sound.placed.clear();
    EXPECT_EQ(Run(300), 0);
    EXPECT_TRUE(sound.placed.empty());
    MouseTo(Math::Point(0.5f, 0.5f));
    EXPECT_EQ(InterfaceParticles(), 1);

    // Over a running game the mouse leaves a trail only while a dialog is open
    dialog->StopDialog();
    f.main->ChangePhase(PHASE_SIMULATION);
    f.engine.GetParticle()->FlushParticle();
    MouseTo(Math::Point(0.4f, 0.5f));
    EXPECT_EQ(InterfaceParticles(), 0);
    dialog->StartQuit();
    MouseTo(Math::Point(0.5f, 0.5f));
    EXPECT_EQ(InterfaceParticles(), 1);
}

TEST_F(MenuEffectsTest, TheGlowGroupsMoveOnWithoutRestartingOnANewPage)
{
    f.main->ChangePhase(PHASE_NAME);
    Run(1);
    const Math::Point first = GroupDim(EVENT_INTERFACE_GLINTr);
    Run(300);
    const Math::Point later = GroupDim(EVENT_INTERFACE_GLINTr);
    EXPECT_GT(std::fabs(later.x - first.x) + std::fabs(later.y - first.y), 0.05f) << "six seconds of motion";

    // Another page and back: the groups go on from where they were
    f.main->ChangePhase(PHASE_MAINMENU);
    Run(1);
    f.main->ChangePhase(PHASE_NAME);
    Run(1);
    const Math::Point again = GroupDim(EVENT_INTERFACE_GLINTr);
    EXPECT_NEAR(again.x, later.x, 0.01f);
    EXPECT_NEAR(again.y, later.y, 0.01f);

    // The challenges' list keeps its groups where the page put them
    f.main->ChangePhase(PHASE_DEFI);
    const Math::Point placed = GroupDim(EVENT_INTERFACE_GLINTr);
    Run(100);
    EXPECT_FLOAT_EQ(GroupDim(EVENT_INTERFACE_GLINTr).x, placed.x);
    EXPECT_FLOAT_EQ(GroupDim(EVENT_INTERFACE_GLINTr).y, placed.y);
}

} // namespace
