// A new player's walk through the menus, by clicks and keys as a person makes them, drawn by
// OpenGL: every page it passes goes into build/gallery as menu-*.png.
#include "common/restext.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "screen/maindialog.h"
#include "sound/oalsound/alsound.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/scroll.h"
#include "ui/window.h"

#include "menu_fixture.h"
#include "support/engine_fixture.h"
#include "support/gl_fixture.h"
#include "support/null_audio.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <SDL_keysym.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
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

//! A caption of a page: a button's or a label's name, and where its letters may stand, in
//! window pixels (y downwards)
struct Caption
{
    Ui::CControl* control;
    std::string name;
    int left, right, top, bottom;
};

//! The letters of \a region, from the pixels one frame darkens against the other: "#" a pixel
//! mostly covered, "." one hardly, "+" one half covered, which the rounding of the frame's
//! colours may tip either way; row by row from the first row of covered pixels to the last,
//! each row from the region's leftmost covered pixel
std::vector<std::string> LettersBetween(const TestGL::Frame& with, const TestGL::Frame& without, const Caption& region)
{
    auto cover = [&](int x, int y) {
        // Black letters darken what lies behind them by their cover, whatever it is
        const TestGL::Frame::Pixel a = with.At(x, y);
        const TestGL::Frame::Pixel b = without.At(x, y);
        const float behind = static_cast<float>(b.r + b.g + b.b);
        const float covered = behind > 0.0f ? 1.0f - (a.r + a.g + a.b) / behind : 0.0f;
        return covered >= 0.6f ? '#' : covered <= 0.4f ? '.' : '+';
    };
    const int left = std::max(region.left, 0), right = std::min(region.right, with.width - 1);
    const int top = std::max(region.top, 0), bottom = std::min(region.bottom, with.height - 1);
    int first = right + 1, firstRow = bottom + 1, lastRow = top - 1;
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
        {
            if (cover(x, y) != '#')
                continue;
            first = std::min(first, x);
            firstRow = std::min(firstRow, y);
            lastRow = std::max(lastRow, y);
        }
    }
    std::vector<std::string> rows;
    for (int y = firstRow; y <= lastRow; ++y)
    {
        std::string row;
        for (int x = first; x <= right; ++x)
            row += cover(x, y);
        rows.push_back(row.substr(0, row.find_last_not_of('.') + 1));
    }
    return rows;
}

//! The same letters, where neither of two pictures has a half covered pixel
bool SameLetters(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t y = 0; y < a.size(); ++y)
    {
        for (std::size_t x = 0; x < std::max(a[y].size(), b[y].size()); ++x)
        {
            const char p = x < a[y].size() ? a[y][x] : '.';
            const char q = x < b[y].size() ? b[y][x] : '.';
            if (p != q && p != '+' && q != '+')
                return false;
        }
    }
    return true;
}

//! The letters as lines of text, for a message
std::string Picture(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += "\n" + row;
    return text;
}

TEST_F(MenuWalkGLTest, EveryCaptionIsDrawnWholeWhereverItsControlStands)
{
    // A text begun half a pixel off the grid once lost a row of its glyphs: "Exercises" on the
    // main menu read "Exorcisos", so did "Details" among the options. Each caption of every
    // page and dialog, the buttons' and the labels', is measured where its control stands and
    // with the control moved a quarter pixel either way: its letters keep their height and width.
    f->main->SetGamerName("Ada Lin");
    const fs::path player = root / "morvane" / "savegame" / "Ada Lin";
    fs::create_directories(player / "save1");
    std::ofstream((player / "face.gam").string()) << "Head face=1\n";
    std::ofstream((player / "save1" / "data.sav").string()) << "Title text=\"A save\"\nMission base=\"scene\" rank=101\n";

    const struct
    {
        const char* name;
        std::function<void()> open;
        EventType window;  // EVENT_WINDOW9: a dialog, closed after it unless a page opens from it
    } pages[] = {
        { "the main menu", [&] { f->main->ChangePhase(PHASE_MAINMENU); }, EVENT_WINDOW5 },
        { "the quit question", [&] { f->main->GetMainDialog()->StartQuit(); }, EVENT_WINDOW9 },
        { "the player page", [&] { f->main->ChangePhase(PHASE_NAME); }, EVENT_WINDOW5 },
        { "the player deletion", [&] { f->main->GetMainDialog()->StartDeleteGame("Ada Lin"); }, EVENT_WINDOW9 },
        { "the appearance", [&] { f->main->ChangePhase(PHASE_PERSO); }, EVENT_WINDOW5 },
        { "the exercises", [&] { f->main->ChangePhase(PHASE_TRAINER); }, EVENT_WINDOW5 },
        { "the challenges", [&] { f->main->ChangePhase(PHASE_DEFI); }, EVENT_WINDOW5 },
        { "the missions", [&] { f->main->ChangePhase(PHASE_MISSION); }, EVENT_WINDOW5 },
        { "the free game", [&] { f->main->ChangePhase(PHASE_FREE); }, EVENT_WINDOW5 },
        { "the user levels", [&] { f->main->ChangePhase(PHASE_USER); }, EVENT_WINDOW5 },
        { "the display options", [&] { f->main->ChangePhase(PHASE_SETUPd); }, EVENT_WINDOW5 },
        { "the graphics options", [&] { f->main->ChangePhase(PHASE_SETUPg); }, EVENT_WINDOW5 },
        { "the game options", [&] { f->main->ChangePhase(PHASE_SETUPp); }, EVENT_WINDOW5 },
        { "the controls", [&] { f->main->ChangePhase(PHASE_SETUPc); }, EVENT_WINDOW5 },
        { "the sound options", [&] { f->main->ChangePhase(PHASE_SETUPs); }, EVENT_WINDOW5 },
        { "the load page", [&] { f->main->ChangePhase(PHASE_READ); }, EVENT_WINDOW5 },
        { "the pause menu", [&] {
              f->main->ChangePhase(PHASE_MISSION);
              ClickOn(EVENT_INTERFACE_PLAY);
              Frames(2);
              Key(SDLK_ESCAPE);
          }, EVENT_WINDOW9 },
        { "the save page", [&] { ClickOn(EVENT_INTERFACE_WRITE, EVENT_WINDOW9); }, EVENT_WINDOW5 },
    };
    const float width = static_cast<float>(TestGL::WINDOW_WIDTH);
    const float height = static_cast<float>(TestGL::WINDOW_HEIGHT);
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.name);
        page.open();
        Frames(60);  // a dialog has opened to its width
        auto* window = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(page.window));
        ASSERT_NE(window, nullptr);

        std::vector<Caption> captions;
        for (int slot = 0; slot < Ui::MAXCONTROL; ++slot)
        {
            Ui::CControl* control = window->GetControl(slot);
            const bool button = dynamic_cast<Ui::CButton*>(control) != nullptr;
            const bool label = dynamic_cast<Ui::CLabel*>(control) != nullptr;
            if (!(button || label) || !control->TestState(Ui::STATE_VISIBLE) || control->GetName().empty())
                continue;
            // A button's caption lies on its face; a label's text stands on its middle and may
            // reach a line above it
            const Math::Point pos = control->GetPos(), dim = control->GetDim();
            const float reach = label ? f->engine.GetText()->GetHeight(control->GetFontType(), control->GetFontSize()) : 0.0f;
            captions.push_back(Caption{ control, control->GetName(), static_cast<int>(pos.x * width),
                                        static_cast<int>((pos.x + dim.x) * width),
                                        static_cast<int>((1.0f - pos.y - std::max(dim.y, dim.y / 2.0f + reach)) * height),
                                        static_cast<int>((1.0f - pos.y) * height) });
        }
        EXPECT_FALSE(captions.empty());

        std::vector<std::vector<std::vector<std::string>>> letters(captions.size());
        for (float quarter : { 0.0f, 0.25f, -0.25f })
        {
            const Math::Point shift(quarter / width, quarter / height);
            for (const Caption& caption : captions)
                caption.control->SetPos(caption.control->GetPos() + shift);
            f->engine.Render();
            const TestGL::Frame with = TestGL::ReadFrame();
            // A blank keeps a button's side marks: only the letters go
            for (const Caption& caption : captions)
                caption.control->SetName(" ");
            f->engine.Render();
            const TestGL::Frame without = TestGL::ReadFrame();
            for (std::size_t i = 0; i < captions.size(); ++i)
            {
                letters[i].push_back(LettersBetween(with, without, captions[i]));
                captions[i].control->SetName(captions[i].name);
                captions[i].control->SetPos(captions[i].control->GetPos() - shift);
            }
        }
        for (std::size_t i = 0; i < captions.size(); ++i)
        {
            const std::string& name = captions[i].name;
            if (name.find_first_not_of(' ') == std::string::npos)
                continue;  // a blank label holds a place
            ASSERT_FALSE(letters[i][0].empty()) << name << " shows no letters";
            for (std::size_t moved = 1; moved < letters[i].size(); ++moved)
            {
                EXPECT_EQ(letters[i][0].size(), letters[i][moved].size()) << name << ": the letters' height";
                EXPECT_TRUE(SameLetters(letters[i][0], letters[i][moved]))
                    << name << " where its control stands:" << Picture(letters[i][0]) << "\nmoved:" << Picture(letters[i][moved]);
            }
        }
        if (page.window == EVENT_WINDOW9 && f->main->GetPhase() != PHASE_SIMULATION)
            f->main->GetMainDialog()->StopDialog();
    }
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
