// The sound interface on OpenAL: the device, the sound cache, effect channels and music.
#include "sound/oalsound/alsound.h"

#include "app/gamedata.h"
#include "common/logger.h"
#include "sound/oalsound/buffer.h"
#include "sound/oalsound/channel.h"

#include <boost/filesystem.hpp>

#include <cmath>

namespace
{

//! Fade of the game's music under a pause music, and of a pause music that ends, s
const float PAUSE_MUSIC_FADE = 2.0f;

//! A look direction shorter than this keeps the listener's previous orientation
const float MIN_DIRECTION_LENGTH = 0.000001f;

//! Effect gains follow amplitude to this power: quiet sounds stay audible
const float VOLUME_LAW_EXPONENT = 0.2f;

//! The low 16 bits of a handle are the channel's key, the high 16 its use counter
const int HANDLE_KEY_BITS = 16;
const int HANDLE_KEY_MASK = 0xffff;

//! Priority classes: a sound takes a busy channel only from a lower class
const int PRIORITY_HIGHEST = 30;
const int PRIORITY_HIGH = 20;
const int PRIORITY_NORMAL = 10;
const int PRIORITY_LOWEST = 0;

const int HIGHEST_SOUNDS[] = { 3, 4, 6, 7, 8, 9, 32, 46 };
const int HIGH_SOUNDS[] = { 2, 10, 11, 15, 17, 18, 19, 21, 30, 33, 38, 40, 56, 57, 58 };
const int LOWEST_SOUNDS[] = { 13, 20, 34, 35, 36, 37, 39, 45 };

template<size_t N>
bool Contains(const int (&sounds)[N], int sound)
{
    for (int candidate : sounds)
    {
        if (candidate == sound)
            return true;
    }
    return false;
}

} // namespace

ALSound::ALSound() = default;

ALSound::~ALSound()
{
    if (m_enabled)
        CleanUp();
}

bool ALSound::Create()
{
    CLogger* logger = GetLogger();
    if (m_enabled)
        CleanUp();

    logger->Info("Opening audio device...\n");
    m_device = alcOpenDevice(nullptr);
    if (m_device == nullptr)
    {
        logger->Error("Could not open audio device!\n");
        return false;
    }

    m_context = alcCreateContext(m_device, nullptr);
    if (m_context == nullptr)
    {
        logger->Error("Could not create audio context!\n");
        alcCloseDevice(m_device);
        m_device = nullptr;
        return false;
    }

    alcMakeContextCurrent(m_context);
    alListenerf(AL_GAIN, m_audioVolume);
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alGetError();

    logger->Info("Done.\n");
    m_enabled = true;
    return true;
}

void ALSound::CleanUp()
{
    GetLogger()->Info("Unloading files and closing device...\n");
    StopAll();
    StopMusic(PAUSE_MUSIC_FADE);

    for (auto& channel : m_channels)
        delete channel.second;
    m_channels.clear();

    delete m_currentMusic;
    m_currentMusic = nullptr;
    for (OldMusic& old : m_oldMusic)
        delete old.music;
    m_oldMusic.clear();
    delete m_suspendedMusic;
    m_suspendedMusic = nullptr;
    m_pauseFadeTime = 0.0f;

    for (auto& sound : m_sounds)
        delete sound.second;
    m_sounds.clear();
    for (auto& music : m_music)
        delete music.second;
    m_music.clear();

    m_enabled = false;

    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    m_context = nullptr;
    alcCloseDevice(m_device);
    m_device = nullptr;
}

bool ALSound::Cache(Sound sound, const std::string& filename)
{
    Buffer* buffer = new Buffer();
    if (!buffer->LoadFromFile(GetGameData()->GetFilePath(DIR_SOUNDS, filename), sound))
    {
        delete buffer;
        return false;
    }

    auto it = m_sounds.find(sound);
    if (it != m_sounds.end())
    {
        delete it->second;
        it->second = buffer;
    }
    else
    {
        m_sounds[sound] = buffer;
    }
    return true;
}

bool ALSound::CacheMusic(const std::string& filename)
{
    if (m_music.find(filename) != m_music.end())
        return false;

    Buffer* buffer = new Buffer();
    if (!buffer->LoadFromFile(GetGameData()->GetFilePath(DIR_MUSIC, filename), static_cast<Sound>(-1)))
    {
        delete buffer;
        return false;
    }
    m_music[filename] = buffer;
    return true;
}

void ALSound::SetListener(const Math::Vector& eye, const Math::Vector& lookat)
{
    m_eye = eye;
    m_lookat = lookat;
    if (!m_enabled)
        return;

    Math::Vector direction = lookat - eye;
    const float length = direction.Length();
    if (length >= MIN_DIRECTION_LENGTH)
    {
        direction = direction * (1.0f / length);
        // The up vector points down: the world is left-handed, the library's space is not.
        const ALfloat orientation[6] = { direction.x, direction.y, direction.z, 0.0f, -1.0f, 0.0f };
        alListenerfv(AL_ORIENTATION, orientation);
    }
    alListener3f(AL_POSITION, eye.x, eye.y, eye.z);
    alGetError();
}

// Effect channels ------------------------------------------------------------------------------

int ALSound::GetPriority(Sound sound)
{
    if (Contains(HIGHEST_SOUNDS, sound))
        return PRIORITY_HIGHEST;
    if (Contains(HIGH_SOUNDS, sound))
        return PRIORITY_HIGH;
    if (Contains(LOWEST_SOUNDS, sound))
        return PRIORITY_LOWEST;
    return PRIORITY_NORMAL;
}

float ALSound::EffectGain(float amplitude, const Channel* channel) const
{
    return std::pow(amplitude * channel->GetVolumeAtrib(), VOLUME_LAW_EXPONENT) * m_audioVolume;
}

bool ALSound::SearchFreeBuffer(Sound sound, int& key, bool& alreadyLoaded)
{
    CLogger* logger = GetLogger();
    const int priority = GetPriority(sound);

    // An idle channel that already holds this sound replays it without a new attachment.
    for (auto& entry : m_channels)
    {
        Channel* channel = entry.second;
        if (!channel->IsPlaying() && channel->GetSoundType() == sound)
        {
            channel->SetPriority(priority);
            channel->Reset();
            key = entry.first;
            alreadyLoaded = true;
            return true;
        }
    }

    if (m_channels.empty())
    {
        Channel* channel = new Channel();
        if (!channel->IsReady())
        {
            delete channel;
            logger->Error("Could not open channel to play sound!\n");
            return false;
        }
        channel->SetPriority(priority);
        channel->Reset();
        m_channels[1] = channel;
        key = 1;
        alreadyLoaded = false;
        return true;
    }

    if (m_channels.size() < m_channelsLimit)
    {
        Channel* channel = new Channel();
        if (channel->IsReady())
        {
            channel->SetPriority(priority);
            channel->Reset();
            key = m_channels.rbegin()->first + 1;
            m_channels[key] = channel;
            alreadyLoaded = false;
            return true;
        }
        delete channel;
        logger->Debug("Could not open additional channel to play sound!\n");
    }

    for (auto& entry : m_channels)
    {
        if (entry.second->GetPriority() < priority)
        {
            logger->Debug("Sound channel with lower priority will be reused.\n");
            entry.second->SetPriority(priority);
            entry.second->Reset();
            key = entry.first;
            alreadyLoaded = false;
            return true;
        }
    }

    for (auto it = m_channels.rbegin(); it != m_channels.rend(); ++it)
    {
        if (it->second->GetPriority() == priority)
        {
            logger->Debug("Sound channel with lower or equal priority will be reused.\n");
            it->second->SetPriority(priority);
            it->second->Reset();
            key = it->first;
            alreadyLoaded = false;
            return true;
        }
    }

    logger->Debug("Could not find free buffer to use.\n");
    return false;
}

int ALSound::Play(Sound sound, const Math::Vector& pos, float amplitude, float frequency, bool loop)
{
    if (!m_enabled)
        return -1;

    auto cached = m_sounds.find(sound);
    if (cached == m_sounds.end())
    {
        GetLogger()->Debug("Sound %d was not loaded!\n", static_cast<int>(sound));
        return -1;
    }

    int key = 0;
    bool alreadyLoaded = false;
    if (!SearchFreeBuffer(sound, key, alreadyLoaded))
        return -1;

    Channel* channel = m_channels[key];
    if (!alreadyLoaded && !channel->SetBuffer(cached->second))
    {
        channel->SetBuffer(nullptr);
        return -1;
    }

    channel->SetPosition(pos);
    channel->SetVolumeAtrib(1.0f);
    channel->SetStartAmplitude(amplitude);
    channel->SetStartFrequency(frequency);
    channel->SetChangeFrequency(1.0f);
    channel->ResetOper();
    channel->SetFrequency(frequency);
    channel->SetVolume(EffectGain(amplitude, channel));
    channel->SetLoop(loop);

    if (!channel->Play())
    {
        // The library gives no more sources than this: the table stops growing here.
        m_channelsLimit = static_cast<unsigned int>(m_channels.size()) - 1;
        GetLogger()->Debug("Changing channel limit to %u.\n", m_channelsLimit);
        m_channels.erase(key);
        delete channel;
        return -1;
    }

    return (channel->GetId() << HANDLE_KEY_BITS) | (key & HANDLE_KEY_MASK);
}

bool ALSound::StopAll()
{
    if (!m_enabled)
        return false;
    for (auto& entry : m_channels)
    {
        entry.second->Stop();
        entry.second->ResetOper();
    }
    return true;
}

void ALSound::FrameMove(float rTime)
{
    if (!m_enabled)
        return;

    // Envelopes of the effect channels
    for (auto& entry : m_channels)
    {
        Channel* channel = entry.second;
        if (!channel->IsPlaying())
            continue;

        if (channel->IsMuted())
        {
            channel->SetVolume(0.0f);
            continue;
        }
        if (!channel->HasEnvelope())
            continue;

        SoundOper& oper = channel->GetEnvelope();
        oper.currentTime += rTime;
        const float progress = std::min(oper.currentTime / oper.totalTime, 1.0f);

        const float amplitude = channel->GetStartAmplitude() +
                                (oper.finalAmplitude - channel->GetStartAmplitude()) * progress;
        channel->SetVolume(EffectGain(amplitude, channel));

        const float frequency = channel->GetStartFrequency() +
                                (oper.finalFrequency - channel->GetStartFrequency()) * progress;
        channel->SetFrequency(frequency * channel->GetChangeFrequency() * channel->GetInitFrequency());

        if (oper.currentTime >= oper.totalTime)
        {
            if (oper.nextOper == SOUND_NEXT_LOOP)
            {
                oper.currentTime = 0.0f;
                channel->Play();
            }
            else
            {
                channel->SetStartAmplitude(oper.finalAmplitude);
                channel->SetStartFrequency(oper.finalFrequency);
                if (oper.nextOper == SOUND_NEXT_STOP)
                    channel->Stop();
                channel->PopEnvelope();
            }
        }
    }

    // Fades of the music that ended
    for (auto it = m_oldMusic.begin(); it != m_oldMusic.end();)
    {
        if (it->fadeTime <= it->currentTime)
        {
            delete it->music;
            it = m_oldMusic.erase(it);
            continue;
        }
        it->currentTime += rTime;
        it->music->SetVolume((it->fadeTime - it->currentTime) / it->fadeTime * m_musicVolume);
        ++it;
    }

    // Fade of the game's music under a pause music
    if (m_pauseFadeTime > 0.0f && m_suspendedMusic != nullptr)
    {
        if (m_pauseFadeTime <= m_pauseFadeElapsed)
        {
            m_suspendedMusic->Pause();
        }
        else
        {
            m_pauseFadeElapsed += rTime;
            m_suspendedMusic->SetVolume((m_pauseFadeTime - m_pauseFadeElapsed) / m_pauseFadeTime * m_musicVolume);
        }
    }
}

// Music ----------------------------------------------------------------------------------------

bool ALSound::PlayMusic(const std::string& filename, bool repeat, float fadeTime)
{
    if (!m_enabled)
        return false;

    CLogger* logger = GetLogger();
    const std::string path = GetGameData()->GetFilePath(DIR_MUSIC, filename);

    Buffer* buffer = nullptr;
    auto cached = m_music.find(filename);
    if (cached != m_music.end())
    {
        logger->Debug("Music loaded from cache\n");
        buffer = cached->second;
    }
    else
    {
        logger->Debug("Music %s was not cached!\n", filename.c_str());
        boost::system::error_code error;
        if (!boost::filesystem::exists(path, error))
        {
            logger->Debug("Requested music %s was not found.\n", filename.c_str());
            return false;
        }
        buffer = new Buffer();
        if (!buffer->LoadFromFile(path, static_cast<Sound>(-1)))
        {
            delete buffer;
            return false;
        }
        m_music[filename] = buffer;
    }

    if (m_currentMusic != nullptr)
    {
        OldMusic old;
        old.music = m_currentMusic;
        old.fadeTime = fadeTime;
        m_oldMusic.push_back(old);
        m_currentMusic = nullptr;
    }

    m_currentMusic = new Channel();
    m_currentMusic->SetBuffer(buffer);
    m_currentMusic->SetVolume(m_musicVolume);
    m_currentMusic->SetLoop(repeat);
    m_currentMusic->Play();
    return true;
}

void ALSound::StopMusic(float fadeTime)
{
    if (!m_enabled || m_currentMusic == nullptr)
        return;

    OldMusic old;
    old.music = m_currentMusic;
    old.fadeTime = fadeTime;
    m_oldMusic.push_back(old);
    m_currentMusic = nullptr;
}

bool ALSound::PlayPauseMusic(const std::string& filename, bool repeat)
{
    if (m_pauseFadeTime > 0.0f)
    {
        // A pause music replaces the earlier one; the game's music stays suspended.
        StopMusic(PAUSE_MUSIC_FADE);
    }
    else if (m_enabled && m_currentMusic != nullptr)
    {
        m_suspendedMusic = m_currentMusic;
        m_pauseFadeElapsed = 0.0f;
        m_pauseFadeTime = PAUSE_MUSIC_FADE;
        m_currentMusic = nullptr;
    }
    return PlayMusic(filename, repeat, PAUSE_MUSIC_FADE);
}

void ALSound::StopPauseMusic()
{
    if (m_pauseFadeTime <= 0.0f)
        return;

    StopMusic(PAUSE_MUSIC_FADE);

    m_currentMusic = m_suspendedMusic;
    m_suspendedMusic = nullptr;
    if (m_currentMusic != nullptr)
    {
        m_currentMusic->SetVolume(m_musicVolume);
        // A fade that had run to its end paused the music: it goes on from there. A music the
        // next frame would only now pause still plays, and starting it again would rewind it.
        if (m_pauseFadeTime <= m_pauseFadeElapsed && !m_currentMusic->IsPlaying())
            m_currentMusic->Play();
    }
    m_pauseFadeTime = 0.0f;
}
