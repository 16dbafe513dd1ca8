// Portable platform utilities on SDL ticks and the text console.
#pragma once

#include "app/system.h"

class CSystemUtilsOther : public CSystemUtils
{
public:
    SystemDialogResult SystemDialog(SystemDialogType type, const std::string& title,
                                    const std::string& message) override;

    //! SDL milliseconds in the low 32 bits
    void GetCurrentTimeStamp(SystemTimeStamp* stamp) override;
    int64_t GetTimeStampExactResolution() override;
    int64_t TimeStampExactDiff(SystemTimeStamp* before, SystemTimeStamp* after) override;
};
