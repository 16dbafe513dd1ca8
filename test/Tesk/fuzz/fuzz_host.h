// The fuzz targets' host: the test host and the game's class of robots, "object", whose
// instances programs run for (extern void object::Main() and "this"). Each input gets a host of
// its own, and with it the language's registries of classes, functions and named constants
// made anew: the language keeps the classes of programs that are gone (a later text takes them
// again), so an input run after others met their classes and could fail where it alone does
// not, and a find must come back from its input alone. The count of identities starts again
// too, since a saved state names instances and array bodies by number: what its numbers met
// depended on how far earlier inputs had counted. The instances earlier inputs left in cycles
// (they outlive their programs) lose their numbers first, so that none is met again, by a number
// given twice or by a saved state's reader, which takes the instances that exist as ones its
// numbers may name.
#pragma once

#include "tesk_host.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskVar.h"

#include <memory>

class FuzzHost : public TeskTestHost
{
public:
    FuzzHost()
    {
        for (TeskVarClass* p = TeskVarClass::GetFirst(); p != nullptr; p = p->GetNextInstance())
            p->SetIdent(0);
        TeskShared().identCounter = 0;
        TeskClass* object = new TeskClass("object", nullptr, false);
        object->AddItem("category", TeskTypResult(TeskTypInt), TeskReadOnly);
        object->AddItem("position", TeskTypResult(TeskTypClass, "point"), TeskReadOnly);
        object->AddItem("energyLevel", TeskTypResult(TeskTypFloat), TeskReadOnly);
        object->AddItem("load", TeskTypResult(TeskTypPointer, object), TeskReadOnly);
        object->AddItem("id", TeskTypResult(TeskTypInt), TeskReadOnly);
    }

    // A robot of the class "object" with the identity number and its fields set.
    static std::unique_ptr<TeskVar> MakeRobot(int id)
    {
        std::unique_ptr<TeskVar> robot(TeskVar::Create("robot", TeskClass::Find("object")));
        robot->GetItem("category")->SetValInt(1);
        for (const char* axis : {"x", "y", "z"})
            robot->GetItem("position")->GetItem(axis)->SetValFloat(static_cast<float>(id));
        robot->GetItem("energyLevel")->SetValFloat(1.0f);
        robot->GetItem("load")->SetPointer(nullptr);
        robot->GetItem("id")->SetValInt(id);
        return robot;
    }
};
