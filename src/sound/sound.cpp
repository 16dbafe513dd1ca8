// The sound interface's silent defaults and the caching of the game's files.
#include "sound/sound.h"

#include "common/logger.h"
#include "common/stringutils.h"

// Gives the game a sound object that plays nothing: the virtual defaults ignore their arguments,
// keep no state and report success or 0. The two caching methods at the end are not virtual, but
// they hand each file name to the virtual Cache or CacheMusic, so a derived class receives the
// files while the base class loads none.
CSoundInterface::CSoundInterface() = default;

CSoundInterface::~CSoundInterface() = default;

bool CSoundInterface::Create()
{
    return true;
}

bool CSoundInterface::Cache(Sound /*sound*/, const std::string& /*filename*/)
{
    return true;
}

bool CSoundInterface::CacheMusic(const std::string& /*filename*/)
{
    return true;
}

bool CSoundInterface::GetEnable()
{
    return true;
}

void CSoundInterface::SetAudioVolume(int /*volume*/)
{
}

int CSoundInterface::GetAudioVolume()
{
    // The setter stores nothing, so this stays 0 whatever volume was set.
    return 0;
}

void CSoundInterface::SetMusicVolume(int /*volume*/)
{
}

int CSoundInterface::GetMusicVolume()
{
    return 0;
}

void CSoundInterface::SetListener(const Math::Vector& /*eye*/, const Math::Vector& /*lookat*/)
{
}

void CSoundInterface::FrameMove(float /*rTime*/)
{
}

int CSoundInterface::Play(Sound /*sound*/, float /*amplitude*/, float /*frequency*/, bool /*loop*/)
{
    // 0 differs from the -1 that means no channel, so callers see a started sound; keys in the
    // OpenAL channel table start at 1.
    return 0;
}

int CSoundInterface::Play(Sound /*sound*/, const Math::Vector& /*pos*/, float /*amplitude*/,
                          float /*frequency*/, bool /*loop*/)
{
    return 0;
}

bool CSoundInterface::FlushEnvelope(int /*channel*/)
{
    return true;
}

bool CSoundInterface::AddEnvelope(int /*channel*/, float /*amplitude*/, float /*frequency*/,
                                  float /*time*/, SoundNext /*oper*/)
{
    return true;
}

bool CSoundInterface::Position(int /*channel*/, const Math::Vector& /*pos*/)
{
    return true;
}

bool CSoundInterface::Frequency(int /*channel*/, float /*frequency*/)
{
    return true;
}

bool CSoundInterface::Stop(int /*channel*/)
{
    return true;
}

bool CSoundInterface::StopAll()
{
    return true;
}

bool CSoundInterface::MuteAll(bool /*mute*/)
{
    return true;
}

bool CSoundInterface::PlayMusic(int /*rank*/, bool /*repeat*/, float /*fadeTime*/)
{
    return true;
}

bool CSoundInterface::PlayMusic(const std::string& /*filename*/, bool /*repeat*/, float /*fadeTime*/)
{
    return true;
}

bool CSoundInterface::RestartMusic()
{
    return true;
}

void CSoundInterface::SuspendMusic()
{
}

void CSoundInterface::StopMusic(float /*fadeTime*/)
{
}

bool CSoundInterface::IsPlayingMusic()
{
    // True even when no music was ever started.
    return true;
}

bool CSoundInterface::PlayPauseMusic(const std::string& /*filename*/, bool /*repeat*/)
{
    return true;
}

void CSoundInterface::StopPauseMusic()
{
}

void CSoundInterface::CacheAll()
{
    for (int n = 1; n <= SOUND_COUNT; ++n)
    {
        // The precision pads with zeros to three digits: 7 gives "sound007.wav" and 80 gives
        // "sound080.wav". The loop goes on after a file that fails.
        std::string filename = StrUtils::Format("sound%.3d.wav", n);
        if (!Cache(static_cast<Sound>(n), filename))
            GetLogger()->Warn("Unable to load audio: %s\n", filename.c_str());
    }
}

void CSoundInterface::AddMusicFiles()
{
    // The results are ignored, since false can also mean that the file is already cached. The
    // numbered names match those PlayMusic builds from ranks 10 and 11.
    CacheMusic("Intro1.ogg");
    CacheMusic("Intro2.ogg");
    CacheMusic("music010.ogg");
    CacheMusic("music011.ogg");
}
