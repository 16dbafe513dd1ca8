// The line syntax: command words, parameters and their elements, quoted strings into buffers of
// a stated size, and the words of object and camera types.
#include "script/cmdtoken.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Leading blanks are skipped but a leading tab is not, and the word must match in full: "Title.EX"
// is too long for "Title.E" and "Title" too short.
TEST(CommandLineSyntax, TheCommandIsTheWholeFirstWord)
{
    const struct
    {
        const char* line;
        bool matches;
    } cases[] = {
        { "   Title.E text=\"x\"", true }, { "Title.E", true }, { "Title.EX text=1", false },
        { "Title text=1", false }, { "", false }, { "\tTitle.E", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cmd(c.line, "Title.E"), c.matches) << "'" << c.line << "'";
    EXPECT_EQ(GetCmd("  CreateObject type=Derrick"), "CreateObject");
}

// The 7 handed to OpInt is the default, so a row expecting 7 means that no value was found: x is
// absent, has nothing after its equals sign, is only the tail of "fix" or "ax", or opens the line
// with no blank before it. A value that is there but is no number gives 0 instead. Hex digits
// count in lower case only, so 0x1f is 31 while 0x1F stops after the 1.
TEST(CommandLineSyntax, ParametersAreFoundAfterABlankOnly)
{
    const struct
    {
        const char* line;
        int value;
    } cases[] = {
        { "CreateObject type=Derrick x=3", 3 }, { "CreateObject type=Derrick", 7 }, { "x=3 y=1", 7 },
        { "CreateObject x=abc", 0 }, { "CreateObject x=0x1f", 31 }, { "CreateObject x=0x1F", 1 },
        { "CreateObject x=-12", -12 }, { "CreateObject fix=9 x=", 7 }, { "CreateObject ax=5", 7 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpInt(c.line, "x", 7), c.value) << c.line;
}

TEST(CommandLineSyntax, ElementsEndAtTheNextParameter)
{
    // A position's two elements go to x and z; y, the height, stays 0.
    Math::Vector pos = OpPos("Line pos=10;-5 dir=2", "pos");
    EXPECT_EQ(pos.x, 10.0f);
    EXPECT_EQ(pos.y, 0.0f);
    EXPECT_EQ(pos.z, -5.0f);
    EXPECT_EQ(OpPos("Line pos=1;2;3", "pos").z, 2.0f) << "the third element is not a position's";
    Math::Vector dir = OpDir("Line pos=1 dir=2", "pos");
    EXPECT_EQ(dir.x, 1.0f);
    EXPECT_EQ(dir.y, 0.0f) << "element 1 meets the next parameter's equals sign";
    // Elements count from 0 and an empty one keeps its place: in "1;;3" element 1 falls back to
    // the default -1, and element 2 is still the 3.
    EXPECT_EQ(GetFloat(SearchOp("Line v=1;;3", "v"), 1, -1.0f), -1.0f) << "an empty element";
    EXPECT_EQ(GetFloat(SearchOp("Line v=1;;3", "v"), 2, -1.0f), 3.0f);
    EXPECT_EQ(OpFloat("Line v=2.5", "v", 0.0f), 2.5f);
    EXPECT_EQ(OpFloat("Line", "v", 0.25f), 0.25f);
}

TEST(CommandLineSyntax, QuotedStringsFitTheBufferTheyAreGiven)
{
    char buffer[32];
    // Inside quotes a doubled quote stands for one quote character and does not end the string.
    OpString("Line text=\"say \"\"hi\"\" now\"", "text", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "say \"hi\" now");
    // The buffer still holds the previous string here, so the empty result shows that an unquoted
    // value clears it.
    OpString("Line text=plain", "text", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");
    OpString("Line text=\"open to the end", "text", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "open to the end");
    OpString("Line other=\"x\"", "text", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");

    // A value longer than the field is cut; the bytes after the field stay untouched.
    struct
    {
        char field[8];
        char guard[8];
    } record;
    // Both members are char arrays, so the guard follows the field without padding and a write
    // past the field would change a G.
    std::memset(record.guard, 'G', sizeof(record.guard));
    std::string line = "Line text=\"" + std::string(500, 'x') + "\"";
    OpString(line.c_str(), "text", record.field, sizeof(record.field));
    // Eight bytes hold seven characters and the terminating zero.
    EXPECT_STREQ(record.field, "xxxxxxx");
    // The guard has no terminating zero, hence the explicit length.
    EXPECT_EQ(std::string(record.guard, sizeof(record.guard)), "GGGGGGGG");
}

TEST(CommandLineSyntax, EveryWrittenTypeWordReadsBackToItsType)
{
    // Numbers without a word give an empty string and are skipped, so the range may run past the
    // types that exist.
    for (int value = 0; value < 1000; ++value)
    {
        ObjectType type = static_cast<ObjectType>(value);
        const char* word = GetTypeObject(type);
        if (*word == '\0')
            continue;
        std::string line = std::string("CreateObject type=") + word + " pos=1";
        EXPECT_EQ(OpTypeObject(line.c_str(), "type", OBJECT_NULL), type) << word;
    }
    EXPECT_STREQ(GetTypeObject(OBJECT_WHEELEDGRABBER), "WheeledGrabber");
    EXPECT_STREQ(GetTypeObject(OBJECT_NULL), "") << "All is read, never written";
    // Two words read as this type, but only "NuclearCell" is written.
    EXPECT_EQ(OpTypeObject("C type=FuelCell", "type", OBJECT_NULL), OBJECT_NUCLEARCELL);
    EXPECT_STREQ(GetTypeObject(OBJECT_NUCLEARCELL), "NuclearCell");
    EXPECT_EQ(OpTypeObject("C type=Derrick;", "type", OBJECT_TITANIUM), OBJECT_TITANIUM) << "a word ends at a blank";
    EXPECT_EQ(OpTypeObject("C type=Nothing", "type", OBJECT_TITANIUM), OBJECT_TITANIUM);
}

// The words are matched in upper case only; an unknown word and a missing parameter both give
// CAM_TYPE_NULL.
TEST(CommandLineSyntax, CameraWords)
{
    const struct
    {
        const char* line;
        Gfx::CameraType read;
    } cases[] = {
        { "L camera=BACK", Gfx::CAM_TYPE_BACK }, { "L camera=PLANE", Gfx::CAM_TYPE_PLANE },
        { "L camera=ONBOARD", Gfx::CAM_TYPE_ONBOARD }, { "L camera=FIX", Gfx::CAM_TYPE_FIX },
        { "L camera=back", Gfx::CAM_TYPE_NULL }, { "L", Gfx::CAM_TYPE_NULL },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpCamera(c.line, "camera"), c.read) << c.line;
    EXPECT_STREQ(GetCamera(Gfx::CAM_TYPE_ONBOARD), "ONBOARD");
    EXPECT_STREQ(GetCamera(Gfx::CAM_TYPE_FIX), "FIX");
    EXPECT_STREQ(GetCamera(Gfx::CAM_TYPE_PLANE), "BACK");
}

} // namespace
