// Platform utilities: the parts shared by every variant.
#include "app/system.h"

#include "app/system_linux.h"

#include <unistd.h>

#include <cctype>
#include <iostream>

// Creates the Linux variant and supplies what variants can share: default locations, time
// conversion and a text dialog. The float time functions scale the nanosecond integers returned by
// the variant's virtual methods, so a variant supplies only exact values. The dialog has two
// layers: one binds the standard streams, the other works on the streams it is given and repeats a
// question until it is answered or the input ends.
CSystemUtils* CSystemUtils::Create()
{
    // The constructor of the new instance checks that none exists yet.
    return new CSystemUtilsLinux();
}

CSystemUtils::~CSystemUtils() = default;

void CSystemUtils::Init()
{
}

std::string CSystemUtils::GetDataPath()
{
    // Relative to the working directory, like the other defaults below; the Linux variant
    // overrides only the profile and savegame locations.
    return "./data";
}

std::string CSystemUtils::GetLangPath()
{
    return "./lang";
}

std::string CSystemUtils::GetProfileFileLocation()
{
    return "morvane.ini";
}

std::string CSystemUtils::GetSavegameDirectoryLocation()
{
    return "savegame";
}

SystemTimeStamp* CSystemUtils::CreateTimeStamp()
{
    // The caller owns the stamp, which holds 0 until GetCurrentTimeStamp fills it, and gives it
    // back through DestroyTimeStamp.
    return new SystemTimeStamp();
}

void CSystemUtils::DestroyTimeStamp(SystemTimeStamp* stamp)
{
    delete stamp;
}

void CSystemUtils::CopyTimeStamp(SystemTimeStamp* dst, SystemTimeStamp* src)
{
    *dst = *src;
}

namespace
{

//! Seconds, milliseconds or microseconds per nanosecond
float UnitFactor(SystemTimeUnit unit)
{
    switch (unit)
    {
        case TIME_UNIT_SECONDS: return 1e-9f;
        case TIME_UNIT_MILLISECONDS: return 1e-6f;
        case TIME_UNIT_MICROSECONDS: return 1e-3f;
    }
    MORVANE_ASSERT(false);
    return 0.0f;
}

} // namespace

float CSystemUtils::GetTimeStampResolution(SystemTimeUnit unit)
{
    uint64_t resolution = static_cast<uint64_t>(GetTimeStampExactResolution());
    return static_cast<float>(resolution) * UnitFactor(unit);
}

float CSystemUtils::TimeStampDiff(SystemTimeStamp* before, SystemTimeStamp* after, SystemTimeUnit unit)
{
    // The stamps are subtracted as integers and only the difference becomes a float, which could
    // not hold large nanosecond counts exactly: 1,500,000 ns gives about 1.5 in milliseconds.
    return static_cast<float>(TimeStampExactDiff(before, after)) * UnitFactor(unit);
}

SystemDialogResult CSystemUtils::ConsoleSystemDialog(SystemDialogType type, const std::string& /*title*/,
                                                     const std::string& message)
{
    return ConsoleSystemDialog(type, message, std::cin, std::cerr, isatty(STDIN_FILENO) == 1);
}

SystemDialogResult CSystemUtils::ConsoleSystemDialog(SystemDialogType type, const std::string& message,
                                                     std::istream& in, std::ostream& out,
                                                     bool interactive)
{
    switch (type)
    {
        case DIALOG_INFO: out << "INFO: "; break;
        case DIALOG_WARNING: out << "WARNING:"; break;
        case DIALOG_ERROR: out << "ERROR: "; break;
        case DIALOG_YES_NO:
        case DIALOG_OK_CANCEL: out << "QUESTION: "; break;
    }
    out << message << "\n";

    // The answers of a question: the letter for each result, and what the end of the input means.
    struct Question { const char* prompt; char first; SystemDialogResult firstResult;
                      char second; SystemDialogResult secondResult; };
    const Question yesNo = { "Type 'Y' for Yes or 'N' for No", 'y', DIALOG_RESULT_YES, 'n', DIALOG_RESULT_NO };
    const Question okCancel = { "Type 'O' for OK or 'C' for Cancel", 'o', DIALOG_RESULT_OK, 'c', DIALOG_RESULT_CANCEL };

    if (type != DIALOG_YES_NO && type != DIALOG_OK_CANCEL)
    {
        out << "Press ENTER to continue";
        // The prompt has no newline, so a buffered stream might not show it before the read
        // blocks.
        out.flush();
        if (interactive)
        {
            std::string line;
            std::getline(in, line);
        }
        else
        {
            // No typed ENTER ends the prompt's line here, so the newline is written instead.
            out << "\n";
        }
        return DIALOG_RESULT_OK;
    }

    const Question& question = type == DIALOG_YES_NO ? yesNo : okCancel;
    for (;;)
    {
        out << question.prompt;
        out.flush();
        std::string line;
        if (!std::getline(in, line))
        {
            // Nobody will ever answer: take the cautious answer instead of asking for ever.
            out << "\n";
            return question.secondResult;
        }
        // Only a line of exactly one character can answer: "Y" and "y" both mean yes, while "yes"
        // or an empty line brings the prompt back.
        if (line.size() == 1)
        {
            // Without the unsigned char cast a negative char would be an invalid argument to
            // tolower.
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
            if (c == question.first)
                return question.firstResult;
            if (c == question.second)
                return question.secondResult;
        }
    }
}
