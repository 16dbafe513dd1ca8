// The application object: its services, the command line, the simulation clock and the language.
#pragma once

#include "common/event.h"
#include "common/singleton.h"
#include "graphics/opengl/gldevice.h"
#include "math/intpoint.h"
#include "math/point.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAppBackend;
class CInstanceManager;
class CObjectManager;
class CEventQueue;
class CProfile;
class CGameData;
class CSoundInterface;
class CRobotMain;
struct SystemTimeStamp;
struct ApplicationPrivate;

namespace Gfx
{
class CEngine;
class CDevice;
class CModelManager;
} // namespace Gfx

//! Results of ParseArguments
enum ParseArgsStatus
{
    PARSE_ARGS_OK = 1,     // go on
    PARSE_ARGS_FAIL = 2,   // a command-line error; the exit code is 1
    PARSE_ARGS_HELP = 3,   // the option list was printed; the exit code stays 0
};

//! Bits of the debug modes ("-debug")
enum DebugMode
{
    DEBUG_SYS_EVENTS = 1 << 0,   // trace system events
    DEBUG_APP_EVENTS = 1 << 1,   // trace the other events
    DEBUG_MODELS = 1 << 2,       // the model manager traces every triangle it loads
    DEBUG_ALL = DEBUG_SYS_EVENTS | DEBUG_APP_EVENTS | DEBUG_MODELS,
};

//! The languages of the interface; LANGUAGE_ENV lets the system locale decide
enum Language
{
    LANGUAGE_ENV = -1,
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_FRENCH = 1,
    LANGUAGE_GERMAN = 2,
    LANGUAGE_POLISH = 3,
    LANGUAGE_RUSSIAN = 4,
};

//! Bits of the keys whose held state every event carries
enum TrackedKey
{
    TRACKED_NUMPAD_UP = 1 << 0,
    TRACKED_NUMPAD_DOWN = 1 << 1,
    TRACKED_NUMPAD_LEFT = 1 << 2,
    TRACKED_NUMPAD_RIGHT = 1 << 3,
    TRACKED_NUMPAD_PLUS = 1 << 4,
    TRACKED_NUMPAD_MINUS = 1 << 5,
    TRACKED_PAGE_UP = 1 << 6,
    TRACKED_PAGE_DOWN = 1 << 7,
};

//! Bits of the held mouse buttons: 1 << SDL button number
enum MouseButton
{
    MOUSE_BUTTON_LEFT = 1 << 1,
    MOUSE_BUTTON_MIDDLE = 1 << 2,
    MOUSE_BUTTON_RIGHT = 1 << 3,
};

enum MouseMode
{
    MOUSE_MODE_SYSTEM = 0,   // system cursor only
    MOUSE_MODE_ENGINE = 1,   // the engine draws its cursor; the system cursor is hidden
    MOUSE_MODE_BOTH = 2,
    MOUSE_MODE_NONE = 3,     // no cursor
};

//! Key codes above the SDL key symbols: either key of a pair, or a joystick button
enum VirtualKey
{
    VIRTUAL_KMOD_CTRL = 423,
    VIRTUAL_KMOD_SHIFT = 424,
    VIRTUAL_KMOD_ALT = 425,
    VIRTUAL_KMOD_META = 426,
    VIRTUAL_JOY_BASE = 523,   // + the button number
};

struct JoystickDevice
{
    int index = -1;        // SDL joystick index; -1 = none chosen
    std::string name;      // SDL's name of the device
    int axisCount = 0;
    int buttonCount = 0;
};

//! The spans of one main-loop pass that the engine's statistics show
enum PerformanceCounter
{
    PERF_EVENT_PROCESSING = 0,
    PERF_FRAME_UPDATE = 1,
    PERF_ENGINE_UPDATE = 2,
    PERF_PARTICLE_UPDATE = 3,
    PERF_GAME_UPDATE = 4,
    PERF_FRAME_RENDER = 5,
    PERF_PARTICLE_RENDER = 6,
    PERF_WATER_RENDER = 7,
    PERF_TERRAIN_RENDER = 8,
    PERF_OBJECTS_RENDER = 9,
    PERF_UI_RENDER = 10,
    PERF_ALL = 11,          // the whole pass
    PERF_COUNTER_MAX = 12,
};

class CApplication : public CSingleton<CApplication>
{
public:
    //! Needs the platform utilities: it takes its time stamps and default paths from them
    CApplication();
    ~CApplication() override;

    //! Reads the command line; a ParseArgsStatus
    int ParseArguments(int argc, char* argv[]);
    //! Comma-separated debug mode names into their bits; false at an unknown name
    static bool ParseDebugModes(const std::string& text, int& modes);
    void SetDebugModeActive(DebugMode mode, bool enable);
    //! Any of the bits is set
    bool IsDebugModeActive(DebugMode mode) const;
    bool GetSceneTestMode() const;

    int GetExitCode() const;
    //! The code the process ends with when the main loop ends: a mission of the command line
    //! that cannot be read ends with 1
    void SetExitCode(int code);
    const std::string& GetErrorMessage() const;
    CEventQueue* GetEventQueue();
    //! The sound; none before start-up made it
    CSoundInterface* GetSound();

    // Start-up, main loop and shut-down -----------------------------------------------------

    //! Replaces the library entry points of start-up and the video code; before Create
    void SetBackend(std::unique_ptr<CAppBackend> backend);
    //! The start-up sequence; false with the exit code and the message of the failure set
    bool Create();
    //! The main loop until a quit; calls Destroy and returns the exit code
    int Run();
    //! Shut-down of what Create made; harmless when Create stopped half way
    void Destroy();

    // Video modes -------------------------------------------------------------------------------

    //! Switches to a new configuration, back to the previous one when SDL refuses it
    bool ChangeVideoConfig(const Gfx::GLDeviceConfig& newConfig);
    Gfx::GLDeviceConfig GetVideoConfig() const;
    //! The sizes of the video modes for the flags; a status of 0 (no video information) to 3
    int GetVideoResolutionList(std::vector<Math::IntPoint>& list, bool fullScreen, bool resizable);

    // Input state -------------------------------------------------------------------------------

    //! SDL modifier bits of the last key event
    int GetKmods() const;
    //! Any of the modifier bits is held
    bool GetKmodState(int bits) const;
    bool GetTrackedKeyState(TrackedKey key) const;
    //! SDL mouse button \a n is held
    bool GetMouseButtonState(int n) const;
    //! Forgets held tracked keys and modifiers, here and in the mission controller
    void ResetKeyStates();

    Math::Point GetMousePos() const;
    //! Stores the position and warps the system cursor there
    void MoveMouse(Math::Point pos);
    //! Takes the position of the system cursor
    void UpdateMouse();
    void SetMouseMode(MouseMode mode);
    MouseMode GetMouseMode() const;
    void SetGrabInput(bool grab);
    bool GetGrabInput() const;

    void SetLowCPU(bool low);
    bool GetLowCPU() const;

    // Joystick ----------------------------------------------------------------------------------

    //! One entry per joystick SDL knows, with its index and name
    std::vector<JoystickDevice> GetJoystickList() const;
    JoystickDevice GetJoystick() const;
    //! Chooses and opens another joystick; false when SDL has no such index
    bool ChangeJoystick(const JoystickDevice& device);
    //! Starts or stops joystick input; enabling chooses joystick 0 when none was chosen
    bool SetJoystickEnabled(bool enable);
    bool GetJoystickEnabled() const;
    //! The poll of the joystick timer: pushes an SDL event for each axis or button change
    void UpdateJoystick();

    // Language -----------------------------------------------------------------------------

    //! "en", "de", "fr", "pl", "ru" (exact, lower case); false leaves \a language unchanged
    static bool ParseLanguage(const std::string& code, Language& language);
    //! Makes gettext use the language, or the system locale's for LANGUAGE_ENV
    void SetLanguage(Language language);
    //! The start-up choice: a valid language in the settings file wins over "-language";
    //! then SetLanguage. The settings file must have been read.
    void InitLanguage();
    Language GetLanguage() const;
    //! The letter of the help folder and per-language scene texts: E, F, D, P or R
    char GetLanguageChar() const;

    // Simulation clock and performance counters -----------------------------------------------

    //! The frame event of this pass, or an EVENT_NULL event when no frame is to run
    Event CreateUpdateEvent();
    void SuspendSimulation();
    void ResumeSimulation();
    bool GetSimulationSuspended() const;
    //! Restarts the frame measure, so the loading time of a scene is not a frame
    void ResetTimeAfterLoading();
    void SetSimulationSpeed(float speed);
    float GetSimulationSpeed() const;

    //! Simulation time in seconds
    float GetAbsTime() const;
    float GetRelTime() const;
    //! Simulation time in nanoseconds
    int64_t GetExactAbsTime() const;
    int64_t GetExactRelTime() const;
    //! Real time in nanoseconds (while the simulation ran)
    int64_t GetRealAbsTime() const;
    int64_t GetRealRelTime() const;

    void StartPerformanceCounter(PerformanceCounter counter);
    void StopPerformanceCounter(PerformanceCounter counter);
    void ResetPerformanceCounters();
    void UpdatePerformanceCountersData();
    //! Share of the last complete pass spent in the counter, 0 to 1
    float GetPerformanceCounterData(PerformanceCounter counter) const;

protected:
    // The passes of the main loop, apart so tests can run one with synthetic SDL events.

    //! Reads the pending SDL events into the queue, mouse motions merged into the last one;
    //! false at a system quit
    bool ProcessSystemEvents();
    //! Hands every queued event to the engine and the mission controller; false at a quit
    bool ProcessQueuedEvents();
    //! Translates the SDL event in the private record; EVENT_NULL for none to queue
    Event ProcessSystemEvent();
    //! The virtual key event of a modifier key or joystick button, else EVENT_NULL
    static Event CreateVirtualEvent(const Event& source);
    //! Traces the event under the event debug modes
    void LogEvent(const Event& event);
    //! The engine's frame, then the buffer swap
    void Render();

    //! Sets the OpenGL attributes and the video mode of m_deviceConfig; false without video
    //! information (failure 7 set), true otherwise: the caller checks the surface
    bool CreateVideoSurface();
    //! The SDL mode flags of a configuration
    uint32_t VideoModeFlags(bool fullScreen, bool resizable);

    //! Opens the chosen joystick and starts its poll timer; the joystick lock must be held
    bool OpenJoystick();
    //! Stops the poll timer and closes the open joystick; the joystick lock must be held
    void CloseJoystick();
    friend unsigned JoystickTimerCallback(unsigned interval, void* data);

    //! Window pixels to interface coordinates: (0, 0) bottom left, (1, 1) top right
    Math::Point WindowToInterfaceCoords(Math::IntPoint pos) const;
    Math::IntPoint InterfaceToWindowCoords(Math::Point pos) const;

    //! Rebase of the clock: the next frame is measured from now, absolute times go on
    void InternalResumeSimulation();

    std::unique_ptr<ApplicationPrivate> m_private;      // SDL surface, events, joystick handle, timer
    std::unique_ptr<CInstanceManager> m_instanceManager;
    std::unique_ptr<CObjectManager> m_objectManager;
    std::unique_ptr<CEventQueue> m_eventQueue;
    Gfx::CEngine* m_engine = nullptr;                   // made by start-up
    Gfx::CDevice* m_device = nullptr;                   // made by start-up
    Gfx::CModelManager* m_modelManager = nullptr;       // made by start-up
    CSoundInterface* m_sound = nullptr;                 // made by start-up
    CRobotMain* m_robotMain = nullptr;                  // made by start-up
    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CGameData> m_gameData;

    int m_exitCode = 0;                 // process exit code
    int m_debugModes = 0;               // DebugMode bits
    std::string m_errorMessage;         // text of the fatal dialog
    Gfx::GLDeviceConfig m_deviceConfig;       // current video configuration
    Gfx::GLDeviceConfig m_lastDeviceConfig;   // configuration before the last change
    std::string m_windowTitle = "MORVANE ULMAR";

    SystemTimeStamp* m_baseTimeStamp = nullptr;         // last rebase
    SystemTimeStamp* m_lastTimeStamp = nullptr;         // previous pass
    SystemTimeStamp* m_curTimeStamp = nullptr;          // current pass
    SystemTimeStamp* m_performanceCounters[PERF_COUNTER_MAX][2] = {};   // start and end of each span
    float m_performanceCountersData[PERF_COUNTER_MAX] = {};             // share of the last pass
    int64_t m_realAbsTimeBase = 0;      // real absolute time at the last rebase, ns
    int64_t m_realAbsTime = 0;          // real time while the simulation ran, ns
    int64_t m_realRelTime = 0;          // real duration of the last pass, ns
    int64_t m_absTimeBase = 0;          // simulation absolute time at the last rebase, ns
    int64_t m_exactAbsTime = 0;         // simulation time since the loop started, ns
    int64_t m_exactRelTime = 0;         // simulation duration of the last pass, ns
    float m_absTime = 0.0f;             // simulation time since the loop started, s
    float m_relTime = 0.0f;             // simulation duration of the last pass, s
    float m_simulationSpeed = 1.0f;     // time acceleration factor
    bool m_simulationSuspended = false;

    int m_kmodState = 0;                // SDL modifier bits of the last key event
    int m_trackedKeys = 0;              // TrackedKey bits
    MouseMode m_mouseMode = MOUSE_MODE_SYSTEM;
    Math::Point m_mousePos;             // interface coordinates
    int m_mouseButtonsState = 0;        // MouseButton bits

    JoystickDevice m_joystick;          // the chosen joystick
    bool m_joystickEnabled = false;
    std::vector<int> m_joyAxeState;     // last value of each axis
    std::vector<bool> m_joyButtonState; // last state of each button
    // The joystick poll runs on SDL's timer thread: the joystick members above and the handle
    // and timer in the private record are only touched under the private record's lock.

    std::string m_dataPath;             // base data directory
    bool m_dataPathSet = false;         // "-datadir" gave the path
    std::string m_langPath;             // gettext catalogue directory
    std::string m_runSceneName;         // scene family of "-runscene"
    int m_runSceneRank = 0;             // scene number of "-runscene"
    bool m_sceneTest = false;           // "-scenetest": win every mission once loaded
    Language m_language = LANGUAGE_ENV;
    bool m_lowCpu = true;               // sleep after each pass of the main loop
};

inline CApplication* GetApplication()
{
    return CApplication::GetInstancePointer();
}
