// Platform utilities on Linux: the monotonic clock, the console dialog, XDG locations.
#pragma once

#include "app/system.h"

class CSystemUtilsLinux : public CSystemUtils
{
public:
    SystemDialogResult SystemDialog(SystemDialogType type, const std::string& title,
                                    const std::string& message) override;

    //! Nanoseconds of CLOCK_MONOTONIC
    void GetCurrentTimeStamp(SystemTimeStamp* stamp) override;
    int64_t GetTimeStampExactResolution() override;
    int64_t TimeStampExactDiff(SystemTimeStamp* before, SystemTimeStamp* after) override;

    //! $XDG_CONFIG_HOME/morvane/morvane.ini, else $HOME/.config/morvane/morvane.ini, else "morvane.ini"
    std::string GetProfileFileLocation() override;
    //! $XDG_DATA_HOME/morvane/savegame, else $HOME/.local/share/morvane/savegame, else "savegame"
    std::string GetSavegameDirectoryLocation() override;
};
