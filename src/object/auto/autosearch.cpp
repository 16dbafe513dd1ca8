// The searches of the building automations.
#include "object/auto/autosearch.h"

#include "common/instancemanager.h"
#include "object/object.h"
#include "object/object_family.h"

namespace AutoSearch
{

bool IsMover(ObjectType type)
{
    using ObjectFamily::InRange;
    return ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER) || type == OBJECT_ME || type == OBJECT_ALIENQUEEN ||
           InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM);
}

CObject* FindObject(const std::function<bool(CObject*)>& match)
{
    CInstanceManager* iMan = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        auto* object = static_cast<CObject*>(iMan->SearchInstance(CLASS_OBJECT, rank));
        if (object == nullptr)
            return nullptr;
        // One released and waiting for the end of a frame loop is gone from play
        if (!object->GetDeletePending() && match(object))
            return object;
    }
}

bool SomethingNear(const Math::Vector& center, float reach, bool (*blocks)(ObjectType))
{
    return FindObject([&](CObject* object) {
               // A carried object rides on its carrier, which is tested itself; its own sphere
               // may be given at its place on the carrier, not in the world.
               if (!blocks(object->GetType()) || object->GetTruck() != nullptr)
                   return false;
               Math::Vector pos;
               float radius = 0.0f;
               if (!object->GetCrashSphere(0, pos, radius))
                   return false;
               return Math::Distance(pos, center) - radius < reach;
           }) != nullptr;
}

} // namespace AutoSearch
