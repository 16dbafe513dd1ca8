// The automation of the vault.
#include "object/auto/autosafe.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/auto/autovirus.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"
#include "level/sceneline.h"
#include "level/scenenames.h"

#include <cmath>
#include <vector>

namespace
{

// The numbers are saved by Write, so they must keep their values. The phases only move forward:
// the fourth key ends the closed phase, and nothing leads back to it once the opening has begun.
enum Phase
{
    PHASE_CLOSED = 1,
    PHASE_OPENING = 2,
    PHASE_OPEN = 3,
};

// Both angles are in radians. CountKeys uses the first to judge and place a key and the second to
// turn it.
struct KeyPlace
{
    ObjectType type;
    float direction;     // of its place seen from the centre, with the vault's angle added
    float orientation;   // of the placed key, added to the vault's angle
};

// CountKeys indexes this table with the key's type minus OBJECT_KEYA, so the rows must stay in the
// order of the types. With the vault at angle 0, key A's place is 16 * cos(180 degrees) = -16
// along x from the centre, and key C's is -16 along z.
const KeyPlace KEYS[CAutoSafe::KEY_SLOTS] = {
    { OBJECT_KEYA, Math::PI, 0.0f },
    { OBJECT_KEYB, 0.0f, Math::PI },
    { OBJECT_KEYC, Math::PI * 1.5f, Math::PI * 0.5f },
    { OBJECT_KEYD, Math::PI * 0.5f, 0.0f },
};

//! The doors open a little for each key and wide for the fourth
const float DOOR_GOALS[CAutoSafe::KEY_SLOTS + 1] = { 0.0f, 5.0f * Math::DEG_TO_RAD, 10.0f * Math::DEG_TO_RAD,
                                                      15.0f * Math::DEG_TO_RAD, 120.0f * Math::DEG_TO_RAD };
//! The doors turn 105 degrees in the 8 s of the opening
const float DOOR_RATE = 13.125f * Math::DEG_TO_RAD;
//! A key counts within this of its place's direction
const float SECTOR_HALF = 8.0f * Math::DEG_TO_RAD;
//! Where a placed key stands from the centre
const float KEY_DISTANCE = 16.0f;
//! Keys farther than this are not looked at
const float KEY_SEARCH = 20.0f;
//! The object within this of the centre is the one inside
const float INSIDE_DISTANCE = 4.0f;
//! How far the keys sink during the opening
const float KEY_SINK = 2.2f;
//! The vault's picture in its window
const int ICON_TYPE = 114;
//! The opening lasts eight seconds
const float OPENING_SPEED = 1.0f / 8.0f;

// Relies on the four key types being consecutive, as the slot computation in CountKeys does.
bool IsKey(ObjectType type)
{
    return type >= OBJECT_KEYA && type <= OBJECT_KEYD;
}

} // namespace

CAutoSafe::CAutoSafe(CObject* object) : CAuto(object)
{
    Init();
}

CAutoSafe::~CAutoSafe() = default;

// The content is searched again here, as no pointer to it is kept; m_lock only tells that one was
// found and locked.
void CAutoSafe::DeleteObject(bool)
{
    // Once the vault is open, what stands within 4 is a visitor, not its content.
    if (m_lock && m_phase != PHASE_OPEN)
    {
        CObject* inside = SearchVehicle();
        if (inside != nullptr)
            CObjectManager::GetInstancePointer()->DeleteObject(inside);
    }
    FadeOutSound(m_channel, 1.0f);
    for (int& light : m_keyParti)
    {
        if (light != -1)
            m_particle->DeleteParticle(light);
        light = -1;
    }
}

void CAutoSafe::Init()
{
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    // Goes back to 0 together with m_time: a later value would hold back the particles until
    // m_time had caught up with it.
    m_lastParticle = 0.0f;
    m_angle = 0.0f;
    m_goal = 0.0f;
    m_keyCount = 0;
    m_phase = PHASE_CLOSED;
    m_progress = 0.0f;
    m_speed = 1.0f;
    CAuto::Init();
}

// Calls act on each key within KEY_SEARCH that nothing carries. The keys are gathered first, so
// act may move them without disturbing the walk over the objects. A key's type or place is not
// checked, so a spare key lying in range is locked, sunk and removed along with the four.
template <class Act>
void CAutoSafe::ForEachKey(Act act)
{
    Math::Vector center = m_object->GetPosition(0);
    std::vector<CObject*> keys;
    AutoWalk::ForEach([&](CObject* object) {
        if (IsKey(object->GetType()) && object->GetTruck() == nullptr &&
            Math::DistanceProjected(object->GetPosition(0), center) <= KEY_SEARCH)
            keys.push_back(object);
    });
    for (CObject* key : keys)
        act(key);
}

// Returns how many of the four slots are filled, 0 to 4, and as a side effect snaps each matching
// key to its exact place. Two keys of one type fill one slot, and a key lying in another type's
// sector does not count.
int CAutoSafe::CountKeys()
{
    Math::Vector center = m_object->GetPosition(0);
    float angleY = m_object->GetAngleY(0);
    for (int i = 0; i < KEY_SLOTS; ++i)
    {
        m_key[i] = false;
        m_keyPos[i] = center;
    }

    ForEachKey([&](CObject* key) {
        int slot = key->GetType() - OBJECT_KEYA;
        Math::Vector pos = key->GetPosition(0);
        // Adding the vault's angle gives the direction in the vault's own frame, where the table's
        // directions hold however the vault is turned.
        float direction = Math::NormAngle(Math::RotateAngle(pos.x - center.x, pos.z - center.z) + angleY);
        // The sector wraps through 0 (key B's runs from 352 to 8 degrees).
        float c = KEYS[slot].direction;
        if (!Math::TestAngle(direction, Math::NormAngle(c - SECTOR_HALF), Math::NormAngle(c + SECTOR_HALF)))
            return;
        // Undoes the addition above to return to the world. With the vault at 90 degrees, key A's
        // 180 gives a = 90, so its place lies 16 from the centre along z.
        float a = c - angleY;
        Math::Vector place = center + Math::Vector(KEY_DISTANCE * std::cos(a), 1.0f, KEY_DISTANCE * std::sin(a));
        key->SetPosition(0, place);
        key->SetAngleY(0, angleY + KEYS[slot].orientation);
        m_keyPos[slot] = place;
        m_key[slot] = true;
    });

    int count = 0;
    for (bool present : m_key)
        count += present ? 1 : 0;
    return count;
}

bool CAutoSafe::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;
    m_timeVirus -= event.rTime;

    // The progress keeps running: an opening resumes where the infection left it.
    if (AutoVirus::Infected(m_object, m_timeVirus))
        return true;

    EventProgress(event.rTime);

    // Looks on each frame until an object stands inside, then locks it once. From then on m_lock
    // stops the search, so later arrivals are not locked.
    if (!m_lock)
    {
        CObject* inside = SearchVehicle();
        if (inside != nullptr)
        {
            inside->SetLock(true);
            m_main->CreateShortcuts();
            m_lock = true;
        }
    }

    Math::Vector center = m_object->GetPosition(0);
    // The speed is 1 in this phase, so the keys are counted once a second rather than on each
    // frame.
    if (m_phase == PHASE_CLOSED && m_progress >= 1.0f)
    {
        int count = CountKeys();
        m_progress = 0.0f;
        m_speed = 1.0f;
        // Only a change starts the sound and sets a new goal. A key taken away counts too: going
        // from 3 keys to 2 lowers the goal from 15 to 10 degrees and the doors close a little.
        if (count != m_keyCount)
        {
            m_keyCount = count;
            m_goal = DOOR_GOALS[count];
            if (count < KEY_SLOTS)
            {
                m_channel = TaskSound::Play(m_sound, 24, center, 1.0f, 0.25f, true,
                                            { { 1.0f, 0.35f, 0.5f, SOUND_NEXT_STOP } });
            }
            else
            {
                // The keys are not counted again after this phase change, so the opening no longer
                // depends on them staying in place.
                ForEachKey([](CObject* key) { key->SetLock(true); });
                m_channel = TaskSound::Play(m_sound, 24, center, 1.0f, 0.25f, true,
                                            { { 1.0f, 2.0f, 8.0f, SOUND_NEXT_STOP } });
                m_phase = PHASE_OPENING;
                m_speed = OPENING_SPEED;
            }
        }
    }
    else if (m_phase == PHASE_OPENING)
    {
        if (m_progress < 1.0f)
        {
            // Computed from the centre and the progress, not from the key's current height, so no
            // error builds up over the frames. It starts at the height CountKeys gave the keys;
            // halfway it is 1 - 1.1 = 0.1 below the centre.
            float height = center.y + 1.0f - KEY_SINK * m_progress;
            ForEachKey([height](CObject* key) {
                Math::Vector pos = key->GetPosition(0);
                pos.y = height;
                key->SetPosition(0, pos);
            });

            if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
            {
                m_lastParticle = m_time;
                for (int i = 0; i < 10; ++i)
                {
                    Math::Vector pos =
                        center + Math::Vector(10.0f * (Math::Rand() - 0.5f), 0.0f, 10.0f * (Math::Rand() - 0.5f));
                    Math::Vector speed(4.0f * (Math::Rand() - 0.5f), 15.0f * Math::Rand(),
                                       4.0f * (Math::Rand() - 0.5f));
                    float side = 4.0f + 6.0f * Math::Rand();
                    m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_11, 1.0f, 0.0f, 0.0f);
                }
                Math::Vector pos =
                    center + Math::Vector(10.0f * (Math::Rand() - 0.5f), 0.0f, 10.0f * (Math::Rand() - 0.5f));
                Math::Vector speed(4.0f * (Math::Rand() - 0.5f), 10.0f * Math::Rand(), 4.0f * (Math::Rand() - 0.5f));
                float side = 2.0f + 3.0f * Math::Rand();
                m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_4, 1.0f, 0.0f, 0.0f);
                for (const Math::Vector& keyPos : m_keyPos)
                {
                    speed =
                        Math::Vector(2.0f * (Math::Rand() - 0.5f), 1.0f + Math::Rand(), 2.0f * (Math::Rand() - 0.5f));
                    side = 1.5f + 1.5f * Math::Rand();
                    m_particle->CreateParticle(keyPos, speed, Math::Point(side, side), Gfx::PARTI_28, 4.0f, 0.0f, 0.0f);
                }
            }
        }
        else
        {
            std::vector<CObject*> keys;
            ForEachKey([&keys](CObject* key) { keys.push_back(key); });
            for (CObject* key : keys)
                CObjectManager::GetInstancePointer()->DeleteObject(key);

            // The content is free at the same moment the vault loses its collision spheres.
            CObject* inside = SearchVehicle();
            if (inside != nullptr)
            {
                inside->SetLock(false);
                m_main->CreateShortcuts();
            }
            m_object->FlushCrashShere();
            m_object->SetGlobalSphere(Math::Vector(), 0.0f);
            TaskSound::Play(m_sound, 73, center, 1.0f, 1.0f, false);
            m_phase = PHASE_OPEN;
            m_progress = 0.0f;
            // One round of the open phase takes 100 s, the length Read lists for it.
            m_speed = 0.01f;
        }
    }
    else if (m_phase == PHASE_OPEN && m_progress >= 1.0f)
    {
        // The open phase has no end; starting over keeps the progress from growing without limit.
        m_progress = 0.0f;
    }

    // Stands outside the phases, so the doors also move for the first three keys and can finish
    // their swing once the vault is open. Clamping lands exactly on the goal, which makes the
    // float comparison reliable. From 15 to 120 degrees at 13.125 per second takes 8 s.
    if (m_angle != m_goal)
    {
        float step = DOOR_RATE * event.rTime;
        m_angle = m_angle < m_goal ? std::min(m_goal, m_angle + step) : std::max(m_goal, m_angle - step);
        m_object->SetAngleZ(1, m_angle);
        m_object->SetAngleZ(2, -m_angle);
    }

    UpdateLights();
    return true;
}

void CAutoSafe::UpdateLights()
{
    // Dark for the first 0.4 s of each second and lit for the other 0.6: off at 12.3, on at 12.5.
    bool blink = m_time - std::trunc(m_time) >= 0.4f;
    for (int i = 0; i < KEY_SLOTS; ++i)
    {
        // The phase test puts the lights out on the very frame the opening starts, as this runs
        // after the phase change.
        bool on = m_phase == PHASE_CLOSED && m_key[i] && blink;
        if (!on)
        {
            if (m_keyParti[i] != -1)
                m_particle->DeleteParticle(m_keyParti[i]);
            m_keyParti[i] = -1;
        }
        else if (m_keyParti[i] == -1)
        {
            m_keyParti[i] = m_particle->CreateParticle(m_keyPos[i] + Math::Vector(0.0f, 2.2f, 0.0f), Math::Vector(),
                                                       Math::Point(2.0f, 2.0f), Gfx::PARTI_12, 1.0f);
        }
    }
}

// Accepts an object of any type, not just vehicles. The vault itself must be excluded, being at
// distance 0 from its own centre. Placed keys stand 16 away, well outside the radius. Callers must
// expect null.
CObject* CAutoSafe::SearchVehicle()
{
    Math::Vector center = m_object->GetPosition(0);
    return AutoSearch::FindObject([this, &center](CObject* object) {
        return object != m_object && object->GetTruck() == nullptr &&
               Math::DistanceProjected(object->GetPosition(0), center) <= INSIDE_DISTANCE;
    });
}

bool CAutoSafe::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::TypePicture(window, ICON_TYPE);
    });
}

Error CAutoSafe::GetError()
{
    return m_object->GetVirusMode() ? ERR_OBJECT_VIRUS : ERR_OK;
}

bool CAutoSafe::Write(std::string& line)
{
    // A closed vault needs no saving: the first count after loading finds the keys again and sets
    // the doors' goal.
    if (m_phase == PHASE_CLOSED)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoSafe::Read(const char* line)
{
    // The lengths in seconds are the inverses of the speeds EventProcess sets: 1, 1/8 and 0.01.
    if (!ReadPhaseFrame(line, { { PHASE_CLOSED, 1.0f }, { PHASE_OPENING, 8.0f }, { PHASE_OPEN, 100.0f } }, PHASE_CLOSED,
                        m_phase, m_progress, m_speed))
        return false;
    m_lastParticle = 0.0f;
    // The doors and the content are not saved: they follow from the phase.
    if (m_phase == PHASE_OPENING)
    {
        // Without the full count and goal the doors would stay shut, since keys are counted only
        // in the closed phase.
        m_keyCount = KEY_SLOTS;
        m_goal = DOOR_GOALS[KEY_SLOTS];
    }
    else if (m_phase == PHASE_OPEN)
    {
        m_keyCount = KEY_SLOTS;
        m_goal = DOOR_GOALS[KEY_SLOTS];
        // Sets the doors wide at once; with the angle equal to the goal, EventProcess has nothing
        // left to turn.
        m_angle = m_goal;
        m_object->SetAngleZ(1, m_angle);
        m_object->SetAngleZ(2, -m_angle);
        // The end of the opening does not run again after loading, so its removal of the collision
        // spheres is repeated here.
        m_object->FlushCrashShere();
        m_object->SetGlobalSphere(Math::Vector(), 0.0f);
        m_lock = true;  // freed already: never locked in again
    }
    return true;
}
