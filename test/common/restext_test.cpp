// Resource texts: the filled tables, lookups, key names, help-key marks and real catalogues.
#include "common/error.h"
#include "common/event.h"
#include "common/restext.h"
#include "object/object_type.h"

#include <SDL/SDL.h>
#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace
{

//! Tables with their sizes, for walking every entry
const struct
{
    const char* name;
    ResType type;
    int size;
} TABLES[] = {
    { "interface", RESTEXT_TEXT, RT_MAX },
    { "event", RESTEXT_EVENT, EVENT_STD_MAX },
    { "object", RESTEXT_OBJECT, OBJECT_MAX },
    { "error", RESTEXT_ERROR, ERR_MAX },
    { "tesk", RESTEXT_TESK, TX_MAX },
};

//! Installs a reader that gives these primary keys and no key to every other slot
void BindKeys(const std::map<InputSlot, unsigned int>& keys)
{
    SetInputBindingReader([keys](InputSlot slot) {
        InputBinding binding;
        auto found = keys.find(slot);
        if (found != keys.end())
            binding.primary = found->second;
        return binding;
    });
}

void BindEveryKey(unsigned int key)
{
    SetInputBindingReader([key](InputSlot) {
        InputBinding binding;
        binding.primary = key;
        return binding;
    });
}

class RestextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        InitializeEventTypeTexts();
        SetInputBindingReader(nullptr);
        SetGlobalGamerName("");
    }

    void TearDown() override
    {
        SetInputBindingReader(nullptr);
        SetGlobalGamerName("");
    }

    //! The entry's text; the lookup must succeed
    static std::string Text(ResType type, int num)
    {
        std::string text = "not looked up";
        EXPECT_TRUE(GetResource(type, num, text)) << "type " << type << " number " << num;
        return text;
    }
};

// Tables ----------------------------------------------------------------------------------

TEST_F(RestextTest, EachTableHasItsNumberOfTexts)
{
    const std::map<ResType, int> expected = {
        { RESTEXT_TEXT, 81 }, { RESTEXT_EVENT, 276 }, { RESTEXT_OBJECT, 103 },
        { RESTEXT_ERROR, 126 }, { RESTEXT_TESK, 59 },
    };
    for (const auto& table : TABLES)
    {
        int filled = 0;
        for (int num = 0; num < table.size; ++num)
        {
            // The astronaut's entry is the player's name, not a text of the table.
            if (table.type == RESTEXT_OBJECT && num == OBJECT_ME)
                continue;
            std::string text;
            if (GetResource(table.type, num, text))
            {
                ++filled;
                EXPECT_FALSE(text.empty()) << table.name << " " << num;
            }
            else
            {
                EXPECT_TRUE(text.empty()) << table.name << " " << num;
            }
        }
        EXPECT_EQ(filled, expected.at(table.type)) << table.name;
    }
}

TEST_F(RestextTest, EveryEventTextSplitsAtOneBackslashAndNamesAnEventType)
{
    // With every input bound, help-key marks are gone: the only backslash left is the one
    // between label and tooltip, and a misspelt mark would show as a second one.
    BindEveryKey(423);
    for (int num = 0; num < EVENT_STD_MAX; ++num)
    {
        std::string text;
        if (!GetResource(RESTEXT_EVENT, num, text))
            continue;
        EXPECT_LE(std::count(text.begin(), text.end(), '\\'), 1) << num << ": " << text;
        EXPECT_EQ(ParseEventType(static_cast<EventType>(num)).rfind("STD_UNDEFINED", 0), std::string::npos)
            << num << " has a text but no event name";
    }
}

TEST_F(RestextTest, LabelAndTooltipOfEventTexts)
{
    const struct
    {
        EventType type;
        const char* label;
        const char* tooltip;
    } cases[] = {
        { EVENT_INTERFACE_QUIT, "Quit", "Quit MORVANE" },
        { EVENT_INTERFACE_NEDIT, "", "New player name" },
    };
    for (const auto& c : cases)
    {
        std::string text = Text(RESTEXT_EVENT, c.type);
        size_t split = text.find('\\');
        ASSERT_NE(split, std::string::npos) << text;
        EXPECT_EQ(text.substr(0, split), c.label);
        EXPECT_EQ(text.substr(split + 1), c.tooltip);
    }
}

TEST_F(RestextTest, EntriesWithoutTextAndBeyondTheEventTable)
{
    std::string text = "stale";
    EXPECT_FALSE(GetResource(RESTEXT_ERROR, ERR_OK, text));
    EXPECT_EQ(text, "");

    text = "stale";
    EXPECT_FALSE(GetResource(RESTEXT_TEXT, 0, text));
    EXPECT_EQ(text, "");

    // Event types handed out at run time have an empty text, which is a success.
    text = "stale";
    EXPECT_TRUE(GetResource(RESTEXT_EVENT, GetUniqueEventType(), text));
    EXPECT_EQ(text, "");
}

TEST_F(RestextTest, QuickDefeatSaysWhatDefeatSays)
{
    EXPECT_EQ(Text(RESTEXT_ERROR, INFO_MISSION_LOST_QUICK), Text(RESTEXT_ERROR, INFO_MISSION_LOST));
    EXPECT_NE(Text(RESTEXT_TESK, 5036).find("TESK"), std::string::npos);
}

TEST_F(RestextTest, AstronautIsNamedAfterThePlayerUntranslated)
{
    EXPECT_EQ(Text(RESTEXT_OBJECT, OBJECT_ME), "");

    // A name is kept whole however long it is (the settings file can be edited by hand).
    std::string longName;
    for (int i = 0; i < 150; ++i)
        longName += "\xC3\xA9";   // é, two bytes
    const std::string names[] = { "Ana", "Programming exercises", longName };
    for (const std::string& name : names)
    {
        SetGlobalGamerName(name);
        EXPECT_EQ(Text(RESTEXT_OBJECT, OBJECT_ME), name);
    }
}

// Help-key marks --------------------------------------------------------------------------

TEST_F(RestextTest, KeyMarksShowTheBoundKeyOrStayAsWritten)
{
    const std::string unbound = Text(RESTEXT_ERROR, INFO_PLANS_WINGED);
    ASSERT_NE(unbound.find("\\key gup;"), std::string::npos);
    ASSERT_NE(unbound.find("\\key gdown;"), std::string::npos);

    BindKeys({ { INPUT_SLOT_GUP, 424 }, { INPUT_SLOT_GDOWN, 423 } });
    std::string both = unbound;
    boost::algorithm::replace_all(both, "\\key gup;", "Shift");
    boost::algorithm::replace_all(both, "\\key gdown;", "Ctrl");
    EXPECT_EQ(Text(RESTEXT_ERROR, INFO_PLANS_WINGED), both);

    // An input without a key keeps its mark; the other is still replaced.
    BindKeys({ { INPUT_SLOT_GUP, 424 } });
    std::string one = unbound;
    boost::algorithm::replace_all(one, "\\key gup;", "Shift");
    EXPECT_EQ(Text(RESTEXT_ERROR, INFO_PLANS_WINGED), one);
}

TEST_F(RestextTest, UnknownAndUnfinishedMarksStayAsWritten)
{
    BindKeys({ { INPUT_SLOT_HELP, 425 }, { INPUT_SLOT_UP, 426 } });
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        { "a \\key nosuch; b", "a \\key nosuch; b" },
        { "\\key gup;", "\\key gup;" },            // known name, no key bound
        { "\\key help;\\key up;", "AltWin" },       // marks back to back
        { "\\key help", "\\key help" },             // no ";"
        { "x\\key ", "x\\key " },
        { "\\keyhelp;", "\\keyhelp;" },             // no blank after "key"
        { "\\\\key help;", "\\Alt" },               // the second backslash starts the mark
    };
    for (const auto& c : cases)
    {
        SetGlobalGamerName(c.name);
        EXPECT_EQ(Text(RESTEXT_OBJECT, OBJECT_ME), c.expected) << c.name;
    }
}

TEST_F(RestextTest, SearchKeyMatchesWholeNamesAtTheStart)
{
    const struct
    {
        const char* text;
        bool found;
        InputSlot slot;
    } cases[] = {
        { "gup;", true, INPUT_SLOT_GUP },           // not "up;"
        { "up;", true, INPUT_SLOT_UP },
        { "gdown; for more", true, INPUT_SLOT_GDOWN },
        { "speed15;", true, INPUT_SLOT_SPEED15 },
        { "tesk;", true, INPUT_SLOT_TESK },
        { "help;", true, INPUT_SLOT_HELP },
        { "up", false, INPUT_SLOT_FREE21 },          // a name ends with ";"
        { "speed30;", false, INPUT_SLOT_FREE21 },
        { " up;", false, INPUT_SLOT_FREE21 },
        { "", false, INPUT_SLOT_FREE21 },
    };
    for (const auto& c : cases)
    {
        InputSlot slot = INPUT_SLOT_FREE21;
        EXPECT_EQ(SearchKey(c.text, slot), c.found) << c.text;
        EXPECT_EQ(slot, c.slot) << c.text;
    }
}

// Key names -------------------------------------------------------------------------------

class RestextKeyTest : public RestextTest
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        s_sdlStarted = SDL_Init(SDL_INIT_VIDEO) == 0;
    }

    static void TearDownTestSuite()
    {
        SDL_Quit();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_sdlStarted) << SDL_GetError();
        RestextTest::SetUp();
    }

    static bool s_sdlStarted;
};

bool RestextKeyTest::s_sdlStarted = false;

TEST_F(RestextKeyTest, NamesOfKeyCodes)
{
    const struct
    {
        unsigned int key;
        const char* name;
    } cases[] = {
        { KEY_INVALID, "" },
        { 423, "Ctrl" },
        { 424, "Shift" },
        { 425, "Alt" },
        { 426, "Win" },
        { 523, "Button 1" },
        { 524, "Button 2" },
        { 532, "Button 10" },
        { SDLK_RETURN, "return" },
        { SDLK_F1, "f1" },
        { 400, "unknown key" },     // between the SDL symbols and the virtual keys
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(RESTEXT_KEY, c.key), c.name) << c.key;
}

TEST_F(RestextKeyTest, HelpMarkShowsTheKeyName)
{
    const std::string unbound = Text(RESTEXT_ERROR, ERR_MISSION_NOT_ENDED);
    ASSERT_NE(unbound.find("\\key help;"), std::string::npos);

    BindKeys({ { INPUT_SLOT_HELP, SDLK_F1 } });
    std::string expected = unbound;
    boost::algorithm::replace_all(expected, "\\key help;", Text(RESTEXT_KEY, SDLK_F1));
    EXPECT_EQ(Text(RESTEXT_ERROR, ERR_MISSION_NOT_ENDED), expected);
}

// Translation catalogues ------------------------------------------------------------------

//! Builds catalogues of the text domain in a folder of its own and switches the lookups to
//! them; switches back to no catalogue at the end.
class RestextCatalogueTest : public RestextTest
{
protected:
    void SetUp() override
    {
        RestextTest::SetUp();
        char pattern[] = "/tmp/restext_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }

    void TearDown() override
    {
        unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
        bindtextdomain("morvane", m_dir.c_str());   // also makes gettext forget what it found
        std::system(("rm -rf '" + m_dir + "'").c_str());
        RestextTest::TearDown();
    }

    static int Run(const std::string& command)
    {
        return std::system(command.c_str());
    }

    //! Compiles the catalogue text of language into the folder
    void Compile(const std::string& language, const std::string& po)
    {
        const std::string folder = m_dir + "/" + language + "/LC_MESSAGES";
        ASSERT_EQ(Run("mkdir -p '" + folder + "'"), 0);
        ASSERT_EQ(Run("msgfmt --check-format -o '" + folder + "/morvane.mo' '" + po + "'"), 0);
    }

    //! Makes the lookups use the catalogues of language (as the language set-up does)
    void Use(const std::string& language)
    {
        setenv("LANGUAGE", language.c_str(), 1);
        // Under the "C" locale gettext ignores LANGUAGE; leaving and entering the locale
        // again also makes it forget the translations it found for the former language.
        std::setlocale(LC_MESSAGES, "C");
        ASSERT_NE(std::setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);
        bindtextdomain("morvane", m_dir.c_str());
        bind_textdomain_codeset("morvane", "UTF-8");
    }

    std::string m_dir;   // the folder that holds the catalogues and their sources
};

TEST_F(RestextCatalogueTest, EveryTableTextIsInTheTemplateAndTranslatedAtLookup)
{
    const std::string pot = std::string(MORVANE_TEST_BINARY_DIR) + "/po/morvane.pot";

    // A catalogue made from the template in which every translation is its English text
    // behind a marker.
    const std::string po = m_dir + "/marked.po";
    ASSERT_EQ(Run("msgen '" + pot + "' | sed 's/charset=CHARSET/charset=UTF-8/' | "
                  "msgfilter -o '" + po + "' sed -e '1s/^/@@/'"), 0);
    Compile("xx", po);
    Use("xx");

    for (const auto& table : TABLES)
    {
        for (int num = 0; num < table.size; ++num)
        {
            if (table.type == RESTEXT_OBJECT && num == OBJECT_ME)
                continue;
            std::string text;
            if (GetResource(table.type, num, text))
            {
                EXPECT_EQ(text.rfind("@@", 0), 0u) << table.name << " " << num << " not in the template: " << text;
            }
        }
    }
    EXPECT_EQ(Text(RESTEXT_KEY, 523), "@@Button 1");

    // A translated text still gets its key names; the player's name is never translated.
    BindKeys({ { INPUT_SLOT_HELP, 424 } });
    EXPECT_EQ(Text(RESTEXT_ERROR, INFO_READ_SATCOM).find("\\key"), std::string::npos);
    SetGlobalGamerName("Folder: %s");
    EXPECT_EQ(Text(RESTEXT_OBJECT, OBJECT_ME), "Folder: %s");

    // The next lookup after a change of language is in the new language.
    const std::string marked = Text(RESTEXT_EVENT, EVENT_INTERFACE_QUIT);
    Use("yy");
    EXPECT_EQ(Text(RESTEXT_EVENT, EVENT_INTERFACE_QUIT), marked.substr(2));
}

TEST_F(RestextCatalogueTest, KeyNameHoldingAKeyMarkIsNotExpandedAgain)
{
    // A catalogue whose button name is a mark for the input bound to that very button.
    const std::string po = m_dir + "/loop.po";
    std::ofstream(po) << "msgid \"\"\n"
                         "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgid \"Button %1\"\n"
                         "msgstr \"\\\\key help;\"\n";
    Compile("xx", po);
    Use("xx");
    BindKeys({ { INPUT_SLOT_HELP, 523 } });

    EXPECT_EQ(Text(RESTEXT_KEY, 523), "\\key help;");
    EXPECT_NE(Text(RESTEXT_ERROR, INFO_READ_SATCOM).find("\\key help;"), std::string::npos);
}

// Programming errors ----------------------------------------------------------------------

using RestextDeathTest = RestextTest;

TEST_F(RestextDeathTest, OutOfRangeNumbersAreProgrammingErrors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        ResType type;
        int num;
        const char* assertion;
    } cases[] = {
        { RESTEXT_TEXT, -1, "num >= 0" },
        { RESTEXT_EVENT, -1, "num >= 0" },
        { RESTEXT_TEXT, RT_MAX, "num < RT_MAX" },
        { RESTEXT_OBJECT, OBJECT_MAX, "num < OBJECT_MAX" },
        { RESTEXT_ERROR, ERR_MAX, "num < ERR_MAX" },
        { RESTEXT_TESK, TX_MAX, "num < TX_MAX" },
        { static_cast<ResType>(6), 0, "Assertion failed: false" },
    };
    for (const auto& c : cases)
    {
        std::string text;
        EXPECT_DEATH(GetResource(c.type, c.num, text), c.assertion) << c.type << " " << c.num;
    }
}

} // namespace
