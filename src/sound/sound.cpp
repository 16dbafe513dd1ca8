// The sound interface's silent defaults and the caching of the game's files.
#include "sound/sound.h"

#include "common/logger.h"
#include "common/stringutils.h"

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

void CSoundInterface::SetListener(const Math::Vector& /*eye*/, const Math::Vector& /*lookat*/)
{
}

void CSoundInterface::FrameMove(float /*rTime*/)
{
}

int CSoundInterface::Play(Sound /*sound*/, const Math::Vector& /*pos*/, float /*amplitude*/,
                          float /*frequency*/, bool /*loop*/)
{
    return 0;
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
        std::string filename = StrUtils::Format("sound%.3d.wav", n);
        if (!Cache(static_cast<Sound>(n), filename))
            GetLogger()->Warn("Unable to load audio: %s\n", filename.c_str());
    }
}

void CSoundInterface::AddMusicFiles()
{
    CacheMusic("Intro1.ogg");
    CacheMusic("Intro2.ogg");
    CacheMusic("music010.ogg");
    CacheMusic("music011.ogg");
}
