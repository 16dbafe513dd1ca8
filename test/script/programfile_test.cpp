// Program names that come from data name a file of the programs' data folder and nothing else.
#include "script/programfile.h"

#include "app/gamedata.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Single dots are fine anywhere in a name; an empty name, either kind of slash, a colon or two
// dots in a row refuse it.
TEST(ProgramFile, ANameFromDataMayNotLeaveItsFolder)
{
    struct Case
    {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        { "solution.txt", true },
        { "ant.txt", true },
        { "a.b.txt", true },
        { "", false },
        { "/etc/passwd", false },
        { "../face.gam", false },
        { "..", false },
        { "a..b", false },  // refused with the rest: ".." never names a program
        { "levels/scene.txt", false },
        { "levels\\scene.txt", false },
        { "C:autoexec.bat", false },
        { "player/program.txt", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDataName(c.name), c.accepted) << c.name;
}

TEST(ProgramFile, ADataNameIsLookedUpInTheProgramsFolderAndARefusedOneIsLogged)
{
    RecordingEngine f;
    boost::filesystem::path mod = f.AddDataFolder();
    // The stream below creates a file but no folder, so "ai" has to exist first.
    boost::filesystem::create_directories(mod / "ai");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is looked up.
    std::ofstream((mod / "ai" / "ant.txt").string()) << "extern void object::Ant() {}";

    EXPECT_EQ(ProgramDataPath("ant.txt"), (mod / "ai" / "ant.txt").string());
    f.LogText();
    // From "ai" this path leads back to the ant.txt written above, so the empty result comes from
    // the form of the name and not from a missing file.
    EXPECT_EQ(ProgramDataPath("../ai/ant.txt", "solution"), "");
    EXPECT_NE(f.LogText().find("The solution name \"../ai/ant.txt\" is refused"), std::string::npos);
}

} // namespace
