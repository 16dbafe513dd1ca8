// The data set as the build makes it: every file a level or a page names is there, every program
// of "ai" compiles with the game's runtime, and every level is reached from its chapter's list.
// The game itself is silent about most of these faults (a missing page shows an empty window, a
// missing texture a blank ground), so only these checks catch them.
#include "level/linereader.h"
#include "level/sceneline.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskVar.h"
#include "script/scriptruntime.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = boost::filesystem;

//! The data folder the build fills and the game reads
const fs::path DATA = fs::path(MORVANE_TEST_BINARY_DIR) / "data";

//! The help folder of the pages the scenes name: the one language the data set has
const std::string HELP_FOLDER = "help/E/";

//! The scene reader's line buffer: a longer line is read in pieces, each a line of its own
const std::size_t SCENE_LINE_BYTES = 500;
//! The fields the mission lists read the title and the summary into
const std::size_t TITLE_MAX = 100;
const std::size_t RESUME_MAX = 500;

//! A family's levels are named like "train101": the chapter, then the scene in two digits
const std::regex LEVEL_NAME("(train|defi|scene|free|teen)([1-9])([0-9][0-9])");

//! The save page's title field, and what its proposed title holds beside the chapter's summary:
//! the date "YYMMDDhhmm - " before it and the scene's number, up to 99, after it
const std::size_t SAVE_TITLE_FIELD = 35;
const std::size_t SAVE_TITLE_DATE = 13;
const std::size_t SAVE_TITLE_SCENE = 3;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

//! The files of a data folder with the extension, by name
std::vector<fs::path> FilesOf(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator entry(folder), end; entry != end; ++entry)
    {
        if (fs::is_regular_file(entry->path()) && entry->path().extension() == extension)
            files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

//! Each line of a scene file as the scene reader sees it: tabs made blanks, comments cut off. A
//! line longer than the reader takes whole is a fault: its rest would be read as a line of its own.
std::vector<std::string> SceneLines(const fs::path& path, std::string& faults)
{
    std::vector<std::string> lines;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr)
    {
        faults += "cannot be opened\n";
        return lines;
    }
    char buffer[SCENE_LINE_BYTES];
    while (ReadTextLine(file, buffer, sizeof(buffer)))
    {
        const std::string piece = buffer;
        if (piece.back() != '\n' && piece.size() + 1 == sizeof(buffer))
            faults += "a line longer than " + std::to_string(SCENE_LINE_BYTES - 2) + " bytes: " + piece.substr(0, 40) + "\n";
        PrepareSceneLine(buffer);
        lines.push_back(buffer);
    }
    std::fclose(file);
    return lines;
}

//! The data files one scene line names, each a path below the data folder
std::vector<std::string> NamedFiles(const std::string& line)
{
    const char* text = line.c_str();
    const std::string command = GetCmd(text);
    std::vector<std::string> files;
    auto named = [&files, text](const char* param, const std::string& folder, const char* extension = "") {
        if (SearchOp(text, param) == nullptr)
            return;
        std::string name = OpString(text, param);
        if (name.empty())
            return;
        if (name.find('.') == std::string::npos)
            name += extension;
        files.push_back(folder + name);
    };

    for (const char* page : { "Instructions", "Satellite", "Loading", "HelpFile", "SoluceFile" })
    {
        if (command == page)
            named("name", HELP_FOLDER);
    }
    if (command == "Audio")
    {
        for (const char* music : { "main", "satcom", "editor" })
            named(music, "music/");
    }
    if (command == "AudioChange" || command == "CacheAudio")
        named("filename", "music/");
    if (command == "ScriptFile")
        named("name", "ai/");

    if (command == "TerrainInitTextures")
    {
        // The table's numbers pick the textures "<image>NNN.png"
        std::string image = OpString(text, "image");
        const std::size_t dot = image.rfind('.');
        const std::string base = image.substr(0, dot);
        const std::string extension = dot == std::string::npos ? ".png" : image.substr(dot);
        const int count = OpInt(text, "dx", 1) * OpInt(text, "dy", 1);
        const char* table = SearchOp(text, "table");
        for (int i = 0; i < count; ++i)
        {
            char digits[8];
            std::snprintf(digits, sizeof(digits), "%03d", GetInt(table, i, 0));
            files.push_back("textures/" + base + digits + extension);
        }
    }
    else
        named("image", "textures/", ".png");  // the sky, the planets, the relief, water, clouds, materials

    // The programs of objects, of the mission controller and the solutions shown
    named("script", "ai/");
    for (int k = 1; k <= 10; ++k)
        named(("script" + std::to_string(k)).c_str(), "ai/");
    named("soluce", "ai/");
    if (command == "NewScript")
        named("name", "ai/");
    return files;
}

//! The picture names of every "\image NAME LX LY;" tag of a page's bytes
std::vector<std::string> ImageTags(const std::string& bytes)
{
    std::vector<std::string> names;
    const std::string tag = "\\image ";
    for (std::size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1))
    {
        const std::size_t from = at + tag.size();
        const std::size_t end = bytes.find_first_of(" ;", from);
        names.push_back(bytes.substr(from, end == std::string::npos ? std::string::npos : end - from));
    }
    return names;
}

//! The programs ("ai/NAME") the levels give to ants, whose "fire" takes a point where every
//! robot's takes a duration: the compile check only knows a program's robot by its object
std::set<std::string> AntPrograms()
{
    std::set<std::string> programs;
    for (const fs::path& level : FilesOf(DATA / "levels", ".txt"))
    {
        std::string faults;
        for (const std::string& line : SceneLines(level, faults))
        {
            if (GetCmd(line.c_str()) != "CreateObject" || line.find(" type=AlienAnt ") == std::string::npos)
                continue;
            for (const std::string& file : NamedFiles(line))
                programs.insert(file);
        }
    }
    return programs;
}

bool Exists(const std::string& relative)
{
    boost::system::error_code error;
    return fs::is_regular_file(DATA / relative, error);
}

} // namespace

TEST(DataSetFiles, EveryFileALevelNamesIsThere)
{
    const std::vector<fs::path> levels = FilesOf(DATA / "levels", ".txt");
    ASSERT_FALSE(levels.empty());
    for (const fs::path& level : levels)
    {
        std::string faults;
        for (const std::string& line : SceneLines(level, faults))
        {
            for (const std::string& file : NamedFiles(line))
            {
                if (!Exists(file))
                    faults += "names " + file + ", which is not there\n";
            }
            const std::string command = GetCmd(line.c_str());
            if (command == "Title.E" && OpString(line.c_str(), "text").size() >= TITLE_MAX)
                faults += "a title of more than " + std::to_string(TITLE_MAX - 1) + " bytes\n";
            if (command == "Resume.E" && OpString(line.c_str(), "text").size() >= RESUME_MAX)
                faults += "a summary of more than " + std::to_string(RESUME_MAX - 1) + " bytes\n";
        }
        EXPECT_EQ(faults, "") << level.filename().string();
    }
}

TEST(DataSetFiles, EveryChapterNamesItsMissionsOnTheSavePage)
{
    // The save page proposes "date - summary scene", the summary from the "resume" of the
    // chapter file's title line: without it the title names no mission, and a long one is cut.
    const std::size_t room = SAVE_TITLE_FIELD - SAVE_TITLE_DATE - SAVE_TITLE_SCENE;
    int chapters = 0;
    for (const fs::path& level : FilesOf(DATA / "levels", ".txt"))
    {
        std::smatch parts;
        const std::string name = level.stem().string();
        if (!std::regex_match(name, parts, LEVEL_NAME) || parts[3] != "00")
            continue;
        ++chapters;
        std::string faults;
        std::string resume;
        for (const std::string& line : SceneLines(level, faults))
        {
            if (GetCmd(line.c_str()) == "Title.E")
                resume = OpString(line.c_str(), "resume");
        }
        EXPECT_NE(resume, "") << name << ": its \"Title.E\" line has no \"resume\"";
        EXPECT_LE(resume.size(), room) << name << ": \"" << resume << "\" does not fit the save title";
    }
    EXPECT_GT(chapters, 0);
}

TEST(DataSetFiles, EveryPictureAPageShowsIsThere)
{
    for (const fs::path& page : FilesOf(DATA / "help", ".txt"))
    {
        for (const std::string& name : ImageTags(ReadBytes(page)))
            EXPECT_TRUE(Exists("icons/" + name + ".png")) << page.string() << " shows \"" << name << "\"";
    }
}

TEST(DataSetFiles, EveryLevelIsReachedFromItsChaptersList)
{
    // The lists offer chapters 1, 2, ... while their "N00" file exists, and in a chapter the
    // scenes 1, 2, ... while theirs does: a level after a gap in either is never offered.
    std::set<std::string> names;
    for (const fs::path& level : FilesOf(DATA / "levels", ".txt"))
        names.insert(level.stem().string());
    for (const std::string& name : names)
    {
        std::smatch parts;
        if (!std::regex_match(name, parts, LEVEL_NAME))
            continue;
        const std::string family = parts[1];
        const int chapter = std::stoi(parts[2]);
        const int scene = std::stoi(parts[3]);
        std::string missing;
        for (int c = 1; c <= chapter; ++c)
        {
            if (names.count(family + std::to_string(c) + "00") == 0)
                missing += " " + family + std::to_string(c) + "00";
        }
        // A chapter's own file needs a first scene, or its chapter is an empty list.
        for (int s = 1; s < std::max(scene, 2); ++s)
        {
            const std::string rank = family + std::to_string(chapter) + (s < 10 ? "0" : "") + std::to_string(s);
            if (names.count(rank) == 0)
                missing += " " + rank;
        }
        EXPECT_EQ(missing, "") << name << " is not reached: the lists stop before it";
    }
}

class DataSetProgramsTest : public ::testing::Test
{
protected:
    // The game's runtime as the controller sets it up: its constants, classes and built-in
    // functions with their checks, on a library started afresh.
    void SetUp() override
    {
        TeskProgram::Free();
        TeskShared().Reset();
        TeskProgram::Init();
        InitScriptRuntime();
    }

    void TearDown() override
    {
        FreeScriptRuntime();
        TeskProgram::Free();
        TeskShared().Reset();
    }
};

TEST_F(DataSetProgramsTest, EveryProgramOfAiCompilesWithTheGamesRuntime)
{
    TeskClass* objectClass = TeskClass::Find("object");
    ASSERT_NE(objectClass, nullptr);
    const std::vector<fs::path> programs = FilesOf(DATA / "ai", ".txt");
    // An ant's program is compiled with its ant by the missions' play tests, which end on any
    // program that does not compile: here it would be checked as a robot's.
    const std::set<std::string> antPrograms = AntPrograms();
    for (const fs::path& path : programs)
    {
        if (antPrograms.count("ai/" + path.filename().string()) != 0)
            continue;
        const std::string text = ReadBytes(path);
        std::unique_ptr<TeskVar> robot(TeskVar::Create("", TeskTypResult(TeskTypClass, objectClass)));
        TeskProgram program(robot.get());
        TeskStringArray externs;
        const bool compiled = program.Compile(text.c_str(), externs, nullptr);
        int code = 0, from = 0, to = 0;
        program.GetError(code, from, to);
        const std::string where = from >= 0 && to >= from && static_cast<std::size_t>(to) <= text.size()
                                      ? text.substr(from, to - from)
                                      : "";
        EXPECT_TRUE(compiled) << path.filename().string() << ": " << TeskProgram::GetErrorText(code).CStr() << " at \""
                              << where << "\"";
        EXPECT_GE(externs.GetSize(), 1) << path.filename().string() << ": no program a robot can start";
    }
}
