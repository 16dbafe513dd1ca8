// Platform utilities: time stamps, the blocking system dialog and the default locations.
#pragma once

#include "common/singleton.h"

#include <cstdint>
#include <iosfwd>
#include <string>

enum SystemDialogType
{
    DIALOG_INFO = 0,
    DIALOG_WARNING = 1,
    DIALOG_ERROR = 2,
    DIALOG_YES_NO = 3,
    DIALOG_OK_CANCEL = 4,
};

enum SystemDialogResult
{
    DIALOG_RESULT_OK = 0,
    DIALOG_RESULT_CANCEL = 1,
    DIALOG_RESULT_YES = 2,
    DIALOG_RESULT_NO = 3,
};

enum SystemTimeUnit
{
    TIME_UNIT_SECONDS = 0,
    TIME_UNIT_MILLISECONDS = 1,
    TIME_UNIT_MICROSECONDS = 2,
};

//! A point in time of the platform's time source; made and freed only through CSystemUtils
struct SystemTimeStamp
{
    int64_t value = 0;   // counter value in the variant's own unit (nanoseconds, milliseconds ...)
};

//! What differs between platforms. The entry point creates the platform's variant with
//! Create() right after the logger, then calls Init().
class CSystemUtils : public CSingleton<CSystemUtils>
{
public:
    //! Creates this platform's variant; a second instance fails the single-instance assertion
    static CSystemUtils* Create();

    ~CSystemUtils() override;

    virtual void Init();

    virtual SystemDialogResult SystemDialog(SystemDialogType type, const std::string& title,
                                            const std::string& message) = 0;

    virtual void GetCurrentTimeStamp(SystemTimeStamp* stamp) = 0;
    //! Nanoseconds per tick of the time source
    virtual int64_t GetTimeStampExactResolution() = 0;
    //! Nanoseconds from \a before to \a after (negative when the clock ran backwards)
    virtual int64_t TimeStampExactDiff(SystemTimeStamp* before, SystemTimeStamp* after) = 0;

    virtual std::string GetDataPath();
    virtual std::string GetLangPath();
    virtual std::string GetProfileFileLocation();
    virtual std::string GetSavegameDirectoryLocation();

    SystemTimeStamp* CreateTimeStamp();
    void DestroyTimeStamp(SystemTimeStamp* stamp);
    void CopyTimeStamp(SystemTimeStamp* dst, SystemTimeStamp* src);

    float GetTimeStampResolution(SystemTimeUnit unit = TIME_UNIT_SECONDS);
    float TimeStampDiff(SystemTimeStamp* before, SystemTimeStamp* after,
                        SystemTimeUnit unit = TIME_UNIT_SECONDS);

    //! The text-console dialog on the standard streams (the title is not shown)
    SystemDialogResult ConsoleSystemDialog(SystemDialogType type, const std::string& title,
                                           const std::string& message);
    //! The same dialog on given streams. When \a interactive is false nobody can press ENTER,
    //! so the informational types do not wait; questions read answers until the input ends.
    static SystemDialogResult ConsoleSystemDialog(SystemDialogType type, const std::string& message,
                                                  std::istream& in, std::ostream& out,
                                                  bool interactive);
};

inline CSystemUtils* GetSystemUtils()
{
    return CSystemUtils::GetInstancePointer();
}
