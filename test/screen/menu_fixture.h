// The menus on the recording engine: a savegame folder and a user-levels folder of the test's
// own, fixture levels in a data folder, a sound that keeps what it is asked, and events sent as
// the main loop sends them.
#pragma once

#include "common/restext.h"
#include "level/robotmain.h"
#include "screen/maindialog.h"
#include "sound/sound.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "app/temp_dir.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace MenuTest
{

namespace fs = boost::filesystem;

//! Keeps the effects played and the music asked for; music plays until stopped
class MenuSound : public CSoundInterface
{
public:
    int Play(Sound sound, float, float, bool) override
    {
        played.push_back(sound);
        return 1;
    }
    bool PlayMusic(const std::string& file, bool repeat, float) override
    {
        music.push_back(file + (repeat ? " repeat" : " once"));
        playing = true;
        return true;
    }
    void StopMusic(float) override { playing = false; }
    bool IsPlayingMusic() override { return playing; }
    bool MuteAll(bool mute) override
    {
        muted = mute;
        return true;
    }

    int Play(Sound sound, const Math::Vector&, float, float, bool) override
    {
        placed.push_back(sound);
        return 1;
    }

    //! How often the menus' refusal (sound 22) was played since the last call
    int TakeRefusals()
    {
        const int count = static_cast<int>(std::count(played.begin(), played.end(), 22));
        played.clear();
        return count;
    }

    std::vector<int> played;
    std::vector<int> placed;   // the effects played at a place (the menus' steam and sparks)
    std::vector<std::string> music;
    bool playing = false;
    bool muted = false;
};

/**
 * A home of the test's own for the life of the object: the savegame folder of a controller made
 * meanwhile lies in it (XDG_DATA_HOME), so does the settings file the settings object writes
 * when it goes (XDG_CONFIG_HOME), and it is the working folder, where the user levels' folder
 * "user" lies. It goes with everything in it.
 */
class MenuHome
{
public:
    MenuHome()
    {
        m_dataHome.Point(root);
        m_configHome.Point(root / "config");
        m_previousDir = fs::current_path();
        fs::current_path(root);
        fs::create_directories(savegame);
    }

    ~MenuHome()
    {
        fs::current_path(m_previousDir);
        m_dataHome.Restore();
        m_configHome.Restore();
        fs::remove_all(root);
    }

    MenuHome(const MenuHome&) = delete;
    MenuHome& operator=(const MenuHome&) = delete;

    const fs::path root = UniqueTempDir("menus");
    const fs::path savegame = root / "morvane" / "savegame";
    const fs::path settings = root / "config" / "morvane" / "morvane.ini";

private:
    //! An environment variable pointed elsewhere and put back as it was
    class Variable
    {
    public:
        explicit Variable(const char* name) : m_name(name) {}
        void Point(const fs::path& path)
        {
            const char* previous = std::getenv(m_name);
            m_had = previous != nullptr;
            if (m_had)
                m_previous = previous;
            setenv(m_name, path.c_str(), 1);
        }
        void Restore()
        {
            if (m_had)
                setenv(m_name, m_previous.c_str(), 1);
            else
                unsetenv(m_name);
        }

    private:
        const char* m_name;
        std::string m_previous;
        bool m_had = false;
    };

    fs::path m_previousDir;
    Variable m_dataHome{ "XDG_DATA_HOME" };
    Variable m_configHome{ "XDG_CONFIG_HOME" };
};

/**
 * The controller made in a home of the test's (MenuHome), with a data folder for fixture levels.
 */
class MenuFixture : public ::testing::Test
{
protected:
    //! The controller reads \a dataDir as its data set, the build's by default
    explicit MenuFixture(const std::string& dataDir = EngineServices::BUILD_DATA_DIR)
        : f(Math::IntPoint(800, 600), dataDir)
    {
    }

    void SetUp() override
    {
        home.reset(new MenuHome());
        root = home->root;
        savegame = home->savegame;

        InitializeRestext();
        ASSERT_TRUE(f.Create());
        levels = f.AddDataFolder() / "levels";
        fs::create_directories(levels);
        f.main.reset();
        f.app.m_sound = &sound;
        f.CreateMissionController();
        dialog = f.main->GetMainDialog();
        queue = f.app.GetEventQueue();
        queue->Flush();
    }

    void TearDown() override
    {
        f.main.reset();
        f.app.m_sound = nullptr;
        // The home goes after the engine's services: the settings object writes its file into
        // the home as it goes with them.
    }

    // Events, as the main loop sends them -------------------------------------------------------

    //! The event, then every event the controls post in answer, until the queue is empty
    void Send(Event event)
    {
        f.main->ProcessEvent(event);
        Event next;
        int passes = 0;
        while (queue->GetEvent(next))
        {
            if (next.type == EVENT_QUIT)
            {
                quit = true;
                continue;
            }
            f.main->ProcessEvent(next);
            ASSERT_LT(++passes, 1000) << "the controls post without end";
        }
    }

    void Click(EventType type) { Send(Event(type)); }

    void Key(int key, int unicode = 0)
    {
        Event event(EVENT_KEY_DOWN);
        event.key.key = key;
        event.key.unicode = unicode;
        Send(event);
    }

    void Frames(int count, float seconds = 0.02f)
    {
        for (int i = 0; i < count; ++i)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = seconds;
            Send(frame);
        }
    }

    // What is shown ---------------------------------------------------------------------------

    Ui::CWindow* Page() { return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW5)); }
    Ui::CWindow* Dialog() { return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW9)); }

    template <class T = Ui::CControl>
    T* Control(EventType type)
    {
        Ui::CWindow* page = Page();
        return page != nullptr ? dynamic_cast<T*>(page->SearchControl(type)) : nullptr;
    }

    template <class T = Ui::CControl>
    T* DialogControl(EventType type)
    {
        Ui::CWindow* window = Dialog();
        return window != nullptr ? dynamic_cast<T*>(window->SearchControl(type)) : nullptr;
    }

    bool Enabled(EventType type)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(Ui::STATE_ENABLE);
    }

    // Files -----------------------------------------------------------------------------------

    static void Write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path.string(), std::ios::binary) << text;
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path.string(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    //! A scene file of the fixture's levels with an English title
    void Level(const std::string& name, const std::string& title, const std::string& more = "")
    {
        Write(levels / (name + ".txt"), "Title.E text=\"" + title + "\"\n" + more);
    }

    //! A player as the player page makes them: the folder and its appearance file
    fs::path Player(const std::string& name)
    {
        Write(savegame / name / "face.gam", "Head face=0 glasses=0 hair=0.35;0.37;0.33;0.00\n");
        return savegame / name;
    }

    std::unique_ptr<MenuHome> home;
    fs::path root;
    fs::path savegame;
    fs::path levels;
    RecordingEngine f;
    MenuSound sound;
    Ui::CMainDialog* dialog = nullptr;
    CEventQueue* queue = nullptr;
    bool quit = false;   // the program was asked to end
};

} // namespace MenuTest
