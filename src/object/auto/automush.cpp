// The automation of the big alien mushroom.
#include "object/auto/automush.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "object/auto/autowalk.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/task/tasksound.h"
#include "sound/sound.h"

#include <cmath>

namespace
{

// The phases run in this order and then return to PHASE_WAIT. Their numbers are written to saved
// games, so they have to keep their values.
enum Phase
{
    PHASE_WAIT = 1,
    PHASE_TREMBLE = 2,
    PHASE_SWELL = 3,
    PHASE_SHOOT = 4,
    PHASE_SMOKE = 5,
};

//! What comes nearer than this wakes the mushroom
const float WAKE_DISTANCE = 50.0f;
//! The spores leave from the cap, this high above the foot
const float CAP_HEIGHT = 5.0f;
//! Spores in one burst
const int SPORES = 10;

//! What the spores aim at: the buildings (but the gantry, the ship, the areas, the targets and
//! the decor), every robot of the player and the astronaut
bool IsTarget(ObjectType type)
{
    using ObjectFamily::InRange;
    // The ranges follow the order of the ObjectType numbers: a type inserted inside one of them
    // becomes a target without any change here.
    return InRange(type, OBJECT_DERRICK, OBJECT_DEFENSETOWER) ||
           InRange(type, OBJECT_RESEARCHCENTER, OBJECT_NUCLEARPLANT) || type == OBJECT_EXCHANGEPOST ||
           type == OBJECT_POWERCAPTOR || type == OBJECT_DESTROYER || ObjectFamily::IsToolRobot(type) ||
           InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) || InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER) ||
           type == OBJECT_ME;
}

} // namespace

CAutoMush::CAutoMush(CObject* object) : CAuto(object)
{
    Init();
}

CAutoMush::~CAutoMush() = default;

// Nothing to remove: the numbers of the spores and the smoke are not kept, and both end by their
// own lifetimes of 2 and 4 s.
void CAutoMush::DeleteObject(bool)
{
}

void CAutoMush::Init()
{
    m_progress = 0.0f;
    m_time = 0.0f;
    m_phase = PHASE_WAIT;
    m_lastParticle = 0.0f;
    // The first pause is always 4 s; the later ones get a random length from Wait.
    m_speed = 0.25f;
}

void CAutoMush::Wait()
{
    m_phase = PHASE_WAIT;
    m_progress = 0.0f;
    // A random value of 0 gives 1 / 2, a pause of 2 s; a value near 1 gives almost 1 / 4, a pause
    // of 4 s.
    m_speed = 1.0f / (2.0f + 2.0f * Math::Rand());
}

bool CAutoMush::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;
    // May overshoot 1, so the phases limit the progress before they use it. A phase that ends only
    // prepares the next one, which first runs in the following frame.
    bool ended = m_progress >= 1.0f;
    Math::Vector cap = m_object->GetPosition(0) + Math::Vector(0.0f, CAP_HEIGHT, 0.0f);

    switch (m_phase)
    {
    case PHASE_WAIT:
        Tremble(0.0f, 1.0f);
        if (!ended)
            break;
        // The search through the objects is made once at the end of each pause, not every frame.
        if (SearchTarget())
        {
            m_phase = PHASE_TREMBLE;
            m_progress = 0.0f;
            m_speed = 1.0f / 1.5f;
        }
        else
        {
            Wait();
        }
        break;

    case PHASE_TREMBLE:
        Tremble(std::min(m_progress, 1.0f), 1.0f);
        if (ended)
        {
            m_phase = PHASE_SWELL;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
        break;

    case PHASE_SWELL:
        // The shaking stays at full strength while the size grows from 1 to 1.3, for instance 1.15
        // at half the phase.
        Tremble(1.0f, 1.0f + 0.3f * std::min(m_progress, 1.0f));
        if (ended)
        {
            TaskSound::Play(m_sound, 77, m_object->GetPosition(0), 1.0f, 1.0f, false);
            m_phase = PHASE_SHOOT;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
        break;

    case PHASE_SHOOT:
    {
        float p = std::min(m_progress, 1.0f);
        // Starts at strength 1 and scale 1.3, just where PHASE_SWELL ended, and brings both back
        // to rest without a jump.
        Tremble(1.0f - p, 1.0f + 0.3f * (1.0f - p));
        if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
        {
            m_lastParticle = m_time;
            for (int i = 0; i < SPORES; ++i)
            {
                // Sideways up to 100 either way and downwards by 20 to 40. The direction is
                // random: the target that woke the mushroom is not aimed at.
                Math::Vector speed(200.0f * (Math::Rand() - 0.5f), -(20.0f + 20.0f * Math::Rand()),
                                   200.0f * (Math::Rand() - 0.5f));
                int spore =
                    m_particle->CreateParticle(cap, speed, Math::Point(1.0f, 1.0f), Gfx::PARTI_19, 2.0f, 100.0f, 0.0f);
                // The spores never hit the mushroom that shot them.
                m_particle->SetObjectFather(spore, m_object);
            }
        }
        if (ended)
        {
            m_phase = PHASE_SMOKE;
            m_progress = 0.0f;
            m_speed = 0.5f;
        }
        break;
    }

    case PHASE_SMOKE:
        Tremble(0.0f, 1.0f);
        // The time is shared with the spores, so the first puff keeps its distance from the last
        // burst.
        if (m_lastParticle + m_engine->ParticleAdapt(0.1f) <= m_time)
        {
            m_lastParticle = m_time;
            Math::Vector speed(4.0f * (Math::Rand() - 0.5f), -(0.5f + 0.5f * Math::Rand()),
                               4.0f * (Math::Rand() - 0.5f));
            float side = 2.0f + 2.5f * Math::Rand();
            m_particle->CreateParticle(cap, speed, Math::Point(side, side), Gfx::PARTI_28, 4.0f);
        }
        if (ended)
            Wait();
        break;

    default:
        break;
    }
    return true;
}

// Tells only whether there is a target, not which one. An object at exactly 50 does not count, nor
// does a locked one.
bool CAutoMush::SearchTarget()
{
    Math::Vector pos = m_object->GetPosition(0);
    return AutoSearch::FindObject([&pos](CObject* object) {
        return IsTarget(object->GetType()) && !object->GetLock() &&
               Math::Distance(object->GetPosition(0), pos) < WAKE_DISTANCE;
    }) != nullptr;
}

// The tilt reaches at most 0.04 radians and its direction circles twice a second. Each axis of the
// size swings at its own rate, by 6 percent at e = 1: with a = 1.3 it stays between 1.222 and
// 1.378. At e = 0 the mushroom is upright at scale a. The values are absolute, so calls do not add
// up.
void CAutoMush::Tremble(float e, float a)
{
    float t = m_time;
    float s = 0.04f * e * std::sin(10.0f * t);
    m_object->SetAngleX(0, s * std::cos(4.0f * Math::PI * t));
    m_object->SetAngleZ(0, s * std::sin(4.0f * Math::PI * t));
    m_object->SetZoom(0, Math::Vector(a * (1.0f + 0.06f * e * std::sin(8.0f * t)),
                                      a * (1.0f + 0.06f * e * std::sin(5.0f * t)),
                                      a * (1.0f + 0.06f * e * std::sin(7.0f * t))));
}

bool CAutoMush::Write(std::string& line)
{
    if (m_phase == PHASE_WAIT)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoMush::Read(const char* line)
{
    // These durations repeat the speeds set in EventProcess and have to change with them; for the
    // random pause the longest, 4 s, is given.
    if (!ReadPhaseFrame(line,
                        { { PHASE_WAIT, 4.0f }, { PHASE_TREMBLE, 1.5f }, { PHASE_SWELL, 1.0f }, { PHASE_SHOOT, 1.0f },
                          { PHASE_SMOKE, 2.0f } },
                        PHASE_WAIT, m_phase, m_progress, m_speed))
        return false;
    m_lastParticle = 0.0f;
    return true;
}
