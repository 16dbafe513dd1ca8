// The automation of the repair centre.
#include "object/auto/autorepair.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "object/auto/autovirus.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "sound/sound.h"

#include <algorithm>

namespace
{

// Closes a roof over a robot standing at the centre, restores its shield and opens again.
// EventProcess drives the cycle of waiting, closing, repairing and opening through m_progress,
// which grows by m_speed per second; SearchCustomer decides whether a cycle starts and whom the
// repair reaches. The customer is looked up anew each time and no pointer to it is stored, so it
// may leave or vanish between frames. An infected centre skips its phase work while the progress
// runs on.
enum Phase
{
    PHASE_WAIT = 1,
    PHASE_CLOSE = 2,
    PHASE_REPAIR = 3,
    PHASE_OPEN = 4,
};

//! A shield of 0 is repaired in five seconds
const float REPAIR_RATE = 0.2f;
//! What stands this near the centre is repaired
const float CUSTOMER_DISTANCE = 5.0f;
//! The repair centre's picture in its window
const int ICON_TYPE = 106;
//! The roof (part 1) stands open at a right angle and lies closed at 0
const float ROOF_OPEN = Math::PI / 2.0f;

bool IsCustomer(ObjectType type)
{
    using ObjectFamily::InRange;
    return ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER);
}

} // namespace

CAutoRepair::CAutoRepair(CObject* object) : CAuto(object)
{
    Init();
}

CAutoRepair::~CAutoRepair() = default;

void CAutoRepair::DeleteObject(bool)
{
}

void CAutoRepair::Init()
{
    m_phase = PHASE_WAIT;
    m_progress = 0.0f;
    m_speed = 1.0f;
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
    CAuto::Init();
}

bool CAutoRepair::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;
    m_timeVirus -= event.rTime;

    if (AutoVirus::Infected(m_object, m_timeVirus))
        return true;

    Math::Vector pos = m_object->GetPosition(0);
    switch (m_phase)
    {
    case PHASE_WAIT:
        if (m_progress < 1.0f)
            break;
        // Reset whether or not somebody is there, so the centre looks about once a second instead
        // of on every frame after the first second.
        m_progress = 0.0f;
        // Only type, place and standing on the ground count here, not the shield: an undamaged
        // robot starts a cycle too.
        if (SearchCustomer() != nullptr)
        {
            TaskSound::Play(m_sound, 42, pos, 1.0f, 0.8f, false);
            m_phase = PHASE_CLOSE;
            m_speed = 1.0f / 3.0f;
        }
        else
        {
            m_speed = 1.0f;
        }
        break;

    case PHASE_CLOSE:
        if (m_progress < 1.0f)
        {
            // The roof turns evenly from a right angle to flat: 45 degrees are left at progress
            // 0.5, after 1.5 s.
            m_object->SetAngleZ(1, ROOF_OPEN - m_progress * ROOF_OPEN);
            break;
        }
        // The last step before progress 1 leaves the roof slightly open, so the closed angle is
        // set exactly.
        m_object->SetAngleZ(1, 0.0f);
        TaskSound::Play(m_sound, 18, pos, 1.0f, 1.0f, false);
        m_phase = PHASE_REPAIR;
        m_progress = 0.0f;
        m_speed = 1.0f;
        break;

    case PHASE_REPAIR:
    {
        // Searched on every frame: if the robot is gone, damaged is false and the phase ends as
        // soon as its first second is over.
        CObject* customer = SearchCustomer();
        bool damaged = customer != nullptr && customer->GetShield() < 1.0f;
        // The repair takes at least 1 s, and longer as long as damage remains: a shield of 0.4
        // needs 0.6 / 0.2 = 3 s. Progress passes 1 meanwhile, which does no harm because the phase
        // change resets it.
        if (m_progress < 1.0f || damaged)
        {
            if (damaged)
                customer->SetShield(std::min(1.0f, customer->GetShield() + REPAIR_RATE * event.rTime));
            // Tied to the phase, not to a customer, so sparks also fly when nothing is being
            // repaired.
            if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
            {
                m_lastParticle = m_time;
                Math::Vector spark =
                    pos + Math::Vector(5.0f * (Math::Rand() - 0.5f), 1.0f, 5.0f * (Math::Rand() - 0.5f));
                Math::Vector speed(12.0f * (Math::Rand() - 0.5f), 15.0f * Math::Rand(), 12.0f * (Math::Rand() - 0.5f));
                float side = 4.0f + 6.0f * Math::Rand();
                m_particle->CreateParticle(spark, speed, Math::Point(side, side), Gfx::PARTI_11, 1.0f, 0.0f, 0.0f);
            }
            break;
        }
        TaskSound::Play(m_sound, 42, pos, 1.0f, 0.8f, false);
        m_phase = PHASE_OPEN;
        m_progress = 0.0f;
        m_speed = 1.0f / 3.0f;
        break;
    }

    case PHASE_OPEN:
        if (m_progress < 1.0f)
        {
            // The closing run backward, in the same 3 s: progress 0 gives the closed angle, so the
            // movement starts without a jump.
            m_object->SetAngleZ(1, ROOF_OPEN - (1.0f - m_progress) * ROOF_OPEN);
            break;
        }
        m_object->SetAngleZ(1, ROOF_OPEN);
        m_phase = PHASE_WAIT;
        m_progress = 0.0f;
        m_speed = 1.0f;
        break;

    default:
        break;
    }
    return true;
}

CObject* CAutoRepair::SearchCustomer()
{
    Math::Vector pos = m_object->GetPosition(0);
    return AutoSearch::FindObject([&pos](CObject* object) {
        if (!IsCustomer(object->GetType()))
            return false;
        // An object without physics passes; one with physics has to be on the ground, so a robot
        // flying over the centre does not close the roof.
        CPhysics* physics = object->GetPhysics();
        if (physics != nullptr && !physics->GetLand())
            return false;
        return Math::Distance(object->GetPosition(0), pos) <= CUSTOMER_DISTANCE;
    });
}

bool CAutoRepair::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::TypePicture(window, ICON_TYPE);
    });
}

Error CAutoRepair::GetError()
{
    return m_object->GetVirusMode() ? ERR_OBJECT_VIRUS : ERR_OK;
}

bool CAutoRepair::Write(std::string& line)
{
    // Waiting is what Init sets up, so only a running cycle is written.
    if (m_phase == PHASE_WAIT)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoRepair::Read(const char* line)
{
    // The lengths in seconds match the speeds in EventProcess, 3 s for 1/3 and 1 s for 1, and have
    // to be changed with them. For PHASE_REPAIR it is the shortest length, since damage can
    // prolong it.
    if (!ReadPhaseFrame(line,
                        { { PHASE_WAIT, 1.0f }, { PHASE_CLOSE, 3.0f }, { PHASE_REPAIR, 1.0f }, { PHASE_OPEN, 3.0f } },
                        PHASE_WAIT, m_phase, m_progress, m_speed))
        return false;
    // The spark time is not part of the saved line; a value left from before and later than m_time
    // would hold the sparks back.
    m_lastParticle = 0.0f;
    return true;
}
