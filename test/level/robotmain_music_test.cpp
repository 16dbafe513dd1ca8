// The music of a scene: the main music at the start, the pause music of the SatCom and of the
// program editor, and the rules that change the music once their objects are there.
#include "level/robotmain.h"

#include "common/restext.h"
#include "object/objectmanager.h"
#include "sound/sound.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<std::string> calls;
};

class SceneMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        ASSERT_TRUE(f.Create());
        f.main.reset();
        f.app.m_sound = &sound;
        f.CreateMissionController();
        main = f.main.get();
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
};

using Calls = std::vector<std::string>;

TEST_F(SceneMusicTest, TheMainMusicStartsWithTheGameAndThePausesHaveTheirOwn)
{
    main->SetMainMusic("music010.ogg", false);
    main->ChangePhase(PHASE_SIMULATION);
    EXPECT_EQ(Heard(), (Calls{ "play music010.ogg once fade 0" }));

    main->SetPauseMusic(PAUSE_SATCOM, "Intro1.ogg", true);
    main->SetPauseMusic(PAUSE_TESK_EDITOR, "Intro2.ogg", false);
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
        main->ChangePause(PAUSE_NONE);
    }

    // A scene that names no music plays none.
    main->SetMainMusic("", true);
    main->SetPauseMusic(PAUSE_SATCOM, "", true);
    main->ChangePhase(PHASE_SIMULATION);
    main->ChangePause(PAUSE_SATCOM);
    EXPECT_EQ(Heard(), Calls{});
}

TEST_F(SceneMusicTest, ARuleChangesTheMusicOnceItsObjectsAreThere)
{
    main->ChangePhase(PHASE_SIMULATION);
    main->SetEndMissionNever(true);
    AudioChangeRecord titanium;
    titanium.type = OBJECT_TITANIUM;
    titanium.dist = 10000.0f;
    titanium.music = "music011.ogg";
    ASSERT_TRUE(main->AddAudioChange(titanium));
    AudioChangeRecord noAnt;
    noAnt.type = OBJECT_ALIENANT;
    noAnt.dist = 10000.0f;
    noAnt.min = 0;
    noAnt.max = 0;
    noAnt.music = "music010.ogg";
    noAnt.repeat = false;
    ASSERT_TRUE(main->AddAudioChange(noAnt));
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

    // Ten rules a scene; a new scene has none.
    for (int i = 2; i < 10; ++i)
        EXPECT_TRUE(main->AddAudioChange(titanium));
    EXPECT_FALSE(main->AddAudioChange(titanium));
    main->ChangePhase(PHASE_SIMULATION);
    Heard();
    Play(2.0f);
    EXPECT_EQ(Heard(), Calls{});
}

} // namespace
