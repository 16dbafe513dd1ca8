// The brain's input: every event of its object, the action key, the editor's buttons, manual
// driving, burning insects, the panel's buttons and the tasks they start.
#include "object/brain.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/func.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "script/script.h"
#include "sound/sound.h"
#include "ui/control.h"
#include "ui/slider.h"
#include "screen/studio.h"
#include "ui/window.h"

#include <algorithm>
#include <cmath>

namespace
{

//! The building each of the astronaut's building buttons starts
const struct
{
    // PanelButton searches this table before its own switch; an event without a row falls through
    // to the other buttons.
    EventType button;
    ObjectType building;
} BUILDINGS[] = {
    { EVENT_OBJECT_BDERRICK, OBJECT_DERRICK },
    { EVENT_OBJECT_BFACTORY, OBJECT_BOTFACTORY },
    { EVENT_OBJECT_BSTATION, OBJECT_POWERSTATION },
    { EVENT_OBJECT_BCONVERT, OBJECT_CONVERTER },
    { EVENT_OBJECT_BREPAIR, OBJECT_REPAIRCENTER },
    { EVENT_OBJECT_BTOWER, OBJECT_DEFENSETOWER },
    { EVENT_OBJECT_BRESEARCH, OBJECT_RESEARCHCENTER },
    { EVENT_OBJECT_BRADAR, OBJECT_RADARSTATION },
    { EVENT_OBJECT_BENERGY, OBJECT_POWERPLANT },
    { EVENT_OBJECT_BLABO, OBJECT_AUTOLAB },
    { EVENT_OBJECT_BNUCLEAR, OBJECT_NUCLEARPLANT },
    { EVENT_OBJECT_BINFO, OBJECT_EXCHANGEPOST },
    { EVENT_OBJECT_BPARA, OBJECT_POWERCAPTOR },
    { EVENT_OBJECT_BDESTROYER, OBJECT_DESTROYER },
};

//! The axis a held direction button drives, and to what
const struct
{
    // ManualDriving compares this with m_driveButton, which holds one button at a time, so at most
    // one row applies.
    EventType button;
    int axis;  // 0 turn, 1 forward, 2 climb
    float value;
} DRIVE_BUTTONS[] = {
    { EVENT_OBJECT_LEFT, 0, -1.0f }, { EVENT_OBJECT_RIGHT, 0, 1.0f },  { EVENT_OBJECT_UP, 1, 1.0f },
    { EVENT_OBJECT_DOWN, 1, -1.0f }, { EVENT_OBJECT_GASUP, 2, 1.0f }, { EVENT_OBJECT_GASDOWN, 2, -1.0f },
};

//! Seconds a burning insect runs about before it stands still
const float BURN_RUN_TIME = 15.0f;
//! How fast burning insects run: the worm fastest
const float BURN_SPEED_INSECT = 2.0f;
const float BURN_SPEED_WORM = 5.0f;
//! The flat-ground display: its sound, and how high its flash stands above the floor
const Sound SOUND_FLAT_GROUND = static_cast<Sound>(68);
// This is a minimum: GroundFlat leaves a position that is already higher where it is.
const float FLAT_FLASH_HEIGHT = 2.0f;
const float FLAT_FLASH_SIZE = 40.0f;
//! The time the shield stays up when the panel raises it
const float PANEL_SHIELD_TIME = 1000.0f;
//! The gun's aim per share of the view from its centre: vertical, horizontal
const float GUN_AIM_V = 1.3f;
const float GUN_AIM_H = 2.0f;

} // namespace

// Events --------------------------------------------------------------------------------------

bool CBrain::TranslateActionKey(const Event& event, Event& out)
{
    // The copy comes first, so every early return of true below hands the event on unchanged.
    out = event;
    if (event.type != EVENT_KEY_DOWN || m_main->GetEditLock())
        return true;
    // Either of the two keys bound to the action slot counts; other keys pass through as ordinary
    // key events.
    const InputBinding& action = m_main->GetInputBinding(INPUT_SLOT_ACTION);
    unsigned int key = static_cast<unsigned int>(event.key.key);
    if (key != action.primary && key != action.secondary)
        return true;

    Ui::CWindow* window = GetPanel();
    Ui::CControl* control = window != nullptr && m_defaultEnter != EVENT_NULL ? window->SearchControl(m_defaultEnter)
                                                                              : nullptr;
    // A missing panel, no default control, or a disabled one all end here, and EventProcess then
    // drops the key event.
    if (control == nullptr || !control->TestState(Ui::STATE_ENABLE))
        return false;
    // Only the type changes; the other fields stay those of the key event.
    out.type = m_defaultEnter;
    return true;
}

// Works as a chain of filters: tasks, action key, run step, editor, ruin, selection, busy robot,
// and last the driving and the panel. Each filter may end the event, so moving one changes which
// events the later ones see.
bool CBrain::EventProcess(const Event& input)
{
    // Both tasks get the raw input before the action key is translated, whether or not the object
    // is selected.
    if (m_primaryTask != nullptr)
        m_primaryTask->EventProcess(input);
    if (m_secondaryTask != nullptr)
        m_secondaryTask->EventProcess(input);

    Event event;
    if (!TranslateActionKey(input, event))
        return true;
    if (event.type == EVENT_NULL)
        return true;

    // The panel stays away while the editor takes its place.
    if (event.type == EVENT_UPDINTERFACE && m_object->GetSelect(false) && m_studio == nullptr)
        CreateInterface(true);
    // This stands before the selection test, so the run step is also called for objects that are
    // not selected.
    if (event.type == EVENT_FRAME)
        EventFrame(event);

    // The open editor takes over the event: neither manual driving nor the panel's buttons see it.
    if (m_studio != nullptr && m_object->GetSelect(false))
    {
        EditorEvent(event);
        return true;
    }

    if (m_program != -1 && m_object->GetRuin())
    {
        StopProgram();
        return true;
    }

    if (!m_object->GetSelect(false))
    {
        // Called for any idle, unselected object, not just one on fire: BurningInsect also halts
        // the motors when nothing burns.
        if (m_program == -1 && m_primaryTask == nullptr)
            BurningInsect();
        return true;
    }

    // Handled ahead of the busy test, so the shield can be lowered while a task or program runs.
    // The order goes to the manager already in the slot, because StartTask would replace it.
    if (event.type == EVENT_OBJECT_ENDSHIELD && m_secondaryTask != nullptr)
        m_secondaryTask->StartTaskShield(TSM_DOWN, 0.0f);

    // With a program or panel task running, only the run button, the edit button and a task that
    // allows piloting get any further.
    if (m_primaryTask != nullptr || m_program != -1)
    {
        // While something runs, the run button means stop; PanelButton gives it the meaning of
        // start when the robot is idle.
        if (event.type == EVENT_OBJECT_PROGRUN)
        {
            StopProgram();
            return true;
        }
        if (event.type == EVENT_OBJECT_PROGEDIT)
        {
            StartEditScript(m_selScript, m_main->GetScriptName());
            return true;
        }
        // While the robot fires it can still be steered.
        if (m_primaryTask == nullptr || !m_primaryTask->IsPilot())
            return true;
    }

    // Driving comes before the buttons: StartTaskPen sets the motors to zero, and the reverse
    // order would overwrite that within the same event.
    ManualDriving(event);

    bool shown = false;
    Error err = PanelButton(event, shown);
    // A handler sets shown when it reports its own errors, as GroundFlat does, so that no message
    // appears twice.
    if (err != ERR_OK && !shown)
        m_main->DisplayError(err, m_object);
    return true;
}

void CBrain::EditorEvent(const Event& event)
{
    // The run step has already given the editor its frame.
    if (event.type != EVENT_FRAME)
        m_studio->EventProcess(event);

    // The editor has handled the event by now. The OK and cancel cases may close it, so m_studio
    // must not be used after this switch.
    switch (event.type)
    {
    case EVENT_OBJECT_PROGRUN:
        if (m_program == -1)
            RunProgram(m_selScript);
        else
            StopProgram();
        break;
    // Unlike the run button above, this does not toggle: it saves first, then runs the selected
    // slot.
    case EVENT_OBJECT_PROGSTART:
        m_main->SaveOneScript(m_object);
        RunProgram(m_selScript);
        break;
    case EVENT_OBJECT_PROGSTOP:
        StopProgram();
        break;
    // OK passes false, so a program that does not compile can keep the editor open; cancel passes
    // true and closes it regardless. SaveOneScript follows in both cases, whatever StopEditScript
    // returned.
    case EVENT_STUDIO_OK:
        StopEditScript(false);
        m_main->SaveOneScript(m_object);
        break;
    case EVENT_STUDIO_CANCEL:
        StopEditScript(true);
        m_main->SaveOneScript(m_object);
        break;
    default:
        break;
    }
}

// Merges the input's motion, the held panel button and the camera's turn into three motor speeds.
// It runs for each event that gets this far, so m_driveButton has to remember the held button
// between events.
void CBrain::ManualDriving(const Event& event)
{
    // The range test needs the direction events to stay together in the enum, from LEFT to
    // GASDOWN.
    if (event.type >= EVENT_OBJECT_LEFT && event.type <= EVENT_OBJECT_GASDOWN)
        m_driveButton = event.type;
    // Releasing the mouse ends the hold wherever the pointer is, even off the button.
    if (event.type == EVENT_MOUSE_BUTTON_UP)
        m_driveButton = EVENT_NULL;

    Math::Vector motion = event.motionInput;
    // Only the motion from the input is cancelled here; a direction button held on the panel is
    // applied afterwards and still drives.
    if (m_object->GetTrainer() && !m_main->GetTrainerPilot())
        motion = Math::Vector(0.0f, 0.0f, 0.0f);

    // The held button overrides its own axis and leaves the other two as the input gave them.
    for (const auto& drive : DRIVE_BUTTONS)
    {
        if (drive.button != m_driveButton)
            continue;
        if (drive.axis == 0)
            motion.x = drive.value;
        else if (drive.axis == 1)
            motion.y = drive.value;
        else
            motion.z = drive.value;
    }

    // A robot driven by hand either turns or moves, and at half rate, so its lines stay clean.
    if (m_object->GetManual())
    {
        // Turning wins over moving: turn 1 with forward 1 becomes turn 0.5 and forward 0, while
        // forward 1 alone becomes 0.5.
        if (motion.x != 0.0f)
            motion.y = 0.0f;
        else
            motion.y *= 0.5f;
        motion.x *= 0.5f;
    }

    if (m_physics == nullptr)
        return;
    // The axes change names here: motion.y is forward and goes to motor X, motion.z is climb and
    // goes to motor Y, motion.x is turn and goes to motor Z.
    m_physics->SetMotorSpeedX(motion.y);
    // Until flying is researched the climb input is ignored and the vertical motor is held at full
    // descent.
    m_physics->SetMotorSpeedY((g_researchDone & RESEARCH_FLY) != 0 ? motion.z : -1.0f);
    float turn = (m_camera != nullptr ? m_camera->GetMotorTurn() : 0.0f) + motion.x;
    // The sum can leave the motor's range: a camera turn of 0.8 plus 0.5 from the input gives 1.3,
    // cut to 1.
    m_physics->SetMotorSpeedZ(Math::Clamp(turn, -1.0f, 1.0f));
}

// Works in stages: the program controls first, then, unless a program runs, the building buttons,
// the other actions and finally the pen colours. An event that matches none returns ERR_OK.
Error CBrain::PanelButton(const Event& event, bool& shown)
{
    switch (event.type)
    {
    case EVENT_OBJECT_PROGLIST:
    {
        int line = GetSelScript();
        // Without a selected line GetSelScript gives -1, and the previous slot stays selected.
        if (IsValidSlot(line))
            m_selScript = line;
        UpdateInterface();
        break;
    }
    case EVENT_OBJECT_PROGEDIT:
        StartEditScript(m_selScript, m_main->GetScriptName());
        break;
    case EVENT_OBJECT_PROGRUN:
        StopProgram();
        RunProgram(m_selScript);
        UpdateInterface();
        break;
    default:
        break;
    }
    // This also catches a program that the run button has just started above.
    if (m_program != -1)
        return ERR_OK;

    for (const auto& b : BUILDINGS)
    {
        if (b.button == event.type)
            return StartTaskBuild(b.building);
    }

    const bool trainer = m_object->GetTrainer();
    switch (event.type)
    {
    case EVENT_OBJECT_HTAKE:
        return StartTaskTake();

    case EVENT_OBJECT_MFRONT:
    case EVENT_OBJECT_MBACK:
    case EVENT_OBJECT_MPOWER:
        // The side is only remembered here; the arm moves when the take button is pressed.
        m_grabSide = event.type;
        UpdateInterface();
        return ERR_OK;

    case EVENT_OBJECT_MTAKE:
    {
        if (m_grabSide == EVENT_OBJECT_MFRONT)
            return StartTaskManip(TMO_AUTO, TMA_INFRONT);
        // After a failure m_grabSide is kept, so the next press tries the same side again.
        Error err = StartTaskManip(TMO_AUTO, m_grabSide == EVENT_OBJECT_MBACK ? TMA_BEHIND : TMA_ENERGYCELL);
        if (err == ERR_OK)
        {
            // Front is where a grabber works next, once it has used another side.
            m_grabSide = EVENT_OBJECT_MFRONT;
            // StartTask has already refreshed the panel, but with the old side; this second
            // refresh shows the front.
            UpdateInterface();
        }
        return err;
    }

    case EVENT_OBJECT_GFLAT:
        GroundFlat();
        shown = true;
        return ERR_OK;

    case EVENT_OBJECT_FCREATE:
        return StartTaskFlag(TFO_CREATE, m_flagColor);
    case EVENT_OBJECT_FDELETE:
        return StartTaskFlag(TFO_DELETE, m_flagColor);
    case EVENT_OBJECT_FCOLORb:
    case EVENT_OBJECT_FCOLORr:
    case EVENT_OBJECT_FCOLORg:
    case EVENT_OBJECT_FCOLORy:
    case EVENT_OBJECT_FCOLORv:
        // The subtraction needs the five colour events to be consecutive and in the order of the
        // flag colours, giving 0 for the first and 4 for the last.
        ColorFlag(event.type - EVENT_OBJECT_FCOLORb);
        return ERR_OK;

    case EVENT_OBJECT_SEARCH:
        return StartTaskSearch();
    case EVENT_OBJECT_TERRAFORM:
        return StartTaskTerraform();
    case EVENT_OBJECT_RECOVER:
        return StartTaskRecover();
    case EVENT_OBJECT_BEGSHIELD:
        return StartTaskShield(TSM_UP);

    case EVENT_OBJECT_DIMSHIELD:
    {
        Ui::CWindow* window = GetPanel();
        // The cast relies on the control with this event being a slider; SearchControl returns
        // only the base type.
        Ui::CSlider* slider =
            window != nullptr ? static_cast<Ui::CSlider*>(window->SearchControl(EVENT_OBJECT_DIMSHIELD)) : nullptr;
        if (slider != nullptr)
        {
            // The slider shows 40 to 100 metres in the scene's units; the object keeps 0 to 1.
            const float unit = GetUnitScale();
            // With a unit scale of 1, a slider at 40 stores 0, at 70 stores 30 / 60 = 0.5, and at
            // 100 stores 1.
            m_object->SetParam((slider->GetVisibleValue() - 40.0f / unit) / (60.0f / unit));
        }
        return ERR_OK;
    }

    case EVENT_OBJECT_FIRE:
        // A piloting task lets events through to here, so a second shot has to be ignored
        // explicitly. ERR_OK keeps that silent.
        if (m_primaryTask != nullptr || trainer)
            return ERR_OK;
        if (m_camera != nullptr && m_camera->GetType() != Gfx::CAM_TYPE_ONBOARD)
            m_camera->SetType(Gfx::CAM_TYPE_ONBOARD);
        return StartTaskFire(0.0f);

    case EVENT_OBJECT_TARGET:
        if (trainer)
            return ERR_OK;
        // The centre of the view aims at 0, 0. A mouse at x 1.0 and y 0.5 gives a horizontal aim
        // of 0.5 * 2.0 = 1.0 and a vertical aim of 0.
        return StartTaskGunGoal((event.mousePos.y - 0.5f) * GUN_AIM_V, (event.mousePos.x - 0.5f) * GUN_AIM_H);

    case EVENT_OBJECT_SPIDEREXPLO:
        if (m_primaryTask != nullptr)
            return ERR_OK;
        return StartTaskSpiderExplo();

    case EVENT_OBJECT_PEN0:
    {
        // Raising the pen passes on the object's present colour, so the colour is not changed.
        Error err = StartTaskPen(false, m_object->GetTraceColor());
        m_object->SetTraceDown(false);
        return err;
    }

    case EVENT_OBJECT_REC:
    case EVENT_OBJECT_STOP:
    {
        // The record button toggles: pressed during a recording it stops it, just like the stop
        // button. The stop button without a recording only refreshes the panel.
        if (m_traceRecord)
        {
            m_traceRecord = false;
            TraceRecordStop();
        }
        else if (event.type == EVENT_OBJECT_REC)
        {
            m_traceRecord = true;
            TraceRecordStart();
        }
        UpdateInterface();
        Ui::CWindow* window = GetPanel();
        if (window != nullptr)
            UpdateScript(window);
        return ERR_OK;
    }

    case EVENT_OBJECT_RESET:
        m_main->ResetObject();
        UpdateInterface();
        return ERR_OK;

    default:
        break;
    }

    // Everything the switch did not name arrives here, frames and mouse moves included; -1 lets
    // those end without an error.
    int color = GetPenColorOfButton(event.type);
    if (color != -1)
    {
        Error err = StartTaskPen(true, color);
        m_object->SetTraceDown(true);
        m_object->SetTraceColor(color);
        return err;
    }
    return ERR_OK;
}

void CBrain::BurningInsect()
{
    if (m_physics == nullptr)
        return;

    // An idle object that is not on fire gets all motors at zero, so no speed from an earlier
    // drive or task remains.
    if (!m_object->GetBurn())
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedY(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
        return;
    }

    // Only the first call that finds it burning resets the clock; later calls must not, or the run
    // would never slow down.
    if (!m_burning)
    {
        m_burning = true;
        m_burnClock = 0.0f;
    }

    ObjectType type = m_object->GetType();
    bool runs = type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER || type == OBJECT_ALIENWORM;
    // Fixed objects and all other types stay in place, with only the vertical motor pushing down.
    if (m_object->GetFixed() || !runs)
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedY(-1.0f);
        m_physics->SetMotorSpeedZ(0.0f);
        return;
    }

    // It runs about in loops, slowing down until it stands still.
    float factor = type == OBJECT_ALIENWORM ? BURN_SPEED_WORM : BURN_SPEED_INSECT;
    // Falls evenly from 1 to 0: after 7.5 seconds it is 0.5, so a worm runs at 2.5. The lower
    // bound keeps the speed from turning negative and driving the insect backwards after 15
    // seconds.
    float k = std::max(0.0f, 1.0f - m_burnClock / BURN_RUN_TIME);
    float t = m_clock;
    m_physics->SetMotorSpeedX(factor * k);
    m_physics->SetMotorSpeedY(-1.0f);
    // The constant 0.5 turns it steadily to one side, which makes the loops; the three sines add
    // the wobble. The factor k fades the turn together with the speed.
    m_physics->SetMotorSpeedZ(
        (0.5f + 0.5f * std::sin(t) + 2.0f * std::sin(t * 6.0f) + 0.2f * std::sin(t * 21.0f)) * k);
}

// Tasks ---------------------------------------------------------------------------------------

Error CBrain::StartTask(CTaskManager*& slot, const std::function<Error(CTaskManager&)>& start)
{
    // A task replaced while it runs (a button pressed while the robot fires) gives back what
    // it took first; aborting one that has ended changes nothing.
    if (slot != nullptr)
        slot->Abort();
    // The slot is a reference to the member, so deleting and replacing here acts on the brain's
    // own pointer. Deleting a null slot does nothing.
    delete slot;
    slot = new CTaskManager(m_object);
    // When the start fails, the new manager still stays in the slot; EndedTask is where ended
    // managers are removed.
    Error err = start(*slot);
    UpdateInterface();
    return err;
}

// Like the other starts in the primary slot, this replaces the panel's current task and makes
// IsBusy true until EndedTask or StopTask empties the slot.
Error CBrain::StartTaskTake()
{
    return StartTask(m_primaryTask, [](CTaskManager& m) { return m.StartTaskTake(); });
}

Error CBrain::StartTaskManip(TaskManipOrder order, TaskManipArm arm)
{
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskManip(order, arm); });
}

Error CBrain::StartTaskFlag(TaskFlagOrder order, int rank)
{
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskFlag(order, rank); });
}

Error CBrain::StartTaskBuild(ObjectType type)
{
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskBuild(type); });
}

Error CBrain::StartTaskSearch()
{
    return StartTask(m_primaryTask, [](CTaskManager& m) { return m.StartTaskSearch(); });
}

Error CBrain::StartTaskTerraform()
{
    return StartTask(m_primaryTask, [](CTaskManager& m) { return m.StartTaskTerraform(); });
}

Error CBrain::StartTaskPen(bool down, int color)
{
    if (m_physics != nullptr)
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedY(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
    }
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskPen(down, color); });
}

Error CBrain::StartTaskRecover()
{
    return StartTask(m_primaryTask, [](CTaskManager& m) { return m.StartTaskRecover(); });
}

Error CBrain::StartTaskShield(TaskShieldMode mode)
{
    // The secondary slot leaves the panel's task running beside the shield. The gun's aim uses the
    // same slot, so starting either one aborts the other.
    return StartTask(m_secondaryTask, [=](CTaskManager& m) { return m.StartTaskShield(mode, PANEL_SHIELD_TIME); });
}

Error CBrain::StartTaskFire(float delay)
{
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskFire(delay); });
}

Error CBrain::StartTaskFireAnt(Math::Vector impact)
{
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskFireAnt(impact); });
}

Error CBrain::StartTaskGunGoal(float dirV, float dirH)
{
    // Each new aim aborts the one before, so the latest click decides where the gun points.
    return StartTask(m_secondaryTask, [=](CTaskManager& m) { return m.StartTaskGunGoal(dirV, dirH); });
}

Error CBrain::StartTaskSpiderExplo()
{
    return StartTask(m_primaryTask, [](CTaskManager& m) { return m.StartTaskSpiderExplo(); });
}

Error CBrain::StartTaskReset(Math::Vector goal, Math::Vector angle)
{
    return StartTask(m_primaryTask, [=](CTaskManager& m) { return m.StartTaskReset(goal, angle); });
}

// The secondary task is cleared first and its result is dropped; the return value speaks only for
// the primary task. A result is reported once, and the next call gives ERR_STOP.
Error CBrain::EndedTask()
{
    if (m_secondaryTask != nullptr && m_secondaryTask->IsEnded() != ERR_CONTINUE)
    {
        delete m_secondaryTask;
        m_secondaryTask = nullptr;
        UpdateInterface();
    }

    if (m_primaryTask == nullptr)
        return ERR_STOP;
    Error err = m_primaryTask->IsEnded();
    if (err == ERR_CONTINUE)
        return ERR_CONTINUE;
    delete m_primaryTask;
    m_primaryTask = nullptr;
    // The slot is null before the refresh, so the panel is updated for a robot that is no longer
    // busy.
    UpdateInterface();
    return err;
}

// Leaves the secondary task alone, so a shield stays up, and does not refresh the panel; a caller
// that needs that must do it.
void CBrain::StopTask()
{
    if (m_primaryTask == nullptr)
        return;
    m_primaryTask->Abort();
    delete m_primaryTask;
    m_primaryTask = nullptr;
}

bool CBrain::IsBusy()
{
    // A task that has ended still counts until EndedTask removes it; a running program or a
    // secondary task does not count.
    return m_primaryTask != nullptr;
}

void CBrain::GroundFlat()
{
    Math::Vector pos = m_object->GetPosition(0);
    // The display needs an object standing on the ground; one without physics is treated as not
    // landed. The water level then decides between the swimming and the flying message.
    if (m_physics == nullptr || !m_physics->GetLand())
    {
        m_main->DisplayError(pos.y < m_water->GetLevel() ? ERR_FLAG_SWIMMING : ERR_FLAG_FLYING, m_object);
        return;
    }

    m_terrain->ShowFlatGround(pos);
    if (m_sound != nullptr)
        m_sound->Play(SOUND_FLAT_GROUND, pos, 1.0f, 1.0f, false);
    float floor = m_terrain->GetFloorLevel(pos) + FLAT_FLASH_HEIGHT;
    // Lifts only a position that is too low: over a floor at 10 the minimum is 12, so 11 becomes
    // 12 and 15 stays. The sound above has already used the unraised position.
    if (pos.y < floor)
        pos.y = floor;
    m_particle->CreateParticle(pos, Math::Vector(0.0f, 0.0f, 0.0f), Math::Point(FLAT_FLASH_SIZE, FLAT_FLASH_SIZE),
                               Gfx::PARTI_97, 1.0f, 0.0f, 1.0f);
}
