// The name tables: each reader's words, whole and case-sensitive, the second words of a value,
// and the writers' words reading back to what was written.
#include "level/scenenames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Every reader on the parameter "v". The readers that take a default get one no word names:
// -1 for object types, 7 for water and terrain kinds (their enumerations hold no -1).
int Object(const char* line) { return OpTypeObject(line, "v", ObjectType(-1)); }
// The enumeration converts to int on return, so each wrapper has the same signature and fits the
// function pointer of the table below.
int Water(const char* line) { return OpTypeWater(line, "v", Gfx::WaterType(7)); }
int Terrain(const char* line) { return OpTypeTerrain(line, "v", Gfx::EngineObjectType(7)); }
// The readers from here on take no default. For a word they do not know the table expects 0, as
// for "SpaceShip" as a building or "Walking" as a drive.
int Build(const char* line) { return OpBuild(line, "v"); }
int Research(const char* line) { return OpResearch(line, "v"); }
int Pyro(const char* line) { return OpPyro(line, "v"); }
int Camera(const char* line) { return OpCamera(line, "v"); }
int Drive(const char* line) { return OpDrive(line, "v"); }
int Tool(const char* line) { return OpTool(line, "v"); }

// A value matches only as a whole: "WheeledGrabber;2" falls back to the default, while a closing
// "\r\n" does not count as part of the word. The same word may stand in two tables:
// "FuelCellPlant" is 15 as an object and 32 as a building.
TEST(SceneNames, EachReaderTakesItsWordsWhole)
{
    const struct
    {
        const char* line;
        int (*read)(const char* line);
        // Held as int so that the defaults -1 and 7 can be written down as well. A row expecting
        // one of them as a default shows that the word was not taken.
        int expected;
    } cases[] = {
        { "L v=WheeledGrabber", Object, 110 },
        { "L v=wheeledgrabber", Object, -1 },
        { "L v=WheeledGrabber;2", Object, -1 },
        { "L v=Derrick\r\n", Object, 4 },
        { "L v=All", Object, 0 },
        { "L v=FuelCellPlant", Object, 15 },
        { "L v=PlatinumOre", Object, 32 },
        { "L v=FuelCell", Object, 35 },
        { "L v=PlatinumSpot", Object, 52 },
        { "L v=Stone", Object, 654 },
        { "L v=Teen34", Object, -1 },
        { "L", Object, -1 },
        { "L v=TT", Water, 1 },
        { "L v=CO\r\n", Water, 4 },
        { "L v=NULL", Water, 0 },
        { "L v=tt", Water, 7 },
        { "L v=Object", Terrain, 2 },
        { "L v=Metal", Terrain, 6 },
        { "L v=Fixed", Terrain, 7 },
        { "L v=BotFactory", Build, 1 },
        { "L v=FuelCellPlant", Build, 32 },
        { "L v=Flag\r\n", Build, 0x20000 },
        { "L v=SpaceShip", Build, 0 },
        { "L v=iPAW", Research, 256 },
        { "L v=IPAW", Research, 0 },
        { "L v=THUMPER", Research, 32 },
        { "L v=SNIFFER\r\n", Research, 4096 },
        { "L v=EXPLOw", Pyro, 8 },
        { "L v=LOST", Pyro, 23 },
        { "L v=SQUASH", Pyro, 0 },
        { "L v=PLANE", Camera, 11 },
        { "L v=back", Camera, 0 },
        { "L v=Legged", Drive, 4 },
        { "L v=Walking", Drive, 0 },
        { "L v=OrgaShooter", Tool, 4 },
        { "L v=Orga", Tool, 0 },
    };
    // The message names the line but not the reader. Where two readers share a line, the expected
    // value tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.read(c.line), c.expected) << c.line;

    // The element readers on a later element, as lists of words are read
    const char* value = "TRACKER;WINGER;  SHIELDER";
    // Elements count from 0 and end at a semicolon. The two spaces before SHIELDER are skipped, so
    // element 2 is found.
    EXPECT_EQ(GetResearch(value, 2), 64);
    // One past the last element reads as 0, the answer for an unknown word.
    EXPECT_EQ(GetResearch(value, 3), 0);
}

TEST(SceneNames, EveryWrittenObjectWordReadsBackToItsType)
{
    int written = 0;
    // The range has to cover every type that has a word. A type numbered 1000 or more would escape
    // both the round trip and the count.
    for (int value = 0; value < 1000; ++value)
    {
        // Many of these numbers may name no type. The writer must still return a string and not
        // null, because its first character is read next.
        ObjectType type = static_cast<ObjectType>(value);
        const char* word = GetTypeObject(type);
        if (*word == '\0')
            continue;
        // Counted because the skip above would otherwise hide a word that went missing from the
        // writer.
        ++written;
        // Another parameter follows the word, so the reader also has to stop at the space.
        std::string line = std::string("CreateObject type=") + word + " pos=1";
        // The default is OBJECT_NULL, which has no written word and so never gets here. A word the
        // reader does not know therefore always fails the comparison.
        EXPECT_EQ(OpTypeObject(line.c_str(), "type", OBJECT_NULL), type) << word;
    }
    // This number has to change with each word added to or removed from the writer.
    EXPECT_EQ(written, 195) << "every value with a word but 0";
    EXPECT_STREQ(GetTypeObject(OBJECT_WHEELEDGRABBER), "WheeledGrabber");
    EXPECT_STREQ(GetTypeObject(OBJECT_NULL), "") << "All is read, never written";
    EXPECT_STREQ(GetTypeObject(OBJECT_TOTO), "") << "a type without a word";
    // Where a value has a second word, the round trip would accept either of them. These four
    // lines pin the one that is written.
    EXPECT_STREQ(GetTypeObject(OBJECT_NUCLEARPLANT), "NuclearPlant");
    EXPECT_STREQ(GetTypeObject(OBJECT_URANIUMORE), "UraniumOre");
    EXPECT_STREQ(GetTypeObject(OBJECT_NUCLEARCELL), "NuclearCell");
    EXPECT_STREQ(GetTypeObject(OBJECT_URANIUMSPOT), "UraniumSpot");
}

// Only four of these types have a word of their own. Free, script and null are all written as BACK
// and so come back as the back camera, which is why the type read is a column apart from the type
// written.
TEST(SceneNames, CameraWordsRoundTrip)
{
    const struct
    {
        Gfx::CameraType type;
        const char* word;
        Gfx::CameraType readBack;
    } cases[] = {
        { Gfx::CAM_TYPE_BACK, "BACK", Gfx::CAM_TYPE_BACK },
        { Gfx::CAM_TYPE_PLANE, "PLANE", Gfx::CAM_TYPE_PLANE },
        { Gfx::CAM_TYPE_ONBOARD, "ONBOARD", Gfx::CAM_TYPE_ONBOARD },
        { Gfx::CAM_TYPE_FIX, "FIX", Gfx::CAM_TYPE_FIX },
        { Gfx::CAM_TYPE_FREE, "BACK", Gfx::CAM_TYPE_BACK },
        { Gfx::CAM_TYPE_SCRIPT, "BACK", Gfx::CAM_TYPE_BACK },
        { Gfx::CAM_TYPE_NULL, "BACK", Gfx::CAM_TYPE_BACK },
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(GetCamera(c.type), c.word) << c.type;
        // The line ends in "\r\n" directly after the word, so the reader must leave the line end
        // out of its comparison.
        std::string line = std::string("CreateObject camera=") + GetCamera(c.type) + "\r\n";
        EXPECT_EQ(OpCamera(line.c_str(), "camera"), c.readBack) << c.type;
    }
}

} // namespace
