// Music: the cache, playing by rank and by name, cross-fades, suspending and the pause music.
#include "sound/sound_fixture.h"

#include "app/system_linux.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace SoundTestSupport;

namespace
{

// Both files exist on disk but neither is cached, so a test that needs cached music has to cache
// it itself.
class SoundMusicTest : public SoundTest
{
protected:
    SoundMusicTest()
    {
        WriteMusic("music010.ogg");
        WriteMusic("music011.ogg");
        Open();
    }
};

} // namespace

TEST_F(SoundMusicTest, CachedMusicPlaysByRankOrNameAndRepeatsWhenAsked)
{
    struct Case
    {
        const char* name;
        std::function<bool(ALSound&)> play;
        bool repeat;
    };
    // Rank 12 stands for music012.ogg, padded to three digits, so both entries reach the same
    // cached buffer.
    const Case cases[] = {
        { "by rank, repeating", [](ALSound& s) { return s.PlayMusic(12, true, 2.0f); }, true },
        { "by name, once", [](ALSound& s) { return s.PlayMusic("music012.ogg", false, 2.0f); }, false },
    };
    // At 0.2 s the music would end more than three times within the 700 ms sleep below, so music
    // that still plays then must be repeating.
    WriteMusic("music012.ogg", 0.2f);
    ASSERT_TRUE(sound.CacheMusic("music012.ogg"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the log, so that the search below sees the messages of this case alone.
        LogText();
        ASSERT_TRUE(c.play(sound));
        EXPECT_NE(LogText().find("Music loaded from cache\n"), std::string::npos);
        EXPECT_TRUE(sound.IsPlayingMusic());
        std::this_thread::sleep_for(std::chrono::milliseconds(700));   // well past its end
        // In the second case the repeating music of the first has been replaced, and no FrameMove
        // has run to fade it out. The answer therefore has to come from the current music.
        EXPECT_EQ(sound.IsPlayingMusic(), c.repeat);
    }
}

TEST_F(SoundMusicTest, UncachedMusicIsLoadedOnceAndMissingMusicKeepsTheOldOne)
{
    ASSERT_TRUE(sound.PlayMusic("music010.ogg", true, 2.0f));
    EXPECT_NE(LogText().find("Music music010.ogg was not cached!\n"), std::string::npos);
    Channel* playing = sound.m_currentMusic;

    EXPECT_FALSE(sound.PlayMusic("music099.ogg", true, 2.0f));
    EXPECT_NE(LogText().find("Requested music music099.ogg was not found.\n"), std::string::npos);
    // The missing file is noticed before anything is swapped: the current music stays and nothing
    // is moved to the fading list.
    EXPECT_EQ(sound.m_currentMusic, playing);
    EXPECT_TRUE(sound.m_oldMusic.empty());

    // The first PlayMusic put the file in the cache, so playing by rank adds no second entry.
    ASSERT_TRUE(sound.PlayMusic(10, true, 2.0f));   // the same file, now from the cache
    EXPECT_NE(LogText().find("Music loaded from cache\n"), std::string::npos);
    EXPECT_EQ(sound.m_music.size(), 1u);

    EXPECT_FALSE(sound.CacheMusic("music010.ogg"));   // already there: the first buffer stays
    EXPECT_EQ(sound.m_music.size(), 1u);
}

TEST_F(SoundMusicTest, TheNextMusicPlaysAtOnceWhileTheFirstFadesOverItsTime)
{
    sound.SetMusicVolume(80);
    ASSERT_TRUE(sound.PlayMusic("music010.ogg", true, 2.0f));
    Channel* first = sound.m_currentMusic;
    // The fade time of the outgoing music comes from this call, 1 s, and not from the 2 s given
    // when it was started. After 0.5 s it is therefore at 0.8 * 0.5 = 0.4; over 2 s it would be at
    // 0.6.
    ASSERT_TRUE(sound.PlayMusic("music011.ogg", true, 1.0f));
    Channel* second = sound.m_currentMusic;
    EXPECT_NEAR(second->GetVolume(), 0.8f, 1e-5);

    sound.FrameMove(0.5f);
    EXPECT_NEAR(first->GetVolume(), 0.4f, 1e-5);
    sound.FrameMove(0.5f);
    EXPECT_NEAR(first->GetVolume(), 0.0f, 1e-5);
    // The fade has reached zero but the entry is still there, so the first channel may be read up
    // to this point. The next frame deletes it, and the pointer must not be used after that.
    EXPECT_EQ(sound.m_oldMusic.size(), 1u);
    sound.FrameMove(0.1f);
    EXPECT_TRUE(sound.m_oldMusic.empty());   // deleted the frame after its fade ran out

    sound.SetMusicVolume(30);
    EXPECT_NEAR(second->GetVolume(), 0.3f, 1e-5);   // at once
}

TEST_F(SoundMusicTest, StoppedSuspendedAndRestartedMusic)
{
    EXPECT_FALSE(sound.RestartMusic());   // no music yet
    sound.StopMusic(2.0f);                // nothing to stop
    EXPECT_TRUE(sound.m_oldMusic.empty());

    ASSERT_TRUE(sound.PlayMusic("music010.ogg", true, 2.0f));
    Channel* music = sound.m_currentMusic;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sound.SuspendMusic();
    EXPECT_FALSE(sound.IsPlayingMusic());
    EXPECT_EQ(sound.m_currentMusic, music);   // still the current music

    ASSERT_TRUE(sound.RestartMusic());
    EXPECT_TRUE(sound.IsPlayingMusic());
    // The 300 ms played before the suspension had moved the position past 0.1 s, so a small value
    // means a real restart and not a resume.
    EXPECT_LT(music->GetCurrentTime(), 0.1f);   // from its beginning

    sound.StopMusic(0.0f);   // at once: gone at the next frame
    EXPECT_FALSE(sound.IsPlayingMusic());
    sound.FrameMove(0.02f);
    EXPECT_TRUE(sound.m_oldMusic.empty());
}

namespace
{

//! Saved games in the test's own folder: the data lookup lets their paths through as they stand
class CSavegameHere : public CSystemUtilsLinux
{
public:
    explicit CSavegameHere(std::string folder) : m_folder(std::move(folder)) {}
    std::string GetSavegameDirectoryLocation() override { return m_folder; }

private:
    std::string m_folder;
};

} // namespace

TEST_F(SoundMusicTest, MusicNamesStayInTheMusicFolder)
{
    CSavegameHere system((root / "savegame").string());
    boost::filesystem::create_directories(root / "savegame");
    // A real music file at an absolute path outside the music folder, so a refusal cannot be put
    // down to a missing file.
    const std::string saved = (root / "savegame" / "saved.ogg").string();
    WriteTone(saved, 0.5f, OGG, 2);
    // The folder has to exist, because the system resolves "sub/.." through it; without it that
    // name would lead to no file at all.
    boost::filesystem::create_directories(data / "music" / "sub");
    // The names cover an absolute path, a climb out of the folder and back in, a detour through a
    // subfolder and backslashes as separators. Even names that end up at a file in the music
    // folder are refused.
    for (const std::string& name : { saved, std::string("../music/music010.ogg"), std::string("sub/../music010.ogg"),
                                     std::string("..\\music\\music010.ogg") })
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sound.CacheMusic(name));
        EXPECT_FALSE(sound.PlayMusic(name, true, 2.0f));
        EXPECT_NE(LogText().find("Refusing music file name"), std::string::npos);
    }
    EXPECT_TRUE(sound.m_music.empty());
    EXPECT_EQ(sound.m_currentMusic, nullptr);
}

TEST_F(SoundMusicTest, PauseMusicFadesTheGameMusicOutAndBringsItBack)
{
    sound.AddMusicFiles();
    ASSERT_TRUE(sound.PlayMusic("music011.ogg", true, 2.0f));
    Channel* game = sound.m_currentMusic;

    // PlayMusic has just logged the same cache message, so the log is emptied before the call
    // under test.
    LogText();
    EXPECT_TRUE(sound.PlayPauseMusic("music010.ogg", true));
    EXPECT_NE(LogText().find("Music loaded from cache\n"), std::string::npos);
    // The game music is parked here while the pause music takes its place as current, which is how
    // StopPauseMusic knows what to bring back.
    EXPECT_EQ(sound.m_suspendedMusic, game);
    ASSERT_NE(sound.m_currentMusic, nullptr);
    EXPECT_TRUE(sound.m_currentMusic->IsPlaying());

    sound.FrameMove(1.0f);
    // The game music fades over 2 s, so 1 s leaves 1.0 - 1.0 / 2.0 = 0.5.
    EXPECT_NEAR(game->GetVolume(), 0.5f, 1e-4);
    sound.FrameMove(1.0f);
    EXPECT_NEAR(game->GetVolume(), 0.0f, 1e-4);
    EXPECT_TRUE(game->IsPlaying());   // paused only the frame after the fade has run out
    sound.FrameMove(0.1f);
    EXPECT_FALSE(game->IsPlaying());
    const float pausedAt = game->GetCurrentTime();

    Channel* pause = sound.m_currentMusic;
    sound.StopPauseMusic();
    EXPECT_EQ(sound.m_currentMusic, game);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_GE(game->GetCurrentTime(), pausedAt);   // goes on from where it paused
    // Full volume is back at once, with no frame in between, although the fade had brought it to
    // zero.
    EXPECT_NEAR(game->GetVolume(), 1.0f, 1e-4);
    ASSERT_EQ(sound.m_oldMusic.size(), 1u);
    EXPECT_EQ(sound.m_oldMusic.front().music, pause);   // fades out over two seconds

    sound.FrameMove(1.0f);
    sound.FrameMove(1.0f);
    sound.FrameMove(0.1f);
    EXPECT_TRUE(sound.m_oldMusic.empty());
}

TEST_F(SoundMusicTest, PauseMusicWithoutGameMusicJustPlays)
{
    EXPECT_TRUE(sound.PlayPauseMusic("music010.ogg", false));   // not cached: loaded now
    Channel* pause = sound.m_currentMusic;
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(sound.m_suspendedMusic, nullptr);
    EXPECT_EQ(sound.m_pauseFadeTime, 0.0f);

    sound.StopPauseMusic();   // nothing was suspended: the music plays on
    EXPECT_EQ(sound.m_currentMusic, pause);
    EXPECT_TRUE(pause->IsPlaying());
}

TEST_F(SoundMusicTest, EarlyStopOfTheSecondPauseMusicKeepsTheGameMusicWhereItWas)
{
    ASSERT_TRUE(sound.PlayMusic("music011.ogg", true, 2.0f));
    Channel* game = sound.m_currentMusic;

    sound.PlayPauseMusic("music010.ogg", true);
    Channel* firstPause = sound.m_currentMusic;
    sound.PlayPauseMusic("music010.ogg", true);   // a second pause music replaces the first
    // The second call must not park the first pause music in place of the game music, or the game
    // music could not be brought back.
    EXPECT_EQ(sound.m_suspendedMusic, game);
    ASSERT_EQ(sound.m_oldMusic.size(), 1u);
    EXPECT_EQ(sound.m_oldMusic.front().music, firstPause);
    EXPECT_EQ(sound.m_oldMusic.front().fadeTime, 2.0f);

    // Gives the game music a position well above zero; otherwise a restart from the beginning
    // could pass the comparison below.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Half of the 2 s fade: the game music is quieter but not paused yet, so StopPauseMusic meets
    // it while it still plays.
    sound.FrameMove(1.0f);
    const float playedTo = game->GetCurrentTime();
    sound.StopPauseMusic();
    EXPECT_EQ(sound.m_currentMusic, game);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_GE(game->GetCurrentTime(), playedTo);   // not started again
    EXPECT_NEAR(game->GetVolume(), 1.0f, 1e-4);
}
