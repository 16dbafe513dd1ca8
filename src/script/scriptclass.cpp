// The methods of the classes "object" and "point".
#include "script/scriptclass.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskVar.h"
#include "common/logger.h"
#include "object/auto/autobase.h"
#include "object/auto/autofactory.h"
#include "level/robotmain.h"
#include "object/object.h"
#include "script/scriptcheck.h"

namespace
{

//! The method fails with \a code: its value and the error that ends the program
bool Fail(TeskVar* result, int& exception, Error code)
{
    if (result != nullptr)
        result->SetValInt(code);
    exception = code;
    return false;
}

//! The building the view names, of \a type when it is not OBJECT_NULL, and its automation.
//! False, with the method's failure, for no object (1: a view of an object gone), an object of
//! another type (420) and one without automation (1: a wreck has lost it).
bool Building(TeskVar* object, ObjectType type, TeskVar* result, int& exception, CAuto*& automation)
{
    CObject* building = ScriptArgs::ObjectOf(object);
    if (building == nullptr)
        return Fail(result, exception, ERR_GENERIC);
    if (type != OBJECT_NULL && building->GetType() != type)
        return Fail(result, exception, ERR_WRONG_OBJECT);
    automation = building->GetAuto();
    if (automation == nullptr)
        return Fail(result, exception, ERR_GENERIC);
    return true;
}

//! The automation's answer to an order: done, or the method's failure
bool Order(CAuto* automation, int param, TeskVar* result, int& exception)
{
    const Error code = automation->StartAction(param);
    if (code != ERR_OK)
        return Fail(result, exception, code);
    result->SetValInt(ERR_OK);
    return true;
}

} // namespace

namespace ScriptClass
{

bool rBusy(TeskVar* object, TeskVar*, TeskVar* result, int& exception)
{
    CObject* building = ScriptArgs::ObjectOf(object);
    if (building == nullptr)
        return Fail(result, exception, ERR_GENERIC);
    // An object without automation is never busy; it gives no value.
    CAuto* automation = building->GetAuto();
    if (automation != nullptr)
        result->SetValInt(automation->GetBusy() ? 1 : 0);
    return true;
}

bool rDestroy(TeskVar* object, TeskVar*, TeskVar* result, int& exception)
{
    CAuto* automation = nullptr;
    if (!Building(object, OBJECT_DESTROYER, result, exception, automation))
        return false;
    return Order(automation, 0, result, exception);
}

bool rResearch(TeskVar* object, TeskVar* args, TeskVar* result, int& exception)
{
    int bit = 0;
    if (!ScriptArgs::Int(args, bit, exception))
        return false;
    CObject* building = ScriptArgs::ObjectOf(object);
    if (building == nullptr)
        return Fail(result, exception, ERR_GENERIC);
    // The autolab researches what comes of the aliens; the research centre all the rest.
    const bool alien = bit == RESEARCH_iPAW || bit == RESEARCH_iGUN;
    const ObjectType type = building->GetType();
    if (type != (alien ? OBJECT_AUTOLAB : OBJECT_RESEARCHCENTER))
        return Fail(result, exception, ERR_WRONG_OBJECT);
    if ((g_researchEnable & bit) == 0)
        return Fail(result, exception, ERR_BUILD_NOT_ALLOWED);
    CAuto* automation = building->GetAuto();
    if (automation == nullptr)
        return Fail(result, exception, ERR_GENERIC);
    return Order(automation, bit, result, exception);
}

bool rTakeOff(TeskVar* object, TeskVar*, TeskVar* result, int& exception)
{
    CAuto* automation = nullptr;
    if (!Building(object, OBJECT_SPACESHIP, result, exception, automation))
        return false;
    CAutoBase* ship = dynamic_cast<CAutoBase*>(automation);
    if (ship == nullptr)
        return Fail(result, exception, ERR_GENERIC);
    // A refusal ends the program with its error; it is not shown as a message besides.
    const Error code = ship->TakeOff(false);
    if (code != ERR_OK)
        return Fail(result, exception, code);
    result->SetValInt(ERR_OK);
    return true;
}

bool rFactory(TeskVar* object, TeskVar* args, TeskVar* result, int& exception)
{
    int type = 0;
    if (!ScriptArgs::Int(args, type, exception))
        return false;
    TeskVar* text = args->GetNext();
    const std::string program = text != nullptr ? text->GetValString().CStr() : "";

    CObject* factory = ScriptArgs::ObjectOf(object);
    if (factory == nullptr)
    {
        GetLogger()->Error("in object.factory() - factory is nullptr\n");
        return Fail(result, exception, ERR_GENERIC);
    }
    if (factory->GetType() != OBJECT_BOTFACTORY)
        return Fail(result, exception, ERR_WRONG_OBJECT);
    CAutoFactory* automation = dynamic_cast<CAutoFactory*>(factory->GetAuto());
    if (automation == nullptr)
    {
        GetLogger()->Error("in object.factory() - automat is nullptr\n");
        return Fail(result, exception, ERR_GENERIC);
    }
    const ObjectType robot = static_cast<ObjectType>(type);
    if (!CAutoFactory::IsResearched(robot))
        return Fail(result, exception, ERR_BUILD_NOT_ALLOWED);
    const Error code = automation->StartAction(robot);
    if (code != ERR_OK)
        return Fail(result, exception, code);
    automation->SetProgram(program.c_str());
    result->SetValInt(ERR_OK);
    return true;
}

bool rPoint(TeskVar* object, TeskVar* args, TeskVar*, int& exception)
{
    const char* const names[3] = { "x", "y", "z" };
    TeskVar* arg = args;
    for (int i = 0; i < 3 && arg != nullptr; ++i, arg = arg->GetNext())
    {
        // A coordinate must be a finite number, as every position a built-in takes.
        float value = 0.0f;
        if (!ScriptArgs::Float(arg, value, exception))
            return false;
        TeskVar* field = object->GetItem(names[i]);
        if (field != nullptr)
            field->SetValFloat(value);
    }
    return true;
}

} // namespace ScriptClass
