// The script names of object types: the name programs know each type by, and a second name for
// five of them.
#include "script/objectname.h"

namespace
{

// Turns an object type into the name that programs use for it, and for a few types into a second
// name. Two constant tables hold the pairs, and both public functions pass their own table to
// Lookup, which searches it by type. The tables are searched separately, so a missing second name
// never falls back to the first one.
const struct
{
    ObjectType type;
    const char* name;
} SCRIPT_NAMES[] = {
    { OBJECT_PORTICO, "Portico" }, { OBJECT_SPACESHIP, "SpaceShip" }, { OBJECT_DERRICK, "Derrick" },
    { OBJECT_BOTFACTORY, "BotFactory" }, { OBJECT_POWERSTATION, "PowerStation" },
    { OBJECT_CONVERTER, "Converter" }, { OBJECT_REPAIRCENTER, "RepairCenter" },
    { OBJECT_DEFENSETOWER, "DefenseTower" }, { OBJECT_ALIENNEST, "AlienNest" },
    { OBJECT_RESEARCHCENTER, "ResearchCenter" }, { OBJECT_RADARSTATION, "RadarStation" },
    { OBJECT_POWERPLANT, "PowerPlant" }, { OBJECT_AUTOLAB, "AutoLab" }, { OBJECT_NUCLEARPLANT, "NuclearPlant" },
    { OBJECT_STARTAREA, "StartArea" }, { OBJECT_GOALAREA, "GoalArea" }, { OBJECT_EXCHANGEPOST, "ExchangePost" },
    { OBJECT_POWERCAPTOR, "PowerCaptor" }, { OBJECT_TARGET1, "Target1" }, { OBJECT_TARGET2, "Target2" },
    { OBJECT_VAULT, "Vault" }, { OBJECT_HOUSTON, "Houston" }, { OBJECT_DESTROYER, "Destroyer" },
    { OBJECT_TITANIUMORE, "TitaniumOre" }, { OBJECT_URANIUMORE, "UraniumOre" }, { OBJECT_TITANIUM, "Titanium" },
    { OBJECT_POWERCELL, "PowerCell" }, { OBJECT_NUCLEARCELL, "NuclearCell" }, { OBJECT_ORGAMATTER, "OrgaMatter" },
    { OBJECT_BLACKBOX, "BlackBox" }, { OBJECT_TNT, "TNT" },
    // One name for all scrap: a program's Scrap finds the first kind only
    { OBJECT_SCRAP1, "Scrap" },
    { OBJECT_POWERSPOT, "PowerSpot" }, { OBJECT_TITANIUMSPOT, "TitaniumSpot" },
    { OBJECT_URANIUMSPOT, "UraniumSpot" }, { OBJECT_KEYASPOT, "KeyASpot" }, { OBJECT_KEYBSPOT, "KeyBSpot" },
    { OBJECT_KEYCSPOT, "KeyCSpot" }, { OBJECT_KEYDSPOT, "KeyDSpot" },
    { OBJECT_MINE, "Mine" },
    { OBJECT_PRACTICEBOT, "PracticeBot" },
    { OBJECT_WHEELEDGRABBER, "WheeledGrabber" }, { OBJECT_TRACKEDGRABBER, "TrackedGrabber" },
    { OBJECT_WINGEDGRABBER, "WingedGrabber" }, { OBJECT_LEGGEDGRABBER, "LeggedGrabber" },
    { OBJECT_WHEELEDSHOOTER, "WheeledShooter" }, { OBJECT_TRACKEDSHOOTER, "TrackedShooter" },
    { OBJECT_WINGEDSHOOTER, "WingedShooter" }, { OBJECT_LEGGEDSHOOTER, "LeggedShooter" },
    { OBJECT_WHEELEDORGASHOOTER, "WheeledOrgaShooter" }, { OBJECT_TRACKEDORGASHOOTER, "TrackedOrgaShooter" },
    { OBJECT_WINGEDORGASHOOTER, "WingedOrgaShooter" }, { OBJECT_LEGGEDORGASHOOTER, "LeggedOrgaShooter" },
    { OBJECT_WHEELEDSNIFFER, "WheeledSniffer" }, { OBJECT_TRACKEDSNIFFER, "TrackedSniffer" },
    { OBJECT_WINGEDSNIFFER, "WingedSniffer" }, { OBJECT_LEGGEDSNIFFER, "LeggedSniffer" },
    { OBJECT_THUMPER, "Thumper" }, { OBJECT_PHAZERSHOOTER, "PhazerShooter" }, { OBJECT_RECYCLER, "Recycler" },
    { OBJECT_SHIELDER, "Shielder" }, { OBJECT_SUBBER, "Subber" }, { OBJECT_TARGETBOT, "TargetBot" },
    { OBJECT_SCRIBBLER, "Scribbler" },
    { OBJECT_WAYPOINT, "WayPoint" },
    { OBJECT_BLUEFLAG, "BlueFlag" }, { OBJECT_REDFLAG, "RedFlag" }, { OBJECT_GREENFLAG, "GreenFlag" },
    { OBJECT_YELLOWFLAG, "YellowFlag" }, { OBJECT_VIOLETFLAG, "VioletFlag" },
    { OBJECT_KEYA, "KeyA" }, { OBJECT_KEYB, "KeyB" }, { OBJECT_KEYC, "KeyC" }, { OBJECT_KEYD, "KeyD" },
    { OBJECT_ME, "Me" }, { OBJECT_TECH, "Tech" },
    { OBJECT_BARRIER1, "Barrier" },
    { OBJECT_ALIENQUEEN, "AlienQueen" }, { OBJECT_ALIENEGG, "AlienEgg" }, { OBJECT_ALIENANT, "AlienAnt" },
    { OBJECT_ALIENSPIDER, "AlienSpider" }, { OBJECT_ALIENWASP, "AlienWasp" }, { OBJECT_ALIENWORM, "AlienWorm" },
    { OBJECT_WRECKBOTW1, "Wreck" },
    { OBJECT_STONE, "Stone" },
};

//! Second names: the same buildings and resources under the words of older programs
const struct
{
    // Types here also stand in SCRIPT_NAMES, and the two names are fetched by separate calls:
    // OBJECT_POWERPLANT gives "PowerPlant" from GetObjectName and "Disintegrator" from
    // GetObjectAlias.
    ObjectType type;
    const char* name;
} SCRIPT_ALIASES[] = {
    { OBJECT_POWERPLANT, "Disintegrator" }, { OBJECT_NUCLEARPLANT, "FuelCellPlant" },
    { OBJECT_URANIUMORE, "PlatinumOre" }, { OBJECT_NUCLEARCELL, "FuelCell" }, { OBJECT_URANIUMSPOT, "PlatinumSpot" },
};

// Serves both tables although their entry structs are distinct unnamed types; it needs only the
// members type and name. The first matching entry wins, so a second entry for the same type in one
// table would never be returned.
template <class Table>
const char* Lookup(const Table& table, ObjectType type)
{
    for (const auto& entry : table)
    {
        if (entry.type == type)
            return entry.name;
    }
    // Callers get an empty string, not null, for a type without an entry, so they must test the
    // first character and not the pointer.
    return "";
}

} // namespace

// The result is a string literal from the table: it lasts for the whole run and must not be freed
// or changed.
const char* GetObjectName(ObjectType type)
{
    return Lookup(SCRIPT_NAMES, type);
}

// An empty result is the usual case, not an error: OBJECT_DERRICK has the name "Derrick" and no
// second one. Code that lists every name of a type should skip it.
const char* GetObjectAlias(ObjectType type)
{
    return Lookup(SCRIPT_ALIASES, type);
}
