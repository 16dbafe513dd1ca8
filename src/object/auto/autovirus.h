// What an infected building does: nothing but count down to its next random twitch.
#pragma once

#include "math/func.h"
#include "object/object.h"

namespace AutoVirus
{

/**
 * True while \a object is infected: the kind then does nothing else in this frame. \a timer
 * (seconds, counted down by the kind) starts again at 0.1 to 0.4 s once it has run out, and
 * then \a twitch, when given, says that the kind makes its random twitch now.
 */
inline bool Infected(CObject* object, float& timer, bool* twitch = nullptr)
{
    if (!object->GetVirusMode())
        return false;
    const bool due = timer <= 0.0f;
    if (due)
        timer = 0.1f + 0.3f * Math::Rand();
    if (twitch != nullptr)
        *twitch = due;
    return true;
}

} // namespace AutoVirus
