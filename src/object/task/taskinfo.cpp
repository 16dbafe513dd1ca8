// The information exchange.
#include "object/task/taskinfo.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "object/auto/auto.h"
#include "object/object.h"

#include <cstring>
#include <limits>

namespace
{
//! Where the ray leaves the robot and meets the post: above their origins
const float ROBOT_RAY_HEIGHT = 4.0f;
const float POST_RAY_HEIGHT = 9.5f;
//! The ray's life, which the task waits out, s
const float RAY_TIME = 1.0f;

Math::Vector Raised(CObject* object, float height)
{
    Math::Vector pos = object->GetPosition(0);
    pos.y += height;
    return pos;
}
} // namespace

CTaskInfo::CTaskInfo(CObject* object) : CTaskTimed(object)
{
}

Error CTaskInfo::Start(const std::string& name, float value, float range, bool send)
{
    // An early return leaves the flag set; it is cleared once the exchange has been made.
    m_error = true;
    // A failed read must be recognisable from any value a post can hold.
    m_object->SetInfoReturn(std::numeric_limits<float>::quiet_NaN());

    CObject* post = SearchInfo(m_object, range);
    // Send and Receive use the automation without testing it, so a post that has none is turned
    // away here.
    if (post == nullptr || post->GetAuto() == nullptr)
        return ERR_EXCHANGE_NONE_IN_RANGE;

    // Cut once for both directions, since FindSlot compares whole names and Send copies the result
    // without a length check.
    std::string slotName = InfoSlotName(name);
    if (send)
        Send(post, slotName, value);
    else
        Receive(post, slotName);

    NextPhase(1, 1.0f / RAY_TIME);
    m_time = 0.0f;
    m_error = false;
    return ERR_OK;
}

void CTaskInfo::Send(CObject* post, const std::string& name, float value)
{
    int slot = FindSlot(post, name);
    if (slot == -1)
    {
        // A new name goes right behind the last one: with three names in slots 0 to 2 it gets slot
        // 3. A known name keeps its slot, so even a full post takes a new value for it.
        slot = post->GetInfoTotal();
        if (slot >= OBJECT_MAX_INFO)
        {
            post->GetAuto()->Start(NOTICE_FAILED);  // a full post refuses a new name
            return;
        }
    }
    Info info;
    // The extra byte is the terminating zero.
    std::memcpy(info.name, name.c_str(), name.size() + 1);
    info.value = value;
    post->SetInfo(slot, info);

    post->GetAuto()->Start(NOTICE_STORED);
    m_particle->CreateRay(Raised(m_object, ROBOT_RAY_HEIGHT), Raised(post, POST_RAY_HEIGHT), Gfx::PARTI_45,
                          Math::Point(2.0f, 2.0f), RAY_TIME, 0);
}

// An unknown name leaves the NaN that Start put into the robot's return value, and Start still
// answers ERR_OK.
void CTaskInfo::Receive(CObject* post, const std::string& name)
{
    int slot = FindSlot(post, name);
    if (slot == -1)
    {
        post->GetAuto()->Start(NOTICE_FAILED);
        return;
    }
    m_object->SetInfoReturn(post->GetInfo(slot).value);
    post->GetAuto()->Start(NOTICE_READ);
    m_particle->CreateRay(Raised(post, POST_RAY_HEIGHT), Raised(m_object, ROBOT_RAY_HEIGHT), Gfx::PARTI_45,
                          Math::Point(2.0f, 2.0f), RAY_TIME, 0);
}

int CTaskInfo::FindSlot(CObject* post, const std::string& name)
{
    int total = post->GetInfoTotal();
    for (int i = 0; i < total; ++i)
    {
        if (name == post->GetInfo(i).name)
            return i;
    }
    return -1;
}

bool CTaskInfo::EventProcess(const Event& event)
{
    Advance(event);
    return true;
}

Error CTaskInfo::IsEnded()
{
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;
    m_progress = 0.0f;
    return ERR_STOP;
}

CObject* CTaskInfo::SearchInfo(CObject* robot, float range)
{
    Math::Vector pos = robot->GetPosition(0);
    CObject* best = nullptr;
    // Also an upper bound: a post 100000 units away or farther is not found, however large the
    // range.
    float min = 100000.0f;
    ForEachObject([&](CObject* object) {
        if (object->GetType() != OBJECT_EXCHANGEPOST || !object->GetActif())
            return;
        // With a range of 10 and posts at 12, 8 and 5, the first is passed over, then 8 is held
        // until 5 replaces it. Of two equally near posts the one visited first stays.
        float dist = Math::Distance(pos, object->GetPosition(0));
        if (dist <= range && dist < min)
        {
            min = dist;
            best = object;
        }
    });
    return best;
}
