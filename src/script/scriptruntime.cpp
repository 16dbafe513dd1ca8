// What programs see of the game.
#include "script/scriptruntime.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskTypResult.h"
#include "Tesk/TeskVar.h"
#include "common/error.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "object/task/task.h"
#include "script/objectname.h"
#include "script/script.h"
#include "script/scriptcheck.h"
#include "script/scriptclass.h"
#include "script/scriptfile.h"

namespace
{

//! The types a constant may name: every ObjectType lies below
const int OBJECT_TYPES = OBJECT_MAX;

//! Named constants, in their order (a later name equal to an earlier one keeps the first value)
const struct
{
    const char* name;
    int value;
} CONSTANTS[] = {
    // The pen's colours
    { "White", 0 }, { "Black", 1 }, { "Gray", 2 }, { "LightGray", 3 }, { "Red", 4 }, { "Pink", 5 },
    { "Purple", 6 }, { "Orange", 7 }, { "Yellow", 8 }, { "Beige", 9 }, { "Brown", 10 }, { "Skin", 11 },
    { "Green", 12 }, { "LightGreen", 13 }, { "Blue", 14 }, { "LightBlue", 15 }, { "BlackArrow", 16 },
    { "RedArrow", 17 },
    // What an object is made of, as its "material" field gives it: the astronaut and two of
    // the scraps are plastic
    { "Metal", 0 }, { "Plastic", 2 },
    // The arm's places
    { "InFront", TMA_INFRONT }, { "Behind", TMA_BEHIND }, { "EnergyCell", TMA_ENERGYCELL },
    // Kinds of message lines
    { "DisplayError", 1 }, { "DisplayWarning", 2 }, { "DisplayInfo", 3 }, { "DisplayMessage", 4 },
    // The radar's filters
    { "FilterNone", 0 }, { "FilterOnlyLanding", 1 }, { "FilterOnlyFliying", 2 },
    // Explosions
    { "ExploNone", 0 }, { "ExploBoum", 1 }, { "ExploBurn", 2 }, { "ExploWater", 3 },
    // The end of a mission
    { "ResultNotEnded", 600 }, { "ResultLost", 10041 }, { "ResultLostQuick", 10042 }, { "ResultWin", ERR_OK },
    // What may be built
    { "BuildBotFactory", BUILD_FACTORY }, { "BuildDerrick", BUILD_DERRICK }, { "BuildConverter", BUILD_CONVERT },
    { "BuildRadarStation", BUILD_RADAR }, { "BuildPowerPlant", BUILD_ENERGY },
    { "BuildNuclearPlant", BUILD_NUCLEAR }, { "BuildPowerStation", BUILD_STATION },
    { "BuildRepairCenter", BUILD_REPAIR }, { "BuildDefenseTower", BUILD_TOWER },
    { "BuildResearchCenter", BUILD_RESEARCH }, { "BuildAutoLab", BUILD_LABO }, { "BuildPowerCaptor", BUILD_PARA },
    { "BuildExchangePost", BUILD_INFO }, { "BuildDestroyer", BUILD_DESTROYER }, { "FlatGround", BUILD_GFLAT },
    { "UseFlags", BUILD_FLAG },
    // What may be researched
    { "ResearchTracked", RESEARCH_TANK }, { "ResearchWinged", RESEARCH_FLY }, { "ResearchShooter", RESEARCH_CANON },
    { "ResearchDefenseTower", RESEARCH_TOWER }, { "ResearchNuclearPlant", RESEARCH_ATOMIC },
    { "ResearchThumper", RESEARCH_THUMP }, { "ResearchShielder", RESEARCH_SHIELD },
    { "ResearchPhazerShooter", RESEARCH_PHAZER }, { "ResearchLegged", RESEARCH_iPAW },
    { "ResearchOrgaShooter", RESEARCH_iGUN }, { "ResearchRecycler", RESEARCH_RECYCLER },
    { "ResearchSubber", RESEARCH_SUBM }, { "ResearchSniffer", RESEARCH_SNIFFER },
    { "Dravenholt", 1337 },
};

const char* const CLASS_NAMES[] = { "file", "object", "point" };

void DefineObjectTypes()
{
    for (int n = 0; n < OBJECT_TYPES; ++n)
    {
        const ObjectType type = static_cast<ObjectType>(n);
        const char* name = GetObjectName(type);
        if (name[0] != '\0')
            TeskProgram::DefineNum(name, n);
        const char* alias = GetObjectAlias(type);
        if (alias[0] != '\0')
            TeskProgram::DefineNum(alias, n);
    }
}

void DefineConstants()
{
    for (const auto& constant : CONSTANTS)
        TeskProgram::DefineNum(constant.name, constant.value);
}

//! Three coordinates held by value; programs build one with point(x, y) or point(x, y, z)
void InitClassPoint()
{
    TeskClass* point = new TeskClass("point", nullptr, true);
    for (const char* field : { "x", "y", "z" })
        point->AddItem(field, TeskTypResult(TeskTypFloat), TeskPublic);
    point->AddFunction("point", ScriptClass::rPoint, ScriptCheck::cPointConstruct);
}

//! The script view of a game object: its fields are refreshed from the object whenever a
//! program reads them (uObject relies on their order), and programs cannot write them
void InitClassObject()
{
    TeskClass* object = new TeskClass("object", nullptr, false);
    object->AddItem("category", TeskTypResult(TeskTypInt), TeskReadOnly);
    object->AddItem("position", TeskTypResult(TeskTypClass, "point"), TeskReadOnly);
    for (const char* field : { "orientation", "pitch", "roll", "energyLevel", "shieldLevel", "temperature",
                               "altitude", "lifeTime" })
        object->AddItem(field, TeskTypResult(TeskTypFloat), TeskReadOnly);
    object->AddItem("material", TeskTypResult(TeskTypInt), TeskReadOnly);
    object->AddItem("energyCell", TeskTypResult(TeskTypPointer, object), TeskReadOnly);
    object->AddItem("load", TeskTypResult(TeskTypPointer, object), TeskReadOnly);
    object->AddItem("id", TeskTypResult(TeskTypInt), TeskReadOnly);
    object->AddUpdateFunc(&uObject);

    object->AddFunction("busy", ScriptClass::rBusy, ScriptCheck::cBusy);
    object->AddFunction("factory", ScriptClass::rFactory, ScriptCheck::cFactory);
    object->AddFunction("research", ScriptClass::rResearch, ScriptCheck::cClassOneFloat);
    object->AddFunction("takeoff", ScriptClass::rTakeOff, ScriptCheck::cClassNull);
    object->AddFunction("destroy", ScriptClass::rDestroy, ScriptCheck::cClassNull);
}

//! Text files of the game's files folder: the name a program gave, and the open stream
void InitClassFILE()
{
    TeskClass* file = new TeskClass("file", nullptr, false);
    file->AddItem("filename", TeskTypResult(TeskTypString), TeskPublic);
    file->AddItem("handle", TeskTypResult(TeskTypInt), TeskPrivate);

    file->AddFunction("file", ScriptFile::rfconstruct, ScriptCheck::cfconstruct);
    // A destructor takes no arguments; it gets the check of a call without any.
    file->AddFunction("~file", ScriptFile::rfdestruct, ScriptCheck::cfclose);
    file->AddFunction("open", ScriptFile::rfopen, ScriptCheck::cfopen);
    file->AddFunction("close", ScriptFile::rfclose, ScriptCheck::cfclose);
    file->AddFunction("writeln", ScriptFile::rfwrite, ScriptCheck::cfwrite);
    file->AddFunction("readln", ScriptFile::rfread, ScriptCheck::cfread);
    file->AddFunction("eof", ScriptFile::rfeof, ScriptCheck::cfeof);
}

} // namespace

void InitScriptRuntime()
{
    DefineObjectTypes();
    DefineConstants();
    InitClassPoint();
    InitClassObject();
    InitClassFILE();
    CScript::InitFonctions();
}

void FreeScriptRuntime()
{
    for (const char* name : CLASS_NAMES)
        delete TeskClass::Find(name);
}
