// The game objects' tests: the engine on the recording device with the mission controller, a
// fresh scene (ids from 1, unit scale 4), and the objects a test made deleted with the scene.
#pragma once

#include "Tesk/TeskClass.h"
#include "Tesk/TeskTypResult.h"
#include "Tesk/TeskVar.h"
#include "common/restext.h"
#include "object/auto/auto.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

//! An automation that remembers the actions it was asked to start
class RecordingAuto : public CAuto
{
public:
    explicit RecordingAuto(CObject* object) : CAuto(object) {}
    void Start(int param) override { started.push_back(param); }
    std::vector<int> started;
};

//! The class "object" with the fields the controller declares at start-up, so that objects made
//! afterwards have their script view; the language runtime must be started
inline void DeclareObjectClass()
{
    TeskClass* botClass = new TeskClass("object", nullptr, false);
    const TeskTypResult floatType(TeskTypFloat);
    botClass->AddItem("category", TeskTypResult(TeskTypInt), TeskReadOnly);
    botClass->AddItem("position", TeskTypResult(TeskTypClass, "point"), TeskReadOnly);
    for (const char* field : { "orientation", "pitch", "roll", "energyLevel", "shieldLevel", "temperature",
                               "altitude", "lifeTime" })
        botClass->AddItem(field, floatType, TeskReadOnly);
    botClass->AddItem("material", TeskTypResult(TeskTypInt), TeskReadOnly);
    botClass->AddItem("energyCell", TeskTypResult(TeskTypPointer, botClass), TeskReadOnly);
    botClass->AddItem("load", TeskTypResult(TeskTypPointer, botClass), TeskReadOnly);
    botClass->AddItem("id", TeskTypResult(TeskTypInt), TeskReadOnly);
}

class ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();  // the messages the objects show, as the entry point fills them
        ASSERT_TRUE(f.Create());
        g_id = 0;
        g_unit = 4.0f;
    }

    void TearDown() override
    {
        f.main->DeleteAllObjects();
        g_unit = 4.0f;
    }

    CObjectManager* Manager() { return CObjectManager::GetInstancePointer(); }

    //! Gives the object \a automat in place of the one its builder attached
    static void ReplaceAuto(CObject* object, CAuto* automat)
    {
        delete object->GetAuto();
        object->SetAuto(automat);
    }

    //! An object of the manager's factory at \a pos
    CObject* Create(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        return Manager()->CreateObject(pos, angle, type, 1.0f);
    }

    RecordingEngine f;
};
