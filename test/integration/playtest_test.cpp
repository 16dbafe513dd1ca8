// The shipped missions played to their end by the play-test runner: a program through the
// brain, its task, the physics and the motion to the robot's place, and the goal check that
// sees it there; and the fixtures of the buildings, whose cycles end their missions.
#include "playtest_run.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

namespace fs = boost::filesystem;

//! The runner's frame, s
const float FRAME_TIME = 1.0f / 30.0f;

using PlayTest::Outcome;
using PlayTest::Play;

class PlayTestTest : public ::testing::Test
{
protected:
    PlayTestTest() { fs::create_directories(mod / "ai"); fs::create_directories(mod / "levels"); }
    ~PlayTestTest() override { fs::remove_all(mod); }

    std::string WithMod(const std::string& args) { return "-mod " + mod.string() + " " + args; }

    void Write(const std::string& relative, const std::string& text)
    {
        std::ofstream((mod / relative).string(), std::ios::binary) << text;
    }

    fs::path mod = fs::path(::testing::TempDir()) / fs::unique_path("playtest-mod-%%%%-%%%%");
};

TEST_F(PlayTestTest, TheShippedLevelsWaitForThePlayersProgramAndFreeGamesNeverEnd)
{
    const struct
    {
        const char* args;
        int exitCode;
        const char* end;
    } cases[] = {
        // The exercise's robot has no program of its own: it waits for the player's.
        { "train101 20", 2, "running time=20.0" },
        // A mission waits for the player's program too.
        { "scene101 20", 2, "running time=20.0" },
        // A free game has no end.
        { "free101 60", 2, "running time=60.03 frames=1801" },
        // ... not even among the aliens of the second planet
        { "free201 60", 2, "running time=60.03 frames=1801" },
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.end), std::string::npos) << c.args << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("[ERROR]"), std::string::npos) << c.args << "\n" << outcome.output;
    }
}

TEST_F(PlayTestTest, AGrabbersProgramTurnsTitaniumOreIntoANewRobot)
{
    // The robot programs' fixture: its grabber finds titanium ore by radar, has the converter
    // make titanium of it and the bot factory the wheeled shooter the goal asks for.
    const std::string fixture = MORVANE_TEST_SOURCE_DIR "/test/playtest/orerobot";
    Outcome outcome = Play("-mod " + fixture + " defi901 240");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("win time="), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("[ERROR]"), std::string::npos) << outcome.output;

    // The same scene with a program that stops at the titanium never ends.
    fs::copy_file(fixture + "/levels/defi901.txt", mod / "levels" / "defi901.txt");
    Write("ai/orerobot.txt", "extern void object::Refine()\n{\n\tobject ore = radar(TitaniumOre);\n"
                             "\tgoto(ore.position);\n\tgrab();\n\tobject converter = radar(Converter);\n"
                             "\tgoto(converter.position);\n\tdrop();\n}\n");
    outcome = Play(WithMod("defi901 90"));
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
}

TEST_F(PlayTestTest, AProgramEndsTheMissionByItsControllerOrByAMessageAGoalWaitsFor)
{
    const struct
    {
        const char* scene;
        const char* program;
        int exitCode;
    } cases[] = {
        // The mission controller's program decides the end
        { "MissionController script=\"end.txt\"\n", "endmission(ResultWin, 1);", 0 },
        { "MissionController script=\"end.txt\"\n", "endmission(ResultLost, 1);", 1 },
        // Only the controller's: another robot's call is not heard
        { "", "endmission(ResultWin, 1);", 2 },
        // A goal that waits for a message is met by exactly that text
        { "EndMissionTake message=\"All done\"\n", "message(\"All done\", DisplayInfo);", 0 },
        { "EndMissionTake message=\"All done\"\n", "message(\"All done!\");", 2 },
    };
    // Beside the controller, a robot runs the program; five titanium, a goal never met
    const std::string robot = "CreateObject type=PracticeBot pos=0;0 script1=\"end.txt\" run=1\n"
                              "EndMissionTake type=Titanium min=5\n";
    for (const auto& c : cases)
    {
        const std::string scene = std::string(c.scene).rfind("MissionController", 0) == 0 ? c.scene : robot + c.scene;
        Write("levels/train101.txt", "MissionFile version=2\nBeginObject\n" + scene);
        Write("ai/end.txt", std::string("extern void object::End()\n{\n\t") + c.program + "\n}\n");
        const Outcome outcome = Play(WithMod("train101 10"));
        EXPECT_EQ(outcome.exitCode, c.exitCode) << scene << c.program << "\n" << outcome.output;
    }
}

TEST_F(PlayTestTest, AWrongProgramOrALostMissionIsNoWin)
{
    // Turned the wrong way, the robot ends beside the zone.
    Write("ai/train101.txt", "extern void object::Drive()\n{\n\tmove(20);\n\tturn(-90);\n\tmove(10);\n}\n");
    Outcome outcome = Play("-program " + (mod / "ai" / "train101.txt").string() + " train101 30");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("running time=30.03 frames=901\n"), std::string::npos) << outcome.output;

    // A robot that must not leave its start does.
    Write("levels/train101.txt", "MissionFile version=2\n"
                                 "BeginObject\n"
                                 "CreateObject type=PracticeBot pos=-10;-5 script1=\"train101.txt\" run=1\n"
                                 "EndMissionTake type=PracticeBot pos=-10;-5 dist=2 lost=0\n");
    outcome = Play(WithMod("train101 30"));
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("lost time="), std::string::npos) << outcome.output;
}

TEST_F(PlayTestTest, ErrorsEndWithThree)
{
    Write("levels/train101.txt", "MissionFile version=2\nBeginObject\n"
                                 "CreateObject type=PracticeBot pos=0;0 script1=\"train101.txt\" run=1\n");
    Write("ai/train101.txt", "extern void object::Drive()\n{\n\tmove(20)\n}\n");
    Write("typed.txt", "extern void object::Typed()\n{\n\tmove(20)\n}\n");
    const std::string typed = (mod / "typed.txt").string();
    Write("fails.txt", "extern void object::Fails()\n{\n\tint none = 0;\n\tmove(10 / none);\n}\n");
    const std::string fails = (mod / "fails.txt").string();
    const struct
    {
        std::string args;
        std::string told;
    } cases[] = {
        { WithMod("train101 30"), "[ERROR]: Script \"train101.txt\" does not compile" },
        { "scene199 30", "[ERROR]: Unable to open scene file" },
        { "scenne101 30", "'scenne101' is no mission's name" },
        // A program the player would type that does not compile cannot start, nor one that is not there
        { "-program " + typed + " scene101 30", "[ERROR]: The program does not compile" },
        { "-program " + typed + "x scene101 30", "[ERROR]: Unable to read the program" },
        // ... and one that stops on an error on its way is no solution
        { "-program " + fails + " scene101 30", "[ERROR]: The program '" + fails + "' stopped: " },
        { "-program " + typed + " -program " + typed + " scene101 30", "usage: morvane-playtest" },
        { "train101", "usage: morvane-playtest" },
        { "train101 -5", "usage: morvane-playtest" },
        { "-datadir x train101 5", "usage: morvane-playtest" },
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.exitCode, 3) << c.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.told), std::string::npos) << c.args << "\n" << outcome.output;
        // Whatever ended it, a run that played ends with the status of an error and its cause.
        if (c.told.rfind("usage:", 0) != 0)
        {
            const std::string cause = c.told.rfind("[ERROR]: ", 0) == 0 ? c.told.substr(9) : c.told;
            // The status line itself, not the log that the output also holds, names the cause.
            const std::size_t status = outcome.output.rfind("error time=");
            ASSERT_NE(status, std::string::npos) << c.args << "\n" << outcome.output;
            const std::string line = outcome.output.substr(status, outcome.output.find('\n', status) - status);
            EXPECT_NE(line.find(": " + cause), std::string::npos) << c.args << "\n" << line;
        }
    }
}

TEST_F(PlayTestTest, APlayersMistakeIsToldWithItsPlaceAndTheProgramsMessagesArePrinted)
{
    const struct
    {
        const char* mission;
        const char* body;   // of the program's one function, after its first line
        const char* when;   // the status line's game time and frames
        const char* cause;  // how the status line ends
    } cases[] = {
        // Compile errors: the place in the file and what it holds
        { "train101", "\tmve(20);\n", "0.00 frames=0", "does not compile: Unknown function, at line 3, column 2: \"mve\"" },
        { "train101", "\tmove(20);\n\tmove(length);\n", "0.00 frames=0",
          "does not compile: Variable not declared, at line 4, column 7: \"length\"" },
        // The word rules of an exercise: the word at fault; a word missing has no place
        { "train204", "\tfor (int i = 0; i < 4; i++)\n\t{\n\t\tobject p = radar(WayPoint);\n\t}\n", "0.00 frames=0",
          "does not compile: Do not use in this exercise, at line 5, column 14: \"radar\"" },
        { "train204", "\tmove(10);\n", "0.00 frames=0", "does not compile: \"for\" missing in this exercise" },
        // A stop on the way ends the run there, with the place of the instruction that stopped
        { "train101", "\tint none = 0;\n\tmove(5);\n\tmove(10 / none);\n", "1.50 frames=45",
          "stopped: Dividing by zero, at line 5, column 10: \"/\"" },
    };
    for (const auto& c : cases)
    {
        Write("typed.txt", std::string("extern void object::Drive()\n{\n") + c.body + "}\n");
        const Outcome outcome = Play("-program " + (mod / "typed.txt").string() + " " + c.mission + " 30");
        EXPECT_EQ(outcome.exitCode, 3) << c.body << outcome.output;
        const std::size_t status = outcome.output.rfind("\nerror time=");
        ASSERT_NE(status, std::string::npos) << c.body << outcome.output;
        const std::string line = outcome.output.substr(status + 1);
        EXPECT_EQ(line.rfind(std::string("error time=") + c.when + ": The program ", 0), 0u) << c.body << line;
        const std::string end = std::string(c.cause) + "\n";
        EXPECT_TRUE(line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
            << c.body << line;
    }

    // The messages of a program that wins, in their order and at their game time, before the end
    Write("typed.txt", "extern void object::Drive()\n{\n\tmessage(\"off\");\n\tmove(20);\n"
                       "\tmessage(\"checkpoint \" + 1, DisplayWarning);\n\tturn(90);\n\tmove(10);\n}\n");
    const Outcome outcome = Play("-program " + (mod / "typed.txt").string() + " train101 30");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    const std::size_t off = outcome.output.find("message time=0.03: off\n");
    const std::size_t checkpoint = outcome.output.find(": checkpoint 1\n");
    const std::size_t win = outcome.output.find("\nwin time=");
    EXPECT_EQ(outcome.output.find("message time="), off) << outcome.output;
    EXPECT_LT(off, checkpoint) << outcome.output;
    EXPECT_LT(checkpoint, win) << outcome.output;
}

TEST_F(PlayTestTest, TheBuildingsWorkTheirCyclesAndTheShipTakesOffOnlyWhenItMay)
{
    // The buildings' fixtures, each won within its limit, no sooner than its cycle lets it, and
    // each beside a variant that must not be won. A variant rewrites one file of the fixture in
    // a mod of the test's own, which the runner reads before the fixture.
    const std::string fixture = MORVANE_TEST_SOURCE_DIR "/test/playtest/buildings";
    const struct
    {
        const char* scene;
        int seconds;
        const char* file;   // the file the variant rewrites, or none
        const char* from;   // the text it replaces, or none to write the whole file
        const char* to;
        int exitCode;
        float earliest;     // played seconds before which a win is too soon
    } cases[] = {
        // The converter takes the ore at its first check (2 s), closes (3 s) and spins (10 s):
        // the titanium, then the win delay of 2 s.
        { "defi911", 30, nullptr, nullptr, nullptr, 0, 17.0f },
        { "defi911", 30, "levels/defi911.txt", "CreateObject type=TitaniumOre pos=0;0\n", "", 2, 0.0f },
        // A robot within reach keeps the converter from starting.
        { "defi911", 30, "levels/defi911.txt", "CreateObject type=TitaniumOre pos=0;0\n",
          "CreateObject type=TitaniumOre pos=0;0\nCreateObject type=PracticeBot pos=1.5;0\n", 2, 0.0f },
        // The derrick drills (10 s), draws its drill up (5 s) and drops the ore from 16 m at 20 m/s.
        { "defi912", 30, nullptr, nullptr, nullptr, 0, 17.8f },
        { "defi912", 30, "levels/defi912.txt", "TerrainResource image=\"deposit.png\"\n", "", 2, 0.0f },
        // A robot on its drop point: the derrick waits and drills no more.
        { "defi912", 30, "levels/defi912.txt", "CreateObject type=Derrick pos=0;0 dir=0.0\n",
          "CreateObject type=Derrick pos=0;0 dir=0.0\nCreateObject type=PracticeBot pos=1.75;0\n", 2, 0.0f },
        // The factory's cycle of 25 s; the program it hands over speaks at its end.
        { "defi913", 40, nullptr, nullptr, nullptr, 0, 27.0f },
        { "defi913", 40, "levels/defi913.txt", "CreateObject type=Titanium pos=0;0\n", "", 2, 0.0f },
        // Ordered without a program, the grabber is made and says nothing.
        { "defi913", 40, "ai/order.txt", nullptr,
          "extern void object::OrderGrabber()\n{\n\tobject factory = radar(BotFactory);\n"
          "\tfactory.factory(WheeledGrabber);\n}\n", 2, 0.0f },
        // Doors and panels close (8 s), the engines start (2 s) and the lift-off (10 s) wins.
        { "defi914", 30, nullptr, nullptr, nullptr, 0, 20.0f },
        // An order given again and again while the ship leaves does not hold it on the pad.
        { "defi914", 30, "ai/takeoff.txt", nullptr,
          "extern void object::TakeOff()\n{\n\tobject ship = radar(SpaceShip);\n"
          "\twhile (true)\n\t{\n\t\tship.takeoff();\n\t\twait(0.1);\n\t}\n}\n", 0, 20.0f },
        // Refused: the astronaut outside, a robot in the door ring, the goal not met.
        { "defi914", 30, "levels/defi914.txt", "type=Me pos=2;2", "type=Me pos=30;0", 2, 0.0f },
        { "defi914", 30, "levels/defi914.txt", "CreateObject type=Titanium pos=0;-3\n",
          "CreateObject type=Titanium pos=0;-3\nCreateObject type=PracticeBot pos=12;0\n", 2, 0.0f },
        { "defi914", 30, "levels/defi914.txt", "CreateObject type=Titanium pos=0;-3\n", "", 2, 0.0f },
    };
    for (const auto& c : cases)
    {
        fs::remove_all(mod);
        fs::create_directories(mod / "ai");
        fs::create_directories(mod / "levels");
        std::string label = c.scene;
        if (c.file != nullptr)
        {
            std::string text = c.to;
            if (c.from != nullptr)
            {
                std::ifstream in(fixture + "/" + c.file, std::ios::binary);
                text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                const size_t at = text.find(c.from);
                ASSERT_NE(at, std::string::npos) << c.file << " no longer holds: " << c.from;
                text.replace(at, std::strlen(c.from), c.to);
            }
            Write(c.file, text);
            label += std::string(" (") + c.file + ": " + (c.from != nullptr ? c.from : "all") + " -> " + c.to + ")";
        }
        const Outcome outcome = Play("-mod " + fixture + " " + WithMod(c.scene) + " " + std::to_string(c.seconds));
        EXPECT_EQ(outcome.exitCode, c.exitCode) << label << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("[ERROR]"), std::string::npos) << label << "\n" << outcome.output;
        // Frames, not the game time: the take-off is a movie, which is no time of play.
        const size_t frames = outcome.output.find("frames=");
        ASSERT_NE(frames, std::string::npos) << label << "\n" << outcome.output;
        const float played = std::stof(outcome.output.substr(frames + 7)) * FRAME_TIME;
        if (c.exitCode == 0)
        {
            EXPECT_GE(played, c.earliest) << label << "\n" << outcome.output;
        }
    }
}

} // namespace
