// The word tables of the program editor and the help: words compared exactly, the syntax lines,
// and the help pages of words and object types under the language at the moment of asking.
#include "script/helptoken.h"

#include "app/app.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace
{

TEST(HelpToken, WordsAreComparedExactlyCaseIncluded)
{
    struct Case
    {
        const char* word;
        bool type;
        bool function;
    };
    const Case cases[] = {
        { "move", false, true },  { "Move", false, false }, { "mov", false, false },   { "movee", false, false },
        { "this", true, false },  { "point", true, false }, { "Point", false, false }, { "sizeof", false, true },
        { "antfire", false, true }, { "endmission", false, false }, { "", false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(IsType(c.word), c.type);
        EXPECT_EQ(IsFunction(c.word), c.function);
    }
}

TEST(HelpToken, SyntaxLinesOfCallsStatementsAndMethods)
{
    struct Case
    {
        const char* word;
        const char* line;
    };
    const Case cases[] = {
        { "move", "move ( distance );" },
        { "rand", "rand ( );" },
        { "radar", "radar ( cat, angle, focus, min, max, sens );" },
        { "int", "int" },
        { "do", "do { bloc } while ( condition );" },
        { "factory", "object.factory ( cat, program );" },
        { "antfire", "" },  // a function word with a page but no line
        { "Move", "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetHelpText(c.word), c.line) << c.word;
}

class HelpPageTest : public ::testing::Test
{
protected:
    RecordingEngine f;  // the application, whose language names the folder
};

TEST_F(HelpPageTest, PagesOfWordsAndTypesLieInTheCurrentLanguagesFolder)
{
    f.app.SetLanguage(LANGUAGE_ENGLISH);
    EXPECT_EQ(GetHelpFilename("readln"), "help/E/tesk/readln.txt");
    EXPECT_EQ(GetHelpFilename("strmid"), "help/E/tesk/string.txt") << "the string functions share a page";
    EXPECT_EQ(GetHelpFilename("Behind"), "help/E/tesk/grab.txt");
    EXPECT_EQ(GetHelpFilename("retobjectbyid"), "") << "a syntax line, no page";
    EXPECT_EQ(GetHelpFilename(OBJECT_WINGEDGRABBER), "help/E/object/botgj.txt");
    EXPECT_EQ(GetHelpFilename(OBJECT_YELLOWFLAG), "help/E/object/flag.txt");
    EXPECT_EQ(GetHelpFilename(OBJECT_PORTICO), "");
    EXPECT_EQ(GetHelpFilename(OBJECT_SCRAP3), "") << "only the first kind of scrap has a page";

    // The letter is the language's when the page is asked for.
    f.app.SetLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(GetHelpFilename(OBJECT_WINGEDGRABBER), "help/F/object/botgj.txt");
    EXPECT_EQ(GetHelpFilename("readln"), "help/F/tesk/readln.txt");
}

} // namespace
