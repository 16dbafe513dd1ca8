// The players' files read and written: progress, appearance, and a saved game's title.
#include "screen/gamerperso.h"
#include "screen/gamerprogress.h"
#include "screen/scenetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

//! A file holding \a text, read from its start
File FileOf(const std::string& text)
{
    // The temporary file vanishes when it is closed, and the pointer's deleter closes it, so a
    // test leaves nothing on the disk.
    File file(std::tmpfile(), &std::fclose);
    std::fwrite(text.data(), 1, text.size(), file.get());
    // Besides going back to the start, this is the repositioning that C requires between writing
    // to a stream and reading from it.
    std::rewind(file.get());
    return file;
}

// Starts from a fresh record, so what the text does not set keeps its initial value.
Ui::GamerProgress ReadProgress(const std::string& text)
{
    Ui::GamerProgress progress;
    File file = FileOf(text);
    Ui::ReadGamerProgressFile(file.get(), progress);
    return progress;
}

Ui::GamerPerso ReadPerso(const std::string& text)
{
    Ui::GamerPerso perso;
    // The defaults go in before the file is read, so a file without a Head or Body line leaves
    // that part as the default appearance.
    Ui::DefaultPerso(perso);
    File file = FileOf(text);
    Ui::ReadGamerPersoFile(file.get(), perso);
    return perso;
}

TEST(GamerFilesTest, ProgressReadsBackWhatWasWritten)
{
    Ui::GamerProgress progress;
    // Chapter and scene count from 0 in memory and from 1 in the file, so 1 and 4 are written as 2
    // and 5.
    progress.chapter = 1;
    progress.scene = 4;
    // A record's index is chapter x 100 + scene: 102 is written as chapter 1, scene 2, and 999 as
    // chapter 9, scene 99.
    progress.records[100] = { 2, true };
    progress.records[102] = { 3, true };
    progress.records[999] = { 100, false };
    progress.records[205] = { 0, true };   // a win of a short game has no try and is kept
    const std::string text = Ui::FormatGamerProgress(progress);
    // Records with neither a try nor a win are left out, and the rest come in the order of their
    // index, whatever the order they were set in.
    EXPECT_EQ(text, "CurrentChapter=2 CurrentSel=5\n"
                    "Chapter 1: Scene 0: numTry=2 passed=1\n"
                    "Chapter 1: Scene 2: numTry=3 passed=1\n"
                    "Chapter 2: Scene 5: numTry=0 passed=1\n"
                    "Chapter 9: Scene 99: numTry=100 passed=0\n");
    // Comparing the text written a second time checks all the records at once.
    EXPECT_EQ(Ui::FormatGamerProgress(ReadProgress(text)), text);
}

TEST(GamerFilesTest, ProgressValuesAreHeldToWhatTheListsCount)
{
    // Tries are held to 0 to 100, so 200 reads as 100 and -56 as 0, and a passed value of 7 counts
    // as a win. The last line's index is 0 x 100 + 150 = 150.
    const struct
    {
        const char* line;
        int rank;
        int tries;
        bool passed;
    } cases[] = {
        { "Chapter 1: Scene 2: numTry=3 passed=1", 102, 3, true },
        { "Chapter 1: Scene 2: numTry=200 passed=0", 102, 100, false },
        { "Chapter 1: Scene 2: numTry=-56 passed=0", 102, 0, false },
        { "Chapter 1: Scene 2: numTry=5 passed=7", 102, 5, true },
        { "Chapter 0: Scene 150: numTry=4 passed=1", 150, 4, true },   // a rank within the file's
    };
    for (const auto& c : cases)
    {
        const Ui::GamerProgress progress = ReadProgress(std::string("CurrentChapter=1 CurrentSel=1\n") + c.line + "\n");
        EXPECT_EQ(progress.records[c.rank].numTry, c.tries) << c.line;
        EXPECT_EQ(progress.records[c.rank].passed, c.passed) << c.line;
    }

    // Ranks outside the records are skipped; a selection below the first reads as the first
    const char* outside[] = { "Chapter 10: Scene 0: numTry=1 passed=1", "Chapter -1: Scene 50: numTry=1 passed=1",
                              "Chapter 2147483647: Scene 2147483647: numTry=1 passed=1" };
    // The first gives 10 x 100 + 0 = 1000, one past the last record, and the second -100 + 50 =
    // -50. The third would overflow an int if it were multiplied unchecked.
    for (const char* line : outside)
    {
        const Ui::GamerProgress progress = ReadProgress(std::string("CurrentChapter=0 CurrentSel=-4\n") + line + "\n");
        EXPECT_EQ(progress.chapter, 0);
        EXPECT_EQ(progress.scene, 0);
        // With no record accepted, just the selection line is written.
        EXPECT_EQ(Ui::FormatGamerProgress(progress), "CurrentChapter=1 CurrentSel=1\n") << line;
    }
    // Text without the expected line, or no text at all, leaves the selection at the first entry.
    EXPECT_EQ(ReadProgress("garbage\n").chapter, 0);
    EXPECT_EQ(ReadProgress("").scene, 0);
}

TEST(GamerFilesTest, AppearanceReadsBackWithTwoDecimalsAndWithinItsRanges)
{
    Ui::GamerPerso perso;
    perso.face = 3;
    perso.glasses = 5;
    perso.colorHair = Gfx::Color(0.456f, 0.0f, 1.0f, 0.0f);
    perso.colorCombi = Gfx::Color(0.1f, 0.2f, 0.3f, 0.0f);
    perso.colorBand = Gfx::Color(0.9f, 0.8f, 0.7f, 0.5f);
    const std::string text = Ui::FormatGamerPerso(perso);
    EXPECT_EQ(text, "Head face=3 glasses=5 hair=0.46;0.00;1.00;0.00\n"
                    "Body combi=0.10;0.20;0.30;0.00 band=0.90;0.80;0.70;0.50\n");
    const Ui::GamerPerso read = ReadPerso(text);
    // The first writing rounds 0.456 to 0.46; from then on the text no longer changes.
    EXPECT_EQ(Ui::FormatGamerPerso(read), text);
    EXPECT_FLOAT_EQ(read.colorHair.r, 0.46f);

    // Numbers are held to their ranges: face 7 becomes 3, glasses 12 become 9, negatives become 0.
    // In a colour nan, inf and -5 read as 0, and 2 as 1. A Head line without hair gives black,
    // whereas no Head line at all keeps the default hair.
    const struct
    {
        const char* text;
        int face;
        int glasses;
        Gfx::Color hair;
    } cases[] = {
        { "Head face=7 glasses=12 hair=0.1;0.2;0.3;0.0\n", 3, 9, Gfx::Color(0.1f, 0.2f, 0.3f, 0.0f) },
        { "Head face=-1 glasses=-2 hair=nan;inf;-5;2\n", 0, 0, Gfx::Color(0.0f, 0.0f, 0.0f, 1.0f) },
        { "Head face=2\n", 2, 0, Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f) },    // no hair: black
        { "Body combi=0.5;0.5;0.5;0\nnoise\n", 0, 0, Gfx::Color(90 / 256.0f, 95 / 256.0f, 85 / 256.0f, 0.0f) },
    };
    for (const auto& c : cases)
    {
        const Ui::GamerPerso hostile = ReadPerso(c.text);
        EXPECT_EQ(hostile.face, c.face) << c.text;
        EXPECT_EQ(hostile.glasses, c.glasses) << c.text;
        // Alpha has its own check, which shows that the 2 of the second case was held to 1.
        EXPECT_TRUE(Ui::EqColor(hostile.colorHair, c.hair) && std::fabs(hostile.colorHair.a - c.hair.a) < 1e-6f)
            << c.text << hostile.colorHair.ToString();
    }
    // Without a body line the suit and band stay the defaults
    EXPECT_TRUE(Ui::EqColor(ReadPerso("Head face=1\n").colorCombi, Gfx::Color(206 / 256.0f, 206 / 256.0f, 204 / 256.0f)));
}

TEST(GamerFilesTest, TheDefaultsOfEachFace)
{
    const struct
    {
        int face;
        int glasses;
        int hairRow;     // the swatch the default hair matches
    } cases[] = {
        { 0, 0, 6 },
        { 1, 0, 5 },
        { 2, 1, 7 },
        { 3, 4, 1 },
        { 9, 4, 1 },     // a face past the models is the last one
    };
    for (const auto& c : cases)
    {
        Ui::GamerPerso perso;
        perso.face = c.face;
        // White with full alpha is put in first, so the checks below can tell that both the colour
        // and the alpha were replaced.
        perso.colorHair = Gfx::Color(1, 1, 1, 1);
        Ui::DefaultPerso(perso);
        EXPECT_EQ(perso.glasses, c.glasses) << c.face;
        // The swatches hold components from 0 to 255, hence the division before comparing with a
        // colour of 0 to 1.
        const int* row = Ui::perso_color[c.hairRow];
        EXPECT_TRUE(Ui::EqColor(perso.colorHair, Gfx::Color(row[0] / 255.0f, row[1] / 255.0f, row[2] / 255.0f)))
            << c.face;
        EXPECT_EQ(perso.colorHair.a, 0.0f);
    }
}

TEST(GamerFilesTest, ASavesTitleIsItsFirstTitleLine)
{
    // Extra blanks and a leading tab do no harm, and a title whose quote is not closed runs to the
    // end of its line. Commented lines and Title.E do not count; without a title the result is
    // empty.
    const struct
    {
        const char* text;
        const char* title;
    } cases[] = {
        { "Title text=\"Base camp\"\nTitle text=\"second\"\n", "Base camp" },
        { "Version maj=0 min=1\n\tTitle  text=\"tabbed\" // note\n", "tabbed" },
        { "// Title text=\"commented\"\nMission base=\"scene\" rank=101\n", "" },
        { "Title.E text=\"a scene's, not a save's\"\n", "" },
        { "Title text=\"unclosed\n", "unclosed" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        File file = FileOf(c.text);
        EXPECT_EQ(Ui::ReadSaveTitle(file.get()), c.title) << c.text;
    }
    // A title line longer than the line buffer is read up to it
    File file = FileOf("Title text=\"" + std::string(1000, 'x') + "\"\n");
    // The buffer gives one place to the terminator, and Title text=" takes 12 characters; what
    // remains of it is filled with x.
    EXPECT_EQ(Ui::ReadSaveTitle(file.get()).size(), static_cast<std::size_t>(Ui::SCENE_LINE_LENGTH - 1 - 12));
}

} // namespace
