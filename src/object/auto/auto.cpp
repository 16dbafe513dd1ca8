// The automation base class.
#include "object/auto/auto.h"
#include "object/auto/autovirus.h"

#include "app/app.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "math/func.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "ui/button.h"
#include "ui/gauge.h"
#include "ui/group.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/window.h"

#include <algorithm>
#include <cmath>

namespace
{

//! A cell of a control window is 33 by 33 pixels of the 640 by 480 reference screen, and the
//! first one lies 3 pixels in from the window's corner
const float CELL = 33.0f;
const float CELL_ORIGIN = 3.0f;
const float SCREEN_W = 640.0f;
const float SCREEN_H = 480.0f;

//! The window of every automation: 540 wide (the mini-map takes the rest), 86 high
const float WINDOW_W = 540.0f;
const float WINDOW_H = 86.0f;
//! The name above the controls
const float LABEL_Y = 64.0f;
// The name's row ends at 64 + 16 = 80 pixels, which keeps it inside the window's 86.
const float LABEL_H = 16.0f;
//! Icons of the window's frame, its delete, help and deselect buttons and its gauges
const int ICON_WINDOW = 3;
const int ICON_DELETE = 12;
const int ICON_GROUP_TALL = 20;
const int ICON_GROUP_SQUARE = 19;
const int ICON_BHELP = 18;
const int ICON_HELP = 19;
const int ICON_DESELECT = 10;
const int ICON_GAUGE_PROGRESS = 0;
const int ICON_GAUGE_SHIELD = 3;
const int ICON_GAUGE_ENERGY = 0;
//! The shield and energy gauges are thin bars
const float THIN_GAUGE_W = 14.0f;
const float PROGRESS_GAUGE_W = 160.0f;
const float PROGRESS_GAUGE_H = 26.0f;

//! The gauges refresh at most every tenth of a second of game time
const float GAUGE_REFRESH = 0.1f;

Math::Point Pixels(float x, float y)
{
    return Math::Point(x / SCREEN_W, y / SCREEN_H);
}

//! Sets or clears state bits of the window's control of that type, if there is one
void SetControlState(Ui::CWindow* window, EventType type, int bits, bool on)
{
    // Accepting null here lets callers pass the result of GetWindow straight on without testing it
    // first.
    if (window == nullptr)
        return;
    Ui::CControl* control = window->SearchControl(type);
    if (control != nullptr)
        control->SetState(bits, on);
}

//! The types whose building the player may not delete: the ship takes the expedition home, the
//! vault and mission control hold what the mission is about
bool MayBeDeleted(ObjectType type)
{
    return type != OBJECT_SPACESHIP && type != OBJECT_VAULT && type != OBJECT_HOUSTON;
}

} // namespace

// The services are borrowed from the application, the engine and the mission controller, which
// must all exist before the first automation is made. Members are initialised in the order the
// class declares them, so m_engine has to stay declared before the particle, water, cloud, planet
// and lightning pointers that are fetched through it.
CAuto::CAuto(CObject* object)
    : m_iMan(CInstanceManager::GetInstancePointer()),
      m_eventQueue(CApplication::GetInstancePointer()->GetEventQueue()),
      m_engine(Gfx::CEngine::GetInstancePointer()),
      m_particle(m_engine->GetParticle()),
      m_terrain(CRobotMain::GetInstancePointer()->GetTerrain()),
      m_water(m_engine->GetWater()),
      m_cloud(m_engine->GetCloud()),
      m_planet(m_engine->GetPlanet()),
      m_lightning(m_engine->GetLightning()),
      m_camera(CRobotMain::GetInstancePointer()->GetCamera()),
      m_interface(CRobotMain::GetInstancePointer()->GetInterface()),
      m_main(CRobotMain::GetInstancePointer()),
      m_object(object),
      m_sound(CApplication::GetInstancePointer()->GetSound()),
      m_type(object->GetType())
{
}

// Nothing is deleted here, because every pointer is borrowed; a kind that holds a sound channel
// lets go of it in DeleteObject instead.
CAuto::~CAuto()
{
    m_iMan = nullptr;
    m_eventQueue = nullptr;
    m_engine = nullptr;
    m_particle = nullptr;
    m_terrain = nullptr;
    m_water = nullptr;
    m_cloud = nullptr;
    m_planet = nullptr;
    m_lightning = nullptr;
    m_camera = nullptr;
    m_interface = nullptr;
    m_main = nullptr;
    m_object = nullptr;
    m_sound = nullptr;
}

void CAuto::DeleteObject(bool)
{
}

// Only the busy flag is reset. The clock and the progress keep their values, so a kind that needs
// its clock at 0 sets it in its own Init, as CAutoBase does.
void CAuto::Init()
{
    m_busy = false;
}

void CAuto::Start(int)
{
}

bool CAuto::EventProcess(const Event& event)
{
    // The clock stands still during a pause, and with it everything timed by m_time, such as the
    // gauge refresh.
    if (event.type == EVENT_FRAME && !m_engine->GetPause())
    {
        m_time += event.rTime;
        UpdateInterface(event.rTime);
    }
    return true;
}

Error CAuto::IsEnded()
{
    return ERR_CONTINUE;
}

bool CAuto::Abort()
{
    return false;
}

// The base knows no orders. ERR_GENERIC is the refusal that ButtonStep does not show to the
// player.
Error CAuto::StartAction(int)
{
    return ERR_GENERIC;
}

bool CAuto::SetType(ObjectType)
{
    return false;
}

bool CAuto::SetValue(int, float)
{
    return false;
}

bool CAuto::SetString(char*)
{
    return false;
}

// The control window ---------------------------------------------------------------------------

Math::Point CAuto::CellPos(float x, float y)
{
    return Pixels(CELL_ORIGIN + x * CELL, CELL_ORIGIN + y * CELL);
}

// A size has no origin added, unlike CellPos: 2 by 2 cells are 66 by 66 pixels, while the position
// of cell (2, 2) is pixel (69, 69).
Math::Point CAuto::CellDim(float w, float h)
{
    return Pixels(w * CELL, h * CELL);
}

// The window is looked up by its id at each call and not kept, so no pointer outlives a rebuild.
// The id is the same for every automation, hence the window found may show another building;
// callers that change its contents test the selection first.
Ui::CWindow* CAuto::GetWindow()
{
    if (m_interface == nullptr)
        return nullptr;
    return static_cast<Ui::CWindow*>(m_interface->SearchControl(EVENT_WINDOW0));
}

bool CAuto::AddPicture(int icon)
{
    Ui::CWindow* window = GetWindow();
    if (window == nullptr)
        return false;
    window->CreateGroup(CellPos(0.0f, 0.0f), CellDim(2.0f, 2.0f), icon, EVENT_OBJECT_TYPE);
    return true;
}

void CAuto::AddEnergyGauge()
{
    if (Ui::CWindow* window = GetWindow())
    {
        // Only the height comes from the cells; the width is then replaced by the 14 pixels of a
        // thin bar. At cell 14.5 the bar starts at pixel 3 + 14.5 * 33 = 481.5.
        Math::Point dim = CellDim(0.0f, 2.0f);
        dim.x = THIN_GAUGE_W / SCREEN_W;
        window->CreateGauge(CellPos(14.5f, 0.0f), dim, ICON_GAUGE_ENERGY, EVENT_OBJECT_GENERGY);
    }
}

void CAuto::SetGaugeLevel(EventType type, float level)
{
    Ui::CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    // The cast is not checked at run time, so the type passed must be the id of a gauge and not of
    // another control.
    if (auto* gauge = static_cast<Ui::CGauge*>(window->SearchControl(type)))
        gauge->SetLevel(level);
}

bool CAuto::ButtonStep(const Event& event, int order)
{
    // Button events carry no building, so the selection decides which automation answers them.
    if (!m_object->GetSelect())
        return false;
    // CreateInterface is virtual, so the kind's own window is rebuilt. The event then goes on to
    // the order test, where an order of 0 hands it back to the kind.
    if (event.type == EVENT_UPDINTERFACE)
        CreateInterface(true);
    if (order == 0)
        return false;
    const Error error = StartAction(order);
    // Codes up to ERR_GENERIC stay silent, which covers both success and the plain refusal of the
    // base StartAction.
    if (error > ERR_GENERIC)
        m_main->DisplayError(error, m_object);
    return true;
}

void CAuto::UpdateResearchButton(EventType type, int research)
{
    Ui::CWindow* window = GetWindow();
    // DeadInterface takes "alive" as its state, so the mission's permission bit is passed as it
    // is. A missing window needs no test here, since the three calls accept null.
    DeadInterface(window, type, (g_researchEnable & research) != 0);
    SetControlState(window, type, Ui::STATE_OKAY, (g_researchDone & research) != 0);
    VisibleInterface(window, type, !m_busy);
}

bool CAuto::CreateInterface(bool select)
{
    // The old window goes first in both cases, so a rebuild cannot leave two windows with the same
    // id. A window found also proves that m_interface is not null.
    if (Ui::CWindow* old = GetWindow())
    {
        old->Flush();
        m_interface->DeleteControl(EVENT_WINDOW0);
    }
    // Deselecting is done at this point and succeeds even if there was no window to remove.
    if (!select)
        return true;
    if (m_interface == nullptr)
        return false;

    m_interface->CreateWindows(Math::Point(0.0f, 0.0f), Pixels(WINDOW_W, WINDOW_H), ICON_WINDOW, EVENT_WINDOW0);
    Ui::CWindow* window = GetWindow();
    if (window == nullptr)
        return false;

    std::string name;
    m_object->GetTooltipName(name);
    window->CreateLabel(Pixels(0.0f, LABEL_Y), Pixels(WINDOW_W, LABEL_H), 0, EVENT_LABEL0, name);

    window->CreateGauge(CellPos(7.0f, 0.6f), Pixels(PROGRESS_GAUGE_W, PROGRESS_GAUGE_H), ICON_GAUGE_PROGRESS,
                        EVENT_OBJECT_GPROGRESS);
    // The test uses the automation's own type, which Read may have replaced by the saved one.
    if (MayBeDeleted(m_type))
        window->CreateButton(CellPos(2.1f, 0.0f), CellDim(0.6f, 0.6f), ICON_DELETE, EVENT_OBJECT_DELETE);
    // The two frames carry EVENT_NULL because they are decoration behind the help and deselect
    // column and no code has to find them.
    window->CreateGroup(CellPos(12.3f, -0.1f), CellDim(1.0f, 2.1f), ICON_GROUP_TALL, EVENT_NULL);
    window->CreateGroup(CellPos(12.3f, 1.0f), CellDim(1.0f, 1.0f), ICON_GROUP_SQUARE, EVENT_NULL);
    window->CreateButton(CellPos(12.4f, 0.5f), CellDim(0.8f, 0.5f), ICON_BHELP, EVENT_OBJECT_BHELP);
    window->CreateButton(CellPos(12.4f, 0.0f), CellDim(0.8f, 0.5f), ICON_HELP, EVENT_OBJECT_HELP);
    window->CreateButton(CellPos(13.4f, 0.0f), CellDim(1.0f, 1.0f), ICON_DESELECT, EVENT_OBJECT_DESELECT);
    Math::Point shieldDim = CellDim(0.0f, 2.0f);
    shieldDim.x = THIN_GAUGE_W / SCREEN_W;
    window->CreateGauge(CellPos(14.9f, 0.0f), shieldDim, ICON_GAUGE_SHIELD, EVENT_OBJECT_GSHIELD);

    // This sets whether the progress gauge is visible; the timed overload below fills in the
    // levels.
    UpdateInterface();
    // Setting the last refresh back to 0 lets the next call through at once: with the clock at 5
    // s, 5 is not below 0 + 0.1. Otherwise the new gauges could stay unset for up to a tenth of a
    // second.
    m_lastUpdateTime = 0.0f;
    UpdateInterface(0.0f);
    return true;
}

void CAuto::CheckInterface(Ui::CWindow* window, EventType type, bool state)
{
    SetControlState(window, type, Ui::STATE_CHECK, state);
}

void CAuto::EnableInterface(Ui::CWindow* window, EventType type, bool state)
{
    SetControlState(window, type, Ui::STATE_ENABLE, state);
}

void CAuto::VisibleInterface(Ui::CWindow* window, EventType type, bool state)
{
    SetControlState(window, type, Ui::STATE_VISIBLE, state);
}

void CAuto::DeadInterface(Ui::CWindow* window, EventType type, bool state)
{
    // The flag is inverted: true clears STATE_DEAD, false sets it.
    SetControlState(window, type, Ui::STATE_DEAD, !state);
}

// SetBusy changes nothing on screen, so this has to be called after it for the gauge to appear or
// vanish.
void CAuto::UpdateInterface()
{
    if (!m_object->GetSelect())
        return;
    VisibleInterface(GetWindow(), EVENT_OBJECT_GPROGRESS, m_busy);
}

void CAuto::UpdateInterface(float)
{
    // The limit is measured on m_time and the frame time passed in is not used: after a refresh at
    // 12.3 s the next one comes at 12.4 s or later.
    if (m_time < m_lastUpdateTime + GAUGE_REFRESH)
        return;
    m_lastUpdateTime = m_time;

    if (!m_object->GetSelect())
        return;
    SetGaugeLevel(EVENT_OBJECT_GSHIELD, m_object->GetShield());
    SetGaugeLevel(EVENT_OBJECT_GPROGRESS, m_progressTime);
}

Error CAuto::GetError()
{
    return ERR_OK;
}

// Flags and progress ---------------------------------------------------------------------------

bool CAuto::GetBusy()
{
    return m_busy;
}

void CAuto::SetBusy(bool busy)
{
    m_busy = busy;
}

// The total must be above 0, because EventProgress divides by it.
void CAuto::InitProgressTotal(float total)
{
    m_progressTime = 0.0f;
    m_progressTotal = total;
}

void CAuto::EventProgress(float rTime)
{
    // With a total of 30 s, a frame of 0.06 s adds 0.002. The sum is not held at 1, so whoever
    // ends the order has to test for 1 or more.
    m_progressTime += rTime / m_progressTotal;
}

bool CAuto::GetMotor()
{
    return m_motor;
}

void CAuto::SetMotor(bool motor)
{
    m_motor = motor;
}

bool CAuto::InfectedFrame(float rTime, Cycle& cycle, float& timeVirus, bool& twitch)
{
    // Progress runs on during an infection, so it can be well past 1 when the kind gets its next
    // normal frame; a kind must test for 1 or more, not for equality.
    cycle.progress += rTime * cycle.speed;
    timeVirus -= rTime;
    twitch = false;
    return AutoVirus::Infected(m_object, timeVirus, &twitch);
}

void CAuto::FadeOutSound(int& channel, float time)
{
    TaskSound::FadeOut(m_sound, channel, 0.0f, 1.0f, time);
}

// Saved keys -----------------------------------------------------------------------------------
//
// Floats are written with nine significant digits, which read back to the same float: a speed
// of 1/30 rounded to 0.03 would make a 30 s phase last 33 s after a load, and one below 0.005
// would never end.

bool CAuto::Write(std::string& line)
{
    // The type is saved as its number, so existing values of ObjectType must not be renumbered.
    // The motor flag is not saved, and a kind that needs it has to restore it.
    StrUtils::AppendInt(line, " aType=", static_cast<int>(m_type));
    line += m_busy ? " aBusy=1" : " aBusy=0";
    StrUtils::AppendGeneral(line, " aTime=", m_time, 9);
    StrUtils::AppendGeneral(line, " aProgressTime=", m_progressTime, 9);
    StrUtils::AppendGeneral(line, " aProgressTotal=", m_progressTotal, 9);
    // WritePhaseFrame ignores this result and returns its own true.
    return false;
}

bool CAuto::Read(const char* line)
{
    // Missing keys fall back to an idle automation: the type stays, busy is off, and time and
    // progress are 0.
    m_type = static_cast<ObjectType>(OpInt(line, "aType", m_type));
    m_busy = OpInt(line, "aBusy", 0) != 0;
    m_time = OpFiniteFloat(line, "aTime", 0.0f);
    m_progressTime = OpFiniteFloat(line, "aProgressTime", 0.0f);
    // The gauge divides by the total
    const float total = OpFiniteFloat(line, "aProgressTotal", 1.0f);
    if (total > 0.0f)
    {
        m_progressTotal = total;
    }
    else
    {
        GetLogger()->Error("Saved progress total %g of an automation is not above 0; 1 is used\n", total);
        m_progressTotal = 1.0f;
    }
    return false;
}

bool CAuto::WritePhaseFrame(std::string& line, int phase, float progress, float speed)
{
    // ReadPhaseFrame takes a line without this mark, or with 0, as an idle automation.
    line += " aExist=1";
    // The qualified call bypasses virtual dispatch. A kind's Write that uses this method would
    // otherwise call itself without end.
    CAuto::Write(line);
    StrUtils::AppendInt(line, " aPhase=", phase);
    StrUtils::AppendGeneral(line, " aProgress=", progress, 9);
    StrUtils::AppendGeneral(line, " aSpeed=", speed, 9);
    return true;
}

bool CAuto::ReadPhaseFrame(const char* line, std::initializer_list<PhaseSpan> phases, int defaultPhase, int& phase,
                           float& progress, float& speed)
{
    if (OpInt(line, "aExist", 0) == 0)
        return false;

    // The phase is judged before anything is stored, so a refused line leaves the base keys and
    // the caller's three values untouched.
    const int saved = OpInt(line, "aPhase", defaultPhase);
    const PhaseSpan* span = nullptr;
    for (const PhaseSpan& p : phases)
    {
        if (p.phase == saved)
            span = &p;
    }
    if (span == nullptr)
    {
        GetLogger()->Error("Saved phase %d is not one of the automation of object type %d; it starts anew\n", saved,
                           static_cast<int>(m_object->GetType()));
        return false;
    }

    CAuto::Read(line);
    phase = saved;
    const float p = OpFiniteFloat(line, "aProgress", 0.0f);
    progress = std::min(std::max(p, 0.0f), 1.0f);
    // A phase of 6 s gives a speed of about 0.167; a phase with duration 0 gets 1, which avoids
    // the division by 0.
    const float own = span->duration > 0.0f ? 1.0f / span->duration : 1.0f;
    // A missing key and a bad value are told apart here: without the key the speed is 1, while an
    // unusable value falls back to the phase's own speed.
    const bool given = *SearchOp(line, "aSpeed") != '\0';
    const float s = given ? OpFiniteFloat(line, "aSpeed", own) : 1.0f;
    if (s > 0.0f)
    {
        speed = s;
    }
    else
    {
        speed = own;
        GetLogger()->Error("Saved speed %g of phase %d is not above 0; %g is used\n", s, saved, own);
    }
    return true;
}
