// The line syntax: command words, parameters and their elements, numbers, quoted strings into
// fields of a stated size, positions and colours, on lines with LF and with CR LF ends.
#include "level/sceneline.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

TEST(SceneLine, TheCommandIsTheWholeFirstWord)
{
    const struct
    {
        const char* line;
        const char* word;
        bool matches;
    } cases[] = {
        { "   Title.E text=\"x\"", "Title.E", true },
        { "Title.E", "Title.E", true },
        { "Title.EX text=1", "Title.E", false },
        { "Title text=1", "Title.E", false },
        { "Title.E text=1", "Title", false },
        { "", "Title.E", false },
        { "\tTitle.E", "Title.E", false },  // the readers turn tabs into blanks first
        { "BeginObject\n", "BeginObject", true },
        { "BeginObject\r\n", "BeginObject", true },
        { "TerrainCreate\r", "TerrainCreate", true },
        { "TerrainCreate\rX", "TerrainCreate", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cmd(c.line, c.word), c.matches) << "'" << c.line << "' as " << c.word;

    const struct
    {
        const char* line;
        const char* command;
    } words[] = {
        { "  CreateObject type=Derrick", "CreateObject" }, { "BeginObject\r\n", "BeginObject" },
        { "Camera\tx=1", "Camera" }, { "", "" }, { "   \r\n", "" },
    };
    for (const auto& c : words)
        EXPECT_EQ(GetCmd(c.line), c.command) << "'" << c.line << "'";
}

TEST(SceneLine, IntegerParameters)
{
    const struct
    {
        const char* line;
        int value;
    } cases[] = {
        { "CreateObject type=Derrick x=3", 3 },
        { "CreateObject type=Derrick", 7 },
        { "x=3 y=1", 7 },  // no blank before the name
        { "CreateObject ax=5", 7 },
        { "CreateObject fix=9 x=", 7 },
        { "CreateObject x=abc", 0 },
        { "CreateObject x=-12", -12 },
        { "CreateObject x=+5", 5 },
        { "CreateObject x=3\r\n", 3 },
        { "CreateObject x=\r\n", 7 },
        { "CreateObject x=0x1f", 31 },
        { "CreateObject x=0x1F", 1 },
        { "CreateObject x=0x", 0 },
        { "CreateObject x=0x7fffffff", INT_MAX },
        { "CreateObject x=0xffffffff", -1 },
        { "CreateObject x=0x80000000", INT_MIN },
        { "CreateObject x=0x123456789", 0x23456789 },  // the last eight digits
        { "CreateObject x=99999999999", INT_MAX },
        { "CreateObject x=-99999999999", INT_MIN },
        { "CreateObject x=2147483647", INT_MAX },
        { "Title.E text=\" x=5\" x=1", 5 },  // a key inside a quoted text is found like any other
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpInt(c.line, "x", 7), c.value) << c.line;
}

TEST(SceneLine, ElementsEndAtTheNextParameterAndTheLine)
{
    const struct
    {
        const char* name;
        Math::Vector value;
        Math::Vector expected;
    } cases[] = {
        { "one element", OpPos("Line pos=10", "pos"), Math::Vector(10.0f, 0.0f, 0.0f) },
        { "x;z", OpPos("Line pos=10;-5", "pos"), Math::Vector(10.0f, 0.0f, -5.0f) },
        { "x;z before CR LF", OpPos("Line pos=10;-5\r\n", "pos"), Math::Vector(10.0f, 0.0f, -5.0f) },
        { "the third element is no position's", OpPos("Line pos=1;2;3", "pos"), Math::Vector(1.0f, 0.0f, 2.0f) },
        { "blanks after a separator", OpPos("Line pos=1; 2", "pos"), Math::Vector(1.0f, 0.0f, 2.0f) },
        { "absent", OpPos("Line dir=1;2", "pos"), Math::Vector(0.0f, 0.0f, 0.0f) },
        { "element 1 meets the next equals sign", OpDir("Line pos=1 dir=2", "pos"), Math::Vector(1.0f, 0.0f, 0.0f) },
        { "the next parameter's elements are not this one's", OpDir("Line pos=1 dir=2;3", "pos"),
          Math::Vector(1.0f, 0.0f, 0.0f) },
        { "three elements", OpDir("Line dir=1;2;3\r\n", "dir"), Math::Vector(1.0f, 2.0f, 3.0f) },
        { "dir is not the tail of fixDirection", OpDir("Line fixDirection=5", "dir"), Math::Vector(0.0f, 0.0f, 0.0f) },
        { "an empty element takes the default", OpDir("Line dir=1;;3", "dir"), Math::Vector(1.0f, 0.0f, 3.0f) },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value.x, c.expected.x) << c.name;
        EXPECT_EQ(c.value.y, c.expected.y) << c.name;
        EXPECT_EQ(c.value.z, c.expected.z) << c.name;
    }

    const char* value = SearchOp("Line v=1;;3", "v");
    EXPECT_EQ(GetFloat(value, 1, -1.0f), -1.0f);
    EXPECT_EQ(GetFloat(value, 2, -1.0f), 3.0f);
    EXPECT_EQ(GetFloat(value, 3, -1.0f), -1.0f);
    EXPECT_EQ(*SearchArg(value, 5), '\0') << "a missing element is the line's end";
    EXPECT_EQ(OpFloat("Line v=2.5\r\n", "v", 0.0f), 2.5f);
    EXPECT_EQ(OpFloat("Line", "v", 0.25f), 0.25f);
    EXPECT_EQ(OpFloat("Line v=x", "v", 0.25f), 0.0f);
    EXPECT_TRUE(std::isnan(OpFloat("Line v=nan", "v", 0.0f))) << "a value saved as not a number stays one";
}

TEST(SceneLine, KeysFoundOnceAnswerAsTheSearchOfTheLine)
{
    // Each line and name, searched with the line's keys held and without them: the same place
    const struct
    {
        const char* line;
        const char* name;
    } cases[] = {
        { "Line pos=1;2 dir=3", "pos" },
        { "Line pos=1;2 dir=3", "dir" },
        { "Line pos=1;2 dir=3", "angle" },
        { "Line v=1 v=2", "v" },                      // the first of a repeated key
        { "Line fixDirection=5 dir=1", "dir" },       // not the tail of a longer name
        { "pos=3 x=1", "pos" },                       // no blank before the line's first word
        { "Line  x=1", "x" },                         // two blanks: the second begins the key
        { "Line a b=1", "a" },                        // a word without "=" is no key
        { "Line a b=1", "b" },
        { "Line t=\"say x=2\" x=3", "x" },            // inside a quoted value, found like any other
        { "Line p1=1 p10=2 p11=3", "p1" },
        { "Line p10=2 p1=1", "p1" },
        { "Line p10=2 p1=1", "p10" },
        { "Line ab=1 a=2 abc=3", "a" },
        { "Line x==2", "x" },                         // the value begins at the second "="
        { "Line =1 x=2", "" },                        // an empty name
        { "Line a=b=c x=1", "b" },                    // "=" in a value: no blank before b
        { "Line a=1 b c=2", "b c" },                  // a name with a blank is searched
        { "Line a=1 b=c=2", "b=c" },                  // and one with an "="
        { "Line x=1 ", "x" },
        { "Line x=", "x" },
        { "Line x", "x" },
        { "", "x" },
        { " ", "" },
        { "Line\tx=1 y=2\r\n", "y" },
        { "Line x=1\ty=2", "y" },                     // a tab is part of the value, not a blank
    };
    for (const auto& c : cases)
    {
        const std::string apart(c.line);  // another place: its keys are not held
        const std::size_t searched = SearchOp(apart.c_str(), c.name) - apart.c_str();
        const SceneLineKeys keys(c.line);
        EXPECT_EQ(static_cast<std::size_t>(SearchOp(c.line, c.name) - c.line), searched) << c.line << " / " << c.name;
        {
            const SceneLineKeys inner(apart.c_str());  // scopes nest
            EXPECT_EQ(static_cast<std::size_t>(SearchOp(c.line, c.name) - c.line), searched) << c.line;
            EXPECT_EQ(static_cast<std::size_t>(SearchOp(apart.c_str(), c.name) - apart.c_str()), searched) << c.line;
        }
        EXPECT_EQ(SceneLineKeys::Of(apart.c_str()), nullptr) << "the inner scope's keys go with it";
    }
}

TEST(SceneLine, QuotedStrings)
{
    const struct
    {
        const char* line;
        const char* text;
    } cases[] = {
        { "Line text=\"say \"\"hi\"\" now\"", "say \"hi\" now" },
        { "Line text=plain", "" },
        { "Line text=\"open to the end", "open to the end" },
        { "Line text=\"open to the end\r\n", "open to the end" },
        { "Line text=\"closed\"\r\n", "closed" },
        { "Line text=\"\" x=1", "" },
        { "Line other=\"x\"", "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OpString(c.line, "text"), c.text) << c.line;
        char buffer[32];
        std::memset(buffer, 'X', sizeof(buffer));
        OpString(c.line, "text", buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.text) << c.line;
    }
    EXPECT_EQ(GetString(SearchOp("Line v=1;\"two\"", "v"), 1), "two");
}

TEST(SceneLine, AStringLongerThanItsFieldIsCutBetweenCharacters)
{
    // Two-byte letters into a field of 8 bytes: three fit with the zero, half a fourth must not.
    struct
    {
        char field[8];
        char guard[8];
    } record;
    std::memset(record.guard, 'G', sizeof(record.guard));
    const std::string letters = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    std::string line = "Title.E text=\"" + letters + "\"";
    OpString(line.c_str(), "text", record.field, sizeof(record.field));
    EXPECT_STREQ(record.field, "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(std::string(record.guard, sizeof(record.guard)), "GGGGGGGG");

    std::string ascii = "Line text=\"" + std::string(500, 'x') + "\"";
    OpString(ascii.c_str(), "text", record.field, sizeof(record.field));
    EXPECT_STREQ(record.field, "xxxxxxx");
    EXPECT_EQ(std::string(record.guard, sizeof(record.guard)), "GGGGGGGG");
    EXPECT_EQ(OpString(ascii.c_str(), "text").size(), 500u) << "the string form keeps it whole";
}

TEST(SceneLine, Colours)
{
    const Gfx::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const struct
    {
        const char* line;
        Gfx::Color expected;
    } cases[] = {
        { "Line color=0.5;0.5", Gfx::Color(0.5f, 0.5f, 0.0f, 0.0f) },
        { "Line color=1;0;0", Gfx::Color(1.0f, 0.0f, 0.0f, 0.0f) },  // red with alpha 0
        { "Line color=1;0.5;0.25;1\r\n", Gfx::Color(1.0f, 0.5f, 0.25f, 1.0f) },
        { "Line", white },
        { "Line color=", white },  // nothing after the equals sign reads as absent
        { "Line color=; ;0.5", Gfx::Color(0.0f, 0.0f, 0.5f, 0.0f) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpColor(c.line, "color", white), c.expected) << c.line;
}

} // namespace
