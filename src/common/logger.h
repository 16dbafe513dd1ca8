// The process log: printf-style lines at five levels on the standard error stream.
#pragma once

#include "common/singleton.h"

#include <cstdarg>
#include <cstdio>
#include <string>

enum LogLevel
{
    LOG_TRACE = 1,
    LOG_DEBUG = 2,
    LOG_INFO = 3,
    LOG_WARN = 4,
    LOG_ERROR = 5,
    LOG_NONE = 6,
};

#define MORVANE_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))

class CLogger : public CSingleton<CLogger>
{
public:
    CLogger();
    ~CLogger() override;

    void Trace(const char* format, ...) MORVANE_PRINTF(2, 3);
    void Debug(const char* format, ...) MORVANE_PRINTF(2, 3);
    void Info(const char* format, ...) MORVANE_PRINTF(2, 3);
    void Warn(const char* format, ...) MORVANE_PRINTF(2, 3);
    void Error(const char* format, ...) MORVANE_PRINTF(2, 3);
    //! A line without prefix, written at every level ("none" included)
    void Message(const char* format, ...) MORVANE_PRINTF(2, 3);

    //! The common writer behind the level functions
    void Log(LogLevel level, const char* format, va_list args);

    void SetOutputFile(const std::string& filename);
    void Open();
    void Close();
    bool IsOpened() const;

    void SetLogLevel(LogLevel level);
    LogLevel GetLogLevel() const;

    //! Parses "trace" .. "none" (exact, lower case); leaves \a level unchanged on failure
    static bool ParseLogLevel(const std::string& name, LogLevel& level);

private:
    std::FILE* m_file = nullptr;      // output file; none means the standard error stream
    std::string m_filename;           // name given to SetOutputFile
    LogLevel m_logLevel = LOG_INFO;   // lines below this level are dropped
};

inline CLogger* GetLogger()
{
    return CLogger::GetInstancePointer();
}
