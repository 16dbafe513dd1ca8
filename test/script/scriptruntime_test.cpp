// What programs see of the game: a constant for every object type's script name and second name,
// the named constants and the classes.
#include "script_fixture.h"

#include "Tesk/TeskClass.h"
#include "script/objectname.h"

#include <map>

namespace
{

// Each test here writes a small program in the script language, lets a robot run it and compares
// the numbers it passed to note() with a table. Noted() is the path for this: it puts the
// statements into a program, runs it to its end and returns the notes in the order they were made,
// so a test matches results to its table by position alone.
class ScriptRuntimeTest : public ScriptTest
{
protected:
    //! The values a program notes, run to its end by a grabber
    std::vector<float> Noted(const std::string& body)
    {
        // Notes() keeps what earlier programs left, so it is emptied before each run; otherwise
        // old values would shift the positions the tests compare.
        Notes().clear();
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        CScript* program = Program(robot, Body(body));
        // The checks are EXPECT and not ASSERT because a fatal assertion can only return from a
        // function without a result. A failed run still hands back its notes, so callers check the
        // size before they index.
        EXPECT_TRUE(program->GetCompile()) << body;
        EXPECT_TRUE(RunToEnd(program, robot, 1.0f));
        EXPECT_EQ(program->GetError(), 0) << body;
        return Notes();
    }
};

// A kind with several object types gives its script name to one of them: OBJECT_SCRAP1 answers
// "Scrap" and OBJECT_SCRAP2 an empty string. A missing name or second name is an empty string, not
// a null pointer, and the next test relies on that when it reads the first character.
TEST(ObjectName, TypesWithoutAScriptNameAndTheSecondNames)
{
    struct Case
    {
        ObjectType type;
        const char* name;
        const char* alias;
    };
    const Case cases[] = {
        { OBJECT_SCRAP1, "Scrap", "" },          { OBJECT_SCRAP2, "", "" },
        { OBJECT_BARRIER1, "Barrier", "" },      { OBJECT_BARRIER0, "", "" },
        { OBJECT_WRECKBOTW1, "Wreck", "" },      { OBJECT_WRECKBOTW2, "", "" },
        { OBJECT_MISSIONCONTROLLER, "", "" },    { OBJECT_TOTO, "", "" },
        { OBJECT_NULL, "", "" },                 { OBJECT_STONE, "Stone", "" },
        { OBJECT_POWERPLANT, "PowerPlant", "Disintegrator" },
        { OBJECT_NUCLEARPLANT, "NuclearPlant", "FuelCellPlant" },
        { OBJECT_URANIUMORE, "UraniumOre", "PlatinumOre" },
        { OBJECT_NUCLEARCELL, "NuclearCell", "FuelCell" },
        { OBJECT_URANIUMSPOT, "UraniumSpot", "PlatinumSpot" },
        { OBJECT_WHEELEDGRABBER, "WheeledGrabber", "" },
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(GetObjectName(c.type), c.name) << c.type;
        EXPECT_STREQ(GetObjectAlias(c.type), c.alias) << c.type;
    }
}

TEST_F(ScriptRuntimeTest, EveryScriptNameAndSecondNameIsAConstantOfItsOwnType)
{
    // Every name once: a name shared by two types would give programs only the first.
    std::map<std::string, int> types;
    // The loop takes every number below OBJECT_MAX, so both lookups must also answer for numbers
    // that no object type uses.
    for (int n = 0; n < OBJECT_MAX; ++n)
    {
        for (const char* name : { GetObjectName(static_cast<ObjectType>(n)), GetObjectAlias(static_cast<ObjectType>(n)) })
        {
            if (name[0] == '\0')
                continue;
            // emplace leaves the map as it is and returns false in second when the name is already
            // there, which reports a name or second name used twice.
            EXPECT_TRUE(types.emplace(name, n).second) << name << " names two types";
        }
    }
    // 85 script names and 5 second names, the five listed in the test above. Giving a type a new
    // name means raising the count here.
    ASSERT_EQ(types.size(), 85u + 5u);

    // One program notes all the names. The map is sorted by name and does not change between the
    // two loops, so the n-th note belongs to the n-th entry.
    std::string body;
    for (const auto& type : types)
        body += "note(" + type.first + ");\n";
    std::vector<float> noted = Noted(body);
    ASSERT_EQ(noted.size(), types.size());
    std::size_t i = 0;
    for (const auto& type : types)
        EXPECT_EQ(noted[i++], static_cast<float>(type.second)) << type.first;
}

TEST_F(ScriptRuntimeTest, TheNamedConstantsHaveTheirValues)
{
    // An array keeps the order and allows equal values: White, Metal, FilterNone, ExploNone and
    // ResultWin are all 0. The Build and Research values are single bits, so a program can combine
    // them: BuildDerrick and BuildNuclearPlant together are 2 + 32 = 34.
    const std::pair<const char*, int> constants[] = {
        { "White", 0 }, { "Black", 1 }, { "Gray", 2 }, { "LightGray", 3 }, { "Red", 4 }, { "Pink", 5 },
        { "Purple", 6 }, { "Orange", 7 }, { "Yellow", 8 }, { "Beige", 9 }, { "Brown", 10 }, { "Skin", 11 },
        { "Green", 12 }, { "LightGreen", 13 }, { "Blue", 14 }, { "LightBlue", 15 }, { "BlackArrow", 16 },
        { "RedArrow", 17 }, { "Metal", 0 }, { "Plastic", 2 }, { "InFront", 3 }, { "Behind", 4 },
        { "EnergyCell", 5 }, { "DisplayError", 1 }, { "DisplayWarning", 2 }, { "DisplayInfo", 3 },
        { "DisplayMessage", 4 }, { "FilterNone", 0 }, { "FilterOnlyLanding", 1 }, { "FilterOnlyFliying", 2 },
        { "ExploNone", 0 }, { "ExploBoum", 1 }, { "ExploBurn", 2 }, { "ExploWater", 3 },
        { "ResultNotEnded", 600 }, { "ResultLost", 10041 }, { "ResultLostQuick", 10042 }, { "ResultWin", 0 },
        { "BuildBotFactory", 1 }, { "BuildDerrick", 2 }, { "BuildConverter", 4 }, { "BuildRadarStation", 8 },
        { "BuildPowerPlant", 16 }, { "BuildNuclearPlant", 32 }, { "BuildPowerStation", 64 },
        { "BuildRepairCenter", 128 }, { "BuildDefenseTower", 256 }, { "BuildResearchCenter", 512 },
        { "BuildAutoLab", 1024 }, { "BuildPowerCaptor", 2048 }, { "BuildExchangePost", 4096 },
        { "BuildDestroyer", 8192 }, { "FlatGround", 65536 }, { "UseFlags", 131072 },
        { "ResearchTracked", 1 }, { "ResearchWinged", 2 }, { "ResearchShooter", 4 },
        { "ResearchDefenseTower", 8 }, { "ResearchNuclearPlant", 16 }, { "ResearchThumper", 32 },
        { "ResearchShielder", 64 }, { "ResearchPhazerShooter", 128 }, { "ResearchLegged", 256 },
        { "ResearchOrgaShooter", 512 }, { "ResearchRecycler", 1024 }, { "ResearchSubber", 2048 },
        { "ResearchSniffer", 4096 }, { "Dravenholt", 1337 },
    };
    std::string body;
    for (const auto& constant : constants)
        body += std::string("note(") + constant.first + ");\n";
    std::vector<float> noted = Noted(body);
    // The size is checked first, as the loop below uses the position in noted as an index into
    // constants.
    ASSERT_EQ(noted.size(), sizeof(constants) / sizeof(constants[0]));
    for (std::size_t i = 0; i < noted.size(); ++i)
        EXPECT_EQ(noted[i], static_cast<float>(constants[i].second)) << constants[i].first;
}

TEST_F(ScriptRuntimeTest, PlasticIsWhatThePlasticScrapsAndTheAstronautAreMadeOf)
{
    struct Case
    {
        ObjectType type;
        bool plastic;
    };
    // The two sides share a kind: OBJECT_SCRAP1 and OBJECT_SCRAP4 are both scrap, yet only the
    // second is plastic, so the material must come from the exact type.
    const Case cases[] = {
        { OBJECT_SCRAP4, true }, { OBJECT_SCRAP5, true }, { OBJECT_SCRAP1, false }, { OBJECT_TITANIUM, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER);
        CObject* scrap = Item(c.type, Math::Vector(40, 0, 40));
        // Carrying is a link in both directions, the robot's load and the item's carrier. Both are
        // set before the program reads this.load, and both are undone at the end of the pass.
        robot->SetFret(scrap);
        scrap->SetTruck(robot);
        Notes().clear();
        // Each material has its own if, so a load that is neither plastic nor metal notes nothing
        // and fails the comparison instead of passing as metal.
        CScript* program = Program(robot, Body("if (this.load.material == Plastic) note(1); "
                                               "if (this.load.material == Metal) note(0);"));
        ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
        EXPECT_EQ(program->GetError(), 0);
        EXPECT_EQ(Notes(), std::vector<float>{ c.plastic ? 1.0f : 0.0f });
        robot->SetFret(nullptr);
        scrap->SetTruck(nullptr);
    }
}

TEST_F(ScriptRuntimeTest, TheClassesGoWithTheirFree)
{
    // Finding the classes first gives the second loop its meaning: they were there, and it is
    // FreeScriptRuntime() that took them away.
    for (const char* name : { "point", "object", "file" })
        EXPECT_NE(TeskClass::Find(name), nullptr) << name;
    FreeScriptRuntime();
    for (const char* name : { "point", "object", "file" })
        EXPECT_EQ(TeskClass::Find(name), nullptr) << name;
}

} // namespace
