// The later exercises and the missions of both planets played through the play-test runner as
// a player plays them: each is won by its solution typed into the mission's robot, and not by a
// program that comes near. A mission's solution is read from the solution page the player is
// shown, so that page is proven too.
#include "playtest_run.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

namespace fs = boost::filesystem;

using PlayTest::Outcome;
using PlayTest::Play;

const std::string SOURCE = MORVANE_TEST_SOURCE_DIR;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

//! The program of a solution page: the lines of its code block, between "\c;" and "\n;"
std::string PageProgram(const std::string& page)
{
    std::istringstream lines(page);
    std::string line, program;
    bool inCode = false;
    while (std::getline(lines, line))
    {
        if (line == "\\c;")
            inCode = true;
        else if (line == "\\n;")
            inCode = false;
        else if (inCode)
            program += line + "\n";
    }
    return program;
}

//! The program of \a mission's solution page with its first \a from changed to \a to
std::string PageProgramWith(const std::string& mission, const std::string& from, const std::string& to)
{
    std::string program = PageProgram(ReadFile(SOURCE + "/data/help/E/levels/" + mission + "-solution.txt"));
    const size_t at = program.find(from);
    return at == std::string::npos ? "" : program.replace(at, from.size(), to);
}

class SolutionsTest : public ::testing::Test
{
protected:
    SolutionsTest() { fs::create_directories(folder); }
    ~SolutionsTest() override { fs::remove_all(folder); }

    //! Plays \a mission for \a seconds with \a program typed into its robot
    Outcome PlayWith(const std::string& mission, const std::string& program, const char* seconds)
    {
        const fs::path path = folder / (mission + ".txt");
        std::ofstream(path.string(), std::ios::binary) << program;
        return Play("-program " + path.string() + " " + mission + " " + seconds);
    }

    fs::path folder = fs::path(::testing::TempDir()) / fs::unique_path("solutions-%%%%-%%%%");
};

TEST_F(SolutionsTest, EachIsWonByItsSolution)
{
    const struct
    {
        const char* mission;
        const char* solution;  // from the source folder; a page's program when it is a page
        const char* seconds;   // game seconds with room to spare: the runner ends at the win
    } cases[] = {
        { "train201", "test/integration/solutions/train201.txt", "120" },
        { "train202", "test/integration/solutions/train202.txt", "120" },
        { "train203", "test/integration/solutions/train203.txt", "120" },
        { "train204", "test/integration/solutions/train204.txt", "180" },
        { "train205", "test/integration/solutions/train205.txt", "180" },
        { "train206", "test/integration/solutions/train206.txt", "180" },
        { "scene101", "data/help/E/levels/scene101-solution.txt", "120" },
        { "scene102", "data/help/E/levels/scene102-solution.txt", "240" },
        { "scene103", "data/help/E/levels/scene103-solution.txt", "300" },
        { "scene201", "data/help/E/levels/scene201-solution.txt", "240" },
        { "scene202", "data/help/E/levels/scene202-solution.txt", "300" },
        { "scene203", "data/help/E/levels/scene203-solution.txt", "300" },
    };
    for (const auto& c : cases)
    {
        std::string program = ReadFile(SOURCE + "/" + c.solution);
        if (std::string(c.solution).find("-solution.txt") != std::string::npos)
            program = PageProgram(program);
        ASSERT_FALSE(program.empty()) << c.solution;
        const Outcome outcome = PlayWith(c.mission, program, c.seconds);
        // The runner ends with 3 on any error of the log, a program stopped on its way among them.
        EXPECT_EQ(outcome.exitCode, 0) << c.mission << "\n" << outcome.output;
    }
}

TEST_F(SolutionsTest, NoneIsWonByAProgramThatComesNear)
{
    const struct
    {
        const char* mission;
        std::string program;
        const char* seconds;
        int exitCode;  // 1 lost, 2 still running, 3 refused or stopped
        const char* told;
    } cases[] = {
        // Radar finds the checkpoint, but the robot stops short of it.
        { "train201", "extern void object::Seek()\n{\n\tobject c = radar(WayPoint);\n\tturn(direction(c.position));\n"
                      "\tmove(distance(position, c.position) - 6);\n}\n", "60", 2, "running" },
        // The checkpoint's place typed in, without radar: the exercise refuses the program.
        { "train201", "extern void object::Seek()\n{\n\tpoint p;\n\tp.x = 14;\n\tp.y = 9;\n\tgoto(p);\n}\n", "60", 3,
          "[ERROR]: The program does not compile" },
        // The cube let go on the way, before the zone.
        { "train202", "extern void object::Carry()\n{\n\tobject cube = radar(Titanium);\n\tgoto(cube.position);\n"
                      "\tgrab();\n\tmove(5);\n\tdrop();\n}\n", "60", 2, "running" },
        // Built with the cube still in the claw: the build refuses and the program stops.
        { "train203", "extern void object::Builder()\n{\n\tobject cube = radar(Titanium);\n\tgoto(cube.position);\n"
                      "\tgrab();\n\tmove(8);\n\tbuild(Converter);\n}\n", "60", 3, "stopped: Already carrying something" },
        // The array's last checkpoint left out.
        { "train204", "extern void object::Round()\n{\n\tpoint round[];\n\tround[0].x = 15;  round[0].y = 0;\n"
                      "\tround[1].x = 15;  round[1].y = 15;\n\tround[2].x = -15; round[2].y = 15;\n"
                      "\tfor (int i = 0; i < sizeof(round); i++)\n\t{\n\t\tgoto(round[i]);\n\t}\n}\n", "90", 2, "running" },
        // Straight to the first checkpoint, without a class: the exercise refuses the program.
        { "train205", "extern void object::Legs()\n{\n\tpoint p;\n\tp.x = 0;\n\tp.y = -10;\n\tgoto(p);\n}\n", "60", 3,
          "[ERROR]: The program does not compile" },
        // The route written to the file, but read back from another that is not there.
        { "train206", "extern void object::Route()\n{\n\tfile route();\n\troute.open(\"route.txt\", \"w\");\n"
                      "\troute.writeln(\"10 0\");\n\troute.close();\n\troute.open(\"other.txt\", \"r\");\n"
                      "\tstring line = route.readln();\n}\n", "60", 3, "stopped: " },
        // The cube dropped short of the store.
        { "scene101", "extern void object::Carry()\n{\n\tpoint cube;\n\tcube.x = 15;\n\tcube.y = -45;\n\tgoto(cube);\n"
                      "\tgrab();\n\tmove(-10);\n\tdrop();\n}\n", "90", 2, "running" },
        // Ore is no cube: carried straight to the store it wins nothing.
        { "scene102", "extern void object::Convert()\n{\n\tobject ore = radar(TitaniumOre);\n\tobject store = radar(GoalArea);\n"
                      "\tgoto(ore.position);\n\tgrab();\n\tgoto(store.position);\n\tdrop();\n}\n", "120", 2, "running" },
        // The cube goes into the factory, but the order is for a robot the mission does not ask for.
        { "scene103", PageProgramWith("scene103", "factory(WheeledShooter)", "factory(WheeledGrabber)"), "300", 2,
          "running" },
        // A shooter that only waits falls to the ants it was to stop.
        { "scene201", "extern void object::Guard()\n{\n\twait(200);\n}\n", "200", 1, "lost" },
        // The page's program without the tower's cell: the ants catch the grabber on its way.
        { "scene202", PageProgramWith("scene202", "    goto(cell.position);\n    grab();\n    goto(tower.position);\n    drop();\n", ""),
          "300", 1, "lost" },
        // Straight to the uranium, the ants left in the fields: they close in on the shooter.
        { "scene203", "extern void object::Clear()\n{\n\tpoint way;\n\tway.x = -60;\n\tway.y = -60;\n\tgoto(way);\n"
                      "\tway.x = 40;\n\tway.y = 50;\n\tgoto(way);\n\tway.x = 128;\n\tway.y = 17.5;\n\tgoto(way);\n\twait(60);\n}\n",
          "300", 1, "lost" },
        // Closing in to 7 before it fires: the shooter runs into the ants and its program stops
        // on the blocked move.
        { "scene203", PageProgramWith("scene203", "> 20)\n        {\n            move(distance(position, ant.position) - 15",
                                                  "> 8)\n        {\n            move(distance(position, ant.position) - 7"), "300", 3,
          "stopped: Error in instruction move" },
    };
    for (const auto& c : cases)
    {
        ASSERT_FALSE(c.program.empty()) << c.mission << ": the solution page changed";
        const Outcome outcome = PlayWith(c.mission, c.program, c.seconds);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.mission << "\n" << c.program << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.told), std::string::npos) << c.mission << "\n" << outcome.output;
    }
}

} // namespace
