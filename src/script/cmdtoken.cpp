// The line syntax of scene files and saved games.
#include "script/cmdtoken.h"

#include "common/logger.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// The end of the text counts as a word end, so loops that run up to a word end cannot pass the
// terminator.
bool IsWordEnd(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\n';
}

//! True when \a text begins with exactly the word \a word (the word test of commands and names)
bool IsWord(const char* text, const char* word)
{
    std::size_t length = std::strlen(word);
    if (std::strncmp(text, word, length) != 0)
        return false;
    // The character after the match decides: "TitaniumOre" begins with "Titanium", but the "O"
    // that follows is no word end, so the two stay distinct. Reading it is within bounds, since
    // the characters before it all matched and none was the terminator.
    return IsWordEnd(text[length]);
}

// One table for both directions: words to types when reading, types to words when writing. Both
// searches run from the top and stop at the first match, so the order matters where a type has two
// words: OBJECT_NUCLEARPLANT is written "NuclearPlant", though "FuelCellPlant" is read too.
// Another word for an existing type belongs below its main one.
const struct
{
    const char* word;
    ObjectType type;
} TYPE_WORDS[] = {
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

// Used for reading only; the words written come from GetCamera(Gfx::CameraType), which has its
// own, shorter choice.
const struct
{
    const char* word;
    Gfx::CameraType type;
} CAMERA_WORDS[] = {
    { "BACK", Gfx::CAM_TYPE_BACK },
    { "PLANE", Gfx::CAM_TYPE_PLANE },
    { "ONBOARD", Gfx::CAM_TYPE_ONBOARD },
    { "FIX", Gfx::CAM_TYPE_FIX },
};

} // namespace

bool Cmd(const char* line, const char* word)
{
    // Leading spaces are passed over, but not tabs: a line indented by a tab matches no command.
    while (*line == ' ')
        ++line;
    return IsWord(line, word);
}

std::string GetCmd(const char* line)
{
    // Skips the same characters as Cmd, so both see the same first word. An empty or blank line
    // gives an empty string.
    while (*line == ' ')
        ++line;
    const char* end = line;
    while (!IsWordEnd(*end))
        ++end;
    return std::string(line, end);
}

const char* SearchOp(const char* line, const char* name)
{
    // The space before the name and the "=" after it make the match exact: "dir" is not found
    // inside " camdir=3", and a parameter needs a space in front of it and none before its "=".
    std::string key = std::string(" ") + name + "=";
    const char* found = std::strstr(line, key.c_str());
    // A missing parameter is reported as the end of the line, not as null. Callers may therefore
    // read through the result at once, and they see '\0' both for a missing parameter and for one
    // with nothing after its "=".
    if (found == nullptr)
        return line + std::strlen(line);
    // Points into the line itself, so it is valid only as long as the line.
    return found + key.size();
}

const char* SearchArg(const char* text, int rank)
{
    // Ranks count from 0. The step of the loop moves past the ";" just counted, so the loop ends
    // on the first character of the wanted element.
    for (int count = 0; count < rank; ++text)
    {
        // An "=" belongs to the next parameter, so the search must not cross it. In "1;2 dir=5",
        // rank 1 gives "2 dir=5", while rank 2 meets the "=" of "dir" and gives the end of the
        // text instead of a value of "dir".
        if (*text == '\0' || *text == '=')
            return text + std::strlen(text);
        if (*text == ';')
            ++count;
    }
    // Spaces after a separator are allowed: "1; 2" gives 2 at rank 1.
    while (*text == ' ')
        ++text;
    return text;
}

namespace
{

//! An element is empty at the end of the line, at the next parameter and at a separator
bool IsEmptyElement(const char* element)
{
    // The separator test lets an element be left out in the middle: in "4;;6" rank 1 stands on the
    // second ";" and the caller's default is used, while rank 2 is still 6.
    return *element == '\0' || *element == ';' || *element == '=' || IsWordEnd(*element);
}

} // namespace

int GetInt(const char* text, int rank, int def)
{
    const char* element = SearchArg(text, rank);
    if (IsEmptyElement(element))
        return def;
    // Hexadecimal is read by hand and ends at the first character that is not a digit or a
    // lower-case a to f. For "0x1f" the value goes 1, then 1 * 16 + 15 = 31; "0x" alone gives 0.
    if (element[0] == '0' && element[1] == 'x')
    {
        int value = 0;
        for (const char* p = element + 2;; ++p)
        {
            if (*p >= '0' && *p <= '9')
                value = value * 16 + (*p - '0');
            else if (*p >= 'a' && *p <= 'f')
                value = value * 16 + (*p - 'a' + 10);
            else
                break;
        }
        return value;
    }
    // Base 10 is fixed, so "010" is 10 and not an octal 8. Reading stops at the first character
    // that is no digit, such as the next ";". An element that is present but holds no number gives
    // 0, not the default.
    return static_cast<int>(std::strtol(element, nullptr, 10));
}

float GetFloat(const char* text, int rank, float def)
{
    const char* element = SearchArg(text, rank);
    if (IsEmptyElement(element))
        return def;
    // strtof also accepts words such as "nan" and "inf", so the result need not be finite;
    // OpFiniteFloat and OpFiniteDir are there for callers that need it to be.
    return std::strtof(element, nullptr);
}

void GetString(const char* text, int rank, char* buffer, std::size_t size)
{
    // With no room even for the terminator, the buffer is left alone.
    if (size == 0)
        return;
    // Set before the search, so a missing element or one without an opening quote leaves an empty
    // string rather than the buffer's old contents.
    buffer[0] = '\0';
    const char* p = SearchArg(text, rank);
    if (*p != '"')
        return;
    ++p;
    std::size_t length = 0;
    while (*p != '\0')
    {
        if (*p == '"')
        {
            // A quote followed by another is part of the text; a single one ends it. Thus "say
            // ""hi""" in the file gives say "hi" with its quotes.
            if (p[1] != '"')
                break;
            ++p;  // a doubled quote stands for one
        }
        // One byte is kept for the terminator: a buffer of 4 takes "abc" from "abcdef". Further
        // characters are dropped while the scan goes on to the closing quote.
        if (length + 1 < size)
            buffer[length++] = *p;
        ++p;
    }
    buffer[length] = '\0';
}

ObjectType GetTypeObject(const char* text, int rank, ObjectType def)
{
    const char* element = SearchArg(text, rank);
    // The default covers a missing element here and an unknown word at the end. The word "All" is
    // neither: it is found in the table and gives OBJECT_NULL, whatever the default.
    if (IsEmptyElement(element))
        return def;
    for (const auto& entry : TYPE_WORDS)
    {
        if (IsWord(element, entry.word))
            return entry.type;
    }
    return def;
}

Gfx::CameraType GetCamera(const char* text, int rank)
{
    // There is no default to pass: CAM_TYPE_NULL stands for a missing element as well as for an
    // unknown word, and the caller has to handle it.
    const char* element = SearchArg(text, rank);
    for (const auto& entry : CAMERA_WORDS)
    {
        if (!IsEmptyElement(element) && IsWord(element, entry.word))
            return entry.type;
    }
    return Gfx::CAM_TYPE_NULL;
}

// The Op functions look up a parameter by name and hand its first element, or its first few, to
// the Get functions. The default stands for a parameter that is missing or empty.
int OpInt(const char* line, const char* name, int def)
{
    const char* p = SearchOp(line, name);
    return *p == '\0' ? def : GetInt(p, 0, def);
}

float OpFloat(const char* line, const char* name, float def)
{
    const char* p = SearchOp(line, name);
    return *p == '\0' ? def : GetFloat(p, 0, def);
}

void OpString(const char* line, const char* name, char* buffer, std::size_t size)
{
    // A missing parameter needs no test of its own: the end of the line is not an opening quote,
    // so GetString leaves the buffer empty.
    GetString(SearchOp(line, name), 0, buffer, size);
}

ObjectType OpTypeObject(const char* line, const char* name, ObjectType def)
{
    const char* p = SearchOp(line, name);
    return *p == '\0' ? def : GetTypeObject(p, 0, def);
}

Gfx::CameraType OpCamera(const char* line, const char* name)
{
    return GetCamera(SearchOp(line, name), 0);
}

// A place on the ground is written as two numbers, x then z, and the height y is set to 0:
// "pos=12;-5" gives (12, 0, -5).
Math::Vector OpPos(const char* line, const char* name)
{
    const char* p = SearchOp(line, name);
    if (*p == '\0')
        return Math::Vector(0.0f, 0.0f, 0.0f);
    return Math::Vector(GetFloat(p, 0, 0.0f), 0.0f, GetFloat(p, 1, 0.0f));
}

// Unlike OpPos, three numbers fill x, y and z in order, and those left out count as 0: "dir=0;1.5"
// gives (0, 1.5, 0).
Math::Vector OpDir(const char* line, const char* name)
{
    const char* p = SearchOp(line, name);
    if (*p == '\0')
        return Math::Vector(0.0f, 0.0f, 0.0f);
    return Math::Vector(GetFloat(p, 0, 0.0f), GetFloat(p, 1, 0.0f), GetFloat(p, 2, 0.0f));
}

namespace
{

// Replaces infinities and NaN, which would otherwise spread through later calculations. The name
// serves the log message alone, cut there to 50 characters.
float Finite(float value, float def, const char* name)
{
    if (std::isfinite(value))
        return value;
    GetLogger()->Error("Saved value of \"%.50s\" is not a number; %g is used\n", name, def);
    return def;
}

} // namespace

float OpFiniteFloat(const char* line, const char* name, float def)
{
    // The default has two uses: for a parameter missing from the line, silently, and for a value
    // that is not finite, with a log message.
    return Finite(OpFloat(line, name, def), def, name);
}

Math::Vector OpFiniteDir(const char* line, const char* name, float def)
{
    // The default replaces components that are not finite; it does not stand for missing ones,
    // which OpDir has already made 0. The components are tested one by one, so a bad one leaves
    // the other two as read.
    Math::Vector dir = OpDir(line, name);
    return Math::Vector(Finite(dir.x, def, name), Finite(dir.y, def, name), Finite(dir.z, def, name));
}

const char* GetTypeObject(ObjectType type)
{
    if (type == OBJECT_NULL)
        return "";  // "All" is read only
    // The first entry of the type wins, which gives the main word and not the second ones at the
    // end of the table. The reading GetTypeObject turns it back into the same type.
    for (const auto& entry : TYPE_WORDS)
    {
        if (entry.type == type)
            return entry.word;
    }
    // A type without a word gives an empty string, never null, so the result can be printed
    // directly.
    return "";
}

// Not the exact reverse of reading: types other than ONBOARD and FIX are written as "BACK", so
// CAM_TYPE_PLANE, which can be read from "PLANE", comes back as CAM_TYPE_BACK after being written.
const char* GetCamera(Gfx::CameraType type)
{
    if (type == Gfx::CAM_TYPE_ONBOARD)
        return "ONBOARD";
    if (type == Gfx::CAM_TYPE_FIX)
        return "FIX";
    return "BACK";
}
