// The pen recorder: a scribbler driven by hand, and the program it writes line by line.
#include "brain_fixture.h"

#include "math/const.h"

#include <algorithm>

namespace
{

// Drives a scribbler by hand and compares the program text that its brain produces with the
// expected lines. Press sends a button event, while Move and Turn place the robot frame by frame
// and give its physics a speed of matching sign; the brain notices the changes in EventFrame.
// Recording starts with the record button and ends with the same button or with stop, and only
// then do Text and Program write slot 0 to a file and read it back. A pen chosen before recording
// starts adds no line of its own.
class BrainTraceTest : public BrainTest
{
protected:
    void SetUp() override
    {
        BrainTest::SetUp();
        taskEnded = true;  // the pen's tasks end at once: the recorder notes frames without a task
        scribbler = Create(OBJECT_SCRIBBLER);
        scribbler->SetManual(true);
        f.main->SelectObject(scribbler, false);
        physics = scribbler->GetPhysics();
    }

    void Step()
    {
        scribbler->GetBrain()->EventFrame(Frame(0.1f));
    }

    //! Forward (or backward for a negative distance) in ten frames, then a frame at rest
    void Move(float distance)
    {
        // The brain sees the speed a frame before the robot has gone anywhere.
        physics->SetLinMotionX(PHYSICS_MODE_REAL_SPEED, distance > 0.0f ? 10.0f : -10.0f);
        Step();
        // Taken after the first frame, so that frame shows a speed but no change of place.
        Math::Vector start = scribbler->GetPosition(0);
        float angle = scribbler->GetAngleY(0);
        for (int i = 1; i <= 10; ++i)
        {
            // Measured from the start each time, so rounding does not add up and the tenth step
            // lands on the full distance. The recorded length follows these positions, not the
            // speed: 20 units and 4 units are driven at the same speed of 10, yet give move(5.0)
            // and move(1.0).
            float d = distance * i / 10.0f;
            // Forward is +X at angle 0 and swings toward -Z as the angle grows, hence the minus
            // sign.
            scribbler->SetPosition(0, start + Math::Vector(std::cos(angle) * d, 0.0f, -std::sin(angle) * d));
            Step();
        }
        physics->SetLinMotionX(PHYSICS_MODE_REAL_SPEED, 0.0f);
        Step();
    }

    //! A turn in five frames, then a frame at rest
    void Turn(float angle)
    {
        // Only the sign matches the turn: five frames of 0.1 s at this speed would make 0.5
        // radians, while the angle is set directly below.
        physics->SetCirMotionY(PHYSICS_MODE_REAL_SPEED, angle > 0.0f ? 1.0f : -1.0f);
        Step();
        float start = scribbler->GetAngleY(0);
        for (int i = 1; i <= 5; ++i)
        {
            scribbler->SetAngleY(0, start + angle * i / 5.0f);
            Step();
        }
        physics->SetCirMotionY(PHYSICS_MODE_REAL_SPEED, 0.0f);
        Step();
    }

    // The frame after the event lets the brain run between two presses, so presses in a row are
    // never seen within one frame.
    void Press(EventType button)
    {
        Send(scribbler, button);
        Step();
    }

    //! The program in the slot as it is written to its file, with plain line ends
    std::string Text(int slot = 0)
    {
        // One file name serves all calls; each call overwrites the text of the one before.
        boost::filesystem::path file = Folder() / "autodraw.txt";
        EXPECT_TRUE(scribbler->GetBrain()->WriteProgram(slot, file.string().c_str()));
        std::string text = ReadFile(file);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    //! Its lines
    std::vector<std::string> Program(int slot = 0)
    {
        std::vector<std::string> lines;
        std::istringstream text(Text(slot));
        std::string line;
        while (std::getline(text, line))
        {
            lines.push_back(line);
        }
        return lines;
    }

    //! The head, the body and the closing brace
    static std::vector<std::string> Body(std::initializer_list<std::string> body)
    {
        std::vector<std::string> lines = { "extern void object::AutoDraw()", "{" };
        lines.insert(lines.end(), body);
        lines.push_back("}");
        return lines;
    }

    CObject* scribbler = nullptr;
    CPhysics* physics = nullptr;
};

TEST_F(BrainTraceTest, ADrawingBecomesAProgramLineByLine)
{
    Press(EVENT_OBJECT_REC);
    Press(EVENT_OBJECT_PEN1);
    Move(20.0f);
    Turn(Math::PI / 2.0f);
    Move(8.0f);
    Press(EVENT_OBJECT_REC);

    // Four units make one metre of the program, so 20 gives 5.0 and 8 gives 2.0. The sign of a
    // turn flips: +PI/2 is written as -90.
    EXPECT_EQ(Program(), Body({ "\tpendown(Black);", "\tmove(5.0);", "\tturn(-90);", "\tmove(2.0);" }));
}

TEST_F(BrainTraceTest, WhatTheRecorderMergesAndLeavesOut)
{
    const struct
    {
        const char* name;
        std::function<void()> drive;
        std::vector<std::string> body;
    } cases[] = {
        { "a pen already down writes no pendown",
          [this] {
              Press(EVENT_OBJECT_PEN2);
              Press(EVENT_OBJECT_REC);
              Move(4.0f);
          },
          { "\tmove(1.0);" } },
        { "of two colour changes in a row only the last counts",
          [this] {
              Press(EVENT_OBJECT_REC);
              Press(EVENT_OBJECT_PEN4);
              Press(EVENT_OBJECT_PEN7);
              Move(4.0f);
          },
          { "\tpendown(Green);", "\tmove(1.0);" } },
        { "standing is not recorded: two stretches make one move",
          [this] {
              // 6 and 6 units join into 12, written as 3.0, although frames at rest lie between
              // them.
              Press(EVENT_OBJECT_REC);
              Move(6.0f);
              Step();
              Step();
              Move(6.0f);
          },
          { "\tmove(3.0);" } },
        { "backwards, a right turn and the pen up",
          [this] {
              Press(EVENT_OBJECT_PEN5);
              Press(EVENT_OBJECT_REC);
              Move(-10.0f);
              Turn(-Math::PI / 4.0f);
              Press(EVENT_OBJECT_PEN0);
          },
          { "\tmove(-2.5);", "\tturn(45);", "\tpenup();" } },
        { "no movement: an empty body", [this] { Press(EVENT_OBJECT_REC); }, {} },
    };
    for (const auto& c : cases)
    {
        // The cases share one scribbler, so place, angle and pen are put back; a pen left down by
        // one case would change the pen lines of the next.
        scribbler->SetPosition(0, Math::Vector());
        scribbler->SetAngleY(0, 0.0f);
        scribbler->SetTraceDown(false);
        c.drive();
        // Stop ends the recording here instead of a second press of record, and the program is
        // written all the same.
        Press(EVENT_OBJECT_STOP);
        std::vector<std::string> body(c.body.begin(), c.body.end());
        std::vector<std::string> expected = { "extern void object::AutoDraw()", "{" };
        expected.insert(expected.end(), body.begin(), body.end());
        expected.push_back("}");
        EXPECT_EQ(Program(), expected) << c.name;
    }
}

TEST_F(BrainTraceTest, TheProgramReplacesTheSelectedSlot)
{
    scribbler->GetBrain()->SendProgram(0, Counter("Old").c_str());
    Press(EVENT_OBJECT_REC);
    Move(4.0f);
    Press(EVENT_OBJECT_REC);
    EXPECT_EQ(Program(), Body({ "\tmove(1.0);" }));
    // The recording took the place of the old program in slot 0 and did not open a new slot.
    EXPECT_FALSE(scribbler->GetBrain()->ProgramExist(1));
}

TEST_F(BrainTraceTest, AScaleOfZeroOrLessCountsAsTheDefault)
{
    for (float unit : { 0.0f, -2.0f })
    {
        g_unit = unit;
        scribbler->SetPosition(0, Math::Vector());
        Press(EVENT_OBJECT_REC);
        Move(20.0f);
        Press(EVENT_OBJECT_REC);
        // The same 5.0 for 20 units as with the untouched scale.
        EXPECT_EQ(Program(), Body({ "\tmove(5.0);" })) << unit;
    }
}

TEST_F(BrainTraceTest, ALongDrawingKeepsItsFirstThousandNotesAndFitsItsText)
{
    Press(EVENT_OBJECT_REC);
    // Colour changes each add a note; alternate two colours so none merges away.
    for (int i = 0; i < 1200; ++i)
    {
        Press(EVENT_OBJECT_PEN1);
        Move(4.0f);
        Press(EVENT_OBJECT_PEN2);
        Move(4.0f);
    }
    Press(EVENT_OBJECT_REC);

    std::string text = Text();
    // The loop makes 4800 pen changes and moves. At 12 characters or more a line, such as a tab,
    // "move(1.0);" and a line end, they would need over 57,000 characters, so the limit is surely
    // reached.
    EXPECT_EQ(text.size(), 9999u) << "the text is cut at its limit";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix: the cut falls at the end and the first notes survive.
    EXPECT_EQ(text.rfind("extern void object::AutoDraw()\n{\n\tpendown(Black);\n\tmove(1.0);\n", 0), 0u)
        << text.substr(0, 60);
}

} // namespace
