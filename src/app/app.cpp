// The application object: its services, the command line, the simulation clock and the language.
#include "app/app.h"

#include "app/backend.h"
#include "app/gamedata.h"
#include "app/system.h"
#include "common/clipboard.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/profile.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "object/objectmanager.h"
#include "level/mission_name.h"
#include "level/robotmain.h"
#include "sound/oalsound/alsound.h"

#include <SDL.h>
#include <SDL_image.h>

#include <boost/algorithm/string.hpp>
#include <boost/filesystem.hpp>

#include <getopt.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

//! The application's SDL state, kept out of the header
struct ApplicationPrivate
{
    // Both the poll timer and Destroy lock the mutex without testing it, so it is made here,
    // before any code can reach this state. The default backend can still be replaced through
    // SetBackend.
    ApplicationPrivate() : joystickMutex(SDL_CreateMutex()), backend(new CAppBackend()) {}
    // Frees the mutex alone: the joystick and its timer must already be closed by
    // CApplication::Destroy, or a late tick would lock a destroyed mutex.
    ~ApplicationPrivate() { SDL_DestroyMutex(joystickMutex); }

    SDL_Surface* surface = nullptr;    // the video surface
    SDL_Event currentEvent{};          // the SDL event being translated
    SDL_Event lastMouseMotionEvent{};  // the last mouse motion of a loop pass
    bool mouseMotionPending = false;   // lastMouseMotionEvent holds a motion of this pass
    SDL_Joystick* joystick = nullptr;  // the open joystick
    SDL_TimerID joystickTimer = nullptr;   // the one joystick poll timer, none while closed
    SDL_mutex* joystickMutex;          // held by the poll and by every change of the joystick
    std::unique_ptr<CAppBackend> backend;  // the library entry points of start-up and video
};

// Builds the services that need neither SDL nor a window. Sound, device, engine and game come
// later in Create, because they depend on the command line, the settings and the video mode.
CApplication::CApplication()
    : m_private(new ApplicationPrivate())
{
    m_instanceManager.reset(new CInstanceManager());
    m_objectManager.reset(new CObjectManager());
    m_eventQueue.reset(new CEventQueue());
    m_profile.reset(new CProfile());
    m_gameData.reset(new CGameData());

    CSystemUtils* system = GetSystemUtils();
    // Time stamps are handles owned by this object: each one created here has its matching
    // DestroyTimeStamp call in the destructor.
    m_baseTimeStamp = system->CreateTimeStamp();
    m_lastTimeStamp = system->CreateTimeStamp();
    m_curTimeStamp = system->CreateTimeStamp();
    for (auto& counter : m_performanceCounters)
    {
        counter[0] = system->CreateTimeStamp();
        counter[1] = system->CreateTimeStamp();
    }

    // Defaults only. ParseArguments may replace both paths, and Create may replace the data path
    // with the one from the settings file.
    m_dataPath = system->GetDataPath();
    m_langPath = system->GetLangPath();
}

// Releases what the constructor made. The instance manager outlives the object manager, the event
// queue and the profile. The objects made by Create are not deleted here: that is the work of
// Destroy, which Run calls when its loop ends.
CApplication::~CApplication()
{
    m_private.reset();
    m_objectManager.reset();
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

// Run returns this value after the loop, and the failures in ParseArguments and Create overwrite
// it with their own codes.
void CApplication::SetExitCode(int code)
{
    m_exitCode = code;
}

// The text is written by the failing steps of Create, CreateVideoSurface and ChangeVideoConfig,
// and a later failure replaces an earlier one.
const std::string& CApplication::GetErrorMessage() const
{
    return m_errorMessage;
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

// A new option needs four matching edits: a value here, a row in OPTIONS, a case in ParseArguments
// and a line in PrintHelp.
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

// With a null flag pointer getopt returns the row's last value, which the switch in ParseArguments
// selects on. The row of zeros ends the table; without it the library would read past the array.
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

} // namespace

// Stores the options in members that Create reads later, so it has to run before Create. Options
// take effect from left to right, and a repeated one replaces the earlier value, except that each
// -mod adds another mod. An error stops the scan at once with exit code 1, but the options before
// it stay applied.
int CApplication::ParseArguments(int argc, char* argv[])
{
    CLogger* logger = GetLogger();

    // getopt keeps its state in globals, so both are set before the first call. Zero, rather than
    // the usual 1, makes the GNU version drop what it remembers of an earlier scan.
    opterr = 0;   // the library prints nothing: every error has its own log line
    optind = 0;   // a full restart of the library's scan, also for a second command line
    int c;
    // ":" first: a missing value gives ':' and is told apart from an unknown option ('?').
    while ((c = getopt_long_only(argc, argv, ":", OPTIONS, nullptr)) != -1)
    {
        if (c == ':' || c == '?')
        {
            // The library has already stepped past the failing argument, so the one before optind
            // is the option to name in the log.
            const char* offending = argv[optind - 1];
            if (c == ':')
                logger->Error("Expected argument for option: %s\n", offending);
            else
                logger->Error("Invalid argument: %s\n", offending);
            m_exitCode = 1;
            return PARSE_ARGS_FAIL;
        }

        // Options without a value leave optarg null, and a std::string must not be built from a
        // null pointer.
        const std::string value = optarg != nullptr ? optarg : "";
        switch (c)
        {
            case OPT_HELP:
                PrintHelp();
                // Help has a result of its own, so the caller can tell it from an error; the exit
                // code is left as it was.
                return PARSE_ARGS_HELP;

            case OPT_DEBUG:
            {
                // Parsed into a local first, so that a list with one unknown name leaves the modes
                // already active unchanged.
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
                // The argument is split into a name and a number, and a non-empty name is what
                // later makes Create load this scene instead of showing the splash screen.
                if (!SplitMissionName(value, m_runSceneName, m_runSceneRank))
                {
                    // The precision cuts the echoed text at 50 characters, so an overlong argument
                    // cannot fill the log line.
                    logger->Error("Invalid scene name: '%.50s'\n", value.c_str());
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
                // Logged before the switch, while the old level is still in force.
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
                // Marks the path as the player's choice: Create then ignores the data path in the
                // settings file.
                m_dataPathSet = true;
                logger->Info("Using datadir: '%s'\n", value.c_str());
                break;

            case OPT_MOD:
                // Mods are registered now, and the data directory itself is set only in Create,
                // just before the game data is initialised.
                m_gameData->AddMod(value);
                logger->Info("Running mod from path: '%s'\n", value.c_str());
                break;

            case OPT_LANGDIR:
                // Takes effect when SetLanguage binds the message catalogues, which Create
                // triggers through InitLanguage.
                m_langPath = value;
                logger->Info("Using language dir: '%s'\n", m_langPath.c_str());
                break;

            case OPT_VBO:
            {
                static const struct { const char* name; Gfx::VboMode mode; } modes[] = {
                    { "enable", Gfx::VBO_MODE_ENABLE },
                    { "disable", Gfx::VBO_MODE_DISABLE },
                    { "auto", Gfx::VBO_MODE_AUTO },
                };
                bool found = false;
                for (const auto& mode : modes)
                {
                    if (value == mode.name)
                    {
                        // Stored in the device configuration, which Create hands to the backend
                        // when it makes the graphics device.
                        m_deviceConfig.vboMode = mode.mode;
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

// Turns a comma-separated list into a bit mask by joining the bits of each name. Thus
// "sys_events,models" gives DEBUG_SYS_EVENTS | DEBUG_MODELS, and "events" alone sets two bits. On
// false, modes may hold the bits of the names before the bad one, so the caller must not use it.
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
        // Doubled or trailing commas produce empty pieces, which are skipped: "models,,events"
        // reads like "models,events". An empty text therefore succeeds with no modes.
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

// Changes only the bits in mode, so other active modes are kept. A combined value such as
// DEBUG_ALL switches several at once.
void CApplication::SetDebugModeActive(DebugMode mode, bool enable)
{
    if (enable)
        m_debugModes |= mode;
    else
        m_debugModes &= ~mode;
}

// True as soon as one of the bits in mode is set, which matters for combined values: it does not
// mean that all of them are.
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

// One row ties together the forms in which a language appears: the enum value, the short code, the
// gettext locale and the folder letter.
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
// Stops the build when a language is added to the enum after Russian's place without a row here,
// or when a row is added alone.
static_assert(sizeof(LANGUAGES) / sizeof(LANGUAGES[0]) == LANGUAGE_RUSSIAN + 1, "a row per language");

// Returns null for a value without a row. SetLanguage relies on this to recognise LANGUAGE_ENV,
// the request to follow the system.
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
    // The order is the C library's own: LC_ALL overrides LC_MESSAGES, which overrides LANG. With
    // LC_ALL empty and LANG set to pl_PL.UTF-8, the loop passes over LC_ALL and, if LC_MESSAGES is
    // unset, returns the Polish locale.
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

// Accepts only the exact lower-case codes of the table: "de" matches, "DE" and "de_DE" do not. On
// false, the output keeps the caller's value.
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

// Chooses the language, then points gettext at its catalogue. A language with a row is forced
// through the LANGUAGE variable; otherwise the row is found from the system's message locale, with
// English as the fallback. Either way m_language ends up naming a language that has a row, so
// LANGUAGE_ENV does not remain in it. The path from -langdir must be known before this runs.
void CApplication::SetLanguage(Language language)
{
    CLogger* logger = GetLogger();
    m_language = language;

    const LanguageInfo* info = FindLanguage(language);
    if (info != nullptr)
    {
        // GNU gettext ranks LANGUAGE above the message locale, so this selects the catalogue even
        // when the system runs in another language. It is set before the locale and text domain
        // calls below, so that lookups after them use the new value.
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
                // Only the two-letter language part counts, so country and encoding make no
                // difference: "de_AT.UTF-8" starts with "de" and selects German. "C" matches no
                // row and ends in English with the warning.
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

    // Loads each category from the environment, numbers included, which is why LC_NUMERIC is put
    // back afterwards. In the reverse order a German locale would read and write 0.5 as 0,5.
    setlocale(LC_ALL, "");
    // Scene, save and settings files hold "C" numbers whatever the player's locale.
    setlocale(LC_NUMERIC, "C");
    if (info != nullptr)
    {
        // The C library ignores LANGUAGE while the message locale is "C": a chosen language then
        // needs a message locale of its own.
        const char* messages = setlocale(LC_MESSAGES, nullptr);
        // "POSIX" is another name for "C". A null result means that the locale could not be
        // queried and is treated the same way.
        if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
            setlocale(LC_MESSAGES, "C.UTF-8");
    }

    // gettext looks for morvane.mo under this directory, in <locale>/LC_MESSAGES. The codeset call
    // has translations delivered in UTF-8 whatever encoding the locale uses.
    bindtextdomain(TEXT_DOMAIN, m_langPath.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    textdomain(TEXT_DOMAIN);

    // gettext returns its argument when it finds no translation, so seeing the English sentence
    // here while another language is active hints at a missing catalogue.
    logger->Debug("SetLanguage: Test gettext translation: '%s'\n", gettext("Morvane rules!"));
}

// Needs the profile to be loaded, so Create calls it after InitCurrentDirectory. With a missing or
// unknown code m_language stays as it was. SetLanguage runs in each case, because it also binds
// the catalogues.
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

// Falls back to the English folder while m_language has no row, as before SetLanguage has replaced
// LANGUAGE_ENV.
char CApplication::GetLanguageChar() const
{
    const LanguageInfo* info = FindLanguage(m_language);
    return info != nullptr ? info->letter : 'E';
}

// Simulation clock -----------------------------------------------------------------------------

//! Nanoseconds per second
const long double NANOSECONDS = 1e9L;

// Advances the clock by one pass and wraps the step in a frame event. Real time runs at the speed
// of the system clock, simulation time is scaled by the speed factor. Both absolute times are
// computed as a base plus the span since m_baseTimeStamp, not by adding up frames, so rounding
// does not pile up. EVENT_NULL tells Run that there is no frame to play.
Event CApplication::CreateUpdateEvent()
{
    // The stamps are left alone during a pause, which is why ResumeSimulation has to move them
    // before the next frame.
    if (m_simulationSuspended)
        return Event(EVENT_NULL);

    CSystemUtils* system = GetSystemUtils();
    // The old current stamp has to be saved before the clock is read again; the two then enclose
    // exactly one pass.
    system->CopyTimeStamp(m_lastTimeStamp, m_curTimeStamp);
    system->GetCurrentTimeStamp(m_curTimeStamp);

    int64_t absDiff = system->TimeStampExactDiff(m_baseTimeStamp, m_curTimeStamp);
    int64_t newRealAbsTime = m_realAbsTimeBase + absDiff;
    int64_t relDiff = system->TimeStampExactDiff(m_lastTimeStamp, m_curTimeStamp);

    // Time must not run backwards for the game. If it does, the stored times stay as they were and
    // the quit event ends the loop when the next pass reads the queue.
    if (newRealAbsTime < m_realAbsTime || relDiff < 0)
    {
        GetLogger()->Error("Fatal error: got negative system counter difference!\n");
        GetLogger()->Error("This should never happen. Please report this error.\n");
        m_eventQueue->AddEvent(Event(EVENT_SYS_QUIT));
        return Event(EVENT_NULL);
    }

    m_realAbsTime = newRealAbsTime;
    m_realRelTime = relDiff;

    // The sum is kept in long double so that nanosecond counts are not rounded to float precision.
    // At speed 2, a span of 500,000,000 ns adds 1,000,000,000 ns to the base, or 1.0 s in
    // m_absTime.
    long double exactAbs = m_absTimeBase + static_cast<long double>(m_simulationSpeed) * absDiff;
    m_exactAbsTime = static_cast<int64_t>(exactAbs);
    m_absTime = static_cast<float>(exactAbs / NANOSECONDS);

    // The step of this frame alone: at speed 0.5, a pass of 20,000,000 ns gives 10,000,000 ns, so
    // the frame carries an rTime of 0.01 s.
    long double exactRel = static_cast<long double>(m_simulationSpeed) * relDiff;
    m_exactRelTime = static_cast<int64_t>(exactRel);
    m_relTime = static_cast<float>(exactRel / NANOSECONDS);

    Event frame(EVENT_FRAME);
    // The frame carries the input state as it stands after this pass's events, since Run handles
    // those before it asks for the frame.
    frame.rTime = m_relTime;
    frame.kmodState = m_kmodState;
    frame.trackedKeysState = m_trackedKeys;
    frame.mousePos = m_mousePos;
    frame.mouseButtonsState = m_mouseButtonsState;
    return frame;
}

// Restarts measuring from now, with the times reached so far as the new bases. The time since the
// last frame is dropped: the next frame copies the current stamp to the last one and so measures
// only from this call.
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
    // Without the restart after it, the first frame after a pause would last as long as the pause:
    // ten minutes in a menu would become one step of 600 s.
    m_simulationSuspended = false;
    InternalResumeSimulation();
    GetLogger()->Info("Resume simulation\n");
}

bool CApplication::GetSimulationSuspended() const
{
    return m_simulationSuspended;
}

// Works like a resume, but without touching the suspended flag. A load of 8 s would otherwise
// reach the game as a single frame of 8 s.
void CApplication::ResetTimeAfterLoading()
{
    InternalResumeSimulation();
    GetLogger()->Trace("Resume simulation on loading\n");
}

// The bases must move along with the speed, because the factor is applied to the whole span since
// the base stamp. After 10 s at speed 1, switching to 2 without this would make the absolute time
// jump from 10 s to 20 s. Now the 10 s are fixed in m_absTimeBase and only later time is doubled.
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
    // Slot 0 of a counter holds its start and slot 1 its stop; UpdatePerformanceCountersData reads
    // the span between them.
    GetSystemUtils()->GetCurrentTimeStamp(m_performanceCounters[counter][0]);
}

void CApplication::StopPerformanceCounter(PerformanceCounter counter)
{
    GetSystemUtils()->GetCurrentTimeStamp(m_performanceCounters[counter][1]);
}

// Closes each counter right after starting it, so its span is close to zero. A section that is
// skipped in this pass, such as the game update during a pause, then reports almost nothing
// instead of its last span.
void CApplication::ResetPerformanceCounters()
{
    for (int counter = 0; counter < PERF_COUNTER_MAX; ++counter)
    {
        StartPerformanceCounter(static_cast<PerformanceCounter>(counter));
        StopPerformanceCounter(static_cast<PerformanceCounter>(counter));
    }
}

// Turns the spans into shares of the whole pass: 5 ms out of a pass of 20 ms gives 0.25. Sections
// are nested, so the shares need not add up to 1. PERF_ALL has to be stopped before this call.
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

// Start-up and shut-down -----------------------------------------------------------------------

namespace
{

//! The end of every device and engine failure message
const char* const SEE_CONSOLE = "\nPlease see the console output or log file\nto get more information on the source of error";

//! Title of the dialogs that end the program
const char* const FATAL_TITLE = "MORVANE - Fatal Error";

//! Key repeat: delay before the first repeat and the interval between repeats, in ms
const int KEY_REPEAT_DELAY = 500;
// Gives about 33 repeats a second once the first delay of half a second is over.
const int KEY_REPEAT_INTERVAL = 30;

//! Sleep after each pass of the main loop in low-CPU mode, in microseconds: caps the frame
//! rate near 50 frames per second
const useconds_t LOW_CPU_SLEEP = 20000;

} // namespace

// Takes ownership, and the previous backend is destroyed. It belongs before Create, which fetches
// the raw pointer once and uses it to the end, and it needs a real object, as the pointer is used
// without a test.
void CApplication::SetBackend(std::unique_ptr<CAppBackend> backend)
{
    m_private->backend = std::move(backend);
}

// Brings the program up in order of dependency: settings, data directory, language, sound, SDL,
// video mode, device, engine, game. The first fatal step ends it with false, an exit code and a
// message. The codes are 1 for the data directory, 2 for SDL, 3 for images, 4 for the video mode,
// 5 for the device, 6 for the engine and 7 for missing video information.
bool CApplication::Create()
{
    CLogger* logger = GetLogger();
    CAppBackend* backend = m_private->backend.get();

    // Sets the exit code and dialog text of a failure; the log line is the caller's
    auto fail = [this](int exitCode, const std::string& message) {
        // The constant false result lets a failing step record its error and leave Create in a
        // single return statement.
        m_exitCode = exitCode;
        m_errorMessage = message;
        return false;
    };

    logger->Info("Creating CApplication\n");

    // The result is needed twice more: CRobotMain receives it, and without a settings file
    // CreateIni is called near the end.
    const bool profileRead = m_profile->InitCurrentDirectory();
    if (!profileRead)
    {
        logger->Warn("Config not found. Default values will be used!\n");
    }
    else if (!m_dataPathSet)
    {
        std::string path;
        if (m_profile->GetLocalProfileString("Resources", "Data", path))
            m_dataPath = path;
    }

    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // directory and gets the ordinary error message.
    boost::system::error_code error;
    if (!boost::filesystem::is_directory(m_dataPath, error))
    {
        logger->Error("Data directory '%s' doesn't exist or is not a directory\n", m_dataPath.c_str());
        return fail(1, "Could not read from data directory:\n'" + m_dataPath + "'\n"
                       "Please check your installation, or supply a valid data directory by -datadir option.");
    }

    // The directory must be set before Init. By now it is final: the command line, else the
    // settings file, else the system default.
    m_gameData->SetDataDir(m_dataPath);
    m_gameData->Init();

    InitLanguage();

    // Without an audio device the game runs silently: the result is not examined.
    m_sound = new ALSound();
    m_sound->Create();
    m_sound->CacheAll();
    m_sound->AddMusicFiles();

    logger->Info("CApplication created successfully\n");

    // The joystick is left out of this call and started on its own below, so a machine without
    // joystick support still gets past this point.
    if (backend->Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0)
    {
        fail(2, std::string("SDL initialization error:\n") + backend->GetError());
        logger->Error("%s\n", m_errorMessage.c_str());
        return false;
    }

    if (backend->InitSubSystem(SDL_INIT_JOYSTICK) < 0)
        logger->Warn("Joystick subsystem init failed\nJoystick(s) will not be available\n");

    // IMG_Init returns the set of formats that are ready, not an error code, so the PNG bit itself
    // has to be tested.
    if ((backend->ImageInit(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    {
        fail(3, std::string("SDL_Image initialization error:\n") + backend->GetError());
        logger->Error("%s\n", m_errorMessage.c_str());
        return false;
    }

    int resolution = 0;
    // The setting is an index into the list of full-screen modes, not a size. If the list is empty
    // or shorter than the index, the size already in the configuration stays.
    if (m_profile->GetLocalProfileInt("Setup", "Resolution", resolution))
    {
        std::vector<Math::IntPoint> modes;
        GetVideoResolutionList(modes, true, true);
        // Compared as unsigned, so a negative index is out of range too
        if (static_cast<unsigned int>(resolution) < modes.size())
            m_deviceConfig.size = modes[resolution];
    }
    int fullScreen = 0;
    if (m_profile->GetLocalProfileInt("Setup", "Fullscreen", fullScreen))
        m_deviceConfig.fullScreen = (fullScreen == 1);

    if (!CreateVideoSurface())
        return false;   // exit code and message set there

    // CreateVideoSurface returns true even when no surface came back, because its two callers
    // react differently: this one gives up, while ChangeVideoConfig returns to the previous mode.
    if (m_private->surface == nullptr)
    {
        fail(4, std::string("SDL error while setting video mode:\n") + backend->GetError());
        logger->Error("%s\n", m_errorMessage.c_str());
        return false;
    }

    if (!ClipboardAttachWindow())
        logger->Debug("No X11 window: the clipboard stays inside the program\n");

    SDL_WM_SetCaption(m_windowTitle.c_str(), m_windowTitle.c_str());
    // Without this SDL 1.2 leaves the unicode field of key events at zero, and ProcessSystemEvent
    // would have no typed characters to pass on.
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(KEY_REPEAT_DELAY, KEY_REPEAT_INTERVAL);
    // Joystick events come only from the poll timer, never from SDL's own joystick events.
    SDL_JoystickEventState(SDL_IGNORE);

    // Comes after the video mode, since SDL creates the OpenGL context together with the surface.
    // The configuration includes the VBO mode from the command line.
    m_device = backend->CreateDevice(m_deviceConfig);
    if (!m_device->Create())
        return fail(5, std::string("Error in CDevice::Create()\n") + SEE_CONSOLE);

    m_engine = new Gfx::CEngine(this);
    // The engine gets its device before its own Create runs, and both must work before the model
    // manager and the game are built on top.
    m_engine->SetDevice(m_device);
    if (!m_engine->Create())
        return fail(6, std::string("Error in CEngine::Init()\n") + SEE_CONSOLE);

    m_modelManager = new Gfx::CModelManager(m_engine);

    m_robotMain = new CRobotMain(this, profileRead);

    if (!profileRead)
        m_robotMain->CreateIni();

    // The name is filled only by -runscene.
    if (!m_runSceneName.empty())
        m_robotMain->LoadSceneOnStart(m_runSceneName, m_runSceneRank);
    else
        m_robotMain->ChangePhase(PHASE_SPLASH1);

    return true;
}

// Takes the program down from the top: the game first, then the model manager, the engine it was
// built on, and the device under that. Each pointer is cleared after its delete, so the tests for
// null elsewhere notice that the object is gone. Needs the mutex, so it must run before the
// destructor.
void CApplication::Destroy()
{
    // The poll stops before anything it could reach goes away.
    SDL_LockMutex(m_private->joystickMutex);
    m_joystickEnabled = false;
    SDL_UnlockMutex(m_private->joystickMutex);

    delete m_robotMain;
    m_robotMain = nullptr;

    delete m_sound;
    m_sound = nullptr;

    delete m_modelManager;
    m_modelManager = nullptr;

    if (m_engine != nullptr)
    {
        m_engine->Destroy();
        delete m_engine;
        m_engine = nullptr;
    }

    if (m_device != nullptr)
    {
        m_device->Destroy();
        delete m_device;
        m_device = nullptr;
    }

    // The handle is closed under the lock, as CloseJoystick expects, and before SDL shuts down the
    // joystick and timer systems it belongs to.
    SDL_LockMutex(m_private->joystickMutex);
    CloseJoystick();
    SDL_UnlockMutex(m_private->joystickMutex);

    // Done while the video system still runs, because SDL_Quit takes the window away.
    ClipboardDetachWindow();
    if (m_private->surface != nullptr)
    {
        SDL_FreeSurface(m_private->surface);
        m_private->surface = nullptr;
    }

    IMG_Quit();
    SDL_Quit();
}

// Video modes ------------------------------------------------------------------------------------

namespace
{

//! Set while ChangeVideoConfig restores the previous configuration after a failure
bool g_restoringVideoConfig = false;

} // namespace

// Builds one set of flags for both setting a mode and listing modes, so the sizes offered are
// those that fit the surface later requested with the same two choices.
uint32_t CApplication::VideoModeFlags(bool fullScreen, bool resizable)
{
    uint32_t flags = SDL_HWSURFACE | SDL_OPENGL | SDL_ASYNCBLIT | SDL_HWPALETTE;
    const SDL_VideoInfo* info = m_private->backend->GetVideoInfo();
    if (info != nullptr && info->blit_hw)
        flags |= SDL_HWACCEL;
    if (fullScreen)
        flags |= SDL_FULLSCREEN;
    if (resizable)
        flags |= SDL_RESIZABLE;
    return flags;
}

// Asks for a surface that matches m_deviceConfig. False means only that SDL gave no video
// information, with message and exit code 7 set here. A refused mode shows as a null surface with
// a true result, which the caller has to test.
bool CApplication::CreateVideoSurface()
{
    CAppBackend* backend = m_private->backend.get();

    if (backend->GetVideoInfo() == nullptr)
    {
        m_errorMessage = std::string("SDL error while getting video info:\n ") + backend->GetError();
        GetLogger()->Error("%s\n", m_errorMessage.c_str());
        m_exitCode = 7;
        return false;
    }

    // The attributes have to precede SetVideoMode: SDL reads them when it creates the context, and
    // later changes do not affect one that exists.
    backend->SetGLAttribute(SDL_GL_RED_SIZE, m_deviceConfig.redSize);
    backend->SetGLAttribute(SDL_GL_GREEN_SIZE, m_deviceConfig.greenSize);
    backend->SetGLAttribute(SDL_GL_BLUE_SIZE, m_deviceConfig.blueSize);
    backend->SetGLAttribute(SDL_GL_ALPHA_SIZE, m_deviceConfig.alphaSize);
    backend->SetGLAttribute(SDL_GL_DEPTH_SIZE, m_deviceConfig.depthSize);
    // Only the true cases are set: otherwise SDL's defaults apply
    if (m_deviceConfig.doubleBuf)
        backend->SetGLAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (m_deviceConfig.hardwareAccel)
        backend->SetGLAttribute(SDL_GL_ACCELERATED_VISUAL, 1);

    const uint32_t flags = VideoModeFlags(m_deviceConfig.fullScreen, m_deviceConfig.resizable);
    m_private->surface = backend->SetVideoMode(m_deviceConfig.size.x, m_deviceConfig.size.y,
                                               m_deviceConfig.bpp, flags);
    return true;
}

// Switches to a new configuration at run time and returns true only if that configuration is now
// in use. If SDL refuses it, the user is told and the function calls itself once with the old one.
// Suppose 800x600 is active and 1920x1080 is refused: the inner call sets 800x600 again, and the
// outer one still returns false.
bool CApplication::ChangeVideoConfig(const Gfx::GLDeviceConfig& newConfig)
{
    CLogger* logger = GetLogger();
    CAppBackend* backend = m_private->backend.get();

    // A copy, because m_deviceConfig is overwritten two lines further on and the old values are
    // needed for going back.
    const Gfx::GLDeviceConfig previous = m_deviceConfig;
    m_lastDeviceConfig = previous;
    m_deviceConfig = newConfig;

    if (m_private->surface != nullptr)
    {
        SDL_FreeSurface(m_private->surface);
        m_private->surface = nullptr;
    }

    // Without video information there is no mode to go back to, so the program is asked to end
    // through the event queue.
    if (!CreateVideoSurface())
    {
        m_eventQueue->AddEvent(Event(EVENT_SYS_QUIT));
        return false;
    }

    if (m_private->surface == nullptr)
    {
        // The flag marks the inner call. If the old mode fails as well, the program quits here
        // instead of trying the two configurations in turn without end.
        if (g_restoringVideoConfig)
        {
            g_restoringVideoConfig = false;
            m_errorMessage = std::string("SDL error while restoring previous video mode:\n") + backend->GetError();
            logger->Error("%s\n", m_errorMessage.c_str());
            GetSystemUtils()->SystemDialog(DIALOG_ERROR, FATAL_TITLE, m_errorMessage);
            m_eventQueue->AddEvent(Event(EVENT_SYS_QUIT));
            return false;
        }

        m_errorMessage = std::string("SDL error while setting video mode:\n") + backend->GetError() +
                         "\nPrevious mode will be restored";
        logger->Error("%s\n", m_errorMessage.c_str());
        GetSystemUtils()->SystemDialog(DIALOG_ERROR, "MORVANE - Error", m_errorMessage);

        g_restoringVideoConfig = true;
        // On success the inner call also attaches the clipboard and informs the device and engine,
        // so nothing is left to do here but report that the new mode was not taken.
        ChangeVideoConfig(previous);
        g_restoringVideoConfig = false;
        return false;
    }

    // The new mode may come with a new window, which must own the clipboard's text.
    ClipboardAttachWindow();

    // The device learns the new configuration before the engine resets itself on top of it. Both
    // pointers are tested because the video mode can exist before either object does.
    if (m_device != nullptr)
        backend->DeviceConfigChanged(m_device, m_deviceConfig);
    if (m_engine != nullptr)
        m_engine->ResetAfterDeviceChanged();

    return true;
}

Gfx::GLDeviceConfig CApplication::GetVideoConfig() const
{
    return m_deviceConfig;
}

// Fills the list only when SDL names definite sizes, and the result tells the cases apart: 0 for
// no video information, 1 for no mode with these flags, 2 for any size allowed, 3 for a filled
// list. In the first three cases the list comes back empty.
int CApplication::GetVideoResolutionList(std::vector<Math::IntPoint>& list, bool fullScreen, bool resizable)
{
    list.clear();

    CAppBackend* backend = m_private->backend.get();
    if (backend->GetVideoInfo() == nullptr)
        return 0;

    SDL_Rect** modes = backend->ListModes(VideoModeFlags(fullScreen, resizable));
    if (modes == nullptr)
        return 1;
    // SDL signals that there is no restriction with the pointer value -1, which must be caught
    // before the array is read.
    if (modes == reinterpret_cast<SDL_Rect**>(-1))
        return 2;   // any size fits: there is nothing to list

    // SDL ends its array with a null pointer and gives no count.
    for (int i = 0; modes[i] != nullptr; ++i)
        list.push_back(Math::IntPoint(modes[i]->w, modes[i]->h));
    return 3;
}

// Main loop --------------------------------------------------------------------------------------

int CApplication::Run()
{
    // Sets all three stamps to the present, so the time spent in Create does not enter the first
    // frame.
    CSystemUtils* system = GetSystemUtils();
    system->GetCurrentTimeStamp(m_baseTimeStamp);
    system->GetCurrentTimeStamp(m_lastTimeStamp);
    system->GetCurrentTimeStamp(m_curTimeStamp);

    MoveMouse(Math::Point(0.5f, 0.5f));

    // Each pass handles input first, then advances the game by one step, then draws. Only a quit
    // event leaves the loop; the pass is then cut short without a further frame.
    while (true)
    {
        ResetPerformanceCounters();
        StartPerformanceCounter(PERF_ALL);
        StartPerformanceCounter(PERF_EVENT_PROCESSING);

        // System events go into the queue first and the queue is emptied right after, so a key
        // pressed before this pass already affects its frame.
        if (!ProcessSystemEvents() || !ProcessQueuedEvents())
            break;

        StopPerformanceCounter(PERF_EVENT_PROCESSING);
        StartPerformanceCounter(PERF_FRAME_UPDATE);

        // EVENT_NULL comes back while the simulation is suspended or after a clock error. Drawing
        // still goes on below, so the window keeps being refreshed during a pause.
        Event frame = CreateUpdateEvent();
        if (frame.type != EVENT_NULL && m_robotMain != nullptr)
        {
            LogEvent(frame);
            // Uses the scaled step that CreateUpdateEvent has just stored, so it has to follow
            // that call.
            m_sound->FrameMove(m_relTime);

            StartPerformanceCounter(PERF_GAME_UPDATE);
            m_robotMain->ProcessEvent(frame);
            StopPerformanceCounter(PERF_GAME_UPDATE);

            StartPerformanceCounter(PERF_ENGINE_UPDATE);
            m_engine->FrameUpdate();
            StopPerformanceCounter(PERF_ENGINE_UPDATE);
        }

        StopPerformanceCounter(PERF_FRAME_UPDATE);
        // Reads the pointer's real position once more, which also covers moves that brought no
        // event in this pass.
        UpdateMouse();

        StartPerformanceCounter(PERF_FRAME_RENDER);
        Render();
        StopPerformanceCounter(PERF_FRAME_RENDER);

        // Stopped before the optional sleep, so low-CPU mode does not dilute the shares of the
        // other sections.
        StopPerformanceCounter(PERF_ALL);
        UpdatePerformanceCountersData();

        if (m_lowCpu)
            usleep(LOW_CPU_SLEEP);
    }

    Destroy();
    return m_exitCode;
}

// Moves the waiting SDL events into the game's queue, translated and, for some keys and buttons,
// followed by a virtual twin. False means that SDL asked to quit; the events behind that one are
// then left unread.
bool CApplication::ProcessSystemEvents()
{
    // SDL_PeepEvents only reads what is already in SDL's queue, so input has to be gathered from
    // the system first.
    SDL_PumpEvents();
    m_private->mouseMotionPending = false;

    while (SDL_PeepEvents(&m_private->currentEvent, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0)
    {
        if (m_private->currentEvent.type == SDL_MOUSEMOTION)
        {
            // Only the last motion of a pass counts: a fast mouse cannot flood the queue.
            m_private->lastMouseMotionEvent = m_private->currentEvent;
            m_private->mouseMotionPending = true;
            continue;
        }

        Event event = ProcessSystemEvent();
        if (event.type == EVENT_SYS_QUIT)
            return false;
        // Some SDL events are finished within the translation, such as a resize, a clipboard
        // request or the release of a wheel button. They leave the type at EVENT_NULL and add
        // nothing to the queue.
        if (event.type != EVENT_NULL)
            m_eventQueue->AddEvent(event);

        Event virtualEvent = CreateVirtualEvent(event);
        if (virtualEvent.type != EVENT_NULL)
            m_eventQueue->AddEvent(virtualEvent);
    }

    if (m_private->mouseMotionPending)
    {
        // The saved motion is put back as the current event because the translation reads from
        // there. It enters the queue after the pass's other events.
        m_private->currentEvent = m_private->lastMouseMotionEvent;
        m_eventQueue->AddEvent(ProcessSystemEvent());
    }
    return true;
}

// Empties the queue, offering each event to the engine and, unless the engine keeps it, to the
// game. Events that are added while others are handled are picked up by the same loop. A quit
// event ends it at once with false, and the rest of the queue is not handled.
bool CApplication::ProcessQueuedEvents()
{
    Event event;
    while (m_eventQueue->GetEvent(event))
    {
        if (event.type == EVENT_QUIT || event.type == EVENT_SYS_QUIT)
            return false;

        LogEvent(event);

        // The engine keeps its debug keys for itself.
        const bool passOn = m_engine == nullptr || m_engine->ProcessEvent(event);
        if (passOn && m_robotMain != nullptr)
            m_robotMain->ProcessEvent(event);

        // Starts the next read from a fresh event, so no field of the previous one can linger.
        event = Event();
    }
    return true;
}

void CApplication::Render()
{
    if (m_engine != nullptr)
        m_engine->Render();
    // With a double buffer the picture becomes visible only through the swap; with a single one it
    // is drawn straight to the screen.
    if (m_deviceConfig.doubleBuf)
        SDL_GL_SwapBuffers();
}

// System events ----------------------------------------------------------------------------------

namespace
{

//! The keys whose held state every event carries
const struct
{
    int key;            // SDL key symbol
    TrackedKey bit;
} TRACKED_KEYS[] = {
    { SDLK_KP8, TRACKED_NUMPAD_UP },
    { SDLK_KP2, TRACKED_NUMPAD_DOWN },
    { SDLK_KP4, TRACKED_NUMPAD_LEFT },
    { SDLK_KP6, TRACKED_NUMPAD_RIGHT },
    { SDLK_KP_PLUS, TRACKED_NUMPAD_PLUS },
    { SDLK_KP_MINUS, TRACKED_NUMPAD_MINUS },
    { SDLK_PAGEUP, TRACKED_PAGE_UP },
    { SDLK_PAGEDOWN, TRACKED_PAGE_DOWN },
};

// Untracked keys give 0, so the caller needs no test: OR with 0 and AND with ~0 both leave the
// mask unchanged.
int TrackedKeyBit(int key)
{
    for (const auto& tracked : TRACKED_KEYS)
    {
        if (tracked.key == key)
            return tracked.bit;
    }
    return 0;
}

//! Either key of a left and right pair, and its virtual key
const struct
{
    int left;
    int right;
    VirtualKey virt;
} VIRTUAL_KEY_PAIRS[] = {
    { SDLK_LCTRL, SDLK_RCTRL, VIRTUAL_KMOD_CTRL },
    { SDLK_LSHIFT, SDLK_RSHIFT, VIRTUAL_KMOD_SHIFT },
    { SDLK_LALT, SDLK_RALT, VIRTUAL_KMOD_ALT },
    { SDLK_LMETA, SDLK_RMETA, VIRTUAL_KMOD_META },
};

//! Event types up to this one are the system's own input events, the others the game's
const int LAST_SYSTEM_EVENT_TYPE = 15;

//! The mouse buttons of the wheel: their presses are wheel events and they set no button bit
const int WHEEL_BUTTON_UP = 4;
const int WHEEL_BUTTON_DOWN = 5;

} // namespace

// Translates currentEvent, which the caller must have filled, and updates the stored input state
// on the way. The state is copied into the event only at the end, so a key or button event already
// includes its own change: the press of numpad 8 arrives with TRACKED_NUMPAD_UP set.
Event CApplication::ProcessSystemEvent()
{
    const SDL_Event& sdl = m_private->currentEvent;
    Event event;

    switch (sdl.type)
    {
        case SDL_QUIT:
            event.type = EVENT_SYS_QUIT;
            break;

        case SDL_VIDEORESIZE:
        {
            // The new configuration differs from the present one in size alone. An event that
            // repeats the current size is ignored, which saves creating the surface again for
            // nothing.
            Gfx::GLDeviceConfig config = m_deviceConfig;
            config.size = Math::IntPoint(sdl.resize.w, sdl.resize.h);
            if (config.size.x != m_deviceConfig.size.x || config.size.y != m_deviceConfig.size.y)
                ChangeVideoConfig(config);
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            const bool down = sdl.type == SDL_KEYDOWN;
            event.type = down ? EVENT_KEY_DOWN : EVENT_KEY_UP;
            event.key.virt = false;
            event.key.key = sdl.key.keysym.sym;
            event.key.unicode = sdl.key.keysym.unicode;
            // SDL sends the complete modifier state with each key event, so it is replaced as a
            // whole and not changed bit by bit.
            m_kmodState = sdl.key.keysym.mod;
            const int bit = TrackedKeyBit(sdl.key.keysym.sym);
            if (down)
                m_trackedKeys |= bit;
            else
                m_trackedKeys &= ~bit;
            break;
        }

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
            const int button = sdl.button.button;
            // SDL 1.2 reports a turn of the wheel as a press and a release of button 4 or 5. Only
            // the press becomes an event, or each notch would count twice.
            if (button == WHEEL_BUTTON_UP || button == WHEEL_BUTTON_DOWN)
            {
                if (down)
                {
                    event.type = EVENT_MOUSE_WHEEL;
                    event.mouseWheel.dir = button == WHEEL_BUTTON_DOWN ? WHEEL_DOWN : WHEEL_UP;
                }
            }
            else
            {
                event.type = down ? EVENT_MOUSE_BUTTON_DOWN : EVENT_MOUSE_BUTTON_UP;
                // The event carries a bit, not SDL's button number: left, number 1, becomes 2 and
                // right, number 3, becomes 8. The same bits make up m_mouseButtonsState, so the
                // two can be compared directly.
                event.mouseButton.button = 1 << button;
                if (down)
                    m_mouseButtonsState |= 1 << button;
                else
                    m_mouseButtonsState &= ~(1 << button);
            }
            // A button event brings its own position, so a click is placed where it happened even
            // though motions are held back to the end of the pass.
            m_mousePos = WindowToInterfaceCoords(Math::IntPoint(sdl.button.x, sdl.button.y));
            break;
        }

        case SDL_MOUSEMOTION:
            event.type = EVENT_MOUSE_MOVE;
            m_mousePos = WindowToInterfaceCoords(Math::IntPoint(sdl.motion.x, sdl.motion.y));
            break;

        case SDL_JOYAXISMOTION:
            event.type = EVENT_JOY_AXIS;
            event.joyAxis.axis = sdl.jaxis.axis;
            event.joyAxis.value = sdl.jaxis.value;
            break;

        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            event.type = sdl.type == SDL_JOYBUTTONDOWN ? EVENT_JOY_BUTTON_DOWN : EVENT_JOY_BUTTON_UP;
            event.joyButton.button = sdl.jbutton.button;
            break;

        case SDL_SYSWMEVENT:
            // Other programs asking for the text we put on the clipboard
            ClipboardProcessSystemEvent(sdl.syswm.msg);
            break;

        case SDL_ACTIVEEVENT:
            event.type = EVENT_ACTIVE;
            // SDL's own state bits: mouse focus 1, input focus 2, application active 4
            event.active.flags = sdl.active.state;
            event.active.gain = sdl.active.gain == 1;
            break;

        default:
            break;
    }

    event.kmodState = m_kmodState;
    event.trackedKeysState = m_trackedKeys;
    event.mousePos = m_mousePos;
    event.mouseButtonsState = m_mouseButtonsState;
    return event;
}

// Gives a second event to keys that exist twice and to joystick buttons, so the game can treat
// them as single keys. Right Shift down also yields a virtual VIRTUAL_KMOD_SHIFT down, and
// joystick button 2 yields VIRTUAL_JOY_BASE + 2. For other sources the type stays that of a fresh
// event, and the caller drops it.
Event CApplication::CreateVirtualEvent(const Event& source)
{
    Event virtualEvent;

    if (source.type == EVENT_KEY_DOWN || source.type == EVENT_KEY_UP)
    {
        for (const auto& pair : VIRTUAL_KEY_PAIRS)
        {
            if (source.key.key == pair.left || source.key.key == pair.right)
            {
                virtualEvent.type = source.type;
                virtualEvent.key.virt = true;
                virtualEvent.key.key = pair.virt;
                virtualEvent.key.unicode = source.key.unicode;
            }
        }
    }
    else if (source.type == EVENT_JOY_BUTTON_DOWN || source.type == EVENT_JOY_BUTTON_UP)
    {
        virtualEvent.type = source.type == EVENT_JOY_BUTTON_DOWN ? EVENT_KEY_DOWN : EVENT_KEY_UP;
        virtualEvent.key.virt = true;
        virtualEvent.key.key = VIRTUAL_JOY_BASE + source.joyButton.button;
        virtualEvent.key.unicode = 0;
    }
    return virtualEvent;
}

// Writes an event at trace level if the debug mode for its group is on. Types up to 15 are in the
// system group, 16 and above in the application group.
void CApplication::LogEvent(const Event& event)
{
    const bool sysEvents = IsDebugModeActive(DEBUG_SYS_EVENTS);
    const bool appEvents = IsDebugModeActive(DEBUG_APP_EVENTS);
    const bool system = event.type <= LAST_SYSTEM_EVENT_TYPE;
    // Leaves before the event's name is looked up, so this costs little when logging is off,
    // although it runs for each queued event and each frame.
    if (!(sysEvents && system) && !(appEvents && !system))
        return;

    CLogger* logger = GetLogger();
    const std::string name = ParseEventType(event.type);
    if (system)
    {
        logger->Trace("System event %s:\n", name.c_str());
        // Only the fields that belong to the event's type are printed; those common to all types
        // follow after the branches.
        switch (event.type)
        {
            case EVENT_MOUSE_BUTTON_DOWN:
            case EVENT_MOUSE_BUTTON_UP:
                logger->Trace(" button = %d\n", event.mouseButton.button);
                break;
            case EVENT_MOUSE_WHEEL:
                logger->Trace(" dir = %s\n", event.mouseWheel.dir == WHEEL_DOWN ? "WHEEL_DOWN" : "WHEEL_UP");
                break;
            case EVENT_KEY_DOWN:
            case EVENT_KEY_UP:
                logger->Trace(" virt    = %s\n", event.key.virt ? "true" : "false");
                logger->Trace(" key     = %d\n", event.key.key);
                logger->Trace(" unicode = 0x%04x\n", static_cast<unsigned int>(event.key.unicode));
                break;
            case EVENT_ACTIVE:
                logger->Trace(" flags = 0x%x\n", static_cast<unsigned int>(event.active.flags));
                logger->Trace(" gain  = %s\n", event.active.gain ? "true" : "false");
                break;
            case EVENT_JOY_AXIS:
                logger->Trace(" axis  = %d\n", event.joyAxis.axis);
                logger->Trace(" value = %d\n", event.joyAxis.value);
                break;
            case EVENT_JOY_BUTTON_DOWN:
            case EVENT_JOY_BUTTON_UP:
                logger->Trace(" button = %d\n", event.joyButton.button);
                break;
            default:
                break;
        }
    }
    else
    {
        logger->Trace("App event %s:\n", name.c_str());
    }

    logger->Trace(" rTime = %f\n", event.rTime);
    logger->Trace(" kmodState = %04x\n", static_cast<unsigned int>(event.kmodState));
    logger->Trace(" trackedKeysState = %04x\n", static_cast<unsigned int>(event.trackedKeysState));
    logger->Trace(" mousePos = %f, %f\n", event.mousePos.x, event.mousePos.y);
    logger->Trace(" mouseButtonsState = %02x\n", static_cast<unsigned int>(event.mouseButtonsState));
    logger->Trace(" customParam = %d\n", event.customParam);
}

// Keys and mouse ---------------------------------------------------------------------------------

int CApplication::GetKmods() const
{
    return m_kmodState;
}

// True if one of the given bits is held. SDL's KMOD_CTRL combines the left and right key, so
// either of them satisfies it.
bool CApplication::GetKmodState(int bits) const
{
    return (m_kmodState & bits) != 0;
}

bool CApplication::GetTrackedKeyState(TrackedKey key) const
{
    return (m_trackedKeys & key) != 0;
}

// Takes SDL's button number, not the bit found in an event: n = 1 tests the value 2, the left
// button. Wheel buttons set no bit and always read as released.
bool CApplication::GetMouseButtonState(int n) const
{
    return (m_mouseButtonsState & (1 << n)) != 0;
}

// Forgets the held keys, so that none stays stuck if its release never arrives. The next key event
// brings the full modifier state again, while a tracked key has to be pressed anew or repeat.
void CApplication::ResetKeyStates()
{
    GetLogger()->Trace("Reset key states\n");
    m_trackedKeys = 0;
    m_kmodState = 0;
    if (m_robotMain != nullptr)
        m_robotMain->ResetKeyStates();
}

// Converts pixels counted from the top left into the range 0 to 1 counted from the bottom left, so
// y is turned over. In a window of 800x600, the pixel (200, 150) becomes (0.25, 0.75). The
// configured size must not be zero.
Math::Point CApplication::WindowToInterfaceCoords(Math::IntPoint pos) const
{
    if (m_engine != nullptr)
        return m_engine->WindowToInterfaceCoords(pos);
    // Before the engine exists: its conversion on the window size of the video configuration
    return Math::Point(static_cast<float>(pos.x) / static_cast<float>(m_deviceConfig.size.x),
                       1.0f - static_cast<float>(pos.y) / static_cast<float>(m_deviceConfig.size.y));
}

Math::IntPoint CApplication::InterfaceToWindowCoords(Math::Point pos) const
{
    if (m_engine != nullptr)
        return m_engine->InterfaceToWindowCoords(pos);
    // The reverse of the conversion above: (0.25, 0.75) gives (200, 150) at 800x600. Fractions of
    // a pixel are cut off, not rounded.
    return Math::IntPoint(static_cast<int>(pos.x * m_deviceConfig.size.x),
                          static_cast<int>((1.0f - pos.y) * m_deviceConfig.size.y));
}

Math::Point CApplication::GetMousePos() const
{
    return m_mousePos;
}

// Stores the position at once, so GetMousePos is right before SDL reports the move. Coordinates
// should lie within 0 and 1: a negative pixel would wrap in the unsigned cast, turning -80 into
// 65456.
void CApplication::MoveMouse(Math::Point pos)
{
    m_mousePos = pos;
    Math::IntPoint window = InterfaceToWindowCoords(pos);
    SDL_WarpMouse(static_cast<Uint16>(window.x), static_cast<Uint16>(window.y));
}

void CApplication::UpdateMouse()
{
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    m_mousePos = WindowToInterfaceCoords(Math::IntPoint(x, y));
}

void CApplication::SetMouseMode(MouseMode mode)
{
    m_mouseMode = mode;
    // SDL's cursor is shown in the two modes that include the system pointer and hidden in the
    // others.
    SDL_ShowCursor(mode == MOUSE_MODE_SYSTEM || mode == MOUSE_MODE_BOTH ? SDL_ENABLE : SDL_DISABLE);
}

MouseMode CApplication::GetMouseMode() const
{
    return m_mouseMode;
}

void CApplication::SetGrabInput(bool grab)
{
    SDL_WM_GrabInput(grab ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

bool CApplication::GetGrabInput() const
{
    // The query value only asks for the present state and changes nothing.
    return SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON;
}

void CApplication::SetLowCPU(bool low)
{
    m_lowCpu = low;
}

bool CApplication::GetLowCPU() const
{
    return m_lowCpu;
}

// Joystick ---------------------------------------------------------------------------------------

namespace
{

//! Interval of the joystick poll, in milliseconds (about 30 polls a second)
const Uint32 JOYSTICK_POLL_INTERVAL = 33;

} // namespace

//! SDL's timer thread: one poll, then the same interval again, or 0 to end the timer
unsigned JoystickTimerCallback(unsigned interval, void* /*data*/)
{
    // Runs on another thread than the main loop, so the flag is read under the lock. The lock is
    // released before UpdateJoystick, which takes it itself and checks the flag again in case the
    // joystick was switched off in between.
    CApplication* app = GetApplication();
    SDL_LockMutex(app->m_private->joystickMutex);
    const bool enabled = app->m_joystickEnabled;
    SDL_UnlockMutex(app->m_private->joystickMutex);
    if (!enabled)
        return 0;
    app->UpdateJoystick();
    return interval;
}

// The index stored with each device is the one SDL opens it by. Axis and button counts are not
// filled in, since SDL tells them only for an open joystick.
std::vector<JoystickDevice> CApplication::GetJoystickList() const
{
    std::vector<JoystickDevice> list;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        JoystickDevice device;
        device.index = index;
        const char* name = SDL_JoystickName(index);
        // SDL may have no name for a device; the empty text avoids building a string from null.
        device.name = name != nullptr ? name : "";
        list.push_back(device);
    }
    return list;
}

JoystickDevice CApplication::GetJoystick() const
{
    return m_joystick;
}

// Opens the device named by m_joystick.index and starts polling it. ChangeJoystick and
// SetJoystickEnabled call it with joystickMutex held, which keeps the poll away while handle and
// state arrays are replaced. An index out of range returns false and leaves an open device as it
// is; a failed open leaves none.
bool CApplication::OpenJoystick()
{
    if (m_joystick.index < 0 || m_joystick.index >= SDL_NumJoysticks())
        return false;

    // Reopening replaces the device and its timer: never two timers, never a stale handle.
    CloseJoystick();

    m_private->joystick = SDL_JoystickOpen(m_joystick.index);
    if (m_private->joystick == nullptr)
        return false;

    m_joystick.axisCount = SDL_JoystickNumAxes(m_private->joystick);
    m_joystick.buttonCount = SDL_JoystickNumButtons(m_private->joystick);
    // The arrays hold the values last reported. They start at zero and released, so an axis
    // resting elsewhere or a button already held produces an event at the first poll.
    m_joyAxeState.assign(m_joystick.axisCount, 0);
    m_joyButtonState.assign(m_joystick.buttonCount, false);

    // Started last: when the first tick gets through, the handle and the arrays it reads are
    // complete.
    m_private->joystickTimer = SDL_AddTimer(JOYSTICK_POLL_INTERVAL, JoystickTimerCallback, nullptr);
    return true;
}

// Expects joystickMutex to be held. It may be called with nothing open, because both parts are
// tested and cleared separately.
void CApplication::CloseJoystick()
{
    if (m_private->joystickTimer != nullptr)
    {
        // A tick already running waits on the lock this caller holds and then finds the
        // joystick gone; no later tick comes.
        SDL_RemoveTimer(m_private->joystickTimer);
        m_private->joystickTimer = nullptr;
    }
    if (m_private->joystick != nullptr)
    {
        SDL_JoystickClose(m_private->joystick);
        m_private->joystick = nullptr;
    }
}

// Replaces the joystick under one lock, so the poll never sees the new description with the old
// handle. An index out of range is turned down before anything is closed. OpenJoystick then
// overwrites the axis and button counts with those of the real device.
bool CApplication::ChangeJoystick(const JoystickDevice& device)
{
    if (device.index < 0 || device.index >= SDL_NumJoysticks())
        return false;

    SDL_LockMutex(m_private->joystickMutex);
    CloseJoystick();
    m_joystick = device;
    const bool opened = OpenJoystick();
    SDL_UnlockMutex(m_private->joystickMutex);
    return opened;
}

// Returns whether the requested state was reached. Switching off succeeds in each case; switching
// on fails if no joystick is present or it cannot be opened, and the flag then goes back to false
// so that the poll has nothing to do.
bool CApplication::SetJoystickEnabled(bool enable)
{
    SDL_LockMutex(m_private->joystickMutex);
    m_joystickEnabled = enable;
    if (enable)
    {
        // Nothing else chooses a joystick: the first one present is the natural choice.
        if (m_joystick.index < 0 && SDL_NumJoysticks() > 0)
        {
            m_joystick = JoystickDevice();
            m_joystick.index = 0;
            const char* name = SDL_JoystickName(0);
            m_joystick.name = name != nullptr ? name : "";
        }
        if (!OpenJoystick())
            m_joystickEnabled = false;
    }
    else
    {
        CloseJoystick();
    }
    // Worked out before the lock is released, so it describes this call and not a change made by
    // another thread afterwards.
    const bool result = m_joystickEnabled == enable;
    SDL_UnlockMutex(m_private->joystickMutex);
    return result;
}

bool CApplication::GetJoystickEnabled() const
{
    return m_joystickEnabled;
}

// One poll, on the timer's thread: compares the device with the last known state and pushes an SDL
// event for each difference. The main loop later reads these events in ProcessSystemEvents like
// other input, so the game itself is not touched from this thread.
void CApplication::UpdateJoystick()
{
    SDL_LockMutex(m_private->joystickMutex);
    SDL_Joystick* joystick = m_private->joystick;
    if (!m_joystickEnabled || joystick == nullptr)
    {
        SDL_UnlockMutex(m_private->joystickMutex);
        return;
    }

    // With SDL's own joystick events switched off, the library does not refresh the readings by
    // itself, and the calls below would keep returning old values.
    SDL_JoystickUpdate();

    for (int axis = 0; axis < static_cast<int>(m_joyAxeState.size()); ++axis)
    {
        const int value = SDL_JoystickGetAxis(joystick, axis);
        // Only changes are sent. A stick held still would otherwise add an event per axis about 30
        // times a second.
        if (value == m_joyAxeState[axis])
            continue;
        m_joyAxeState[axis] = value;

        SDL_Event sdl{};
        sdl.jaxis.type = SDL_JOYAXISMOTION;
        sdl.jaxis.which = 0;
        sdl.jaxis.axis = static_cast<Uint8>(axis);
        sdl.jaxis.value = static_cast<Sint16>(value);
        SDL_PushEvent(&sdl);
    }

    for (int button = 0; button < static_cast<int>(m_joyButtonState.size()); ++button)
    {
        // SDL gives 1 for a pressed button. The result is compared with the stored state, so a
        // press and its release each send one event however long the button is held.
        const bool pressed = SDL_JoystickGetButton(joystick, button) == 1;
        if (pressed == m_joyButtonState[button])
            continue;
        m_joyButtonState[button] = pressed;

        SDL_Event sdl{};
        sdl.jbutton.type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        sdl.jbutton.which = 0;
        sdl.jbutton.button = static_cast<Uint8>(button);
        sdl.jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&sdl);
    }

    SDL_UnlockMutex(m_private->joystickMutex);
}
