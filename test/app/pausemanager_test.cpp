// The pause manager: pause types, their log lines and the pause music.
#include "app/pausemanager.h"
#include "graphics/core/recording_device.h"
#include "graphics/engine/engine.h"
#include "app_fixture.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include <gtest/gtest.h>

namespace
{

//! A silent sound that counts the pause-music calls
class CRecordingSound : public CSoundInterface
{
public:
    // Reports success, so the caller sees music that started.
    bool PlayPauseMusic(const std::string&, bool) override { ++plays; return true; }
    void StopPauseMusic() override { ++stops; }

    int plays = 0;
    int stops = 0;
};

class PauseManagerTest : public ::testing::Test, protected AppFixture
{
protected:
    PauseManagerTest()
    {
        // The application gets the counting sound before the pause manager is made, so there is a
        // sound from its first call on.
        app.m_sound = &sound;
        pause = new CPauseManager();
    }
    // The sound is a member of the test and goes before the AppFixture base does. Clearing the
    // pointer keeps the application from being left with the address of a destroyed object.
    ~PauseManagerTest() override { delete pause; app.m_sound = nullptr; }

    //! The log lines of \a action
    template<typename F> std::string Logged(F action)
    {
        // Only what the action itself writes is returned; lines logged during set-up stay outside
        // the capture.
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    CRecordingSound sound;
    // The mission controller is made after the engine, as in the game.
    Gfx::CRecordingDevice device;
    Gfx::CEngine engine{&app};
    CRobotMain robotMain{&app, false};
    // Made in the constructor's body, when all members above exist, and deleted in the destructor
    // before they go.
    CPauseManager* pause = nullptr;
};

} // namespace

TEST_F(PauseManagerTest, SameTypeTwiceLogsOnce)
{
    EXPECT_EQ(Logged([&] { pause->SetPause(PAUSE_USER); }), "[INFO]: Game paused - User\n");
    // Setting the type that is already active changes nothing and logs nothing.
    EXPECT_EQ(Logged([&] { pause->SetPause(PAUSE_USER); }), "");
    EXPECT_TRUE(pause->GetPause());
    EXPECT_TRUE(pause->GetPause(PAUSE_USER));
}

TEST_F(PauseManagerTest, ClearWithoutPauseDoesNothing)
{
    // Without a pause there is no "resumed" line and the music is not told to stop.
    EXPECT_EQ(Logged([&] { pause->ClearPause(); }), "");
    EXPECT_EQ(sound.stops, 0);
    EXPECT_FALSE(pause->GetPause());
}

TEST_F(PauseManagerTest, ChangingTypesKeepsTheMusicUntilTheEnd)
{
    // The second type replaces the first; pauses do not stack. That is why one ClearPause()
    // further down resumes the game after two SetPause() calls.
    EXPECT_EQ(Logged([&] { pause->SetPause(PAUSE_SATCOM); pause->SetPause(PAUSE_DIALOG); }),
              "[INFO]: Game paused - SatCom\n[INFO]: Game paused - Dialog\n");
    EXPECT_FALSE(pause->GetPause(PAUSE_SATCOM));
    EXPECT_TRUE(pause->GetPause());
    EXPECT_EQ(pause->GetPauseType(), PAUSE_DIALOG);
    EXPECT_EQ(sound.stops, 0);
    EXPECT_EQ(sound.plays, 0);   // no scene names pause music yet

    EXPECT_EQ(Logged([&] { pause->ClearPause(); }), "[INFO]: Game resumed\n");
    EXPECT_EQ(sound.stops, 1);
    EXPECT_EQ(pause->GetPauseType(), PAUSE_NONE);
}

TEST_F(PauseManagerTest, PauseNoneIsClearPause)
{
    pause->SetPause(PAUSE_TESK_EDITOR);
    EXPECT_EQ(Logged([&] { pause->SetPause(PAUSE_NONE); }), "[INFO]: Game resumed\n");
    EXPECT_EQ(sound.stops, 1);
    // The second call finds no pause, so the count of stops stays at 1.
    EXPECT_EQ(Logged([&] { pause->SetPause(PAUSE_NONE); }), "");
    EXPECT_EQ(sound.stops, 1);
}

TEST_F(PauseManagerTest, DisplayNames)
{
    struct Case { PauseType type; const char* name; };
    const Case cases[] = {
        { PAUSE_USER, "User" }, { PAUSE_SATCOM, "SatCom" },
        { PAUSE_SATCOM_OPENING_ANIMATION, "SatCom opening animation" }, { PAUSE_DIALOG, "Dialog" },
        { PAUSE_TESK_EDITOR, "Tesk editor" }, { PAUSE_VISIT, "Visit" },
        { PAUSE_CHEAT_CONSOLE, "Cheat console" }, { PAUSE_PHOTO_MODE, "Photo mode" },
    };
    // Nothing is cleared between the rows. Each logs its line because its type differs from the
    // one before; a repeated type would log nothing.
    for (const Case& c : cases)
        EXPECT_EQ(Logged([&] { pause->SetPause(c.type); }),
                  std::string("[INFO]: Game paused - ") + c.name + "\n");
    // PAUSE_MAX is no type with a name, so the lookup ends in an assertion whose text is "false".
    EXPECT_DEATH(pause->SetPause(static_cast<PauseType>(PAUSE_MAX)), "false");
}

TEST(SoundInterfaceTest, SilentBaseCachesEveryEffect)
{
    //! Fails one effect file, as a missing one would
    class CMissingFive : public CSoundInterface
    {
    public:
        // Notes the name before it reports the result, so the failing file is counted too.
        bool Cache(Sound sound, const std::string& name) override { names.push_back(name); return sound != 5; }
        bool CacheMusic(const std::string& name) override { music.push_back(name); return true; }
        std::vector<std::string> names, music;
    };
    // There is no AppFixture in this test, so it makes the logger itself, before the sound.
    CLogger logger;
    CMissingFive sound;
    testing::internal::CaptureStderr();
    sound.CacheAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[WARN]: Unable to load audio: sound005.wav\n");
    // All 80 names are there, so the failure of number 5 cost a warning and did not end the loop.
    // ASSERT is needed because front() and back() are undefined on an empty list.
    ASSERT_EQ(sound.names.size(), 80u);
    EXPECT_EQ(sound.names.front(), "sound001.wav");
    EXPECT_EQ(sound.names.back(), "sound080.wav");
    sound.AddMusicFiles();
    EXPECT_EQ(sound.music, (std::vector<std::string>{ "Intro1.ogg", "Intro2.ogg", "music010.ogg", "music011.ogg" }));

    // The base class on its own acts as the silent sound: creating it succeeds and playing returns
    // 0.
    CSoundInterface silent;
    EXPECT_TRUE(silent.Create());
    EXPECT_EQ(silent.Play(static_cast<Sound>(13), Math::Vector(), 1.0f, 0.5f, false), 0);
}
