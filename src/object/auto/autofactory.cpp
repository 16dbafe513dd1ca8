// The automation of the bot factory.
#include "object/auto/autofactory.h"

#include "common/logger.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/auto/autosearch.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "ui/window.h"

#include <algorithm>

namespace
{

//! The phases' durations, seconds: 25 from the order to the robot's release
const float WAIT_TIME = 2.0f;
const float RISE_TIME = 3.0f;
const float CLOSE_TIME = 2.0f;
const float BUILD_TIME = 15.0f;
const float OPEN_TIME = 2.0f;
const float SINK_TIME = 3.0f;
const float CYCLE_TIME = RISE_TIME + CLOSE_TIME + BUILD_TIME + OPEN_TIME + SINK_TIME;

//! The walls: nine slats a side, parts 1 to 9 and 10 to 18, the second side turned the other way
const int WALL_SLATS = 9;
//! A slat's height when it lies down; 1 when it stands
const float WALL_LOW = 0.3f;

//! Titanium and the robot are searched this close to the floor; nothing listed by
//! AutoSearch::IsMover may stand this close, beyond its sphere
const float FLOOR_REACH = 8.0f;
const float FREE_REACH = 10.0f;
//! Where the robot is made along the factory's x axis; the big robots stand nearer the back
const float ROBOT_PLACE = 4.0f;
const float BIG_ROBOT_PLACE = 2.0f;
//! The range factor of the robots made here
const float ROBOT_RANGE = 30.0f;

//! The production hum
const Sound SOUND_PRODUCTION = static_cast<Sound>(44);

//! The icons of the window: the frame behind the buttons and the factory's picture
const int ICON_BUTTON_FRAME = 6;
const int ICON_FACTORY = 101;

//! A robot button of the window: what it orders, and what must have been researched
struct RobotButton
{
    EventType event;
    ObjectType robot;
    int icon;
    float x, y;    //!< the cell
    int research;  //!< ResearchType bits that must all be done
};

const RobotButton BUTTONS[] = {
    { EVENT_OBJECT_FACTORYwa, OBJECT_WHEELEDGRABBER, 137, 0, 8.2f, 0 },
    { EVENT_OBJECT_FACTORYta, OBJECT_TRACKEDGRABBER, 138, 1, 8.2f, RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYfa, OBJECT_WINGEDGRABBER, 139, 2, 8.2f, RESEARCH_FLY },
    { EVENT_OBJECT_FACTORYia, OBJECT_LEGGEDGRABBER, 150, 3, 8.2f, RESEARCH_iPAW },
    { EVENT_OBJECT_FACTORYws, OBJECT_WHEELEDSNIFFER, 140, 0, 7.1f, RESEARCH_SNIFFER },
    { EVENT_OBJECT_FACTORYts, OBJECT_TRACKEDSNIFFER, 141, 1, 7.1f, RESEARCH_SNIFFER | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYfs, OBJECT_WINGEDSNIFFER, 142, 2, 7.1f, RESEARCH_SNIFFER | RESEARCH_FLY },
    { EVENT_OBJECT_FACTORYis, OBJECT_LEGGEDSNIFFER, 152, 3, 7.1f, RESEARCH_SNIFFER | RESEARCH_iPAW },
    { EVENT_OBJECT_FACTORYwc, OBJECT_WHEELEDSHOOTER, 143, 0, 6.0f, RESEARCH_CANON },
    { EVENT_OBJECT_FACTORYtc, OBJECT_TRACKEDSHOOTER, 144, 1, 6.0f, RESEARCH_CANON | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYfc, OBJECT_WINGEDSHOOTER, 145, 2, 6.0f, RESEARCH_CANON | RESEARCH_FLY },
    { EVENT_OBJECT_FACTORYic, OBJECT_LEGGEDSHOOTER, 151, 3, 6.0f, RESEARCH_CANON | RESEARCH_iPAW },
    { EVENT_OBJECT_FACTORYwi, OBJECT_WHEELEDORGASHOOTER, 153, 0, 4.9f, RESEARCH_iGUN },
    { EVENT_OBJECT_FACTORYti, OBJECT_TRACKEDORGASHOOTER, 154, 1, 4.9f, RESEARCH_iGUN | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYfi, OBJECT_WINGEDORGASHOOTER, 155, 2, 4.9f, RESEARCH_iGUN | RESEARCH_FLY },
    { EVENT_OBJECT_FACTORYii, OBJECT_LEGGEDORGASHOOTER, 156, 3, 4.9f, RESEARCH_iGUN | RESEARCH_iPAW },
    { EVENT_OBJECT_FACTORYrt, OBJECT_THUMPER, 146, 0, 3.8f, RESEARCH_THUMP | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYrc, OBJECT_PHAZERSHOOTER, 147, 1, 3.8f, RESEARCH_PHAZER | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYrr, OBJECT_RECYCLER, 148, 2, 3.8f, RESEARCH_RECYCLER | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYrs, OBJECT_SHIELDER, 157, 3, 3.8f, RESEARCH_SHIELD | RESEARCH_TANK },
    { EVENT_OBJECT_FACTORYsa, OBJECT_SUBBER, 149, 0, 2.7f, RESEARCH_SUBM },
};
static_assert(sizeof(BUTTONS) / sizeof(BUTTONS[0]) == 21, "the factory builds 21 kinds of robots");

//! The button that orders a robot type, or null for a type the factory does not build
const RobotButton* ButtonOfRobot(ObjectType type)
{
    for (const RobotButton& button : BUTTONS)
    {
        if (button.robot == type)
            return &button;
    }
    return nullptr;
}

//! The robot a button event orders; OBJECT_NULL for any other event
ObjectType RobotOfEvent(EventType event)
{
    for (const RobotButton& button : BUTTONS)
    {
        if (button.event == event)
            return button.robot;
    }
    return OBJECT_NULL;
}

//! The thumper, phazer shooter, recycler and shielder are made nearer the back and stop turning
//! after two thirds of the making
bool IsBigRobot(ObjectType type)
{
    return type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER;
}

} // namespace

CAutoFactory::CAutoFactory(CObject* object) : CAuto(object)
{
    m_cargoPos = Math::Vector();
    Init();
    m_type = OBJECT_WHEELEDSNIFFER;
    m_cycle.phase = AFP_WAIT;
    m_channelSound = -1;
}

CAutoFactory::~CAutoFactory() = default;

void CAutoFactory::DeleteObject(bool all)
{
    if (!all)
    {
        CObjectManager* objects = CObjectManager::GetInstancePointer();
        if (CObject* cargo = SearchCargo())
            objects->DeleteObject(cargo);
        if (CObject* vehicle = SearchVehicle())
            objects->DeleteObject(vehicle);
    }
    FadeOutSound(m_channelSound, 1.0f);
}

void CAutoFactory::Init()
{
    m_cycle.Next(AFP_WAIT, 1.0f / WAIT_TIME);
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_program.clear();
    m_cargoPos = m_object->GetPosition(0);
    CAuto::Init();
}

void CAutoFactory::SetProgram(const char* text)
{
    // An order without a program gives an empty text: the robot then keeps the mission's own
    // programs, which an empty program in slot 0 would replace.
    m_program = text != nullptr ? text : "";
}

bool CAutoFactory::IsResearched(ObjectType type)
{
    const RobotButton* button = ButtonOfRobot(type);
    return button != nullptr && (g_researchDone & button->research) == button->research;
}

Error CAutoFactory::StartAction(int param)
{
    const ObjectType type = static_cast<ObjectType>(param);
    if (ButtonOfRobot(type) == nullptr)
        return ERR_GENERIC;
    if (m_cycle.phase != AFP_WAIT)
        return ERR_OK;  // a robot is under way; this order is forgotten

    m_type = type;
    CObject* cargo = SearchCargo();
    if (cargo == nullptr)
        return ERR_FACTORY_NO_TITANIUM;
    if (NearestVehicle())
        return ERR_FACTORY_OBJECT_NEAR;

    SetBusy(true);
    InitProgressTotal(CYCLE_TIME);
    UpdateInterface();
    cargo->SetLock(true);  // it no longer lies free to be taken
    m_vehicleId = -1;
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), RISE_TIME, 1.0f, 0.5f);
    m_cycle.Next(AFP_CLOSE_S, 1.0f / RISE_TIME);
    return ERR_OK;
}

bool CAutoFactory::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    if (ButtonStep(event, RobotOfEvent(event.type)))
        return false;

    if (event.type != EVENT_FRAME)
        return true;

    m_cycle.progress += event.rTime * m_cycle.speed;
    EventProgress(event.rTime);

    // A phase that ends hands over to the next in the same frame.
    bool again = true;
    while (again)
    {
        switch (m_cycle.phase)
        {
        case AFP_WAIT:
            if (m_cycle.progress >= 1.0f)
                m_cycle.Next(AFP_WAIT, 1.0f / WAIT_TIME);
            again = false;
            break;
        case AFP_CLOSE_S: again = FrameRise(); break;
        case AFP_CLOSE_T: again = FrameClose(); break;
        case AFP_BUILD: again = FrameBuild(); break;
        case AFP_OPEN_T: again = FrameOpen(); break;
        case AFP_OPEN_S: again = FrameSink(); break;
        default: again = false; break;
        }
    }
    return true;
}

void CAutoFactory::SetWallHeight(float progress)
{
    for (int i = 0; i < WALL_SLATS; ++i)
    {
        // The slats stand up one after the other, from the bottom
        const float height = std::min(std::max((progress - 0.5f + i * 0.0625f) * 2.0f * 0.7f + WALL_LOW, WALL_LOW),
                                      1.0f);
        m_object->SetZoomZ(1 + i, height);
        m_object->SetZoomZ(1 + WALL_SLATS + i, height);
    }
}

void CAutoFactory::SetWallOpening(float open)
{
    for (int i = 0; i < WALL_SLATS; ++i)
    {
        m_object->SetAngleZ(1 + i, open * Math::PI / 2.0f);
        m_object->SetAngleZ(1 + WALL_SLATS + i, -open * Math::PI / 2.0f);
    }
}

void CAutoFactory::FloorSparks()
{
    if (m_lastParticle + m_engine->ParticleAdapt(0.1f) > m_time)
        return;
    m_lastParticle = m_time;
    const Math::Vector pos = m_cargoPos + Math::Vector(10.0f * (Math::Rand() - 0.5f), 10.0f * Math::Rand(),
                                                       10.0f * (Math::Rand() - 0.5f));
    m_particle->CreateParticle(pos, Math::Vector(), Math::Point(2.0f, 2.0f), Gfx::PARTI_4, 2.0f);
}

bool CAutoFactory::FrameRise()
{
    if (m_cycle.progress < 1.0f)
    {
        SetWallHeight(m_cycle.progress);
        return false;
    }
    SetWallHeight(1.0f);
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), 2.0f, 1.0f, 1.2f);
    m_cycle.Next(AFP_CLOSE_T, 1.0f / CLOSE_TIME);
    return true;
}

bool CAutoFactory::FrameClose()
{
    if (m_cycle.progress < 1.0f)
    {
        SetWallOpening(1.0f - m_cycle.progress);
        return false;
    }
    SetWallOpening(0.0f);
    m_channelSound = TaskSound::PlayShaped(m_sound, SOUND_PRODUCTION, m_object->GetPosition(0), 0.0f, 1.0f,
                                           { { 1.0f, 1.0f, 2.0f }, { 1.0f, 1.0f, 11.0f }, { 0.0f, 1.0f, 2.0f } });
    m_cycle.Next(AFP_BUILD, 1.0f / BUILD_TIME);
    return true;
}

bool CAutoFactory::FrameBuild()
{
    CObjectManager* objects = CObjectManager::GetInstancePointer();
    const float angle = m_object->GetAngleY(0);

    // The robot is made in the phase's first frame, unless it is there already: a game saved in
    // that frame holds it, and a frame of no time leaves the progress at 0 once more.
    if (m_cycle.progress == 0.0f && SearchVehicle() == nullptr && !CreateVehicle())
    {
        // No robot: the titanium stays on the floor, and the walls open again.
        if (CObject* cargo = SearchCargo())
            cargo->SetLock(false);
        FadeOutSound(m_channelSound, 1.0f);
        m_cycle.Next(AFP_OPEN_T, 1.0f / OPEN_TIME);
        return true;
    }

    if (m_cycle.progress < 1.0f)
    {
        if (CObject* vehicle = SearchVehicle())
        {
            float k = 1.0f - m_cycle.progress;
            if (IsBigRobot(m_type))
                k = std::max(0.0f, 1.0f - 1.5f * m_cycle.progress);
            vehicle->SetAngleY(0, angle + Math::PI + (10.0f * k) * (10.0f * k));
            vehicle->SetZoom(0, m_cycle.progress);
        }
        if (CObject* cargo = SearchCargo())
            cargo->SetZoom(0, 1.0f - m_cycle.progress);

        if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
        {
            m_lastParticle = m_time;
            Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(0), Math::Vector(-12.0f, 20.0f, -4.0f));
            pos += Math::Vector(2.0f * Math::Rand() - 1.0f, 2.0f, 2.0f * Math::Rand() - 1.0f);
            const float size = 1.0f + 1.5f * Math::Rand();
            m_particle->CreateParticle(pos, Math::Vector(0.0f, 6.0f + 6.0f * Math::Rand(), 0.0f),
                                       Math::Point(size, size), Gfx::PARTI_28, 4.0f, 0.0f, 1.0f);
        }
        return false;
    }

    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), 2.0f, 1.0f, 1.2f);
    if (CObject* cargo = SearchCargo())
        objects->DeleteObject(cargo);
    // The robot may have been destroyed while it was made.
    if (CObject* vehicle = SearchVehicle())
    {
        m_vehicleId = vehicle->GetID();
        if (CPhysics* physics = vehicle->GetPhysics())
            physics->SetFreeze(false);
        vehicle->SetLock(false);
        vehicle->SetAngleY(0, angle + Math::PI);
        vehicle->SetZoom(0, 1.0f);
        m_main->DisplayError(INFO_NEW_BOT, m_object);
    }
    m_main->CreateShortcuts();
    m_channelSound = -1;  // its envelope ends it
    m_cycle.Next(AFP_OPEN_T, 1.0f / OPEN_TIME);
    return true;
}

bool CAutoFactory::FrameOpen()
{
    if (m_cycle.progress < 1.0f)
    {
        SetWallOpening(m_cycle.progress);
        FloorSparks();
        return false;
    }
    SetWallOpening(1.0f);
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), 3.0f, 1.0f, 0.5f);
    m_cycle.Next(AFP_OPEN_S, 1.0f / SINK_TIME);
    return true;
}

bool CAutoFactory::FrameSink()
{
    if (m_cycle.progress < 1.0f)
    {
        SetWallHeight(1.0f - m_cycle.progress);
        FloorSparks();
        return false;
    }
    SetWallHeight(0.0f);

    // The robot is looked up by its id: it may have been destroyed since it was let out.
    CObject* vehicle = m_vehicleId != -1 ? CObjectManager::GetInstancePointer()->SearchInstance(m_vehicleId) : nullptr;
    if (!m_program.empty() && vehicle != nullptr && vehicle->GetBrain() != nullptr)
    {
        CBrain* brain = vehicle->GetBrain();
        brain->SendProgram(0, m_program.c_str());
        brain->SetScriptRun(0);
        brain->RunProgram(0);
    }
    m_vehicleId = -1;
    SetBusy(false);
    UpdateInterface();
    m_cycle.Next(AFP_WAIT, 1.0f / WAIT_TIME);
    return false;
}

bool CAutoFactory::CreateVehicle()
{
    const Math::Vector place(IsBigRobot(m_type) ? BIG_ROBOT_PLACE : ROBOT_PLACE, 0.0f, 0.0f);
    const Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(0), place);
    // Made without a power cell: the player brings one
    CObject* vehicle = CObjectManager::GetInstancePointer()->CreateObject(pos, m_object->GetAngleY(0), m_type, -1.0f);
    if (vehicle == nullptr)
    {
        m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object);
        return false;
    }
    vehicle->UpdateMapping();
    vehicle->SetLock(true);  // not a robot yet
    vehicle->SetRange(ROBOT_RANGE);
    if (CPhysics* physics = vehicle->GetPhysics())
        physics->SetFreeze(true);

    for (int rank = 0; rank < 10; ++rank)
    {
        const std::string name = m_main->GetNewScriptName(m_type, rank);
        if (name.empty())
            break;
        vehicle->ReadProgram(rank, name.c_str());
    }
    return true;
}

CObject* CAutoFactory::SearchCargo()
{
    return AutoSearch::FindObject([&](CObject* object) {
        return object->GetType() == OBJECT_TITANIUM && object->GetTruck() == nullptr &&
               Math::Distance(object->GetPosition(0), m_cargoPos) < FLOOR_REACH;
    });
}

CObject* CAutoFactory::SearchVehicle()
{
    return AutoSearch::FindObject([&](CObject* object) {
        return object->GetType() == m_type && object->GetLock() && object->GetTruck() == nullptr &&
               Math::Distance(object->GetPosition(0), m_cargoPos) < FLOOR_REACH;
    });
}

bool CAutoFactory::NearestVehicle()
{
    return AutoSearch::SomethingNear(m_object->GetPosition(0), FREE_REACH, AutoSearch::IsMover);
}

bool CAutoFactory::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    if (!select)
        return true;
    Ui::CWindow* window = GetWindow();
    if (window == nullptr)
        return false;

    window->CreateGroup(Math::Point(0.0f, 88.8f / 480.0f), Math::Point(138.0f / 640.0f, 222.0f / 480.0f),
                        ICON_BUTTON_FRAME, EVENT_WINDOW3);
    for (const RobotButton& button : BUTTONS)
        window->CreateButton(CellPos(button.x, button.y), CellDim(1.0f, 1.0f), button.icon, button.event);
    AddPicture(ICON_FACTORY);
    UpdateInterface();
    return true;
}

void CAutoFactory::UpdateInterface()
{
    if (!m_object->GetSelect())
        return;
    CAuto::UpdateInterface();
    Ui::CWindow* window = GetWindow();
    for (const RobotButton& button : BUTTONS)
    {
        EnableInterface(window, button.event, !m_busy);
        DeadInterface(window, button.event, IsResearched(button.robot));
    }
}

bool CAutoFactory::Write(std::string& line)
{
    if (m_cycle.phase == AFP_WAIT)
        return false;
    return WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
}

bool CAutoFactory::Read(const char* line)
{
    // The ordered robot travels in the type: only one the factory builds may come back.
    const ObjectType order = static_cast<ObjectType>(OpInt(line, "aType", m_type));
    if (OpInt(line, "aExist", 0) != 0 && ButtonOfRobot(order) == nullptr)
    {
        GetLogger()->Error("Saved factory order of object type %d is not a robot it builds; it waits\n",
                           static_cast<int>(order));
        return false;
    }
    if (!ReadPhaseFrame(line,
                        { { AFP_CLOSE_S, RISE_TIME }, { AFP_CLOSE_T, CLOSE_TIME }, { AFP_BUILD, BUILD_TIME },
                          { AFP_OPEN_T, OPEN_TIME }, { AFP_OPEN_S, SINK_TIME } },
                        AFP_WAIT, m_cycle.phase, m_cycle.progress, m_cycle.speed))
        return false;
    m_lastParticle = 0.0f;
    m_cargoPos = m_object->GetPosition(0);
    return true;
}
