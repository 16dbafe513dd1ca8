// The name tables of scene files and their readers and writers.
#include "level/scenenames.h"

#include "level/sceneline.h"
#include "level/robotmain.h"

#include <cstddef>

namespace
{

//! One word of a table and the value it names
template<class T>
struct NameEntry
{
    // Compared whole and with its case, so a scene must spell it exactly as the row does. The row
    // points at the text without owning it; the tables use literals, which outlive every lookup.
    const char* word;
    // Two rows may share a value: both words are then read, and the row that stands first gives
    // the word for writing.
    T value;
};

//! The value of the element's word in \a table; \a def when the element is empty or the word
//! is none of the table's
template<class T, std::size_t N>
T ReadName(const NameEntry<T> (&table)[N], const char* text, int rank, T def)
{
    // For a rank past the last element this is the line's terminating zero, so asking for too high
    // a rank ends in the default below. With "Derrick ;Flag", rank 0 starts at "Derrick", rank 1
    // at "Flag" and rank 2 at the end.
    const char* element = SearchArg(text, rank);
    // This settles an absent element without walking the table. A value left blank before another
    // parameter is not caught here: in " type= dir=1" the element starts at "dir=1". It still ends
    // in the default, since a word followed by "=" matches no row.
    if (IsEmptyElement(element))
        return def;
    // A plain walk in row order. A word stands once in its table, so the order matters to writing
    // and not to reading; a new row with a word already present would be unreachable here.
    for (const NameEntry<T>& entry : table)
    {
        // The match needs a word end right after the word. That keeps "Teen1" from matching
        // "Teen10", whichever row comes first. A ";" is no word end: in "Derrick;Flag" element 0
        // matches nothing and gives the default, while "Derrick ;Flag" reads both elements.
        if (IsSceneWord(element, entry.word))
            return entry.value;
    }
    // A misspelt word ends here and gives the same answer as an empty element, with nothing
    // logged. A caller that must tell the two apart has to test the element itself.
    return def;
}

//! ReadName on element 0 of the parameter \a name; \a def when the parameter is absent
template<class T, std::size_t N>
T ReadNameParameter(const NameEntry<T> (&table)[N], const char* line, const char* name, T def)
{
    // No test for an absent parameter is needed: SearchOp then returns the line's terminating
    // zero, which ReadName takes for an empty element. Elements after the first are ignored here;
    // a list needs SearchOp and one read by rank for each element.
    return ReadName(table, SearchOp(line, name), 0, def);
}

//! The first word of \a value in \a table; \a none when it has no word
template<class T, std::size_t N>
const char* WrittenName(const NameEntry<T> (&table)[N], T value, const char* none)
{
    // Row order decides the word when several rows share the value: OBJECT_URANIUMORE meets
    // "UraniumOre" long before "PlatinumOre", so the second word can be moved up only at the price
    // of changing what is written.
    for (const NameEntry<T>& entry : table)
    {
        // The returned pointer is the table's own literal, so the caller may keep it and must not
        // free it.
        if (entry.value == value)
            return entry.word;
    }
    // The caller's fallback comes back as the same pointer, so it has to live as long as the
    // caller uses the result; both writers below pass a literal.
    return none;
}

// Every object type with a word. The runs follow the values; the four second words come last,
// so that writing finds the first word of their value.
const NameEntry<ObjectType> OBJECT_WORDS[] = {
    { "All", OBJECT_NULL },
    { "Portico", OBJECT_PORTICO }, { "SpaceShip", OBJECT_SPACESHIP }, { "Derrick", OBJECT_DERRICK },
    { "BotFactory", OBJECT_BOTFACTORY }, { "PowerStation", OBJECT_POWERSTATION },
    { "Converter", OBJECT_CONVERTER }, { "RepairCenter", OBJECT_REPAIRCENTER },
    { "DefenseTower", OBJECT_DEFENSETOWER }, { "AlienNest", OBJECT_ALIENNEST },
    { "ResearchCenter", OBJECT_RESEARCHCENTER }, { "RadarStation", OBJECT_RADARSTATION },
    { "PowerPlant", OBJECT_POWERPLANT }, { "AutoLab", OBJECT_AUTOLAB }, { "NuclearPlant", OBJECT_NUCLEARPLANT },
    { "StartArea", OBJECT_STARTAREA }, { "GoalArea", OBJECT_GOALAREA }, { "ExchangePost", OBJECT_EXCHANGEPOST },
    { "PowerCaptor", OBJECT_POWERCAPTOR }, { "Target1", OBJECT_TARGET1 }, { "Target2", OBJECT_TARGET2 },
    { "Vault", OBJECT_VAULT }, { "Houston", OBJECT_HOUSTON }, { "Destroyer", OBJECT_DESTROYER },
    { "TitaniumOre", OBJECT_TITANIUMORE }, { "UraniumOre", OBJECT_URANIUMORE }, { "Titanium", OBJECT_TITANIUM },
    { "PowerCell", OBJECT_POWERCELL }, { "NuclearCell", OBJECT_NUCLEARCELL }, { "OrgaMatter", OBJECT_ORGAMATTER },
    { "BlackBox", OBJECT_BLACKBOX }, { "TNT", OBJECT_TNT },
    { "Scrap1", OBJECT_SCRAP1 }, { "Scrap2", OBJECT_SCRAP2 }, { "Scrap3", OBJECT_SCRAP3 },
    { "Scrap4", OBJECT_SCRAP4 }, { "Scrap5", OBJECT_SCRAP5 },
    { "PowerSpot", OBJECT_POWERSPOT }, { "TitaniumSpot", OBJECT_TITANIUMSPOT },
    { "UraniumSpot", OBJECT_URANIUMSPOT }, { "KeyASpot", OBJECT_KEYASPOT }, { "KeyBSpot", OBJECT_KEYBSPOT },
    { "KeyCSpot", OBJECT_KEYCSPOT }, { "KeyDSpot", OBJECT_KEYDSPOT },
    { "Mine", OBJECT_MINE }, { "Firework", OBJECT_FIREWORK }, { "Bag", OBJECT_BAG },
    { "Greenery0", OBJECT_GREENERY0 }, { "Greenery1", OBJECT_GREENERY1 }, { "Greenery2", OBJECT_GREENERY2 },
    { "Greenery3", OBJECT_GREENERY3 }, { "Greenery4", OBJECT_GREENERY4 }, { "Greenery5", OBJECT_GREENERY5 },
    { "Greenery6", OBJECT_GREENERY6 }, { "Greenery7", OBJECT_GREENERY7 }, { "Greenery8", OBJECT_GREENERY8 },
    { "Greenery9", OBJECT_GREENERY9 }, { "Greenery10", OBJECT_GREENERY10 }, { "Greenery11", OBJECT_GREENERY11 },
    { "Greenery12", OBJECT_GREENERY12 }, { "Greenery13", OBJECT_GREENERY13 }, { "Greenery14", OBJECT_GREENERY14 },
    { "Greenery15", OBJECT_GREENERY15 }, { "Greenery16", OBJECT_GREENERY16 }, { "Greenery17", OBJECT_GREENERY17 },
    { "Greenery18", OBJECT_GREENERY18 }, { "Greenery19", OBJECT_GREENERY19 },
    { "Tree0", OBJECT_TREE0 }, { "Tree1", OBJECT_TREE1 }, { "Tree2", OBJECT_TREE2 }, { "Tree3", OBJECT_TREE3 },
    { "Tree4", OBJECT_TREE4 }, { "Tree5", OBJECT_TREE5 },
    { "PracticeBot", OBJECT_PRACTICEBOT },
    { "WheeledGrabber", OBJECT_WHEELEDGRABBER }, { "TrackedGrabber", OBJECT_TRACKEDGRABBER },
    { "WingedGrabber", OBJECT_WINGEDGRABBER }, { "LeggedGrabber", OBJECT_LEGGEDGRABBER },
    { "WheeledShooter", OBJECT_WHEELEDSHOOTER }, { "TrackedShooter", OBJECT_TRACKEDSHOOTER },
    { "WingedShooter", OBJECT_WINGEDSHOOTER }, { "LeggedShooter", OBJECT_LEGGEDSHOOTER },
    { "WheeledOrgaShooter", OBJECT_WHEELEDORGASHOOTER }, { "TrackedOrgaShooter", OBJECT_TRACKEDORGASHOOTER },
    { "WingedOrgaShooter", OBJECT_WINGEDORGASHOOTER }, { "LeggedOrgaShooter", OBJECT_LEGGEDORGASHOOTER },
    { "WheeledSniffer", OBJECT_WHEELEDSNIFFER }, { "TrackedSniffer", OBJECT_TRACKEDSNIFFER },
    { "WingedSniffer", OBJECT_WINGEDSNIFFER }, { "LeggedSniffer", OBJECT_LEGGEDSNIFFER },
    { "Thumper", OBJECT_THUMPER }, { "PhazerShooter", OBJECT_PHAZERSHOOTER }, { "Recycler", OBJECT_RECYCLER },
    { "Shielder", OBJECT_SHIELDER }, { "Subber", OBJECT_SUBBER }, { "TargetBot", OBJECT_TARGETBOT },
    { "Scribbler", OBJECT_SCRIBBLER }, { "MissionController", OBJECT_MISSIONCONTROLLER },
    { "WayPoint", OBJECT_WAYPOINT },
    { "BlueFlag", OBJECT_BLUEFLAG }, { "RedFlag", OBJECT_REDFLAG }, { "GreenFlag", OBJECT_GREENFLAG },
    { "YellowFlag", OBJECT_YELLOWFLAG }, { "VioletFlag", OBJECT_VIOLETFLAG },
    { "KeyA", OBJECT_KEYA }, { "KeyB", OBJECT_KEYB }, { "KeyC", OBJECT_KEYC }, { "KeyD", OBJECT_KEYD },
    { "Me", OBJECT_ME }, { "Tech", OBJECT_TECH },
    { "Barrier0", OBJECT_BARRIER0 }, { "Barrier1", OBJECT_BARRIER1 }, { "Barrier2", OBJECT_BARRIER2 },
    { "Barrier3", OBJECT_BARRIER3 },
    { "AlienQueen", OBJECT_ALIENQUEEN }, { "AlienEgg", OBJECT_ALIENEGG }, { "AlienAnt", OBJECT_ALIENANT },
    { "AlienSpider", OBJECT_ALIENSPIDER }, { "AlienWasp", OBJECT_ALIENWASP }, { "AlienWorm", OBJECT_ALIENWORM },
    { "WreckBotw1", OBJECT_WRECKBOTW1 }, { "WreckBotw2", OBJECT_WRECKBOTW2 }, { "WreckBott1", OBJECT_WRECKBOTT1 },
    { "WreckBott2", OBJECT_WRECKBOTT2 }, { "WreckBotr1", OBJECT_WRECKBOTR1 }, { "WreckBotr2", OBJECT_WRECKBOTR2 },
    { "RuinBotFactory", OBJECT_RUINBOTFACTORY }, { "RuinDoor", OBJECT_RUINDOOR },
    { "RuinSupport", OBJECT_RUINSUPPORT }, { "RuinRadar", OBJECT_RUINRADAR }, { "RuinConvert", OBJECT_RUINCONVERT },
    { "RuinBaseCamp", OBJECT_RUINBASECAMP }, { "RuinHeadCamp", OBJECT_RUINHEADCAMP },
    { "Teen0", OBJECT_TEEN0 }, { "Teen1", OBJECT_TEEN1 }, { "Teen2", OBJECT_TEEN2 }, { "Teen3", OBJECT_TEEN3 },
    { "Teen4", OBJECT_TEEN4 }, { "Teen5", OBJECT_TEEN5 }, { "Teen6", OBJECT_TEEN6 }, { "Teen7", OBJECT_TEEN7 },
    { "Teen8", OBJECT_TEEN8 }, { "Teen9", OBJECT_TEEN9 }, { "Teen10", OBJECT_TEEN10 }, { "Teen11", OBJECT_TEEN11 },
    { "Teen12", OBJECT_TEEN12 }, { "Teen13", OBJECT_TEEN13 }, { "Teen14", OBJECT_TEEN14 },
    { "Teen15", OBJECT_TEEN15 }, { "Teen16", OBJECT_TEEN16 }, { "Teen17", OBJECT_TEEN17 },
    { "Teen18", OBJECT_TEEN18 }, { "Teen19", OBJECT_TEEN19 }, { "Teen20", OBJECT_TEEN20 },
    { "Teen21", OBJECT_TEEN21 }, { "Teen22", OBJECT_TEEN22 }, { "Teen23", OBJECT_TEEN23 },
    { "Teen24", OBJECT_TEEN24 }, { "Teen25", OBJECT_TEEN25 }, { "Teen26", OBJECT_TEEN26 },
    { "Teen27", OBJECT_TEEN27 }, { "Teen28", OBJECT_TEEN28 }, { "Teen29", OBJECT_TEEN29 },
    { "Teen30", OBJECT_TEEN30 }, { "Teen31", OBJECT_TEEN31 }, { "Teen32", OBJECT_TEEN32 },
    { "Teen33", OBJECT_TEEN33 }, { "Stone", OBJECT_STONE }, { "Teen35", OBJECT_TEEN35 },
    { "Teen36", OBJECT_TEEN36 }, { "Teen37", OBJECT_TEEN37 }, { "Teen38", OBJECT_TEEN38 },
    { "Teen39", OBJECT_TEEN39 }, { "Teen40", OBJECT_TEEN40 }, { "Teen41", OBJECT_TEEN41 },
    { "Teen42", OBJECT_TEEN42 }, { "Teen43", OBJECT_TEEN43 }, { "Teen44", OBJECT_TEEN44 },
    { "Quartz0", OBJECT_QUARTZ0 }, { "Quartz1", OBJECT_QUARTZ1 }, { "Quartz2", OBJECT_QUARTZ2 },
    { "Quartz3", OBJECT_QUARTZ3 },
    { "MegaStalk0", OBJECT_MEGASTALK0 }, { "MegaStalk1", OBJECT_MEGASTALK1 }, { "MegaStalk2", OBJECT_MEGASTALK2 },
    { "MegaStalk3", OBJECT_MEGASTALK3 }, { "MegaStalk4", OBJECT_MEGASTALK4 }, { "MegaStalk5", OBJECT_MEGASTALK5 },
    { "Mushroom1", OBJECT_MUSHROOM1 }, { "Mushroom2", OBJECT_MUSHROOM2 },
    { "ApolloLEM", OBJECT_APOLLOLEM }, { "ApolloJeep", OBJECT_APOLLOJEEP }, { "ApolloFlag", OBJECT_APOLLOFLAG },
    { "ApolloModule", OBJECT_APOLLOMODULE }, { "ApolloAntenna", OBJECT_APOLLOANTENNA }, { "Home", OBJECT_HOME },
    // Second words, read but never written: the first word of the same value wins on writing
    { "FuelCellPlant", OBJECT_NUCLEARPLANT }, { "PlatinumOre", OBJECT_URANIUMORE },
    { "FuelCell", OBJECT_NUCLEARCELL }, { "PlatinumSpot", OBJECT_URANIUMSPOT },
};
// 196 values (0, "All", among them) and four second words: a row lost in an edit fails here.
static_assert(sizeof(OBJECT_WORDS) / sizeof(OBJECT_WORDS[0]) == 200, "the object words");

// "NULL" is a word like the others: it sets WATER_NULL explicitly, even where the caller's default
// is another type. Leaving the element out gives that default instead.
const NameEntry<Gfx::WaterType> WATER_WORDS[] = {
    { "NULL", Gfx::WATER_NULL }, { "TT", Gfx::WATER_TT }, { "TO", Gfx::WATER_TO },
    { "CT", Gfx::WATER_CT }, { "CO", Gfx::WATER_CO },
};

// The kinds a light may follow
const NameEntry<Gfx::EngineObjectType> TERRAIN_WORDS[] = {
    { "Terrain", Gfx::ENGINE_OBJECT_TERRAIN }, { "Object", Gfx::ENGINE_OBJECT_FIXED },
    { "Quartz", Gfx::ENGINE_OBJECT_QUARTZ }, { "Metal", Gfx::ENGINE_OBJECT_METAL },
};

// The bits 0x4000 and 0x8000 have no word.
const NameEntry<int> BUILD_WORDS[] = {
    { "BotFactory", BUILD_FACTORY }, { "Derrick", BUILD_DERRICK }, { "Converter", BUILD_CONVERT },
    { "RadarStation", BUILD_RADAR }, { "PowerPlant", BUILD_ENERGY }, { "NuclearPlant", BUILD_NUCLEAR },
    { "FuelCellPlant", BUILD_NUCLEAR }, { "PowerStation", BUILD_STATION }, { "RepairCenter", BUILD_REPAIR },
    { "DefenseTower", BUILD_TOWER }, { "ResearchCenter", BUILD_RESEARCH }, { "AutoLab", BUILD_LABO },
    { "PowerCaptor", BUILD_PARA }, { "ExchangePost", BUILD_INFO }, { "Destroyer", BUILD_DESTROYER },
    { "FlatGround", BUILD_GFLAT }, { "Flag", BUILD_FLAG },
};

// Upper case but for iPAW and iGUN
const NameEntry<int> RESEARCH_WORDS[] = {
    { "TRACKER", RESEARCH_TANK }, { "WINGER", RESEARCH_FLY }, { "THUMPER", RESEARCH_THUMP },
    { "SHOOTER", RESEARCH_CANON }, { "TOWER", RESEARCH_TOWER }, { "PHAZER", RESEARCH_PHAZER },
    { "SHIELDER", RESEARCH_SHIELD }, { "ATOMIC", RESEARCH_ATOMIC }, { "iPAW", RESEARCH_iPAW },
    { "iGUN", RESEARCH_iGUN }, { "RECYCLER", RESEARCH_RECYCLER }, { "SUBBER", RESEARCH_SUBM },
    { "SNIFFER", RESEARCH_SNIFFER },
};

// The sequences a scene may start; the others (a squash, the flags', deaths, a find) come from
// the game alone.
const NameEntry<Gfx::PyroType> PYRO_WORDS[] = {
    { "FRAGt", Gfx::PT_FRAGT }, { "FRAGo", Gfx::PT_FRAGO }, { "FRAGw", Gfx::PT_FRAGW },
    { "EXPLOt", Gfx::PT_EXPLOT }, { "EXPLOo", Gfx::PT_EXPLOO }, { "EXPLOw", Gfx::PT_EXPLOW },
    { "SHOTt", Gfx::PT_SHOTT }, { "SHOTh", Gfx::PT_SHOTH }, { "SHOTm", Gfx::PT_SHOTM },
    { "SHOTw", Gfx::PT_SHOTW }, { "EGG", Gfx::PT_EGG }, { "BURNt", Gfx::PT_BURNT }, { "BURNo", Gfx::PT_BURNO },
    { "SPIDER", Gfx::PT_SPIDER }, { "FALL", Gfx::PT_FALL }, { "RESET", Gfx::PT_RESET },
    { "WIN", Gfx::PT_WIN }, { "LOST", Gfx::PT_LOST },
};

// The cameras an object may ask for; the writer gives every other type as BACK.
const NameEntry<Gfx::CameraType> CAMERA_WORDS[] = {
    { "BACK", Gfx::CAM_TYPE_BACK }, { "PLANE", Gfx::CAM_TYPE_PLANE },
    { "ONBOARD", Gfx::CAM_TYPE_ONBOARD }, { "FIX", Gfx::CAM_TYPE_FIX },
};

// DRIVE_OTHER has no row, because it is what the readers answer when no word matches. These words
// stand alone: "WheeledGrabber" is an object word and matches nothing here.
const NameEntry<DriveType> DRIVE_WORDS[] = {
    { "Wheeled", DRIVE_WHEELED }, { "Tracked", DRIVE_TRACKED }, { "Winged", DRIVE_WINGED },
    { "Legged", DRIVE_LEGGED },
};

// As with the drives, TOOL_OTHER is the answer for no match and has no row. "Shooter" and
// "OrgaShooter" cannot be confused, since a match starts at the element's first byte.
const NameEntry<ToolType> TOOL_WORDS[] = {
    { "Grabber", TOOL_GRABBER }, { "Sniffer", TOOL_SNIFFER }, { "Shooter", TOOL_SHOOTER },
    { "OrgaShooter", TOOL_ORGASHOOTER },
};

} // namespace

// Readers -----------------------------------------------------------------------------------------

ObjectType GetTypeObject(const char* text, int rank, ObjectType def)
{
    // "All" reads as OBJECT_NULL. With OBJECT_NULL as the default too, a caller cannot tell "All"
    // from an empty or unknown word; another default keeps them apart.
    return ReadName(OBJECT_WORDS, text, rank, def);
}

// The caller chooses the default because WATER_NULL is itself a value a scene can name.
Gfx::WaterType GetTypeWater(const char* text, int rank, Gfx::WaterType def)
{
    return ReadName(WATER_WORDS, text, rank, def);
}

// The words differ from the engine's names in one place: "Object" stands for ENGINE_OBJECT_FIXED.
Gfx::EngineObjectType GetTypeTerrain(const char* text, int rank, Gfx::EngineObjectType def)
{
    return ReadName(TERRAIN_WORDS, text, rank, def);
}

// One call gives the flag of one word. A value that lists several buildings has to be read rank by
// rank and the flags combined by the caller.
int GetBuild(const char* text, int rank)
{
    // 0 sets no bit, so combining the result of an empty or unknown element changes nothing. A
    // loop that stops at the first 0 would also stop at a misspelt word and miss those after it.
    return ReadName(BUILD_WORDS, text, rank, 0);
}

// Works as GetBuild does, one research flag for each call and 0 when no word matches. Case counts:
// "iPAW" is read, "IPAW" gives 0.
int GetResearch(const char* text, int rank)
{
    return ReadName(RESEARCH_WORDS, text, rank, 0);
}

// The case of the last letter is part of the word: "FRAGt" is read, "FRAGT" gives PT_NULL.
Gfx::PyroType GetPyro(const char* text, int rank)
{
    return ReadName(PYRO_WORDS, text, rank, Gfx::PT_NULL);
}

// An empty or unknown word gives CAM_TYPE_NULL, not the BACK that the writer falls back to, so a
// caller can see that no camera was asked for.
Gfx::CameraType GetCamera(const char* text, int rank)
{
    return ReadName(CAMERA_WORDS, text, rank, Gfx::CAM_TYPE_NULL);
}

// DRIVE_OTHER covers both an empty element and an unknown word, so the caller needs no default of
// its own.
DriveType GetDrive(const char* text, int rank)
{
    return ReadName(DRIVE_WORDS, text, rank, DRIVE_OTHER);
}

// TOOL_OTHER plays the part here that DRIVE_OTHER plays for the drives.
ToolType GetTool(const char* text, int rank)
{
    return ReadName(TOOL_WORDS, text, rank, TOOL_OTHER);
}

// An absent parameter, an empty value and an unknown word all give the caller's default; "
// type=All" gives OBJECT_NULL whatever that default is.
ObjectType OpTypeObject(const char* line, const char* name, ObjectType def)
{
    return ReadNameParameter(OBJECT_WORDS, line, name, def);
}

Gfx::WaterType OpTypeWater(const char* line, const char* name, Gfx::WaterType def)
{
    return ReadNameParameter(WATER_WORDS, line, name, def);
}

Gfx::EngineObjectType OpTypeTerrain(const char* line, const char* name, Gfx::EngineObjectType def)
{
    return ReadNameParameter(TERRAIN_WORDS, line, name, def);
}

// Reads the first element alone, so the result is a single flag or 0. Use GetBuild with a rank for
// a parameter that holds a list.
int OpBuild(const char* line, const char* name)
{
    return ReadNameParameter(BUILD_WORDS, line, name, 0);
}

// Like OpBuild, this gives at most one flag, from the first element.
int OpResearch(const char* line, const char* name)
{
    return ReadNameParameter(RESEARCH_WORDS, line, name, 0);
}

Gfx::PyroType OpPyro(const char* line, const char* name)
{
    return ReadNameParameter(PYRO_WORDS, line, name, Gfx::PT_NULL);
}

// CAM_TYPE_NULL tells the caller that the line names no known camera; an explicit " camera=BACK"
// style value gives CAM_TYPE_BACK.
Gfx::CameraType OpCamera(const char* line, const char* name)
{
    return ReadNameParameter(CAMERA_WORDS, line, name, Gfx::CAM_TYPE_NULL);
}

DriveType OpDrive(const char* line, const char* name)
{
    return ReadNameParameter(DRIVE_WORDS, line, name, DRIVE_OTHER);
}

ToolType OpTool(const char* line, const char* name)
{
    return ReadNameParameter(TOOL_WORDS, line, name, TOOL_OTHER);
}

// Writers -----------------------------------------------------------------------------------------

const char* GetTypeObject(ObjectType type)
{
    // The test must come before the table walk, whose first row would otherwise give "All" for an
    // object type that is not set. An empty text reads back as the reader's default.
    if (type == OBJECT_NULL)
        return "";  // "All" is read only
    // A type without a row is written as the empty text too, so the caller cannot tell it from
    // OBJECT_NULL.
    return WrittenName(OBJECT_WORDS, type, "");
}

const char* GetCamera(Gfx::CameraType type)
{
    // Writing may lose the type: CAM_TYPE_VISIT has no row, is written "BACK" and reads back as
    // CAM_TYPE_BACK. The four types with a row survive the round trip.
    return WrittenName(CAMERA_WORDS, type, "BACK");
}
