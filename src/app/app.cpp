// The application object: its services, the command line, the simulation clock and the language.
#include "app/app.h"

#include "app/gamedata.h"
#include "app/system.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/profile.h"

#include <SDL.h>

#include <boost/algorithm/string.hpp>

#include <getopt.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

//! The application's SDL state, kept out of the header
struct ApplicationPrivate
{
    SDL_Surface* surface = nullptr;    // the video surface
    SDL_Event currentEvent{};          // the SDL event being translated
    SDL_Event lastMouseMotionEvent{};  // the last mouse motion of a loop pass
    SDL_Joystick* joystick = nullptr;  // the open joystick
    SDL_TimerID joystickTimer{};       // the joystick poll timer
};

CApplication::CApplication()
    : m_private(new ApplicationPrivate())
{
    m_instanceManager.reset(new CInstanceManager());
    m_eventQueue.reset(new CEventQueue());
    m_profile.reset(new CProfile());
    m_gameData.reset(new CGameData());

    CSystemUtils* system = GetSystemUtils();
    m_baseTimeStamp = system->CreateTimeStamp();
    m_lastTimeStamp = system->CreateTimeStamp();
    m_curTimeStamp = system->CreateTimeStamp();
    for (auto& counter : m_performanceCounters)
    {
        counter[0] = system->CreateTimeStamp();
        counter[1] = system->CreateTimeStamp();
    }

    m_dataPath = system->GetDataPath();
    m_langPath = system->GetLangPath();
}

CApplication::~CApplication()
{
    m_private.reset();
    m_eventQueue.reset();
    m_profile.reset();   // writes the settings file when a value was set
    m_instanceManager.reset();
    m_gameData.reset();

    CSystemUtils* system = GetSystemUtils();
    system->DestroyTimeStamp(m_baseTimeStamp);
    system->DestroyTimeStamp(m_lastTimeStamp);
    system->DestroyTimeStamp(m_curTimeStamp);
    for (auto& counter : m_performanceCounters)
    {
        system->DestroyTimeStamp(counter[0]);
        system->DestroyTimeStamp(counter[1]);
    }
}

int CApplication::GetExitCode() const
{
    return m_exitCode;
}

const std::string& CApplication::GetErrorMessage() const
{
    return m_errorMessage;
}

Gfx::GLDeviceConfig CApplication::GetVideoConfig() const
{
    return m_deviceConfig;
}

Math::Point CApplication::GetMousePos() const
{
    return m_mousePos;
}

MouseMode CApplication::GetMouseMode() const
{
    return m_mouseMode;
}

CEventQueue* CApplication::GetEventQueue()
{
    return m_eventQueue.get();
}

CSoundInterface* CApplication::GetSound()
{
    return m_sound;
}

// Command line -------------------------------------------------------------------------------

namespace
{

enum OptionId
{
    // Above every character, so no option is mistaken for the library's '?' and ':'
    OPT_HELP = 256,
    OPT_DEBUG,
    OPT_RUNSCENE,
    OPT_SCENETEST,
    OPT_LOGLEVEL,
    OPT_LANGUAGE,
    OPT_DATADIR,
    OPT_MOD,
    OPT_LANGDIR,
    OPT_VBO,
};

const option OPTIONS[] = {
    { "help", no_argument, nullptr, OPT_HELP },
    { "debug", required_argument, nullptr, OPT_DEBUG },
    { "runscene", required_argument, nullptr, OPT_RUNSCENE },
    { "scenetest", no_argument, nullptr, OPT_SCENETEST },
    { "loglevel", required_argument, nullptr, OPT_LOGLEVEL },
    { "language", required_argument, nullptr, OPT_LANGUAGE },
    { "datadir", required_argument, nullptr, OPT_DATADIR },
    { "mod", required_argument, nullptr, OPT_MOD },
    { "langdir", required_argument, nullptr, OPT_LANGDIR },
    { "vbo", required_argument, nullptr, OPT_VBO },
    { nullptr, 0, nullptr, 0 },
};

//! Digits of the scene number at the end of a "-runscene" value
const std::size_t SCENE_RANK_DIGITS = 3;

void PrintHelp()
{
    CLogger* logger = GetLogger();
    logger->Message("\n");
    logger->Message("Morvane %s (%s)\n", "Ulmar", "0.1.3-alpha");
    logger->Message("\n");
    logger->Message("List of available options:\n");
    logger->Message("  -help               this help\n");
    logger->Message("  -debug modes        enable debug modes (more info printed in logs; see code for reference of modes)\n");
    logger->Message("  -runscene sceneNNN  run given scene on start\n");
    logger->Message("  -scenetest          win every mission right after it's loaded\n");
    logger->Message("  -loglevel level     set log level to level (one of: trace, debug, info, warn, error, none)\n");
    logger->Message("  -language lang      set language (one of: en, de, fr, pl, ru)\n");
    logger->Message("  -datadir path       set custom data directory path\n");
    logger->Message("  -mod path           run mod\n");
    logger->Message("  -langdir path       set custom language directory path\n");
    logger->Message("  -vbo mode           set OpenGL VBO mode (one of: auto, enable, disable)\n");
}

//! A scene family followed by its number in three digits ("scene012")
bool SplitSceneName(const std::string& value, std::string& name, int& rank)
{
    if (value.size() < SCENE_RANK_DIGITS)
        return false;
    std::string digits = value.substr(value.size() - SCENE_RANK_DIGITS);
    for (char c : digits)
    {
        if (c < '0' || c > '9')
            return false;
    }
    name = value.substr(0, value.size() - SCENE_RANK_DIGITS);
    rank = std::atoi(digits.c_str());
    return true;
}

} // namespace

int CApplication::ParseArguments(int argc, char* argv[])
{
    CLogger* logger = GetLogger();

    opterr = 0;   // the library prints nothing: every error has its own log line
    optind = 0;   // a full restart of the library's scan, also for a second command line
    int c;
    // ":" first: a missing value gives ':' and is told apart from an unknown option ('?').
    while ((c = getopt_long_only(argc, argv, ":", OPTIONS, nullptr)) != -1)
    {
        if (c == ':' || c == '?')
        {
            const char* offending = argv[optind - 1];
            if (c == ':')
                logger->Error("Expected argument for option: %s\n", offending);
            else
                logger->Error("Invalid argument: %s\n", offending);
            m_exitCode = 1;
            return PARSE_ARGS_FAIL;
        }

        const std::string value = optarg != nullptr ? optarg : "";
        switch (c)
        {
            case OPT_HELP:
                PrintHelp();
                return PARSE_ARGS_HELP;

            case OPT_DEBUG:
            {
                int modes = 0;
                if (!ParseDebugModes(value, modes))
                {
                    m_exitCode = 1;
                    return PARSE_ARGS_FAIL;
                }
                m_debugModes = modes;
                logger->Info("Active debug modes: %s\n", value.c_str());
                break;
            }

            case OPT_RUNSCENE:
                if (!SplitSceneName(value, m_runSceneName, m_runSceneRank))
                {
                    logger->Error("Invalid scene name: '%s'\n", value.c_str());
                    m_exitCode = 1;
                    return PARSE_ARGS_FAIL;
                }
                logger->Info("Running scene '%s%d' on start\n", m_runSceneName.c_str(), m_runSceneRank);
                break;

            case OPT_SCENETEST:
                m_sceneTest = true;
                break;

            case OPT_LOGLEVEL:
            {
                LogLevel level = LOG_INFO;
                if (!CLogger::ParseLogLevel(value, level))
                {
                    logger->Error("Invalid log level: '%s'\n", value.c_str());
                    m_exitCode = 1;
                    return PARSE_ARGS_FAIL;
                }
                logger->Message("[*****] Log level changed to %s\n", value.c_str());
                logger->SetLogLevel(level);
                break;
            }

            case OPT_LANGUAGE:
            {
                Language language = LANGUAGE_ENV;
                if (!ParseLanguage(value, language))
                {
                    logger->Error("Invalid language: '%s'\n", value.c_str());
                    m_exitCode = 1;
                    return PARSE_ARGS_FAIL;
                }
                logger->Info("Using language %s\n", value.c_str());
                m_language = language;
                break;
            }

            case OPT_DATADIR:
                m_dataPath = value;
                m_dataPathSet = true;
                logger->Info("Using datadir: '%s'\n", value.c_str());
                break;

            case OPT_MOD:
                m_gameData->AddMod(value);
                logger->Info("Running mod from path: '%s'\n", value.c_str());
                break;

            case OPT_LANGDIR:
                m_langPath = value;
                logger->Info("Using language dir: '%s'\n", m_langPath.c_str());
                break;

            case OPT_VBO:
            {
                static const struct { const char* name; int mode; } modes[] = {
                    { "enable", 0 }, { "disable", 1 }, { "auto", 2 },
                };
                bool found = false;
                for (const auto& mode : modes)
                {
                    if (value == mode.name)
                    {
                        m_vboMode = mode.mode;
                        found = true;
                    }
                }
                if (!found)
                {
                    logger->Error("Invalid vbo mode: '%s'\n", value.c_str());
                    m_exitCode = 1;
                    return PARSE_ARGS_FAIL;
                }
                break;
            }

            default:
                break;
        }
    }
    return PARSE_ARGS_OK;
}

bool CApplication::ParseDebugModes(const std::string& text, int& modes)
{
    static const struct { const char* name; int bits; } names[] = {
        { "sys_events", DEBUG_SYS_EVENTS },
        { "app_events", DEBUG_APP_EVENTS },
        { "events", DEBUG_SYS_EVENTS | DEBUG_APP_EVENTS },
        { "models", DEBUG_MODELS },
        { "all", DEBUG_ALL },
    };

    modes = 0;
    std::vector<std::string> pieces;
    boost::split(pieces, text, boost::is_any_of(","));
    for (const std::string& piece : pieces)
    {
        if (piece.empty())
            continue;

        bool found = false;
        for (const auto& name : names)
        {
            if (piece == name.name)
            {
                modes |= name.bits;
                found = true;
            }
        }
        if (!found)
        {
            GetLogger()->Error("Invalid debug mode: '%s'\n", piece.c_str());
            return false;
        }
    }
    return true;
}

void CApplication::SetDebugModeActive(DebugMode mode, bool enable)
{
    if (enable)
        m_debugModes |= mode;
    else
        m_debugModes &= ~mode;
}

bool CApplication::IsDebugModeActive(DebugMode mode) const
{
    return (m_debugModes & mode) != 0;
}

bool CApplication::GetSceneTestMode() const
{
    return m_sceneTest;
}

// Language -----------------------------------------------------------------------------------

namespace
{

struct LanguageInfo
{
    Language language;
    const char* code;     // in "-language" and the settings file
    const char* locale;   // put into LANGUAGE for gettext
    char letter;          // folder of help texts and per-language scene texts
};

// In the order the system locale is compared with.
const LanguageInfo LANGUAGES[] = {
    { LANGUAGE_ENGLISH, "en", "en_US.utf8", 'E' },
    { LANGUAGE_GERMAN, "de", "de_DE.utf8", 'D' },
    { LANGUAGE_FRENCH, "fr", "fr_FR.utf8", 'F' },
    { LANGUAGE_POLISH, "pl", "pl_PL.utf8", 'P' },
    { LANGUAGE_RUSSIAN, "ru", "ru_RU.utf8", 'R' },
};
static_assert(sizeof(LANGUAGES) / sizeof(LANGUAGES[0]) == LANGUAGE_RUSSIAN + 1, "a row per language");

const LanguageInfo* FindLanguage(Language language)
{
    for (const LanguageInfo& info : LANGUAGES)
    {
        if (info.language == language)
            return &info;
    }
    return nullptr;
}

//! The message locale the C library takes from the environment: LC_ALL, then LC_MESSAGES,
//! then LANG (the first that is set and not empty), else "C"
std::string SystemMessageLocale()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return "C";
}

//! The gettext text domain of the game's catalogues
const char* const TEXT_DOMAIN = "morvane";

} // namespace

bool CApplication::ParseLanguage(const std::string& code, Language& language)
{
    for (const LanguageInfo& info : LANGUAGES)
    {
        if (code == info.code)
        {
            language = info.language;
            return true;
        }
    }
    return false;
}

void CApplication::SetLanguage(Language language)
{
    CLogger* logger = GetLogger();
    m_language = language;

    const LanguageInfo* info = FindLanguage(language);
    if (info != nullptr)
    {
        setenv("LANGUAGE", info->locale, 1);
        logger->Trace("SetLanguage: Set LANGUAGE=%s in environment\n", info->locale);
    }
    else
    {
        std::string locale = SystemMessageLocale();
        if (locale.empty())
        {
            logger->Error("Failed to get language from environment, setting default language\n");
            m_language = LANGUAGE_ENGLISH;
        }
        else
        {
            logger->Trace("gl_locale_name: '%s'\n", locale.c_str());
            m_language = LANGUAGE_ENGLISH;
            bool found = false;
            for (const LanguageInfo& candidate : LANGUAGES)
            {
                if (locale.compare(0, 2, candidate.code) == 0)
                {
                    m_language = candidate.language;
                    found = true;
                    break;
                }
            }
            if (!found)
                logger->Warn("Enviromnent locale ('%s') is not supported, setting default language\n",
                             locale.c_str());
        }
    }

    setlocale(LC_ALL, "");
    // Scene, save and settings files hold "C" numbers whatever the player's locale.
    setlocale(LC_NUMERIC, "C");
    if (info != nullptr)
    {
        // The C library ignores LANGUAGE while the message locale is "C": a chosen language then
        // needs a message locale of its own.
        const char* messages = setlocale(LC_MESSAGES, nullptr);
        if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
            setlocale(LC_MESSAGES, "C.UTF-8");
    }

    bindtextdomain(TEXT_DOMAIN, m_langPath.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    textdomain(TEXT_DOMAIN);

    logger->Debug("SetLanguage: Test gettext translation: '%s'\n", gettext("Morvane rules!"));
}

void CApplication::InitLanguage()
{
    std::string value;
    if (m_profile->GetLocalProfileString("Language", "Lang", value))
    {
        Language language = LANGUAGE_ENV;
        if (ParseLanguage(value, language))
        {
            m_language = language;
            GetLogger()->Info("Setting language '%s' from ini file\n", value.c_str());
        }
        else
        {
            GetLogger()->Error("Invalid language '%s' in ini file\n", value.c_str());
        }
    }
    SetLanguage(m_language);
}

Language CApplication::GetLanguage() const
{
    return m_language;
}

char CApplication::GetLanguageChar() const
{
    const LanguageInfo* info = FindLanguage(m_language);
    return info != nullptr ? info->letter : 'E';
}

// Simulation clock -----------------------------------------------------------------------------

//! Nanoseconds per second
const long double NANOSECONDS = 1e9L;

Event CApplication::CreateUpdateEvent()
{
    if (m_simulationSuspended)
        return Event(EVENT_NULL);

    CSystemUtils* system = GetSystemUtils();
    system->CopyTimeStamp(m_lastTimeStamp, m_curTimeStamp);
    system->GetCurrentTimeStamp(m_curTimeStamp);

    int64_t absDiff = system->TimeStampExactDiff(m_baseTimeStamp, m_curTimeStamp);
    int64_t newRealAbsTime = m_realAbsTimeBase + absDiff;
    int64_t relDiff = system->TimeStampExactDiff(m_lastTimeStamp, m_curTimeStamp);

    if (newRealAbsTime < m_realAbsTime || relDiff < 0)
    {
        GetLogger()->Error("Fatal error: got negative system counter difference!\n");
        GetLogger()->Error("This should never happen. Please report this error.\n");
        m_eventQueue->AddEvent(Event(EVENT_SYS_QUIT));
        return Event(EVENT_NULL);
    }

    m_realAbsTime = newRealAbsTime;
    m_realRelTime = relDiff;

    long double exactAbs = m_absTimeBase + static_cast<long double>(m_simulationSpeed) * absDiff;
    m_exactAbsTime = static_cast<int64_t>(exactAbs);
    m_absTime = static_cast<float>(exactAbs / NANOSECONDS);

    long double exactRel = static_cast<long double>(m_simulationSpeed) * relDiff;
    m_exactRelTime = static_cast<int64_t>(exactRel);
    m_relTime = static_cast<float>(exactRel / NANOSECONDS);

    Event frame(EVENT_FRAME);
    frame.rTime = m_relTime;
    frame.kmodState = m_kmodState;
    frame.trackedKeysState = m_trackedKeys;
    frame.mousePos = m_mousePos;
    frame.mouseButtonsState = m_mouseButtonsState;
    return frame;
}

void CApplication::InternalResumeSimulation()
{
    CSystemUtils* system = GetSystemUtils();
    system->GetCurrentTimeStamp(m_baseTimeStamp);
    system->CopyTimeStamp(m_curTimeStamp, m_baseTimeStamp);
    m_realAbsTimeBase = m_realAbsTime;
    m_absTimeBase = m_exactAbsTime;
}

void CApplication::SuspendSimulation()
{
    m_simulationSuspended = true;
    GetLogger()->Info("Suspend simulation\n");
}

void CApplication::ResumeSimulation()
{
    m_simulationSuspended = false;
    InternalResumeSimulation();
    GetLogger()->Info("Resume simulation\n");
}

bool CApplication::GetSimulationSuspended() const
{
    return m_simulationSuspended;
}

void CApplication::ResetTimeAfterLoading()
{
    InternalResumeSimulation();
    GetLogger()->Trace("Resume simulation on loading\n");
}

void CApplication::SetSimulationSpeed(float speed)
{
    m_simulationSpeed = speed;
    // The current stamp stays: the next frame still covers the whole time since the last pass.
    GetSystemUtils()->GetCurrentTimeStamp(m_baseTimeStamp);
    m_realAbsTimeBase = m_realAbsTime;
    m_absTimeBase = m_exactAbsTime;
    GetLogger()->Info("Simulation speed = %.2f\n", speed);
}

float CApplication::GetSimulationSpeed() const
{
    return m_simulationSpeed;
}

float CApplication::GetAbsTime() const
{
    return m_absTime;
}

float CApplication::GetRelTime() const
{
    return m_relTime;
}

int64_t CApplication::GetExactAbsTime() const
{
    return m_exactAbsTime;
}

int64_t CApplication::GetExactRelTime() const
{
    return m_exactRelTime;
}

int64_t CApplication::GetRealAbsTime() const
{
    return m_realAbsTime;
}

int64_t CApplication::GetRealRelTime() const
{
    return m_realRelTime;
}

// Performance counters -------------------------------------------------------------------------

void CApplication::StartPerformanceCounter(PerformanceCounter counter)
{
    GetSystemUtils()->GetCurrentTimeStamp(m_performanceCounters[counter][0]);
}

void CApplication::StopPerformanceCounter(PerformanceCounter counter)
{
    GetSystemUtils()->GetCurrentTimeStamp(m_performanceCounters[counter][1]);
}

void CApplication::ResetPerformanceCounters()
{
    for (int counter = 0; counter < PERF_COUNTER_MAX; ++counter)
    {
        StartPerformanceCounter(static_cast<PerformanceCounter>(counter));
        StopPerformanceCounter(static_cast<PerformanceCounter>(counter));
    }
}

void CApplication::UpdatePerformanceCountersData()
{
    CSystemUtils* system = GetSystemUtils();
    int64_t all = system->TimeStampExactDiff(m_performanceCounters[PERF_ALL][0],
                                             m_performanceCounters[PERF_ALL][1]);
    for (int counter = 0; counter < PERF_COUNTER_MAX; ++counter)
    {
        if (all <= 0)
        {
            // A pass that took no measurable time has no shares (not 0/0).
            m_performanceCountersData[counter] = 0.0f;
            continue;
        }
        int64_t span = system->TimeStampExactDiff(m_performanceCounters[counter][0],
                                                  m_performanceCounters[counter][1]);
        m_performanceCountersData[counter] = static_cast<float>(span) / static_cast<float>(all);
    }
    if (all > 0)
        m_performanceCountersData[PERF_ALL] = 1.0f;
}

float CApplication::GetPerformanceCounterData(PerformanceCounter counter) const
{
    return m_performanceCountersData[counter];
}
