// What the tests of the working tasks and of the robots' tools share: objects given the parts of
// their anchor tables that their motion has not made (without the model files), and the objects
// of a type the registry holds.
#pragma once

#include "task_fixture.h"

#include "object/models/model_part.h"
#include "object/models/vehicle_models.h"

#include <vector>

class TaskPartsTest : public TaskTest
{
protected:
    //! The parts the object lacks, each on an engine object of its own, placed as the object's
    //! frame would place them before any task reads a part
    void AddParts(CObject* object, const std::vector<Models::ModelPart>& parts)
    {
        for (const Models::ModelPart& part : parts)
        {
            if (object->GetObjectRank(part.part) != -1)
                continue;
            int rank = f.engine.CreateObject();
            f.engine.SetObjectType(rank, Gfx::ENGINE_OBJECT_CHILD);
            object->SetObjectRank(part.part, rank);
            object->SetObjectParent(part.part, part.parent);
            object->SetPosition(part.part, part.position);
            object->SetAngle(part.part, part.angle);
            object->SetZoom(part.part, part.zoom);
        }
        object->UpdateTransformObject();
    }

    //! The parts of the robot's vehicle model it lacks; false for a type without one
    bool AddVehicleParts(CObject* robot)
    {
        const Models::VehicleModel* model = Models::FindVehicleModel(robot->GetType());
        if (model == nullptr)
            return false;
        AddParts(robot, Models::VehicleParts(*model, false, false));
        return true;
    }

    //! The registered objects of a type, in registry order
    static std::vector<CObject*> All(ObjectType type)
    {
        std::vector<CObject*> found;
        for (int rank = 0;; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                return found;
            if (object->GetType() == type)
                found.push_back(object);
        }
    }
};
