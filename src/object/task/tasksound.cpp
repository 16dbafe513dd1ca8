// The sounds of the robot tasks.
#include "object/task/tasksound.h"

namespace TaskSound
{

namespace
{
//! The mechanism's whirr
const int MECHANISM_SOUND = 24;
//! Its rise and its fall, s
const float MECHANISM_RAMP = 0.1f;
//! Its pitch at rest, as a share of its running pitch
const float MECHANISM_REST_PITCH = 0.3f;
} // namespace

// Gives -1 without a sound interface or a channel, and the steps are then dropped.
int Play(CSoundInterface* sound, int number, const Math::Vector& pos, float amplitude, float frequency, bool loop,
         std::initializer_list<Step> steps)
{
    if (sound == nullptr)
        return -1;
    int channel = sound->Play(static_cast<Sound>(number), pos, amplitude, frequency, loop);
    if (channel == -1)
        return -1;
    for (const Step& step : steps)
        sound->AddEnvelope(channel, step.amplitude, step.frequency, step.time, step.next);
    return channel;
}

int PlayShaped(CSoundInterface* sound, Sound effect, const Math::Vector& pos, float amplitude, float frequency,
               std::initializer_list<Step> steps)
{
    int channel = Play(sound, effect, pos, amplitude, frequency, true);
    if (channel == -1)
        return -1;
    // Each step's own next value is ignored: with three steps left counts 2, 1, 0, so two continue
    // and the last stops the looped sound. An empty list would queue no stop.
    int left = static_cast<int>(steps.size());
    for (const Step& step : steps)
        sound->AddEnvelope(channel, step.amplitude, step.frequency, step.time,
                           --left == 0 ? SOUND_NEXT_STOP : SOUND_NEXT_CONTINUE);
    return channel;
}

void FadeOut(CSoundInterface* sound, int& channel, float amplitude, float frequency, float time)
{
    if (channel == -1)
        return;
    if (sound != nullptr)
    {
        // Steps still queued, such as a looping one, are dropped so that the fade doesn't wait
        // behind them.
        sound->FlushEnvelope(channel);
        sound->AddEnvelope(channel, amplitude, frequency, time, SOUND_NEXT_STOP);
    }
    // Clearing the caller's variable makes a repeated call, such as one per frame, do nothing.
    channel = -1;
}

void EndShaped(CSoundInterface* sound, int& channel, float amplitude)
{
    FadeOut(sound, channel, amplitude, 1.0f, 1.0f);
}

void Mechanism(CSoundInterface* sound, const Math::Vector& pos, float time, float amplitude, float frequency)
{
    const float rest = MECHANISM_REST_PITCH * frequency;
    // For a time of 1 the steps take 0.1, 0.9 and 0.1 s, 1.1 s in all; below 0.1 the middle one
    // would be negative. The channel isn't kept, so the last step must end the loop.
    Play(sound, MECHANISM_SOUND, pos, 0.0f, rest, true,
         { { 0.5f * amplitude, frequency, MECHANISM_RAMP, SOUND_NEXT_CONTINUE },
           { 0.5f * amplitude, frequency, time - MECHANISM_RAMP, SOUND_NEXT_CONTINUE },
           { 0.0f, rest, MECHANISM_RAMP, SOUND_NEXT_STOP } });
}

} // namespace TaskSound
