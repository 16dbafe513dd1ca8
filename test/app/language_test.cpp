// The language: codes, letters, the choice between settings, option and locale, and gettext.
#include "app_fixture.h"
#include "common/profile.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

// Checks how language codes are parsed and how the game picks its language from the settings file,
// the option and the locale. The choice works on the environment, the C locale and gettext, which
// belong to the whole process, so each of its cases runs in a child process. There
// ChooseLanguage() prepares the environment, starts the language and prints one line on stderr,
// which the parent matches. MakeCatalogue() supplies a small German translation, which shows
// whether gettext really uses the choice.
TEST(LanguageTest, CodesAndLetters)
{
    struct Case { const char* code; bool ok; Language language; char letter; };
    const Case cases[] = {
        { "en", true, LANGUAGE_ENGLISH, 'E' }, { "de", true, LANGUAGE_GERMAN, 'D' },
        { "fr", true, LANGUAGE_FRENCH, 'F' },  { "pl", true, LANGUAGE_POLISH, 'P' },
        { "ru", true, LANGUAGE_RUSSIAN, 'R' }, { "DE", false, LANGUAGE_ENV, 'E' },
        { "", false, LANGUAGE_ENV, 'E' },      { "deu", false, LANGUAGE_ENV, 'E' },
    };
    AppFixture f;
    for (const Case& c : cases)
    {
        // The failing rows expect this value back: a code that is not accepted must leave the
        // output alone.
        Language language = LANGUAGE_ENV;
        EXPECT_EQ(CApplication::ParseLanguage(c.code, language), c.ok) << c.code;
        EXPECT_EQ(language, c.language) << c.code;
    }
    EXPECT_EQ(f.app.GetLanguageChar(), 'E');   // LANGUAGE_ENV before the language is set
}

namespace
{

//! A language directory with a German catalogue of the game's text domain, built by msgfmt
std::string MakeCatalogue()
{
    fs::path dir = UniqueTempDir("morvane-lang");
    // gettext looks for a catalogue under language/LC_MESSAGES/domain.mo, so these folder names
    // are fixed.
    fs::create_directories(dir / "de" / "LC_MESSAGES");
    fs::path po = dir / "de.po";
    // The entry with the empty msgid is the catalogue's header, from which gettext learns the
    // character set.
    std::ofstream(po.string()) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                  "msgid \"Morvane rules!\"\nmsgstr \"Morvane regiert!\"\n";
    // The quotes keep a temporary path with spaces in one piece for the shell.
    std::string command = "msgfmt -o '" + (dir / "de" / "LC_MESSAGES" / "morvane.mo").string() + "' '" +
                          po.string() + "'";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a string.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir.string();
}

struct Choice
{
    // Names the temporary settings folder and the failing case.
    const char* name;
    const char* iniLang;     // "Lang" of the settings file, or none (no file)
    const char* option;      // "-language" value, or none
    const char* lang;        // LANG of the environment, or none
    Language expected;
    const char* languageVariable;   // LANGUAGE afterwards, "" when the game does not set it
};

//! Runs the start-up choice of the language in this (child) process and prints the outcome
void ChooseLanguage(const Choice& c, const std::string& langDir)
{
    std::string config = UniqueTempDir(std::string("morvane-lang-") + c.name).string();
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The variables are inherited from whoever runs the tests. LC_ALL and LC_MESSAGES would
    // override LANG, and an old LANGUAGE would look like one the game had set.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    if (c.lang != nullptr) setenv("LANG", c.lang, 1); else unsetenv("LANG");
    if (c.iniLang != nullptr)
    {
        fs::create_directories(config + "/morvane");
        std::ofstream(config + "/morvane/morvane.ini") << "[Language]\nLang=" << c.iniLang << "\n";
    }

    AppFixture f;
    f.logger.SetLogLevel(LOG_NONE);
    std::vector<std::string> args = { "-langdir", langDir };
    if (c.option != nullptr)
        args.insert(args.end(), { "-language", c.option });
    // Any code but 0 makes the parent's check fail, so a parsing error cannot pass as a language
    // result.
    if (f.Parse(args) != PARSE_ARGS_OK)
        std::exit(2);
    // The settings have to be read before the language is chosen, as the choice asks them first.
    GetProfile()->InitCurrentDirectory();
    f.app.InitLanguage();

    const char* variable = std::getenv("LANGUAGE");
    // Goes to stderr because that is the stream a death test matches. setlocale() with a null
    // pointer only reports the current locale.
    std::fprintf(stderr, "language=%d LANGUAGE=<%s> text=<%s> numeric=<%s>\n", f.app.GetLanguage(),
                 variable != nullptr ? variable : "", gettext("Morvane rules!"),
                 setlocale(LC_NUMERIC, nullptr));
    // Has to be done by hand: std::exit() does not run the destructors of local objects.
    fs::remove_all(config);
    std::exit(0);
}

} // namespace

TEST(LanguageDeathTest, SettingsWinOverTheOptionWhichWinsOverTheLocale)
{
    const std::string langDir = MakeCatalogue();
    // In the first row all three sources disagree and the file wins. An invalid "xx" falls through
    // to the option. With neither, the locale's language code decides, with or without a character
    // set, and English is the fallback. LANGUAGE stays unset when the locale or the fallback
    // decided.
    const Choice cases[] = {
        { "settings", "fr", "de", "pl_PL.UTF-8", LANGUAGE_FRENCH, "fr_FR.utf8" },
        { "badsettings", "xx", "de", "pl_PL.UTF-8", LANGUAGE_GERMAN, "de_DE.utf8" },
        { "option", nullptr, "de", "pl_PL.UTF-8", LANGUAGE_GERMAN, "de_DE.utf8" },
        { "locale", nullptr, nullptr, "pl_PL.UTF-8", LANGUAGE_POLISH, "" },
        { "russian", nullptr, nullptr, "ru_RU", LANGUAGE_RUSSIAN, "" },
        { "unsupported", nullptr, nullptr, "es_ES.UTF-8", LANGUAGE_ENGLISH, "" },
        { "oneletter", nullptr, nullptr, "C", LANGUAGE_ENGLISH, "" },
        { "nolocale", nullptr, nullptr, nullptr, LANGUAGE_ENGLISH, "" },
    };
    for (const Choice& c : cases)
    {
        // Used as a regular expression that may match anywhere in the output, so the text and
        // number fields after it are left to the next test.
        std::string expected = "language=" + std::to_string(c.expected) + " LANGUAGE=<" +
                               c.languageVariable + ">";
        EXPECT_EXIT(ChooseLanguage(c, langDir), ::testing::ExitedWithCode(0), expected) << c.name;
    }
    // The parent removes the catalogue, and only after the last child, since all of them share it.
    fs::remove_all(langDir);
}

TEST(LanguageDeathTest, ChosenLanguageTranslatesUnderTheCLocale)
{
    // With no locale at all the C library would ignore LANGUAGE; the catalogue is still used,
    // and numbers stay "C" numbers.
    const std::string langDir = MakeCatalogue();
    const Choice german = { "german", nullptr, "de", nullptr, LANGUAGE_GERMAN, "de_DE.utf8" };
    EXPECT_EXIT(ChooseLanguage(german, langDir), ::testing::ExitedWithCode(0),
                "text=<Morvane regiert!> numeric=<C>");
    // No choice and no locale: the original English text comes back although a German catalogue is
    // there.
    const Choice english = { "english", nullptr, nullptr, nullptr, LANGUAGE_ENGLISH, "" };
    EXPECT_EXIT(ChooseLanguage(english, langDir), ::testing::ExitedWithCode(0),
                "text=<Morvane rules!> numeric=<C>");
    fs::remove_all(langDir);
}

TEST(LanguageDeathTest, LogLinesOfTheChoice)
{
    // The three lines show the order of the search: settings file, locale, default. The pattern
    // escapes brackets and parentheses, which have a meaning of their own in a regular expression.
    EXPECT_EXIT({
        std::string config = UniqueTempDir("morvane-lang-log").string();
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        fs::create_directories(config + "/morvane");
        std::ofstream(config + "/morvane/morvane.ini") << "[Language]\nLang=xx\n";
        setenv("LANG", "es_ES.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        AppFixture f;
        f.logger.SetLogLevel(LOG_TRACE);
        GetProfile()->InitCurrentDirectory();
        f.app.InitLanguage();
        fs::remove_all(config);
        std::exit(0);
    }, ::testing::ExitedWithCode(0),
       "\\[ERROR\\]: Invalid language 'xx' in ini file\n"
       "\\[TRACE\\]: gl_locale_name: 'es_ES.UTF-8'\n"
       "\\[WARN\\]: Enviromnent locale \\('es_ES.UTF-8'\\) is not supported, setting default language\n");
}
