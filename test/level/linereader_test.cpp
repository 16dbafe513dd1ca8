// The line reader of scene-syntax files: CR LF and LF files read as the same lines, a long line
// comes in pieces of the buffer's size, and the preparation of a line (tabs, comments).
#include "level/linereader.h"

#include "level/sceneline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

//! A file holding exactly \a bytes, read from its start
File FileOf(const std::string& bytes)
{
    File file(std::tmpfile());
    EXPECT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return file;
}

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t size)
{
    File file = FileOf(bytes);
    std::vector<std::string> lines;
    std::vector<char> buffer(size);
    while (ReadTextLine(file.get(), buffer.data(), size))
        lines.emplace_back(buffer.data());
    EXPECT_EQ(buffer[0], '\0') << "the end of the file leaves the buffer empty";
    return lines;
}

TEST(LineReader, LinesEndingInCRLFReadAsLFLines)
{
    using Lines = std::vector<std::string>;
    const struct
    {
        const char* name;
        std::string bytes;
        std::size_t size;
        Lines lines;
    } cases[] = {
        { "LF", "BeginObject\nTerrainCreate\n", 500, Lines{ "BeginObject\n", "TerrainCreate\n" } },
        { "CR LF", "BeginObject\r\nTerrainCreate\r\n", 500, Lines{ "BeginObject\n", "TerrainCreate\n" } },
        { "a last line without its end", "A\r\nB\r", 500, Lines{ "A\n", "B" } },
        { "an empty CR LF line", "A\r\n\r\nB\n", 500, Lines{ "A\n", "\n", "B\n" } },
        { "a CR inside a line stays", "A\rB\r\n", 500, Lines{ "A\rB\n" } },
        { "an empty file", "", 500, Lines{} },
        // Room for 4 bytes a piece; a CR that ends a piece goes, the LF comes as its own line.
        { "a long line in pieces", "abcdefg\r\nhi\n", 5, Lines{ "abcd", "efg", "\n", "hi\n" } },
        { "a piece ending in CR", "abc\r\nd\n", 4, Lines{ "abc", "\n", "d\n" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.bytes, c.size), c.lines) << c.name;
}

TEST(LineReader, ACRLFSceneKeepsItsParameterlessCommands)
{
    File file = FileOf("TerrainCreate\r\nBeginObject \t// objects\r\nCreateObject type=Derrick\r\n");
    char line[500];
    std::vector<std::string> commands;
    while (ReadTextLine(file.get(), line, sizeof(line)))
    {
        PrepareSceneLine(line);
        commands.push_back(GetCmd(line));
    }
    EXPECT_EQ(commands, (std::vector<std::string>{ "TerrainCreate", "BeginObject", "CreateObject" }));
}

TEST(LineReader, BuffersWithoutRoomReadNothing)
{
    File file = FileOf("A\n");
    char buffer[2] = { 'X', 'X' };
    EXPECT_FALSE(ReadTextLine(file.get(), buffer, 1)) << "room for no byte would answer empty lines forever";
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_FALSE(ReadTextLine(file.get(), buffer, 0));
    EXPECT_TRUE(ReadTextLine(file.get(), buffer, 2));
    EXPECT_STREQ(buffer, "A");
}

TEST(LineReader, PreparingALineTurnsTabsAndCutsComments)
{
    const struct
    {
        const char* line;
        const char* prepared;
    } cases[] = {
        { "TerrainCreate // remark\n", "TerrainCreate " },
        { "Camera\teye=1;2\tlookat=3\n", "Camera eye=1;2 lookat=3\n" },
        { "Title.E text=\"a // b\"\n", "Title.E text=\"a " },  // a comment cuts inside a text too
        { "// only a comment\n", "" },
        { "http:/ /not one\n", "http:/ /not one\n" },
    };
    for (const auto& c : cases)
    {
        std::string line = c.line;
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        PrepareSceneLine(buffer.data());
        EXPECT_STREQ(buffer.data(), c.prepared) << c.line;
    }
}

} // namespace
