// The brain's record in a saved game's run file: what it writes, how a running program comes
// back, and how a bad record stops the reading instead of misreading the rest of the file.
#include "brain_fixture.h"

#include <algorithm>
#include <cstdio>

namespace
{

class BrainStackTest : public BrainTest
{
protected:
    //! A file the test reads back; closed with the test
    FILE* Temp()
    {
        FILE* file = std::tmpfile();
        files.push_back(file);
        return file;
    }

    void TearDown() override
    {
        for (FILE* file : files)
            std::fclose(file);
        BrainTest::TearDown();
    }

    static std::vector<unsigned char> Bytes(FILE* file)
    {
        std::vector<unsigned char> bytes;
        std::rewind(file);
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        std::rewind(file);
        return bytes;
    }

    static FILE* Write(FILE* file, const std::vector<unsigned char>& bytes)
    {
        if (!bytes.empty())  // an empty vector's data may be null, which fwrite does not take
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
        return file;
    }

    //! A robot running the counter in slot 3 for two frames
    CObject* Runner()
    {
        CObject* robot = Create(OBJECT_WHEELEDSHOOTER);
        robot->GetBrain()->SendProgram(3, Counter().c_str());
        robot->GetBrain()->RunProgram(3);
        robot->GetBrain()->EventFrame(Frame());
        robot->GetBrain()->EventFrame(Frame());
        return robot;
    }

    std::vector<FILE*> files;
};

TEST_F(BrainStackTest, AnIdleRobotWritesTwoZeroBytes)
{
    FILE* file = Temp();
    ASSERT_TRUE(Create(OBJECT_WHEELEDGRABBER)->GetBrain()->WriteStack(file));
    EXPECT_EQ(Bytes(file), (std::vector<unsigned char>{ 0, 0 }));
}

TEST_F(BrainStackTest, ARunningProgramWritesItsSlotThenItsRecordInLittleEndian)
{
    FILE* file = Temp();
    ASSERT_TRUE(Runner()->GetBrain()->WriteStack(file));
    std::vector<unsigned char> bytes = Bytes(file);
    ASSERT_GT(bytes.size(), 16u);
    const std::vector<unsigned char> head = {
        1, 0,           // int16 flag: a program runs
        3, 0,           // int16 slot
        2, 0, 0, 0,     // int32 version
        100, 0, 0, 0,   // int32 instructions per frame
        1, 0, 0, 0,     // int32 error mode
    };
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 16), head);
}

TEST_F(BrainStackTest, TheProgramRunsOnFromWhereItWasSaved)
{
    FILE* file = Temp();
    ASSERT_TRUE(Runner()->GetBrain()->WriteStack(file));
    std::rewind(file);
    EXPECT_EQ(Printed(), 2);

    CObject* loaded = Create(OBJECT_WHEELEDSHOOTER);
    CBrain* brain = loaded->GetBrain();
    brain->SendProgram(3, Counter().c_str());
    ASSERT_TRUE(brain->ReadStack(file));
    EXPECT_EQ(brain->GetProgram(), 3);
    EXPECT_EQ(std::fgetc(file), EOF) << "the whole record was read";

    // The counter was suspended in its wait: the first frame ends the wait and prints again.
    brain->EventFrame(Frame());
    EXPECT_EQ(Printed(), 3);
    EXPECT_TRUE(brain->IsProgram());
}

TEST_F(BrainStackTest, ABadRecordStopsTheReadingAndRunsNothing)
{
    // The good record of a running slot 3, for the cases that spoil a part of it
    FILE* good = Temp();
    ASSERT_TRUE(Runner()->GetBrain()->WriteStack(good));
    std::vector<unsigned char> record = Bytes(good);

    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool programInSlot;  // the loading robot has the program in slot 3
    } cases[] = {
        { "empty file", {}, true },
        { "flag neither 0 nor 1", { 7, 0, 3, 0 }, true },
        { "flag without its slot", { 1 }, true },
        { "slot 10", { 1, 0, 10, 0, 2, 0, 0, 0 }, true },
        { "slot -1", { 1, 0, 0xFF, 0xFF, 2, 0, 0, 0 }, true },
        { "record cut in its head", std::vector<unsigned char>(record.begin(), record.begin() + 9), true },
        { "record cut in its state", std::vector<unsigned char>(record.begin(), record.end() - 3), true },
        { "slot without a program", record, false },
    };
    for (const auto& c : cases)
    {
        CObject* loaded = Create(OBJECT_WHEELEDSHOOTER);
        CBrain* brain = loaded->GetBrain();
        if (c.programInSlot)
            brain->SendProgram(3, Counter().c_str());
        EXPECT_FALSE(brain->ReadStack(Write(Temp(), c.bytes))) << c.name;
        EXPECT_FALSE(brain->IsProgram()) << c.name;
        EXPECT_EQ(brain->ProgramExist(3), c.programInSlot) << c.name << ": an empty slot stays empty";

        // Nothing of a half-read state runs.
        brain->EventFrame(Frame());
        EXPECT_EQ(Printed(), 2) << c.name;
    }
}

TEST_F(BrainStackTest, ABudgetNoProgramCouldAskForIsBroughtIntoRange)
{
    FILE* good = Temp();
    ASSERT_TRUE(Runner()->GetBrain()->WriteStack(good));
    const struct
    {
        std::vector<unsigned char> ipf;  // the four bytes of the saved budget
        std::vector<unsigned char> read;
    } cases[] = {
        { { 0xFF, 0xFF, 0xFF, 0x7F }, { 0x10, 0x27, 0, 0 } },  // 10000
        { { 0, 0, 0, 0 }, { 1, 0, 0, 0 } },
        { { 0x2C, 0x01, 0, 0 }, { 0x2C, 0x01, 0, 0 } },        // 300 stays
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned char> record = Bytes(good);
        std::copy(c.ipf.begin(), c.ipf.end(), record.begin() + 8);
        CBrain* brain = Create(OBJECT_WHEELEDSHOOTER)->GetBrain();
        brain->SendProgram(3, Counter().c_str());
        ASSERT_TRUE(brain->ReadStack(Write(Temp(), record)));
        FILE* again = Temp();
        ASSERT_TRUE(brain->WriteStack(again));
        std::vector<unsigned char> written = Bytes(again);
        EXPECT_EQ(std::vector<unsigned char>(written.begin() + 8, written.begin() + 12), c.read);
    }
}

TEST_F(BrainStackTest, TheErrorModeAProgramChoseHoldsAfterTheLoad)
{
    const struct
    {
        const char* mode;
        int printed;  // after the move that fails
    } cases[] = {
        { "errmode(0);", 1 },
        { "errmode(1);", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        TeskTestHost::Output().clear();
        // Saved in its wait, after it chose; the move after the wait cannot start
        const std::string text = std::string("extern void object::Careful()\n{\n\t") + c.mode +
                                 "\n\twaitn(1);\n\tmove(1);\n\tprint(1);\n}\n";
        CObject* saved = Create(OBJECT_WHEELEDSHOOTER);
        saved->GetBrain()->SendProgram(3, text.c_str());
        saved->GetBrain()->RunProgram(3);
        saved->GetBrain()->EventFrame(Frame());
        FILE* file = Temp();
        ASSERT_TRUE(saved->GetBrain()->WriteStack(file));
        std::rewind(file);

        CBrain* brain = Create(OBJECT_WHEELEDSHOOTER)->GetBrain();
        brain->SendProgram(3, text.c_str());
        ASSERT_TRUE(brain->ReadStack(file));
        startResult = ERR_MOVE_FAILED;
        for (int i = 0; i < 5 && brain->IsProgram(); ++i)
            brain->EventFrame(Frame());
        EXPECT_FALSE(brain->IsProgram());
        EXPECT_EQ(Printed(), c.printed);
    }
}

TEST_F(BrainStackTest, AnIdleRecordIsReadAndTheNextRecordFollowsIt)
{
    FILE* file = Temp();
    ASSERT_TRUE(Create(OBJECT_WHEELEDGRABBER)->GetBrain()->WriteStack(file));
    ASSERT_TRUE(Runner()->GetBrain()->WriteStack(file));
    std::rewind(file);

    CBrain* first = Create(OBJECT_WHEELEDGRABBER)->GetBrain();
    CBrain* second = Create(OBJECT_WHEELEDSHOOTER)->GetBrain();
    second->SendProgram(3, Counter().c_str());
    EXPECT_TRUE(first->ReadStack(file));
    EXPECT_FALSE(first->IsProgram());
    EXPECT_TRUE(second->ReadStack(file));
    EXPECT_EQ(second->GetProgram(), 3);
}

} // namespace
