// Game files are written whole or not at all: a write that fails at any step leaves the old file
// as it was and no temporary beside it, and says so.
#include "common/atomicfile.h"

#include "common/logger.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

namespace fs = boost::filesystem;

// Runs the atomic writer against real files in a private folder and checks both the disk and the
// log after each attempt. SetUp makes the folder and points the logger into it; the tests then
// write through WriteFileAtomically or through a CAtomicFile they open and commit themselves.
// Forced failures go through a static setting of CAtomicFile, so TearDown must reset it. Log()
// closes and reopens the log file so that a test can read it halfway.
class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::path(::testing::TempDir()) / fs::unique_path("atomic-%%%%-%%%%");
        fs::create_directories(dir);
        // Only the path is set here; a test that needs an old file writes it itself.
        file = (dir / "prog001.txt").string();
        logger.SetOutputFile((dir / "log.txt").string());
    }

    void TearDown() override
    {
        // The failing step outlives the fixture object, so a later test in the same process would
        // inherit it.
        CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
        // The log lies inside dir and is closed before the folder goes, since some systems refuse
        // to delete an open file.
        logger.Close();
        fs::remove_all(dir);
    }

    // A missing file and an empty one both give an empty string, so existence has to be checked
    // separately.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string Log()
    {
        // Closing first puts buffered lines on disk before the file is read.
        logger.Close();
        std::string text = Read((dir / "log.txt").string());
        logger.SetOutputFile((dir / "log.txt").string());
        return text;
    }

    CLogger logger;
    fs::path dir;
    std::string file;
};

TEST_F(AtomicFileTest, AWriteInterruptedAtAnyStepLeavesTheOldFileWhole)
{
    struct Case
    {
        const char* name;
        CAtomicFile::Step step;
    };
    const Case cases[] = {
        { "no temporary file", CAtomicFile::STEP_OPEN },
        { "the disk is full", CAtomicFile::STEP_WRITE },
        { "the bytes do not reach the disk", CAtomicFile::STEP_FLUSH },
        { "closing fails", CAtomicFile::STEP_CLOSE },
        { "the rename fails", CAtomicFile::STEP_RENAME },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the old text is on disk
        // before the write under test starts.
        std::ofstream(file, std::ios::binary) << "the player's old program";
        Log();
        CAtomicFile::SetFailingStep(c.step);
        EXPECT_FALSE(WriteFileAtomically(file, "a new program that must not half replace it"));
        EXPECT_EQ(Read(file), "the player's old program");
        EXPECT_FALSE(fs::exists(CAtomicFile::TemporaryPath(file))) << "nothing is left beside it";
        EXPECT_NE(Log().find("the file is left as it was"), std::string::npos);
    }
}

TEST_F(AtomicFileTest, ACompleteWriteReplacesTheFileOrMakesIt)
{
    EXPECT_TRUE(WriteFileAtomically(file, "first"));
    EXPECT_EQ(Read(file), "first");
    // The explicit length carries the bytes beyond the zero; a plain literal would end at
    // "second".
    EXPECT_TRUE(WriteFileAtomically(file, std::string("second\0with a zero", 17)));
    EXPECT_EQ(Read(file), std::string("second\0with a zero", 17));
    EXPECT_FALSE(fs::exists(CAtomicFile::TemporaryPath(file)));
}

TEST_F(AtomicFileTest, AWriterThatPrintsIntoTheStreamIsCheckedAtCommitAndAnAbandonedOneChangesNothing)
{
    // The inner block ends the first writer's life, so the checks after it see what its destructor
    // left behind.
    std::ofstream(file, std::ios::binary) << "old";
    {
        CAtomicFile writer(file);
        ASSERT_TRUE(writer.Open());
        std::fprintf(writer.GetFile(), "half a save");
        // Left without Commit: an error on the way out of the writer's caller.
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_FALSE(fs::exists(CAtomicFile::TemporaryPath(file)));

    CAtomicFile writer(file);
    ASSERT_TRUE(writer.Open());
    std::fprintf(writer.GetFile(), "a whole save %d", 2);
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(Read(file), "a whole save 2");
}

TEST_F(AtomicFileTest, AFileInAFolderThatDoesNotExistIsRefused)
{
    EXPECT_FALSE(WriteFileAtomically((dir / "no-folder" / "prog.txt").string(), "text"));
    EXPECT_NE(Log().find("the temporary file cannot be made"), std::string::npos);
}

} // namespace
