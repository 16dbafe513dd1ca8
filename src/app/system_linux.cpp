// Platform utilities on Linux.
#include "app/system_linux.h"

#include "common/logger.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

SystemDialogResult CSystemUtilsLinux::SystemDialog(SystemDialogType type, const std::string& title,
                                                   const std::string& message)
{
    // No window system dialog: the title goes first, so a log shows which dialog it was.
    std::cerr << title << "\n";
    return ConsoleSystemDialog(type, title, message);
}

void CSystemUtilsLinux::GetCurrentTimeStamp(SystemTimeStamp* stamp)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    stamp->value = static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int64_t CSystemUtilsLinux::GetTimeStampExactResolution()
{
    return 1;
}

int64_t CSystemUtilsLinux::TimeStampExactDiff(SystemTimeStamp* before, SystemTimeStamp* after)
{
    return after->value - before->value;
}

namespace
{

//! The folder of a per-user kind of file: $<variable>/morvane, else $HOME/<fallback>/morvane,
//! else empty (the working directory)
std::string UserFolder(const char* variable, const char* homeFallback)
{
    const char* base = std::getenv(variable);
    if (base != nullptr && base[0] != '\0')
        return std::string(base) + "/morvane/";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/" + homeFallback + "/morvane/";
    return "";
}

} // namespace

std::string CSystemUtilsLinux::GetProfileFileLocation()
{
    std::string location = UserFolder("XDG_CONFIG_HOME", ".config") + "morvane.ini";
    GetLogger()->Trace("Profile configuration is %s\n", location.c_str());
    return location;
}

std::string CSystemUtilsLinux::GetSavegameDirectoryLocation()
{
    std::string location = UserFolder("XDG_DATA_HOME", ".local/share") + "savegame";
    GetLogger()->Trace("Saved game files are going to %s\n", location.c_str());
    return location;
}
