// The mission controller: every event's way through the game, the motion vector, the input
// bindings, pause and speed.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "app/app.h"
#include "common/stringutils.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/mainmovie.h"
#include "object/objectmanager.h"
#include "screen/displayinfo.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"
#include "screen/mainshort.h"
#include "ui/edit.h"
#include "ui/interface.h"

#include <SDL_keysym.h>

#include <algorithm>
#include <cmath>

namespace
{

//! Default keys of each input, in slot order; the free slots have none
const InputBinding DEFAULT_BINDINGS[INPUT_SLOT_MAX] = {
    { SDLK_LEFT, SDLK_a },         // INPUT_SLOT_LEFT
    { SDLK_RIGHT, SDLK_d },        // INPUT_SLOT_RIGHT
    { SDLK_UP, SDLK_w },           // INPUT_SLOT_UP
    { SDLK_DOWN, SDLK_s },         // INPUT_SLOT_DOWN
    { VIRTUAL_KMOD_SHIFT, KEY_INVALID },   // INPUT_SLOT_GUP
    { VIRTUAL_KMOD_CTRL, KEY_INVALID },    // INPUT_SLOT_GDOWN
    { SDLK_SPACE, KEY_INVALID },   // INPUT_SLOT_CAMERA
    { SDLK_KP0, KEY_INVALID },     // INPUT_SLOT_DESEL
    { SDLK_RETURN, SDLK_e },       // INPUT_SLOT_ACTION
    { SDLK_KP_PLUS, KEY_INVALID }, // INPUT_SLOT_NEAR
    { SDLK_KP_MINUS, KEY_INVALID },// INPUT_SLOT_AWAY
    { SDLK_TAB, KEY_INVALID },     // INPUT_SLOT_NEXT
    { SDLK_HOME, KEY_INVALID },    // INPUT_SLOT_HUMAN
    { SDLK_ESCAPE, KEY_INVALID },  // INPUT_SLOT_QUIT
    { SDLK_F1, KEY_INVALID },      // INPUT_SLOT_HELP
    { SDLK_F2, KEY_INVALID },      // INPUT_SLOT_PROG
    { SDLK_KP_PERIOD, KEY_INVALID },   // INPUT_SLOT_VISIT
    { SDLK_F4, KEY_INVALID },      // INPUT_SLOT_SPEED10
    { SDLK_F5, KEY_INVALID },      // INPUT_SLOT_SPEED15
    { SDLK_F6, KEY_INVALID },      // INPUT_SLOT_SPEED20
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE20
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE21
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE22
    { SDLK_F3, KEY_INVALID },      // INPUT_SLOT_TESK
};
static_assert(sizeof(DEFAULT_BINDINGS) / sizeof(DEFAULT_BINDINGS[0]) == INPUT_SLOT_MAX, "a row per input slot");

//! The movement inputs: which component of the key motion each one sets, and to what
const struct
{
    InputSlot slot;
    int axis;       // 0 x, 1 y, 2 z
    float value;    // while the key is held
} MOTION_KEYS[] = {
    { INPUT_SLOT_UP, 1, 1.0f },
    { INPUT_SLOT_DOWN, 1, -1.0f },
    { INPUT_SLOT_LEFT, 0, -1.0f },
    { INPUT_SLOT_RIGHT, 0, 1.0f },
    { INPUT_SLOT_GUP, 2, 1.0f },
    { INPUT_SLOT_GDOWN, 2, -1.0f },
};

//! Full deflection of a joystick axis, as SDL reports it
const float JOYSTICK_AXIS_RANGE = 32768.0f;

// Returns a reference into the vector, so callers can assign through it as well as read. An axis
// of 0 gives x, 1 gives y, and every other value gives z.
float& Component(Math::Vector& vector, int axis)
{
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

// The key arrives as int and the bindings are compared as unsigned, hence the casts. Either half
// of the binding is enough for a match.
bool Matches(const InputBinding& binding, int key)
{
    return static_cast<unsigned int>(key) == binding.primary ||
           static_cast<unsigned int>(key) == binding.secondary;
}

//! The speed keys and the speed each sets
const struct
{
    InputSlot slot;
    float speed;
} SPEED_KEYS[] = {
    { INPUT_SLOT_SPEED10, 1.0f },
    { INPUT_SLOT_SPEED15, 1.5f },
    { INPUT_SLOT_SPEED20, 2.0f },
};

//! Characters of a console command read
const int CONSOLE_COMMAND_LENGTH = 49;
//! The information entries the help keys open: the instructions, the programming help and the
//! solution
const int PROGRAMMING_INFO = 4;
const int SOLUTION_INFO = 5;
//! Pixels of the wheel-trace picture's side
const int WHEEL_TRACE_SIZE = 256;

} // namespace


// Passes an event down a chain: console, dialog, display text, help browser, then the handling of
// the current phase. A part that takes the event ends the chain with false. True comes back from a
// frame, or from an event that reaches the end outside the simulation.
bool CRobotMain::ProcessEvent(Event& event)
{
    // Comes before every early return: a key release that a dialog or the console swallows must
    // still clear its motion, and frame events must carry the current motion vector too.
    UpdateMotionInput(event);

    // Frames leave the chain here, because one part that takes an event would otherwise keep the
    // frame from the parts after it.
    if (event.type == EVENT_FRAME)
        return ProcessFrame(event);

    if (ProcessConsole(event))
        return false;

    // The button that sends this is visible only while the speed differs from 1, so a click on it
    // means back to normal speed. The event then goes on down the chain.
    if (event.type == EVENT_SPEED)
        SetSpeed(1.0f);

    // A dialog that takes the event ends its way here. The mouse position and the highlight are
    // still updated first, so they don't lag behind the pointer while the dialog is open.
    if (!m_dialog->EventProcess(event))
    {
        if (event.type == EVENT_MOUSE_MOVE)
        {
            m_lastMousePos = event.mousePos;
            HiliteObject(event.mousePos);
        }
        return false;
    }
    if (!m_displayText->EventProcess(event))
        return false;

    if (event.type == EVENT_MOUSE_MOVE)
    {
        m_lastMousePos = event.mousePos;
        HiliteObject(event.mousePos);
    }

    if (m_displayInfo != nullptr)
    {
        // The open help browser takes every event; its keys and its button close it.
        m_displayInfo->EventProcess(event);
        // Escape is tested as a fixed key beside the two bound ones, so the browser can be closed
        // from the keyboard whatever the bindings are.
        const bool closeKey = event.type == EVENT_KEY_DOWN &&
                              (IsKey(event, INPUT_SLOT_HELP) || IsKey(event, INPUT_SLOT_PROG) ||
                               event.key.key == SDLK_ESCAPE);
        // While the console is open its typing must not close the browser, so neither the keys nor
        // the button do so then.
        if ((closeKey || event.type == EVENT_OBJECT_INFOOK) && !m_cmdEdit)
            StopDisplayInfo();
        return false;
    }

    if (m_phase == PHASE_SIMULATION)
    {
        UpdateInfoText();
        if (!m_editFull)
            m_camera->EventProcess(event);
        // ProcessGameEvent decides whether the objects see the event too: false means the game has
        // used it up. The camera has had it before that, unless the editor fills the screen.
        if (ProcessGameEvent(event))
            EventObject(event);
        return false;
    }

    if (m_phase == PHASE_PERSO)
        EventObject(event);

    if (m_phase == PHASE_WIN || m_phase == PHASE_LOST)
    {
        EventObject(event);
        const bool closeKey = event.type == EVENT_KEY_DOWN &&
                              (event.key.key == SDLK_RETURN || event.key.key == SDLK_ESCAPE);
        // m_winTerminate chooses where the result screen leads, after a loss as well as after a
        // win. Return and Escape are fixed keys here, not bindings.
        if (closeKey || event.type == EVENT_BUTTON_OK)
            ChangePhase(m_winTerminate ? PHASE_MAINMENU : PHASE_RETURN);
    }
    return true;
}

// Hands the frame to the parts in a fixed order and ignores what the interface parts return, so
// none of them can stop it. EventFrame, which advances the scene itself, runs last.
bool CRobotMain::ProcessFrame(const Event& event)
{
    // Both conditions are needed: the movie reports its end by returning false, and the stop type
    // tells this flight from the other movies, which open no window.
    if (!m_movie->EventProcess(event) && m_movie->GetStopType() == MM_SATCOM_OPEN)
    {
        // The flight to the SatCom has ended: its window opens where the flight left the game.
        ChangePause(PAUSE_NONE);
        SelectObject(SearchById(m_selectBeforeId), false);
        m_map->ShowMap(m_showMap);
        m_displayText->HideText(false);
        // The index is held in a local and written back after the call, so it survives whatever
        // StartDisplayInfo does to the member.
        const int index = m_movieInfoIndex;
        StartDisplayInfo(index, false);
        m_movieInfoIndex = index;  // closing the window plays the flight back
    }

    m_dialog->EventProcess(event);
    m_displayText->EventProcess(event);
    // Pan and zoom are set by the camera buttons in ProcessGameEvent and applied here frame after
    // frame, until the release of the left mouse button sets both to 0.
    RemoteCamera(m_cameraPan, m_cameraZoom, event.rTime);
    m_interface->EventProcess(event);
    if (m_displayInfo != nullptr)
        m_displayInfo->EventProcess(event);
    return EventFrame(event);
}

// Returns true when the key belongs to the console and must go no further. Pause opens the console
// and Return runs its command; other keys return false and continue down the chain.
bool CRobotMain::ProcessConsole(const Event& event)
{
    if (event.type != EVENT_KEY_DOWN)
        return false;

    // Photo mode pauses the game too, yet the console must open in it: its own word ends it.
    const bool paused = m_engine->GetPause() && !(CPauseManager::IsCreated() &&
                                                  CPauseManager::GetInstancePointer()->GetPause(PAUSE_PHOTO_MODE));
    if (event.key.key == SDLK_PAUSE && m_phase != PHASE_NAME && !m_movie->IsExist() && !m_movieLock &&
        !m_editLock && !paused)
    {
        Ui::CControl* field = m_interface->SearchControl(EVENT_CMD);
        // Without a command field nothing opens, but the key still counts as used.
        if (field == nullptr)
            return true;
        field->SetState(Ui::STATE_VISIBLE);
        field->SetFocus(true);
        if (m_phase == PHASE_SIMULATION)
            ChangePause(PAUSE_CHEAT_CONSOLE);
        m_cmdEdit = true;
        return true;
    }

    if (event.key.key == SDLK_RETURN && m_cmdEdit)
    {
        auto* field = static_cast<Ui::CEdit*>(m_interface->SearchControl(EVENT_CMD));
        if (field == nullptr)
            return true;  // no command to run: the console stays open
        // The array has one character more than the command length, 50 for 49, and starts zeroed,
        // so the text is terminated even when the field leaves it untouched.
        char command[CONSOLE_COMMAND_LENGTH + 1] = {};
        field->GetText(command, sizeof(command));
        field->SetText("");
        field->ClearState(Ui::STATE_VISIBLE);
        // The pause is settled before the command runs, so a command that changes the pause itself
        // has the last word.
        if (m_phase == PHASE_SIMULATION)
            ChangePause(m_freePhoto ? PAUSE_PHOTO_MODE : PAUSE_NONE);  // a photo stays paused
        ExecuteCmd(command);
        m_cmdEdit = false;
        return true;
    }
    return false;
}

// Returns whether the objects should get the event as well. Only key presses can answer false,
// through ProcessGameKey; the other events handled here are passed on.
bool CRobotMain::ProcessGameEvent(const Event& event)
{
    switch (event.type)
    {
        case EVENT_MOUSE_BUTTON_DOWN:
        {
            if (event.mouseButton.button != MOUSE_BUTTON_LEFT)
                break;
            // With m_shortCut off no object is looked up, so the click counts as one on empty
            // ground and SelectObject receives null.
            CObject* object = m_shortCut ? DetectObject(event.mousePos) : nullptr;
            if (object != nullptr && object->GetType() == OBJECT_TOTO)
            {
                if (m_displayInfo != nullptr && !m_cmdEdit)
                    StopDisplayInfo();
                else if (!m_editLock)
                    StartDisplayInfo(0, true);
            }
            else
            {
                SelectObject(object, true);
            }
            break;
        }
        // Ends what a held camera button started: those buttons only set a direction, and nothing
        // else in this switch sets it back to 0.
        case EVENT_MOUSE_BUTTON_UP:
            if (event.mouseButton.button == MOUSE_BUTTON_LEFT)
            {
                m_cameraPan = 0.0f;
                m_cameraZoom = 0.0f;
            }
            break;
        case EVENT_KEY_DOWN:
            return ProcessGameKey(event);
        case EVENT_KEY_UP:
            KeyCamera(EVENT_KEY_UP, event.key.key);
            break;
        // FrameCountdown posts these when a countdown runs out. The quit event goes through the
        // queue, so it is handled after the phase change and not inside it.
        case EVENT_WIN:
        case EVENT_LOST:
            ChangePhase(event.type == EVENT_WIN ? PHASE_WIN : PHASE_LOST);
            if (m_exitAfterMission)
                m_eventQueue->AddEvent(Event(EVENT_QUIT));
            break;
        case EVENT_BUTTON_QUIT:
            QuitRequest(false);
            break;
        case EVENT_DT_VISIT0:
        case EVENT_DT_VISIT1:
        case EVENT_DT_VISIT2:
        case EVENT_DT_VISIT3:
        case EVENT_DT_VISIT4:
            StartDisplayVisit(event.type);
            break;
        case EVENT_DT_END:
            StopDisplayVisit();
            break;
        case EVENT_OBJECT_DESELECT:
            if (m_shortCut)
                DeselectObject();
            break;
        case EVENT_OBJECT_BHELP:
            StartDisplayInfo(0, true);
            break;
        case EVENT_OBJECT_DELETE:
            m_dialog->StartDeleteObject();
            break;
        case EVENT_OBJECT_MAPZOOM:
            m_map->ZoomMap();
            break;
        case EVENT_OBJECT_CAMERA:
            ChangeCamera();
            break;
        case EVENT_OBJECT_HELP:
            HelpObject();
            break;
        case EVENT_OBJECT_SOLUCE:
            StartDisplayInfo(SOLUTION_INFO, true);
            break;
        case EVENT_OBJECT_CAMERAleft:
            m_cameraPan = -1.0f;
            break;
        case EVENT_OBJECT_CAMERAright:
            m_cameraPan = 1.0f;
            break;
        case EVENT_OBJECT_CAMERAnear:
            m_cameraZoom = -1.0f;
            break;
        case EVENT_OBJECT_CAMERAaway:
            m_cameraZoom = 1.0f;
            break;
        case EVENT_OBJECT_MOVIELOCK:
            AbortMovie();
            break;
        case EVENT_OBJECT_LIMIT:
            StartShowLimit();
            break;
        default:
            // The range test relies on the twenty shortcut events having consecutive values in the
            // enumeration.
            if (event.type >= EVENT_OBJECT_SHORTCUT00 && event.type <= EVENT_OBJECT_SHORTCUT19)
                m_short->SelectShortcut(event.type);
            break;
    }
    return true;
}

// The first case that applies wins. A running movie gives way to the instructions; a mission
// already decided skips the rest of its countdown, the win being tested before the loss; only
// otherwise does the abort dialog open. With 3 seconds left on the win countdown, for example,
// quitting goes straight to PHASE_WIN.
void CRobotMain::QuitRequest(bool fromKey)
{
    if (m_movie->IsExist())
        StartDisplayInfo(0, false);
    else if (m_winCountdown > 0.0f)
        ChangePhase(PHASE_WIN);
    else if (m_lostCountdown > 0.0f)
        ChangePhase(PHASE_LOST);
    else if (!fromKey || !m_cmdEdit)
        m_dialog->StartAbort();  // the console's Escape closes nothing behind it
}

// The locks are tested in order, editor, movie, then visit camera, and each one returns, so the
// normal game keys below work only when none of them holds. False keeps the key from the objects.
bool CRobotMain::ProcessGameKey(const Event& event)
{
    const unsigned int key = event.key.key;
    // These two run for every key press, before any lock is tested, so the camera sees the press
    // that matches a later release in EVENT_KEY_UP.
    KeyCamera(EVENT_KEY_DOWN, key);
    HiliteClear();

    if (key == SDLK_F11)
    {
        // Asked even while the editor or a movie runs: it comes before the locks.
        m_engine->GetParticle()->WriteWheelTrace("Savegame/t.png", WHEEL_TRACE_SIZE, WHEEL_TRACE_SIZE,
                                                 Math::Vector(16.0f, 0.0f, -368.0f),
                                                 Math::Vector(140.0f, 0.0f, -248.0f));
        return false;
    }

    if (m_editLock)
    {
        // The editor's keys are the robot's: only the help keys are the game's.
        if (IsKey(event, INPUT_SLOT_HELP))
        {
            StartDisplayInfo(0, false);
            return false;
        }
        if (IsKey(event, INPUT_SLOT_PROG))
        {
            StartDisplayInfo(PROGRAMMING_INFO, false);
            return false;
        }
        // True lets the key travel on to the objects, which is how the editor's typing arrives.
        return true;
    }

    if (m_movieLock)
    {
        // Escape is accepted besides the bound key, so a movie can be left even when the quit
        // input has been bound elsewhere. The visit camera below does the same.
        if (IsKey(event, INPUT_SLOT_QUIT) || key == SDLK_ESCAPE)
            AbortMovie();
        return false;
    }

    if (m_camera->GetType() == Gfx::CAM_TYPE_VISIT)
    {
        if (IsKey(event, INPUT_SLOT_VISIT))
            StartDisplayVisit(EVENT_NULL);
        if (IsKey(event, INPUT_SLOT_QUIT) || key == SDLK_ESCAPE)
            StopDisplayVisit();
        return false;
    }

    // There is no return after this: the key may be bound to other inputs too, and the objects get
    // it as well.
    if (IsKey(event, INPUT_SLOT_QUIT))
        QuitRequest(true);

    // While the game runs, ProcessConsole takes this key first to open the console. It arrives
    // here when the engine is already paused outside photo mode: a user pause is then lifted, and
    // another kind is followed by a request for a user pause.
    if (key == SDLK_PAUSE && !m_movieLock && !m_editLock && !m_cmdEdit &&
        m_camera->GetType() != Gfx::CAM_TYPE_VISIT && !m_movie->IsExist())
    {
        const bool userPause = CPauseManager::IsCreated() && CPauseManager::GetInstancePointer()->GetPause(PAUSE_USER);
        ChangePause(userPause ? PAUSE_NONE : PAUSE_USER);
    }

    // A key bound to several inputs triggers each.
    if (IsKey(event, INPUT_SLOT_CAMERA))
        ChangeCamera();
    if (IsKey(event, INPUT_SLOT_DESEL) && m_shortCut)
        DeselectObject();
    if (IsKey(event, INPUT_SLOT_HUMAN))
        SelectHuman();
    if (IsKey(event, INPUT_SLOT_NEXT) && m_shortCut)
        m_short->SelectNext();
    if (IsKey(event, INPUT_SLOT_HELP))
        StartDisplayInfo(0, true);
    if (IsKey(event, INPUT_SLOT_PROG))
        StartDisplayInfo(PROGRAMMING_INFO, true);
    if (IsKey(event, INPUT_SLOT_VISIT))
        StartDisplayVisit(EVENT_NULL);
    // If one key is bound to several speeds, each matching row is applied in turn and the last one
    // stays.
    for (const auto& speed : SPEED_KEYS)
    {
        if (IsKey(event, speed.slot))
            SetSpeed(speed.speed);
    }
    return true;
}

// Pause and speed ------------------------------------------------------------------------------

void CRobotMain::ChangePause(PauseType pause)
{
    if (!CPauseManager::IsCreated())
        return;  // the engine is not created yet: there is no game to pause
    CPauseManager* manager = CPauseManager::GetInstancePointer();
    if (pause == PAUSE_NONE)
        manager->ClearPause();
    else
        manager->SetPause(pause);
    // The sound follows the manager's state after the change, not the argument. The pointer is
    // tested because this can be called without a sound object.
    if (m_sound != nullptr)
        m_sound->MuteAll(manager->GetPause());
    CreateShortcuts();
    if (manager->GetPause())
        HiliteClear();
}

// Changes the speed and its label together; setting the speed on the application alone would leave
// the button showing the old value.
void CRobotMain::SetSpeed(float speed)
{
    m_app->SetSimulationSpeed(speed);
    UpdateSpeedLabel();
}

float CRobotMain::GetSpeed()
{
    return m_app->GetSimulationSpeed();
}

// The label is the button that resets the speed, so it is hidden at normal speed. Other speeds
// show one decimal: 1.5 gives "x1.5" and 2 gives "x2.0". Nothing happens while the interface has
// no such button.
void CRobotMain::UpdateSpeedLabel()
{
    Ui::CControl* button = m_interface->SearchControl(EVENT_SPEED);
    if (button == nullptr)
        return;
    const float speed = m_app->GetSimulationSpeed();
    // An exact comparison works here, since 1.0 has an exact float value and SetSpeed receives
    // that very constant.
    if (speed == 1.0f)
    {
        button->ClearState(Ui::STATE_VISIBLE);
        return;
    }
    button->SetName(StrUtils::Format("x%.1f", speed));
    button->SetState(Ui::STATE_VISIBLE);
}

// Motion vector and bindings -------------------------------------------------------------------

void CRobotMain::UpdateMotionInput(Event& event)
{
    if (event.type == EVENT_KEY_DOWN || event.type == EVENT_KEY_UP)
    {
        // The loop does not stop at the first match, so one key can drive several axes. A press
        // overwrites the component instead of adding to it: right pressed while left is held turns
        // x from -1 into 1.
        for (const auto& motion : MOTION_KEYS)
        {
            if (Matches(m_inputBindings[motion.slot], event.key.key))
                Component(m_keyMotion, motion.axis) = event.type == EVENT_KEY_DOWN ? motion.value : 0.0f;
        }
    }
    else if (event.type == EVENT_JOY_AXIS)
    {
        for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
        {
            const JoyAxisBinding& binding = m_joyAxisBindings[slot];
            if (binding.axis != event.joyAxis.axis)
                continue;

            // The raw value runs from -32768 to 32767, so this gives -1 up to just under 1.
            float value = static_cast<float>(event.joyAxis.value) / JOYSTICK_AXIS_RANGE;
            // Beyond the dead zone the rest of the travel is stretched over the full range, so
            // motion starts from 0 without a jump. With a dead zone of 0.2, a raw 16384 is 0.5 and
            // becomes (0.5 - 0.2) / 0.8 = 0.375; a raw -16384 becomes -0.375. A dead zone of 1
            // sends every value to the first branch, so the division by 0 is never reached.
            if (std::fabs(value) <= m_joystickDeadzone)
                value = 0.0f;
            else if (value > 0.0f)
                value = (value - m_joystickDeadzone) / (1.0f - m_joystickDeadzone);
            else
                value = (value + m_joystickDeadzone) / (1.0f - m_joystickDeadzone);
            if (binding.invert)
                value = -value;
            // The slot number doubles as the component index. A physical axis bound to several
            // slots moves all of them, as the loop goes on after a match.
            Component(m_joyMotion, slot) = value;
        }
    }

    // Done for every event, not just input ones, so a frame carries the motion held at that
    // moment. Keys and joystick add up before the limit: 1 from a key and 0.375 from the stick
    // give 1, while 1 and -0.375 give 0.625.
    for (int axis = 0; axis < 3; ++axis)
    {
        Component(event.motionInput, axis) =
            std::clamp(Component(m_joyMotion, axis) + Component(m_keyMotion, axis), -1.0f, 1.0f);
    }
}

// Forgets the held movement of both devices. A key still down counts again only with its next
// press event, and a stick with its next axis event.
void CRobotMain::ResetKeyStates()
{
    m_keyMotion = Math::Vector();
    m_joyMotion = Math::Vector();
}

// The reference is to the live table, so a later SetInputBinding shows through it. The slot is not
// checked and must be below INPUT_SLOT_MAX.
const InputBinding& CRobotMain::GetInputBinding(InputSlot slot)
{
    return m_inputBindings[slot];
}

// Interface toolkit ---------------------------------------------------------------------------

void CRobotMain::SetInputBinding(InputSlot slot, InputBinding binding)
{
    m_inputBindings[slot] = binding;
}

// Reads the key part of the event, so callers must know that it is a key event.
bool CRobotMain::IsKey(const Event& event, InputSlot slot)
{
    return IsKey(event.key.key, slot);
}

bool CRobotMain::IsKey(unsigned int key, InputSlot slot)
{
    return Matches(m_inputBindings[slot], key);
}

void CRobotMain::SetJoyAxisBinding(JoyAxisSlot slot, JoyAxisBinding binding)
{
    m_joyAxisBindings[slot] = binding;
}

const JoyAxisBinding& CRobotMain::GetJoyAxisBinding(JoyAxisSlot slot)
{
    return m_joyAxisBindings[slot];
}

// The zone is a fraction of full deflection, from 0 to 1. It is applied when an axis event
// arrives, so motion already stored keeps its value until then.
void CRobotMain::SetJoystickDeadzone(float zone)
{
    m_joystickDeadzone = zone;
}

float CRobotMain::GetJoystickDeadzone()
{
    return m_joystickDeadzone;
}

// Overwrites the whole of both tables, including what the player has set. Joystick slot n gets
// physical axis n, not inverted.
void CRobotMain::SetDefaultInputBindings()
{
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        m_inputBindings[slot] = DEFAULT_BINDINGS[slot];
    for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
    {
        m_joyAxisBindings[slot].axis = slot;
        m_joyAxisBindings[slot].invert = false;
    }
}

// Sends one event to the objects, inside the same begin and end calls that FrameObjects puts
// around its walks. The two must stay paired, so nothing may return between them.
void CRobotMain::ForEachObjectEvent(const Event& event)
{
    CObjectManager* objects = CObjectManager::GetInstancePointer();
    objects->BeginFrameLoop();
    // The pending test is made at each object's turn, so an object marked for deletion by one
    // earlier in this walk no longer gets the event.
    ForEachObject([&event](CObject* object) {
        if (!object->GetDeletePending())
            object->EventProcess(event);
    });
    objects->EndFrameLoop();
}

