// The shaped looping sounds of the tasks.
#include "object/task/tasksound.h"

namespace TaskSound
{

int PlayShaped(CSoundInterface* sound, Sound effect, const Math::Vector& pos, float amplitude, float frequency,
               std::initializer_list<Step> steps)
{
    if (sound == nullptr)
        return -1;
    int channel = sound->Play(effect, pos, amplitude, frequency, true);
    if (channel == -1)
        return -1;
    int left = static_cast<int>(steps.size());
    for (const Step& step : steps)
        sound->AddEnvelope(channel, step.amplitude, step.frequency, step.time,
                           --left == 0 ? SOUND_NEXT_STOP : SOUND_NEXT_CONTINUE);
    return channel;
}

void EndShaped(CSoundInterface* sound, int& channel, float amplitude)
{
    if (channel == -1)
        return;
    if (sound != nullptr)
    {
        sound->FlushEnvelope(channel);
        sound->AddEnvelope(channel, amplitude, 1.0f, 1.0f, SOUND_NEXT_STOP);
    }
    channel = -1;
}

} // namespace TaskSound
