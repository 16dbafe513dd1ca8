// The room a building needs around a site.
#include "object/task/buildsite.h"

#include "common/instancemanager.h"
#include "object/object.h"

namespace BuildSite
{

// Measures the room around a site in one walk over the registered objects. SurveySite works out
// the distance to each surface and hands it to Keep, which overwrites a record only when the new
// one is nearer; KeepsDistance picks the types that also enter the building record. Room turns
// negative when the site lies inside a sphere.
bool KeepsDistance(ObjectType type)
{
    return (type >= OBJECT_DERRICK && type <= OBJECT_DEFENSETOWER) ||
           (type >= OBJECT_RESEARCHCENTER && type <= OBJECT_POWERCAPTOR) ||
           (type >= OBJECT_VAULT && type <= OBJECT_DESTROYER);
}

namespace
{

void Keep(Nearest& nearest, float room, const Math::Vector& centre, float radius, bool spaceship)
{
    // On a tie the first one found stays, and nothing at 100000 or beyond is recorded.
    if (room < nearest.room)
    {
        nearest.room = room;
        nearest.centre = centre;
        nearest.radius = radius;
        nearest.spaceship = spaceship;
    }
}

} // namespace

Survey SurveySite(const Math::Vector& site, CObject* self, CObject* other)
{
    Survey survey;
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        CObject* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, rank));
        if (object == nullptr)
            return survey;
        if (object == self || object == other || !object->GetActif() || object->GetTruck() != nullptr)
            continue;

        ObjectType type = object->GetType();
        if (type == OBJECT_SPACESHIP)
        {
            // The ship counts as a disc of its margin, whatever its spheres.
            Math::Vector pos = object->GetPosition(0);
            // A site 100 from the ship gets a room of 20, one at 50 gets -30. The ship enters only
            // the obstacle record.
            Keep(survey.obstacle, Math::Distance(site, pos) - SPACESHIP_MARGIN, pos, SPACESHIP_MARGIN, true);
            continue;
        }
        Math::Vector centre;
        float radius = 0.0f;
        // An object without crash spheres leaves both records untouched.
        for (int i = 0; object->GetCrashSphere(i, centre, radius); ++i)
        {
            float room = Math::Distance(site, centre) - radius;
            Keep(survey.obstacle, room, centre, radius, false);
            if (KeepsDistance(type))
                Keep(survey.building, room, centre, radius, false);
        }
    }
}

} // namespace BuildSite
