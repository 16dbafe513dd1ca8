// The sound interface on OpenAL: the device, the sound cache, effect channels and music.
#include "sound/oalsound/alsound.h"

#include "app/gamedata.h"
#include "common/logger.h"
#include "common/relative_name.h"
#include "common/stringutils.h"
#include "sound/oalsound/buffer.h"
#include "sound/oalsound/channel.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>

namespace
{

//! Fade of the game's music under a pause music, and of a pause music that ends, s
const float PAUSE_MUSIC_FADE = 2.0f;

//! A look direction shorter than this keeps the listener's previous orientation
const float MIN_DIRECTION_LENGTH = 0.000001f;

//! Effect gains follow amplitude to this power: quiet sounds stay audible
const float VOLUME_LAW_EXPONENT = 0.2f;

//! Volumes are given and returned in percent
const int VOLUME_MAX = 100;

//! Keys of effect channels fit the low half of a handle; the highest is left out so that no
//! handle can be -1, which means "no channel"
const int CHANNEL_KEY_MAX = static_cast<int>(CHANNEL_HANDLE_HALF_MASK) - 1;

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

//! A volume in percent, kept within 0..100, as a fraction
float VolumeFraction(int volume)
{
    return static_cast<float>(std::clamp(volume, 0, VOLUME_MAX)) / VOLUME_MAX;
}

//! A fraction as a volume in percent, rounded so that a setting reads back as it was written
int VolumePercent(float fraction)
{
    return static_cast<int>(std::lround(fraction * VOLUME_MAX));
}

//! The handle of a channel: its use counter in the high half, its key in the low half. The
//! arithmetic is unsigned: a counter of 0x8000 and above sets the sign bit of the int.
int MakeHandle(int id, int key)
{
    const unsigned int handle = (static_cast<unsigned int>(id) << CHANNEL_HANDLE_HALF_BITS) |
                                (static_cast<unsigned int>(key) & CHANNEL_HANDLE_HALF_MASK);
    return static_cast<int>(handle);
}

//! The lowest-class channel, the first in key order among those; only idle ones when asked
std::map<int, Channel*>::iterator LowestChannel(std::map<int, Channel*>& channels, bool idleOnly)
{
    auto lowest = channels.end();
    for (auto it = channels.begin(); it != channels.end(); ++it)
    {
        if (idleOnly && it->second->IsPlaying())
            continue;
        if (lowest == channels.end() || it->second->GetPriority() < lowest->second->GetPriority())
            lowest = it;
    }
    return lowest;
}

//! Music names come from scenes and programs: they must stay in the music folder
bool IsMusicName(const std::string& filename)
{
    if (IsPlainRelativeName(filename))
        return true;
    GetLogger()->Error("Refusing music file name '%.200s': it leaves the music folder\n", filename.c_str());
    return false;
}

} // namespace

ALSound::ALSound() = default;

ALSound::~ALSound()
{
    if (m_enabled)
        CleanUp();
}

// Device ---------------------------------------------------------------------------------------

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

bool ALSound::GetEnable()
{
    return m_enabled;
}

void ALSound::SetAudioVolume(int volume)
{
    m_audioVolume = VolumeFraction(volume);
}

int ALSound::GetAudioVolume()
{
    return m_enabled ? VolumePercent(m_audioVolume) : 0;
}

void ALSound::SetMusicVolume(int volume)
{
    m_musicVolume = VolumeFraction(volume);
    if (m_currentMusic != nullptr)
        m_currentMusic->SetVolume(m_musicVolume);
}

int ALSound::GetMusicVolume()
{
    return m_enabled ? VolumePercent(m_musicVolume) : 0;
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

// Sound cache ----------------------------------------------------------------------------------

bool ALSound::Cache(Sound sound, const std::string& filename)
{
    Buffer* buffer = new Buffer();
    if (!buffer->LoadFromFile(GetGameData()->GetFilePath(DIR_SOUNDS, filename), sound))
    {
        delete buffer;
        return false;
    }

    auto it = m_sounds.find(sound);
    if (it == m_sounds.end())
    {
        m_sounds[sound] = buffer;
        return true;
    }

    // Channels that still hold the old buffer give it up first: the library keeps a buffer
    // that a source holds, and the channel would keep a pointer to a deleted one.
    for (auto& entry : m_channels)
    {
        if (entry.second->GetSoundType() == sound)
            entry.second->SetBuffer(nullptr);
    }
    delete it->second;
    it->second = buffer;
    return true;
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

bool ALSound::CheckChannel(int& channel)
{
    const unsigned int handle = static_cast<unsigned int>(channel);
    const int key = static_cast<int>(handle & CHANNEL_HANDLE_HALF_MASK);
    const int id = static_cast<int>(handle >> CHANNEL_HANDLE_HALF_BITS);
    channel = key;

    // The effects volume does not count: a looping sound must stay stoppable while it is 0.
    if (!m_enabled)
        return false;
    auto it = m_channels.find(key);
    if (it == m_channels.end())
        return false;
    return it->second->GetId() == id;
}

float ALSound::EffectGain(float amplitude, const Channel* channel) const
{
    // The power of a negative amplitude is not a number: amplitudes are kept within 0..1.
    const float clamped = std::clamp(amplitude, 0.0f, 1.0f);
    return std::pow(clamped * channel->GetVolumeAtrib(), VOLUME_LAW_EXPONENT) * m_audioVolume;
}

void ALSound::TakeChannel(int key, Channel* channel, int priority)
{
    channel->SetPriority(priority);
    channel->Reset();
    m_channels[key] = channel;
}

bool ALSound::SearchFreeBuffer(Sound sound, int& key, bool& alreadyLoaded)
{
    CLogger* logger = GetLogger();
    const int priority = GetPriority(sound);
    alreadyLoaded = false;

    // An idle channel that already holds this sound replays it without a new attachment.
    for (auto& entry : m_channels)
    {
        Channel* channel = entry.second;
        if (!channel->IsPlaying() && channel->GetSoundType() == sound)
        {
            TakeChannel(entry.first, channel, priority);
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
        key = 1;
        TakeChannel(key, channel, priority);
        return true;
    }

    if (m_channels.size() < m_channelsLimit)
    {
        Channel* channel = new Channel();
        if (channel->IsReady())
        {
            key = m_channels.rbegin()->first + 1;
            if (key > CHANNEL_KEY_MAX)
            {
                // The table is far smaller than the key range: a lower key is free.
                key = 1;
                while (m_channels.count(key) != 0)
                    ++key;
            }
            TakeChannel(key, channel, priority);
            return true;
        }
        delete channel;
        logger->Debug("Could not open additional channel to play sound!\n");
    }

    // The table cannot grow: an idle channel of any sound is better than stealing one that
    // plays, whatever class it last played in.
    auto idle = LowestChannel(m_channels, true);
    if (idle != m_channels.end())
    {
        TakeChannel(idle->first, idle->second, priority);
        key = idle->first;
        return true;
    }

    for (auto& entry : m_channels)
    {
        if (entry.second->GetPriority() < priority)
        {
            logger->Debug("Sound channel with lower priority will be reused.\n");
            TakeChannel(entry.first, entry.second, priority);
            key = entry.first;
            return true;
        }
    }

    for (auto it = m_channels.rbegin(); it != m_channels.rend(); ++it)
    {
        if (it->second->GetPriority() == priority)
        {
            logger->Debug("Sound channel with lower or equal priority will be reused.\n");
            TakeChannel(it->first, it->second, priority);
            key = it->first;
            return true;
        }
    }

    logger->Debug("Could not find free buffer to use.\n");
    return false;
}

int ALSound::Play(Sound sound, float amplitude, float frequency, bool loop)
{
    return Play(sound, m_eye, amplitude, frequency, loop);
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
    // A new sound is not the one that was muted: a muted channel that ended would otherwise
    // silence every sound it plays until a MuteAll(false) happened to find it playing.
    channel->Mute(false);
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

    return MakeHandle(channel->GetId(), key);
}

bool ALSound::FlushEnvelope(int channel)
{
    if (!CheckChannel(channel))
        return false;
    m_channels[channel]->ResetOper();
    return true;
}

bool ALSound::AddEnvelope(int channel, float amplitude, float frequency, float time, SoundNext oper)
{
    if (!CheckChannel(channel))
        return false;

    SoundOper step;
    step.finalAmplitude = amplitude;
    step.finalFrequency = frequency;
    step.totalTime = time;
    step.currentTime = 0.0f;
    step.nextOper = oper;
    m_channels[channel]->AddOper(step);
    return true;
}

bool ALSound::Position(int channel, const Math::Vector& pos)
{
    if (!CheckChannel(channel))
        return false;
    m_channels[channel]->SetPosition(pos);
    return true;
}

bool ALSound::Frequency(int channel, float frequency)
{
    if (!CheckChannel(channel))
        return false;
    Channel* target = m_channels[channel];
    target->SetFrequency(target->GetInitFrequency() * frequency);
    target->SetChangeFrequency(frequency);
    return true;
}

bool ALSound::Stop(int channel)
{
    if (!CheckChannel(channel))
        return false;
    m_channels[channel]->Stop();
    m_channels[channel]->ResetOper();
    return true;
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

bool ALSound::MuteAll(bool mute)
{
    if (!m_enabled)
        return false;
    for (auto& entry : m_channels)
    {
        if (entry.second->IsPlaying())
            entry.second->Mute(mute);
    }
    return true;
}

// Frame update ---------------------------------------------------------------------------------

void ALSound::UpdateEnvelope(Channel* channel, float rTime)
{
    if (channel->IsMuted())
    {
        channel->SetVolume(0.0f);
        return;
    }
    if (!channel->HasEnvelope())
        return;

    SoundOper& oper = channel->GetEnvelope();
    oper.currentTime += rTime;
    // A step of no duration is complete at once; its ratio would be 0/0 or negative.
    const float progress = oper.totalTime > 0.0f ? std::min(oper.currentTime / oper.totalTime, 1.0f) : 1.0f;

    const float amplitude = channel->GetStartAmplitude() +
                            (oper.finalAmplitude - channel->GetStartAmplitude()) * progress;
    channel->SetVolume(EffectGain(amplitude, channel));

    const float frequency = channel->GetStartFrequency() +
                            (oper.finalFrequency - channel->GetStartFrequency()) * progress;
    channel->SetFrequency(frequency * channel->GetChangeFrequency() * channel->GetInitFrequency());

    if (oper.currentTime < oper.totalTime)
        return;

    if (oper.nextOper == SOUND_NEXT_LOOP)
    {
        oper.currentTime = 0.0f;
        channel->Play();
        return;
    }
    channel->SetStartAmplitude(oper.finalAmplitude);
    channel->SetStartFrequency(oper.finalFrequency);
    if (oper.nextOper == SOUND_NEXT_STOP)
        channel->Stop();
    channel->PopEnvelope();
}

void ALSound::UpdateMusicFades(float rTime)
{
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

void ALSound::FrameMove(float rTime)
{
    if (!m_enabled)
        return;

    for (auto& entry : m_channels)
    {
        if (entry.second->IsPlaying())
            UpdateEnvelope(entry.second, rTime);
    }
    UpdateMusicFades(rTime);
}

// Music ----------------------------------------------------------------------------------------

bool ALSound::CacheMusic(const std::string& filename)
{
    if (m_music.find(filename) != m_music.end() || !IsMusicName(filename))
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

Channel* ALSound::NewMusicChannel()
{
    // Music has no place in the world: a mono file at the world's origin would fade away
    // wherever the camera went, so it stays with the listener.
    auto follows = [](Channel* channel) {
        channel->SetRelative(true);
        return channel;
    };
    Channel* channel = new Channel();
    if (channel->IsReady())
        return follows(channel);
    delete channel;

    // The effects took every source the library gives. One of them gives its source back (an
    // idle one when there is one), and their table stays that much smaller, so that the music
    // is not silenced for the rest of the game.
    auto effect = LowestChannel(m_channels, true);
    if (effect == m_channels.end())
        effect = LowestChannel(m_channels, false);
    if (effect != m_channels.end())
    {
        delete effect->second;
        m_channels.erase(effect);
        m_channelsLimit = static_cast<unsigned int>(m_channels.size());
        GetLogger()->Debug("Changing channel limit to %u.\n", m_channelsLimit);

        channel = new Channel();
        if (channel->IsReady())
            return follows(channel);
        delete channel;
    }
    GetLogger()->Warn("Could not open channel to play music!\n");
    return nullptr;
}

void ALSound::FadeOutCurrentMusic(float fadeTime)
{
    OldMusic old;
    old.music = m_currentMusic;
    old.fadeTime = fadeTime;
    old.currentTime = 0.0f;
    m_oldMusic.push_back(old);
    m_currentMusic = nullptr;
}

bool ALSound::PlayMusic(int rank, bool repeat, float fadeTime)
{
    return PlayMusic(StrUtils::Format("music%.3d.ogg", rank), repeat, fadeTime);
}

bool ALSound::PlayMusic(const std::string& filename, bool repeat, float fadeTime)
{
    if (!m_enabled || !IsMusicName(filename))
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

    // The music that plays goes on when there is no channel for the new one.
    Channel* music = NewMusicChannel();
    if (music == nullptr)
        return false;

    if (m_currentMusic != nullptr)
        FadeOutCurrentMusic(fadeTime);

    m_currentMusic = music;
    m_currentMusic->SetBuffer(buffer);
    m_currentMusic->SetVolume(m_musicVolume);
    m_currentMusic->SetLoop(repeat);
    m_currentMusic->Play();
    return true;
}

bool ALSound::RestartMusic()
{
    if (!m_enabled || m_currentMusic == nullptr)
        return false;
    m_currentMusic->Stop();
    m_currentMusic->Play();
    return true;
}

void ALSound::SuspendMusic()
{
    if (m_enabled && m_currentMusic != nullptr)
        m_currentMusic->Stop();
}

void ALSound::StopMusic(float fadeTime)
{
    if (m_enabled && m_currentMusic != nullptr)
        FadeOutCurrentMusic(fadeTime);
}

bool ALSound::IsPlayingMusic()
{
    return m_enabled && m_currentMusic != nullptr && m_currentMusic->IsPlaying();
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
