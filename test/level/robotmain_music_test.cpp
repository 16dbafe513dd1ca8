// The music of a scene: the main music at the start, the pause music of the SatCom and of the
// program editor with the game's sounds muted, and the rules that change the music once their
// objects are there.
#include "level/robotmain.h"

#include "common/restext.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"
#include "sound/sound.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{

//! Remembers what it is asked to play
class MusicSound : public CSoundInterface
{
public:
    bool PlayMusic(const std::string& file, bool repeat, float fadeTime) override
    {
        calls.push_back("play " + file + (repeat ? " repeat" : " once") + " fade " + std::to_string(int(fadeTime)));
        return true;
    }
    bool PlayPauseMusic(const std::string& file, bool repeat) override
    {
        calls.push_back("pause " + file + (repeat ? " repeat" : " once"));
        return true;
    }
    bool MuteAll(bool mute) override
    {
        muted = mute;
        return true;
    }
    std::vector<std::string> calls;
    bool muted = false;
};

class SceneMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        m_levels = f.AddDataFolder() / "levels";
        boost::filesystem::create_directories(m_levels);
        ASSERT_TRUE(f.Create());
        f.main.reset();
        f.app.m_sound = &sound;
        f.CreateMissionController();
        main = f.main.get();
        main->GetMainDialog()->SetSceneName("train");
        main->GetMainDialog()->SetSceneRank(101);
    }

    //! The game of a scene file of these lines
    void StartScene(const std::string& text)
    {
        std::ofstream((m_levels / "train101.txt").string()) << text;
        main->ChangePhase(PHASE_SIMULATION);
    }

    void TearDown() override
    {
        f.main.reset();
        f.app.m_sound = nullptr;
    }

    //! The music calls since the last look
    std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        heard.swap(sound.calls);
        return heard;
    }

    void Play(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.1f)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = 0.1f;
            main->ProcessEvent(frame);
        }
    }

    MusicSound sound;
    RecordingEngine f;
    CRobotMain* main = nullptr;

private:
    boost::filesystem::path m_levels;
};

using Calls = std::vector<std::string>;

TEST_F(SceneMusicTest, TheMainMusicStartsWithTheGameAndThePausesHaveTheirOwn)
{
    StartScene("MissionFile version=2\n"
               "Audio main=\"music010.ogg\" mainRepeat=0 satcom=\"Intro1.ogg\" editor=\"Intro2.ogg\" "
               "editorRepeat=0\n"
               "BeginObject\n");
    EXPECT_EQ(Heard(), (Calls{ "play music010.ogg once fade 0" }));

    const struct
    {
        PauseType pause;
        Calls heard;
    } cases[] = {
        { PAUSE_SATCOM, { "pause Intro1.ogg repeat" } },
        { PAUSE_TESK_EDITOR, { "pause Intro2.ogg once" } },
        { PAUSE_USER, {} },
    };
    for (const auto& c : cases)
    {
        main->ChangePause(c.pause);
        EXPECT_EQ(Heard(), c.heard) << c.pause;
        EXPECT_TRUE(sound.muted) << "the game's sounds are silent in every pause";
        main->ChangePause(PAUSE_NONE);
        EXPECT_FALSE(sound.muted) << "and come back with its end";
    }

    // A scene that names no music plays none.
    StartScene("BeginObject\n");
    main->ChangePause(PAUSE_SATCOM);
    EXPECT_EQ(Heard(), Calls{});
}

TEST_F(SceneMusicTest, ARuleChangesTheMusicOnceItsObjectsAreThere)
{
    StartScene("MissionFile version=2\n"
               "AudioChange type=Titanium filename=\"music011.ogg\"\n"
               "AudioChange type=AlienAnt min=0 max=0 filename=\"music010.ogg\" repeat=0\n"
               "EndMissionNever\n"
               "BeginObject\n");
    Heard();

    // The rules are looked at once a second.
    Play(0.5f);
    EXPECT_EQ(Heard(), Calls{});
    Play(1.0f);
    EXPECT_EQ(Heard(), (Calls{ "play music010.ogg once fade 2" }));
    Play(3.0f);
    EXPECT_EQ(Heard(), Calls{}) << "nothing has come yet";

    f.LogText();
    ASSERT_NE(CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_TITANIUM), nullptr);
    Play(1.1f);
    EXPECT_EQ(Heard(), (Calls{ "play music011.ogg repeat fade 2" }));
    EXPECT_NE(f.LogText().find("[INFO]: Changing music to \"music011.ogg\"\n"), std::string::npos);
    Play(3.0f);
    EXPECT_EQ(Heard(), Calls{}) << "each rule plays once";

    // A new scene has none of the old one's rules.
    StartScene("BeginObject\n");
    Heard();
    Play(2.0f);
    EXPECT_EQ(Heard(), Calls{});
}

} // namespace
