// A new player's walk through the menus, by clicks and keys as a person makes them, drawn by
// OpenGL: every page it passes goes into build/gallery as menu-*.png.
#include "common/restext.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "screen/maindialog.h"
#include "sound/oalsound/alsound.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/list.h"
#include "ui/scroll.h"
#include "ui/window.h"

#include "menu_fixture.h"
#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <SDL_keysym.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace
{

namespace fs = boost::filesystem;

class MenuWalkGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        home.reset(new MenuTest::MenuHome());
        root = home->root;
        InitializeRestext();
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
        m_models.reset(new Gfx::CModelManager(&f->engine));
        const fs::path levels = f->AddDataFolder() / "levels";
        fs::create_directories(levels);
        const char* const files[][2] = {
            { "train100", "Title.E text=\"First steps\"\n" },
            // The missions played stay running while the walk pauses them: without goals they
            // would be won at the first check.
            { "train101", "Title.E text=\"Move and turn\"\nResume.E text=\"Drive the practice robot onto the "
                          "blue square with move() and turn().\"\nEndMissionNever\n" },
            { "train102", "Title.E text=\"Variables\"\n" },
            { "train200", "Title.E text=\"Loops\"\n" },
            { "scene100", "Title.E text=\"Ulmar\" resume=\"Ulmar\"\n" },
            { "scene101", "Title.E text=\"The landing site\"\nResume.E text=\"Set the base up near the ship.\"\n"
                          "EndMissionNever\n" },
            { "scene102", "Title.E text=\"Titanium\"\n" },
            { "free100", "Title.E text=\"Ulmar\"\n" },
            { "free101", "Title.E text=\"The plain of Ulmar\"\n" },
        };
        for (const auto& file : files)
            std::ofstream((levels / (std::string(file[0]) + ".txt")).string()) << file[1];
        f->main->ChangePhase(PHASE_SPLASH1);
    }

    void TearDown() override
    {
        if (f)
            f->main->DeleteAllObjects();
        TestGL::GLFixture::TearDown();
        m_models.reset();
        f.reset();
        home.reset();
    }

    //! The event and what the controls post in answer, as the main loop sends them
    void Send(Event event)
    {
        f->main->ProcessEvent(event);
        Event next;
        while (f->app.GetEventQueue()->GetEvent(next))
        {
            if (next.type == EVENT_QUIT)
                quit = true;
            else
                f->main->ProcessEvent(next);
        }
    }

    void Frames(int count, float seconds = 0.02f)
    {
        for (int i = 0; i < count; ++i)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = seconds;
            Send(frame);
            f->engine.GetParticle()->FrameParticle(seconds);  // the engine's own clock stands still here
        }
    }

    void Key(int key, int unicode = 0)
    {
        Event event(EVENT_KEY_DOWN);
        event.key.key = key;
        event.key.unicode = unicode;
        Send(event);
    }

    //! A click in the middle of the control of window \a window (EVENT_WINDOW5 a page,
    //! EVENT_WINDOW9 a dialog)
    void ClickOn(EventType type, EventType window = EVENT_WINDOW5)
    {
        auto* holder = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(window));
        ASSERT_NE(holder, nullptr) << "no window for " << type;
        Ui::CControl* control = holder->SearchControl(type);
        ASSERT_NE(control, nullptr) << type;
        ASSERT_TRUE(control->TestState(Ui::STATE_ENABLE | Ui::STATE_VISIBLE)) << type;
        const Math::Point at(control->GetPos().x + control->GetDim().x / 2.0f,
                             control->GetPos().y + control->GetDim().y / 2.0f);
        ClickAt(at);
    }

    void ClickAt(Math::Point at)
    {
        Event move(EVENT_MOUSE_MOVE);
        move.mousePos = at;
        Send(move);
        for (EventType type : { EVENT_MOUSE_BUTTON_DOWN, EVENT_MOUSE_BUTTON_UP })
        {
            Event click(type);
            click.mousePos = at;
            click.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
            Send(click);
        }
    }

    void Shot(const std::string& name)
    {
        f->engine.Render();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), name));
    }

    Phase Page() { return f->main->GetMainDialog()->GetPhase(); }

    //! The left button held on the control for \a frames frames, as a player holds an arrow
    void HoldOn(EventType type, int frames)
    {
        auto* page = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW5));
        ASSERT_NE(page, nullptr);
        Ui::CControl* control = page->SearchControl(type);
        ASSERT_NE(control, nullptr) << type;
        Event event(EVENT_MOUSE_MOVE);
        event.mousePos = Math::Point(control->GetPos().x + control->GetDim().x / 2.0f,
                                     control->GetPos().y + control->GetDim().y / 2.0f);
        Send(event);
        event.type = EVENT_MOUSE_BUTTON_DOWN;
        event.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
        Send(event);
        Frames(frames);
        event.type = EVENT_MOUSE_BUTTON_UP;
        Send(event);
    }

    std::unique_ptr<MenuTest::MenuHome> home;
    fs::path root;
    std::unique_ptr<GLEngine> f;
    std::unique_ptr<Gfx::CModelManager> m_models;
    bool quit = false;
};

TEST_F(MenuWalkGLTest, ANewPlayerFromTheStartUpScreensToTheEnd)
{
    // The three start-up screens, each once its picture has faded in
    Frames(60);
    Shot("menu-splash-studio");
    Key(SDLK_SPACE, ' ');
    Frames(60);
    Shot("menu-splash-title");
    ClickAt(Math::Point(0.5f, 0.5f));
    Frames(60);
    Shot("menu-splash-language");
    Frames(100);
    ASSERT_EQ(Page(), PHASE_NAME) << "after its 3 seconds the last screen asks for the name";

    // A name typed over the proposed one
    Shot("menu-player-name");
    for (char c : std::string("Ada Lin"))
        Key(c == ' ' ? SDLK_SPACE : SDLK_a + (c | 0x20) - 'a', c);
    EXPECT_STREQ(static_cast<Ui::CEdit*>(static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW5))
                                             ->SearchControl(EVENT_INTERFACE_NEDIT))->GetText(), "Ada Lin");
    ClickOn(EVENT_INTERFACE_NOK);
    ASSERT_EQ(Page(), PHASE_MAINMENU);
    EXPECT_STREQ(f->main->GetGamerName(), "Ada Lin");
    Frames(5);
    Shot("menu-main");

    // The lists of the three families the data set has
    ClickOn(EVENT_INTERFACE_MISSION);
    ASSERT_EQ(Page(), PHASE_MISSION);
    Shot("menu-list-missions");
    ClickOn(EVENT_INTERFACE_BACK);
    ClickOn(EVENT_INTERFACE_FREE);
    ASSERT_EQ(Page(), PHASE_FREE);
    Shot("menu-list-free-game");
    ClickOn(EVENT_INTERFACE_BACK);
    ClickOn(EVENT_INTERFACE_TRAINER);
    ASSERT_EQ(Page(), PHASE_TRAINER);
    Shot("menu-list-exercises");

    // An exercise started, paused and left
    ClickOn(EVENT_INTERFACE_PLAY);
    ASSERT_EQ(Page(), PHASE_LOADING);
    Shot("menu-loading");
    Frames(2);
    ASSERT_EQ(f->main->GetPhase(), PHASE_SIMULATION);
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(f->main->GetMainDialog()->IsDialog());
    Frames(30);
    Shot("menu-pause-exercise");
    {
        // The fire border sparks over the window's left edge, against the empty world
        f->engine.Render();
        const TestGL::Frame frame = TestGL::ReadFrame();
        int sparks = 0;
        for (int y = 100; y < 500; ++y)
            for (int x = 266; x < 279; ++x)
                sparks += frame.At(x, y).r > 40 ? 1 : 0;
        EXPECT_GT(sparks, 20);
    }
    ClickOn(EVENT_DIALOG_OK, EVENT_WINDOW9);
    ASSERT_EQ(Page(), PHASE_TRAINER) << "Abort leads back to the list";

    // A mission paused, its save page, then a save of the player's on the load page
    ClickOn(EVENT_INTERFACE_BACK);
    ClickOn(EVENT_INTERFACE_MISSION);
    ClickOn(EVENT_INTERFACE_PLAY);
    Frames(2);
    Key(SDLK_ESCAPE);
    Frames(30);
    Shot("menu-pause-mission");
    ClickOn(EVENT_INTERFACE_WRITE, EVENT_WINDOW9);
    ASSERT_EQ(Page(), PHASE_WRITEs);
    Frames(60);  // the pause menu's last sparks have gone
    Shot("menu-save");
    ClickOn(EVENT_INTERFACE_BACK);
    ASSERT_EQ(Page(), PHASE_SIMULATION);

    const fs::path save = root / "morvane" / "savegame" / "Ada Lin" / "save2506011200Thelandingsite1";
    fs::create_directories(save);
    std::ofstream((save / "data.sav").string()) << "Title text=\"2506011200 - Ulmar 1\"\n"
                                                   "Mission base=\"scene\" rank=101\n";
    fs::copy_file(fs::path(EngineServices::BUILD_DATA_DIR) / "textures" / "morvane.png", save / "screen.png");
    Key(SDLK_ESCAPE);
    ClickOn(EVENT_INTERFACE_READ, EVENT_WINDOW9);
    ASSERT_EQ(Page(), PHASE_READs);
    auto* list = static_cast<Ui::CList*>(
        static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW5))->SearchControl(EVENT_INTERFACE_IOLIST));
    ASSERT_NE(list, nullptr);
    list->SetSelect(0);
    Send(Event(EVENT_INTERFACE_IOLIST));
    Frames(60);
    Shot("menu-load");
    ClickOn(EVENT_INTERFACE_IOREAD);
    EXPECT_EQ(f->main->GetPhase(), PHASE_LOADING);
    Frames(2);
    Key(SDLK_ESCAPE);
    ClickOn(EVENT_DIALOG_OK, EVENT_WINDOW9);
    ASSERT_EQ(Page(), PHASE_MISSION);

    // The player's appearance, head and suit
    ClickOn(EVENT_INTERFACE_BACK);
    ClickOn(EVENT_INTERFACE_NAME);
    ASSERT_EQ(Page(), PHASE_NAME);
    Shot("menu-player-chosen");
    ClickOn(EVENT_INTERFACE_PERSO);
    ASSERT_EQ(Page(), PHASE_PERSO);
    // Each tab after changes made on it, then turned the other way by its arrow: the figure
    // stands in the frame on the left of the page
    ClickOn(EVENT_INTERFACE_PFACE3);
    ClickOn(EVENT_INTERFACE_PGLASS2);
    ClickOn(EVENT_INTERFACE_PC3b);
    Frames(30);
    Shot("menu-appearance-head");
    HoldOn(EVENT_INTERFACE_PRROT, 30);
    Frames(30);
    Shot("menu-appearance-head-turned");
    ClickOn(EVENT_INTERFACE_PBODY);
    ClickOn(EVENT_INTERFACE_PC7a);
    ClickOn(EVENT_INTERFACE_PC1b);
    Frames(30);
    Shot("menu-appearance-suit");
    HoldOn(EVENT_INTERFACE_PLROT, 30);
    Frames(30);
    Shot("menu-appearance-suit-turned");
    ClickOn(EVENT_INTERFACE_POK);
    ASSERT_EQ(Page(), PHASE_MAINMENU);

    // The options, then Quit: the credits, and a click ends the program
    ClickOn(EVENT_INTERFACE_SETUP);
    Shot("menu-options");
    ClickOn(EVENT_INTERFACE_BACK);
    ClickOn(EVENT_INTERFACE_QUIT);
    ASSERT_EQ(Page(), PHASE_GENERIC);
    Shot("menu-credits");
    EXPECT_FALSE(quit);
    ClickAt(Math::Point(0.2f, 0.2f));
    EXPECT_TRUE(quit);
}

TEST_F(MenuWalkGLTest, TheSettingsPagesAndTheMenuEffects)
{
    // The steam and sparks of the main menu's picture, and the mouse's trail over it; the
    // same picture at every run
    std::srand(11);
    f->main->ChangePhase(PHASE_MAINMENU);
    Frames(113);
    for (int i = 0; i < 12; ++i)
    {
        Event move(EVENT_MOUSE_MOVE);
        move.mousePos = Math::Point(0.72f + i * 0.012f, 0.3f + i * 0.015f);
        Send(move);
        Frames(1);
    }
    Shot("menu-effects-main");

    // Each settings page, its glows moved on by a few seconds
    ClickOn(EVENT_INTERFACE_SETUP);
    const struct
    {
        EventType tab;
        const char* picture;
    } pages[] = {
        { EVENT_INTERFACE_SETUPd, "menu-settings-display" },  { EVENT_INTERFACE_SETUPg, "menu-settings-graphics" },
        { EVENT_INTERFACE_SETUPp, "menu-settings-game" },     { EVENT_INTERFACE_SETUPc, "menu-settings-controls" },
        { EVENT_INTERFACE_SETUPs, "menu-settings-sound" },
    };
    // The sound page shows the volumes of a sound that plays (the walk's own has none)
    ALSound sound;
    ASSERT_TRUE(sound.Create());
    sound.SetAudioVolume(80);
    sound.SetMusicVolume(60);
    for (const auto& page : pages)
    {
        f->app.m_sound = page.tab == EVENT_INTERFACE_SETUPs ? &sound : nullptr;
        ClickOn(page.tab);
        Frames(100);
        Shot(page.picture);
    }
    f->app.m_sound = nullptr;

    // The key page scrolled to its end, after a key was taken from another row
    ClickOn(EVENT_INTERFACE_SETUPc);
    ClickOn(EVENT_INTERFACE_KLEFT);
    Key(SDLK_F6);
    auto* window = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW5));
    auto* scroll = static_cast<Ui::CScroll*>(window->SearchControl(EVENT_INTERFACE_KSCROLL));
    ASSERT_NE(scroll, nullptr);
    scroll->SetVisibleValue(1.0f);
    Send(Event(EVENT_INTERFACE_KSCROLL));
    Frames(5);
    Shot("menu-settings-controls-end");
}

TEST_F(MenuWalkGLTest, TheQuestionBeforeDeletingAPlayer)
{
    for (const char* name : { "Ada Lin", "Grace" })
    {
        fs::create_directories(root / "morvane" / "savegame" / name);
        std::ofstream((root / "morvane" / "savegame" / name / "face.gam").string()) << "Head face=1\n";
    }
    f->main->ChangePhase(PHASE_NAME);
    auto* list = static_cast<Ui::CList*>(
        static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW5))->SearchControl(EVENT_INTERFACE_NLIST));
    ASSERT_NE(list, nullptr);
    list->SetSelect(1);
    Send(Event(EVENT_INTERFACE_NLIST));
    ClickOn(EVENT_INTERFACE_NDELETE);
    Frames(30);
    Shot("menu-player-delete-question");
}

} // namespace
