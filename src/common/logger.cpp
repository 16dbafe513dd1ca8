// The process log.
#include "common/logger.h"

// Filters printf-style messages by level and writes them to the chosen file, or to standard error
// while none is open. The level functions pack their arguments for Log, which adds the prefix,
// formats and flushes. Naming an output file opens it at once, and destruction closes it.
CLogger::CLogger() = default;

CLogger::~CLogger()
{
    Close();
}

void CLogger::Log(LogLevel level, const char* format, va_list args)
{
    // LOG_NONE is 6, the highest level: as a threshold it drops levels 1 to 5, while Message
    // lines, logged at 6, still pass.
    if (level < m_logLevel)
        return;

    std::FILE* out = m_file != nullptr ? m_file : stderr;
    switch (level)
    {
        case LOG_TRACE: std::fputs("[TRACE]: ", out); break;
        case LOG_DEBUG: std::fputs("[DEBUG]: ", out); break;
        case LOG_INFO:  std::fputs("[INFO]: ", out); break;
        case LOG_WARN:  std::fputs("[WARN]: ", out); break;
        case LOG_ERROR: std::fputs("[ERROR]: ", out); break;
        default: break;
    }
    std::vfprintf(out, format, args);
    // Flushing each time keeps text already logged from being lost in the buffer if the process
    // crashes.
    std::fflush(out);
}

#define MORVANE_LOG_AT(level)          \
    va_list args;                      \
    va_start(args, format);            \
    Log(level, format, args);          \
    va_end(args)

void CLogger::Trace(const char* format, ...) { MORVANE_LOG_AT(LOG_TRACE); }
void CLogger::Debug(const char* format, ...) { MORVANE_LOG_AT(LOG_DEBUG); }
void CLogger::Info(const char* format, ...) { MORVANE_LOG_AT(LOG_INFO); }
void CLogger::Warn(const char* format, ...) { MORVANE_LOG_AT(LOG_WARN); }
void CLogger::Error(const char* format, ...) { MORVANE_LOG_AT(LOG_ERROR); }
void CLogger::Message(const char* format, ...) { MORVANE_LOG_AT(LOG_NONE); }

#undef MORVANE_LOG_AT

void CLogger::SetOutputFile(const std::string& filename)
{
    m_filename = filename;
    Open();
}

void CLogger::Open()
{
    // The old handle would leak if it were overwritten while still open.
    Close();
    m_file = std::fopen(m_filename.c_str(), "w");
    if (m_file == nullptr)
        std::fprintf(stderr, "Could not create file %s\n", m_filename.c_str());
}

void CLogger::Close()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        // Null sends later lines to standard error and makes a second Close do nothing.
        m_file = nullptr;
    }
}

bool CLogger::IsOpened() const
{
    return m_file != nullptr;
}

void CLogger::SetLogLevel(LogLevel level)
{
    m_logLevel = level;
}

LogLevel CLogger::GetLogLevel() const
{
    return m_logLevel;
}

// Looks the name up in a fixed table: "warn" gives LOG_WARN, "Warn" gives false.
bool CLogger::ParseLogLevel(const std::string& name, LogLevel& level)
{
    static const struct { const char* name; LogLevel level; } levels[] = {
        { "trace", LOG_TRACE }, { "debug", LOG_DEBUG }, { "info", LOG_INFO },
        { "warn", LOG_WARN },   { "error", LOG_ERROR }, { "none", LOG_NONE },
    };
    for (const auto& entry : levels)
    {
        if (name == entry.name)
        {
            level = entry.level;
            return true;
        }
    }
    return false;
}
