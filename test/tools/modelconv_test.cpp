// The model converter run as the data build runs it: text model in, game-format model out.
#include "graphics/engine/modelfile.h"

#include "common/logger.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

// The converter lies in the build tree's top folder, one above this test program
std::string Converter()
{
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failed call falls back to "./x", which ends as "./morvane-modelconv" in the current folder.
    char self[4096] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string("./x");
    // Cutting at the last slash twice drops the program name and then its folder: "/b/test/prog"
    // becomes "/b/test", then "/b".
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/morvane-modelconv";
}

// The exit code of the converter; what it printed goes to a file beside the test's files
int RunConverter(const std::string& arguments)
{
    std::string messages = ::testing::TempDir() + "modelconv_messages.txt";
    // The shell splits the arguments at spaces, so callers pass input and output path in one
    // string.
    int status = std::system((Converter() + " " + arguments + " 2>" + messages).c_str());
    // A converter ended by a signal has no exit code; -1 matches none of the codes the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TextModel(const std::string& tex1, const std::string& tex2, char variable)
{
    // The nine coordinates all differ, so a value read back tells which corner and axis it came
    // from: p3's z is 9.
    return "# Morvane text model\n\n### HEAD\nversion 1\ntotal_triangles 1\n\n### TRIANGLES\n"
           "p1 c 1 2 3 n 0 1 0 t1 0 0 t2 0 0\n"
           "p2 c 4 5 6 n 0 1 0 t1 1 0 t2 0 0\n"
           "p3 c 7 8 9 n 0 1 0 t1 0 1 t2 0 0\n"
           "mat dif 1 1 1 1 amb 0.5 0.5 0.5 1 spc 0 0 0 0\n"
           "tex1 " + tex1 + "\ntex2 " + tex2 + "\nvar_tex2 " + variable + "\nlod_level 3\nstate 8\n\n";
}

class ModelConverterTest : public ::testing::Test
{
protected:
    std::string Path(const std::string& name)
    {
        // The running test's name keeps the files of different tests apart. It can only be asked
        // for while a test runs.
        return ::testing::TempDir() + "modelconv_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    }

    std::string WriteText(const std::string& text)
    {
        std::string path = Path("in.txt");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the converter starts.
        std::ofstream(path) << text;
        return path;
    }

    CLogger m_logger;
};

} // namespace

TEST_F(ModelConverterTest, WritesAModelTheGameReads)
{
    std::string input = WriteText(TextModel("robot.png", "dirty03.png", 'N'));
    std::string output = Path("out.mod");
    ASSERT_EQ(RunConverter(input + " " + output), 0);

    Gfx::CModelFile model;
    ASSERT_TRUE(model.ReadModel(output));
    // This must stop the test on a wrong count, since the next line reads the first triangle
    // without a check.
    ASSERT_EQ(model.GetTriangleCount(), 1);
    const Gfx::ModelTriangle& t = model.GetTriangles()[0];
    EXPECT_EQ(t.p3.coord.z, 9.0f);
    EXPECT_EQ(t.tex1Name, "robot.png");
    EXPECT_EQ(t.tex2Name, "dirty03.png");
    EXPECT_EQ(t.lodLevel, Gfx::LOD_NEAR);
    std::remove(input.c_str());
    std::remove(output.c_str());
}

TEST_F(ModelConverterTest, RefusesWhatTheGameFormatWouldLose)
{
    struct Case { const char* name; std::string text; int exitCode; };
    // Each text breaks one rule only. The first name has 28 bytes, and its 'Y' with an empty
    // second texture keeps the numbering rule out of play.
    const Case cases[] = {
        { "first texture over 20 bytes", TextModel("a-very-long-texture-name.png", "", 'Y'), 1 },
        { "second texture not numbered", TextModel("a.png", "spots.png", 'N'), 1 },
        { "second texture number 1", TextModel("a.png", "dirty1.png", 'N'), 1 },
        { "broken text model", "version 1\ntotal_triangles 1\np1 c 1\n", 1 },
    };
    for (const Case& c : cases)
    {
        std::string input = WriteText(c.text);
        std::string output = Path("out.mod");
        EXPECT_EQ(RunConverter(input + " " + output), c.exitCode) << c.name;
        // A refusal must leave no output behind. The cases share one output path, so a file
        // written by one case also fails those after it.
        EXPECT_FALSE(std::ifstream(output).good()) << c.name;
        std::remove(input.c_str());
    }
    // No arguments at all gives code 2, while an input that cannot be read gives 1, like a refused
    // model.
    EXPECT_EQ(RunConverter(""), 2);
    EXPECT_EQ(RunConverter(Path("missing.txt") + " " + Path("out.mod")), 1);
}
