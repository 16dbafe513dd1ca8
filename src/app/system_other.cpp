// Portable platform utilities on SDL ticks.
#include "app/system_other.h"

#include <SDL.h>

//! Nanoseconds per SDL tick
const int64_t NANOSECONDS_PER_MILLISECOND = 1000000;

SystemDialogResult CSystemUtilsOther::SystemDialog(SystemDialogType type, const std::string& title,
                                                   const std::string& message)
{
    return ConsoleSystemDialog(type, title, message);
}

void CSystemUtilsOther::GetCurrentTimeStamp(SystemTimeStamp* stamp)
{
    stamp->value = SDL_GetTicks();
}

int64_t CSystemUtilsOther::GetTimeStampExactResolution()
{
    return NANOSECONDS_PER_MILLISECOND;
}

int64_t CSystemUtilsOther::TimeStampExactDiff(SystemTimeStamp* before, SystemTimeStamp* after)
{
    // SDL ticks wrap after 49 days: the unsigned 32-bit difference stays right across the wrap.
    uint32_t ticks = static_cast<uint32_t>(after->value) - static_cast<uint32_t>(before->value);
    return static_cast<int64_t>(ticks) * NANOSECONDS_PER_MILLISECOND;
}
