// The help pages of the data set: every page the help tables lead to exists, reads through the
// mark-up reader without a fault, links only to pages that exist and holds one example program;
// the credits and the final text fit the boxes that show them without a scroll bar.
#include "edit_fixture.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskVar.h"
#include "app/gamedata.h"
#include "common/restext.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

//! Where the English pages live in the data directories
const std::string HELP_FOLDER = "help/E/";

//! The page files the help tables name: one per language word or group of words...
const char* const LANGUAGE_PAGES[] = {
    "if", "for", "while", "do", "break", "continue", "return", "sizeof", "int", "float", "bool", "string",
    "point", "object", "file", "void", "null", "nan", "true", "false", "expr", "getbuild", "getresen",
    "getresdo", "retobj", "factory", "busy", "takeoff", "research", "destroy", "search", "radar", "direct",
    "dist", "dist2d", "space", "flatgrnd", "wait", "move", "turn", "goto", "grab", "canbuild", "build", "drop",
    "sniff", "receive", "send", "delinfo", "testinfo", "thump", "recycle", "shield", "fire", "antfire", "aim",
    "motor", "jet", "topo", "message", "abstime", "pendown", "open", "close", "writeln", "readln", "eof",
    "deletef", "openfile", "penup", "pencolor", "penwidth", "camerafocus", "extern", "class", "static",
    "public", "private", "synchro", "new", "this",
};

//! ... and one per kind of object that has help
const char* const OBJECT_PAGES[] = {
    "base", "derrick", "factory", "station", "convert", "repair", "tower", "nest", "research", "radar",
    "energy", "labo", "nuclear", "start", "goal", "exchange", "captor", "safe", "huston", "destroy",
    "titanore", "uranore", "titan", "power", "atomic", "bullet", "bbox", "tnt", "scrap", "enerspot",
    "stonspot", "uranspot", "mine", "bottr", "botgr", "botgc", "botgj", "botgs", "botfr", "botfc", "botfj",
    "botfs", "botor", "botoc", "botoj", "botos", "botsr", "botsc", "botsj", "botss", "bottump", "botphaz",
    "botrecy", "botshld", "botsub", "bottarg", "botdraw", "waypoint", "flag", "key", "human", "barrier",
    "mother", "egg", "ant", "spider", "wasp", "worm", "wreck", "lrv",
};

//! What starts the example program of a page
const std::string EXAMPLE_START = "extern void object::";

//! A reader that also tells where its links lead
class CHelpReader : public CTestEdit
{
public:
    using CEdit::LinkFileName;
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

//! The page names below the hand-written help folder, as the data directories know them
std::vector<std::string> HandWrittenPages()
{
    const fs::path root = fs::path(MORVANE_TEST_SOURCE_DIR) / "data";
    std::vector<std::string> pages;
    for (fs::recursive_directory_iterator entry(root / HELP_FOLDER), end; entry != end; ++entry)
    {
        if (fs::is_regular_file(entry->path()) && entry->path().extension() == ".txt")
            pages.push_back(fs::relative(entry->path(), root).generic_string());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

//! The parameters of every "\key NAME;" tag of a page's bytes
std::vector<std::string> KeyTags(const std::string& bytes)
{
    std::vector<std::string> names;
    const std::string tag = "\\key ";
    for (std::size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1))
    {
        const std::size_t from = at + tag.size();
        names.push_back(bytes.substr(from, bytes.find(';', from) - from));
    }
    return names;
}

//! The monospaced blocks of a page's bytes, each from "\c;" to the next "\n;"
std::vector<std::string> CodeBlocks(const std::string& bytes)
{
    std::vector<std::string> blocks;
    for (std::size_t at = bytes.find("\\c;"); at != std::string::npos; at = bytes.find("\\c;", at + 1))
    {
        const std::size_t end = bytes.find("\\n;", at);
        blocks.push_back(bytes.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3));
    }
    return blocks;
}

class HelpPagesTest : public EditFixture
{
protected:
    std::unique_ptr<CHelpReader> MakeReader(Math::Point pos, Math::Point dim)
    {
        std::unique_ptr<CHelpReader> reader(new CHelpReader());
        reader->Create(pos, dim, 0, EVENT_NULL);
        reader->SetEditCap(false);
        reader->SetHighlightCap(false);
        return reader;
    }

    //! A reader of the help browser's size
    std::unique_ptr<CHelpReader> MakeBrowserReader()
    {
        return MakeReader(Math::Point(0.184375f, 0.083333336f), Math::Point(0.721875f, 0.7458333f));
    }

    //! Whether the data directories hold a file
    static bool DataFileExists(const std::string& name)
    {
        boost::system::error_code error;
        return fs::is_regular_file(GetGameData()->GetDataPath(name), error);
    }

    //! The faults of one page as the help browser reads it, each a line of text
    std::string FaultsOf(const std::string& page)
    {
        std::string faults;
        f.LogText();
        std::unique_ptr<CHelpReader> reader = MakeBrowserReader();
        if (!reader->ReadText(page))
            return "cannot be read\n";
        const std::string text = reader->Text();
        const std::string log = f.LogText();
        if (!log.empty())
            faults += "logs while read: " + log;
        // Every tag the reader knows is gone from the text; a backslash left is a misspelt one.
        const std::size_t slash = text.find('\\');
        if (slash != std::string::npos)
            faults += "an unknown tag near \"" + text.substr(slash, 20) + "\"\n";
        if (text.empty() || (reader->m_format[0] & Ui::FORMAT_TITLE_MASK) != Ui::FORMAT_TITLE_BIG)
            faults += "does not start with a title line\n";

        // Each run of link text has its target recorded, so no click leads nowhere.
        int runs = 0;
        for (int i = 0; i < reader->GetTextLength(); ++i)
        {
            const bool link = (reader->m_format[i] & Ui::FORMAT_HIGHLIGHT_MASK) == Ui::HIGHLIGHT_LINK;
            const bool before = i > 0 && (reader->m_format[i - 1] & Ui::FORMAT_HIGHLIGHT_MASK) == Ui::HIGHLIGHT_LINK;
            runs += link && !before ? 1 : 0;
        }
        if (runs != reader->m_linkTotal)
            faults += std::to_string(runs) + " link texts for " + std::to_string(reader->m_linkTotal) + " targets\n";

        for (int i = 0; i < reader->m_linkTotal; ++i)
        {
            const Ui::HyperLink& link = reader->m_link[i];
            const std::string target = reader->LinkFileName(link.name);
            if (target.empty() || !DataFileExists(target))
            {
                faults += "a link to \"" + link.name + "\", which is no page\n";
                continue;
            }
            if (link.marker.empty())
                continue;
            std::unique_ptr<CHelpReader> other = MakeBrowserReader();
            other->ReadText(target);
            bool found = false;
            for (int m = 0; m < other->m_markerTotal; ++m)
                found = found || other->m_marker[m].name == link.marker;
            if (!found)
                faults += "a link to the marker \"" + link.marker + "\", which " + link.name + " lacks\n";
        }

        const std::string bytes = ReadBytes(GetGameData()->GetDataPath(page));
        for (const std::string& name : KeyTags(bytes))
        {
            InputSlot slot;
            if (!SearchKey((name + ";").c_str(), slot))
                faults += "the key of an unknown input \"" + name + "\"\n";
        }
        return faults;
    }
};

} // namespace

TEST_F(HelpPagesTest, EveryPageOfTheHelpTablesExists)
{
    std::vector<std::string> pages = { HELP_FOLDER + "authors.txt", HELP_FOLDER + "win.txt" };
    for (const char* name : LANGUAGE_PAGES)
        pages.push_back(HELP_FOLDER + "tesk/" + name + ".txt");
    for (const char* name : OBJECT_PAGES)
        pages.push_back(HELP_FOLDER + "object/" + name + ".txt");
    for (const std::string& page : pages)
        EXPECT_TRUE(DataFileExists(page)) << page;
}

TEST_F(HelpPagesTest, EveryPageReadsWithoutFaultAndLinksOnlyToPages)
{
    const std::vector<std::string> pages = HandWrittenPages();
    ASSERT_FALSE(pages.empty());
    for (const std::string& page : pages)
    {
        // The credits and the final text are plain text in boxes of their own.
        if (page == HELP_FOLDER + "authors.txt" || page == HELP_FOLDER + "win.txt")
            continue;
        EXPECT_EQ(FaultsOf(page), "") << page;
    }
}

TEST_F(HelpPagesTest, EveryLanguageAndObjectPageHoldsOneExampleProgram)
{
    for (const std::string& page : HandWrittenPages())
    {
        if (page.compare(0, HELP_FOLDER.size() + 5, HELP_FOLDER + "tesk/") != 0 &&
            page.compare(0, HELP_FOLDER.size() + 7, HELP_FOLDER + "object/") != 0)
            continue;
        const std::string bytes = ReadBytes(fs::path(MORVANE_TEST_SOURCE_DIR) / "data" / page);
        // The whole program stands in one monospaced block, so that it can be copied and run;
        // the example program is the only text of the page that names the entry of a program.
        int examples = 0;
        for (const std::string& block : CodeBlocks(bytes))
            examples += block.find(EXAMPLE_START) != std::string::npos ? 1 : 0;
        std::size_t mentions = 0;
        for (std::size_t at = bytes.find(EXAMPLE_START); at != std::string::npos; at = bytes.find(EXAMPLE_START, at + 1))
            ++mentions;
        EXPECT_EQ(examples, 1) << page;
        EXPECT_EQ(mentions, 1u) << page;
    }
}

TEST_F(HelpPagesTest, EveryExampleProgramCompilesWithTheGamesRuntime)
{
    // The controller has set up what programs see of the game: its constants, classes and
    // built-in functions, with their checks.
    TeskClass* objectClass = TeskClass::Find("object");
    ASSERT_NE(objectClass, nullptr);
    for (const std::string& page : HandWrittenPages())
    {
        // The example as the help browser shows it, in its sans font: the monospaced run that
        // holds the entry
        std::unique_ptr<CHelpReader> reader = MakeBrowserReader();
        reader->SetFontType(Gfx::FONT_SANS);
        ASSERT_TRUE(reader->ReadText(page)) << page;
        const std::string text = reader->Text();
        const std::size_t entry = text.find(EXAMPLE_START);
        if (entry == std::string::npos)
            continue;  // the credits and the final text
        auto isCode = [&reader](std::size_t i) {
            return (reader->m_format[i] & Ui::FORMAT_FONT_MASK) == Gfx::FONT_MONO;
        };
        std::size_t start = entry;
        while (start > 0 && isCode(start - 1))
            --start;
        std::size_t end = entry;
        while (end < text.size() && isCode(end))
            ++end;
        const std::string example = text.substr(start, end - start);

        std::unique_ptr<TeskVar> robot(TeskVar::Create("", TeskTypResult(TeskTypClass, objectClass)));
        TeskProgram program(robot.get());
        TeskStringArray externs;
        const bool compiled = program.Compile(example.c_str(), externs, nullptr);
        int code = 0, from = 0, to = 0;
        program.GetError(code, from, to);
        const std::string where = from >= 0 && to >= from && static_cast<std::size_t>(to) <= example.size()
                                      ? example.substr(from, to - from)
                                      : "";
        EXPECT_TRUE(compiled) << page << ": error " << code << " at \"" << where << "\" in\n" << example;
        EXPECT_EQ(externs.GetSize(), 1) << page << ": the example is one program with one entry";
    }
}

TEST_F(HelpPagesTest, TheCreditsAndTheFinalTextFitTheirBoxes)
{
    // Both are shown in generic mode, without a scroll bar: a line beyond the box is never seen.
    const struct
    {
        const char* page;
        Math::Point dim;
        Gfx::FontType font;
        float size;
    } boxes[] = {
        { "authors.txt", Math::Point(0.765625f, 0.2292f), Gfx::FONT_MONO, 12.0f },
        { "win.txt", Math::Point(0.75f, 0.2f), Gfx::FONT_SANS, 12.0f },
    };
    for (const auto& box : boxes)
    {
        std::unique_ptr<CHelpReader> reader = MakeReader(Math::Point(0.1f, 0.1f), box.dim);
        reader->SetGenericMode(true);
        reader->SetFontType(box.font);
        reader->SetFontSize(box.size);
        ASSERT_TRUE(reader->ReadText(HELP_FOLDER + box.page)) << box.page;
        EXPECT_GT(reader->GetTextLength(), 0) << box.page;
        EXPECT_LE(reader->m_lineTotal, reader->m_lineVisible) << box.page;
    }
}
