// The message lines: where they stand, how the oldest leaves and the others move up, how long
// they last, how each kind looks and sounds, hiding, and the visits they offer.
#include "screen/displaytext.h"

#include "app/pausemanager.h"
#include "common/restext.h"
#include "level/robotmain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "sound/sound.h"
#include "ui/control.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

//! Remembers the sounds played
class RecordingSound : public CSoundInterface
{
public:
    // Keeps the sound's number and drops the other arguments, so a test can compare the whole
    // sequence of sounds with a list of ints.
    int Play(Sound sound, float, float, bool) override
    {
        played.push_back(sound);
        return 1;
    }
    std::vector<int> played;
};

// Each test gets its own mission controller with the recorder as its sound, and talks to the
// controller's CDisplayText directly.
class DisplayTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        ASSERT_TRUE(f.Create());
        // A controller left by Create goes before the recorder is put in place, so the one created
        // next finds the recorder in f.app from its start.
        f.main.reset();
        f.app.m_sound = &sound;
        f.CreateMissionController();
        text = f.main->GetDisplayText();
    }

    // The controller goes while the recorder is still in place. The pointer is then cleared
    // because sound, declared after f, is destroyed before f, and f.app would otherwise keep a
    // dangling pointer.
    void TearDown() override
    {
        f.main.reset();
        f.app.m_sound = nullptr;
    }

    // Null until a first message has been shown, so callers that need the window must check it.
    Ui::CWindow* Window()
    {
        return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW2));
    }

    Ui::CControl* Control(EventType base, int line)
    {
        Ui::CWindow* window = Window();
        return window != nullptr ? window->SearchControl(static_cast<EventType>(base + line)) : nullptr;
    }

    //! The label texts of the lines, top first
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < Ui::CDisplayText::LINE_COUNT; ++i)
        {
            // Lines without a label are skipped, so an index in the result is a line number just
            // as long as the lines stand without a gap.
            if (Ui::CControl* label = Control(EVENT_DT_LABEL0, i))
                lines.push_back(label->GetName());
        }
        return lines;
    }

    // Hands one frame event straight to the text, without the engine; a single long step stands
    // for many short frames.
    void Frame(float seconds)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        text->EventProcess(frame);
    }

    // The default goal is not the origin, because a zero goal counts as no place to visit. The
    // fixed 15 and 60 are the visit's height and distance.
    void Show(const char* message, Ui::TextType type = Ui::TEXT_TYPE_INFO, float time = 10.0f,
              Math::Vector goal = Math::Vector(1, 2, 3))
    {
        text->DisplayText(message, goal, 15.0f, 60.0f, time, type);
    }

    RecordingEngine f;
    RecordingSound sound;
    Ui::CDisplayText* text = nullptr;
};

TEST_F(DisplayTextTest, AFifthMessagePushesTheOldestOutAndTheOthersMoveUp)
{
    EXPECT_EQ(Window(), nullptr) << "the window comes with the first message";
    Show("one", Ui::TEXT_TYPE_ERROR, 10.0f, Math::Vector(1, 0, 0));
    Show("two", Ui::TEXT_TYPE_WARNING, 20.0f, Math::Vector(0, 0, 0));
    Show("three", Ui::TEXT_TYPE_INFO, 30.0f, Math::Vector(3, 0, 0));
    Show("four", Ui::TEXT_TYPE_MESSAGE, 40.0f, Math::Vector(4, 0, 0));
    ASSERT_NE(Window(), nullptr);
    // The lines stand 0.045 apart, from 0.875 for the top one down to 0.74 for the fourth.
    const float tops[] = { 0.875f, 0.83f, 0.785f, 0.74f };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Control(EVENT_DT_GROUP0, i)->GetPos().y, tops[i], 1e-6f) << i;

    Show("five", Ui::TEXT_TYPE_ERROR, 50.0f, Math::Vector(5, 0, 0));
    EXPECT_EQ(Lines(), (std::vector<std::string>{ "two", "three", "four", "five" }));
    EXPECT_NEAR(Control(EVENT_DT_GROUP0, 3)->GetPos().y, 0.74f, 1e-6f);
    // Frames, goals and the visit buttons' states moved with their texts
    const int frames[] = { 10, 8, 11, 9 };
    // From the top the kinds are now warning, information, message and error, which gives 10, 8,
    // 11 and 9.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Control(EVENT_DT_GROUP0, i)->GetIcon(), frames[i]) << i;
    EXPECT_FALSE(Control(EVENT_DT_VISIT0, 0)->TestState(Ui::STATE_ENABLE)) << "two had no place to visit";
    EXPECT_TRUE(Control(EVENT_DT_VISIT0, 1)->TestState(Ui::STATE_ENABLE));
    EXPECT_EQ(text->GetVisitGoal(EVENT_DT_VISIT1).x, 3.0f);
    EXPECT_EQ(text->GetVisitGoal(EVENT_DT_VISIT3).x, 5.0f);

    // Times moved too: "two" (20 s) leaves first, then "three" (30 s)
    Frame(20.5f);
    // 20.5 s are past the 20 s of "two", while "three" has 9.5 s of its 30 left.
    EXPECT_EQ(Lines(), (std::vector<std::string>{ "three", "four", "five" }));
    // That makes 30.5 s in all: "three" is due and "four" keeps 9.5 s.
    Frame(10.0f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{ "four", "five" }));
    // The controls of a freed line are removed, not just hidden.
    EXPECT_EQ(Control(EVENT_DT_GROUP0, 2), nullptr);
}

TEST_F(DisplayTextTest, LinesAgeOnlyWhileTheGameRunsAndByTheDelayFactor)
{
    // The factor is taken when a message is shown: "slow" gets 10 x 2 = 20 s and keeps them after
    // the factor goes back to 1, while "quick" gets 10 s.
    text->SetDelay(2.0f);
    Show("slow", Ui::TEXT_TYPE_INFO, 10.0f);
    text->SetDelay(1.0f);
    Show("quick", Ui::TEXT_TYPE_INFO, 10.0f);

    // The pause manager is reached through a global instance, so the pause is cleared again before
    // time is meant to pass.
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Frame(100.0f);
    EXPECT_EQ(Lines().size(), 2u) << "a paused game keeps its lines";
    CPauseManager::GetInstancePointer()->ClearPause();

    Frame(10.0f);
    // The first line is not yet due, so the later one waits behind it
    EXPECT_EQ(Lines(), (std::vector<std::string>{ "slow", "quick" }));
    // After 20 s "slow" is due, and "quick", overdue since 10 s, leaves in the same frame.
    Frame(10.0f);
    EXPECT_TRUE(Lines().empty());

    // Only frames count
    Show("stays", Ui::TEXT_TYPE_INFO, 1.0f);
    // The key carries 5 s, more than the line's 1 s, so the line would be gone if the time of
    // other events counted.
    Event key(EVENT_KEY_DOWN);
    key.rTime = 5.0f;
    EXPECT_TRUE(text->EventProcess(key));
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(DisplayTextTest, EachKindHasItsFrameAndSound)
{
    // The last two types, 0 and 7, are none of the four kinds: they still give a line, with frame
    // 1 and no sound.
    const struct
    {
        int type;
        int frame;
        int sound;    // -1 none
    } cases[] = {
        { Ui::TEXT_TYPE_ERROR, 9, 9 },
        { Ui::TEXT_TYPE_WARNING, 10, 14 },
        { Ui::TEXT_TYPE_INFO, 8, 41 },
        { Ui::TEXT_TYPE_MESSAGE, 11, 52 },
        { 0, 1, -1 },
        { 7, 1, -1 },
    };
    for (const auto& c : cases)
    {
        text->ClearText();
        sound.played.clear();
        Show("kind", static_cast<Ui::TextType>(c.type));
        EXPECT_EQ(Control(EVENT_DT_GROUP0, 0)->GetIcon(), c.frame) << c.type;
        EXPECT_EQ(sound.played, c.sound == -1 ? std::vector<int>{} : std::vector<int>{ c.sound }) << c.type;
    }
}

TEST_F(DisplayTextTest, ErrorCodesChooseTheirKind)
{
    // The kind does not follow the name: INFO_MISSION_LOST gets the error frame and ERR_GENERIC
    // the warning one.
    const struct
    {
        Error code;
        int frame;    // the kind's frame
    } cases[] = {
        { ERR_GENERIC, 10 },               // a warning
        { static_cast<Error>(400), 9 },    // the errors below the information codes
        { static_cast<Error>(702), 9 },
        { INFO_MISSION_LOST, 9 },
        { INFO_MISSION_WON, 8 },           // information
    };
    for (const auto& c : cases)
    {
        text->ClearText();
        text->DisplayError(c.code, Math::Vector(1, 0, 0), 15.0f, 60.0f, 10.0f);
        ASSERT_NE(Control(EVENT_DT_GROUP0, 0), nullptr) << c.code;
        EXPECT_EQ(Control(EVENT_DT_GROUP0, 0)->GetIcon(), c.frame) << c.code;
        // The expected words come from the resource table, so the test holds whatever the wording
        // is.
        std::string expected;
        GetResource(RESTEXT_ERROR, c.code, expected);
        EXPECT_EQ(Lines(), std::vector<std::string>{ expected }) << c.code;
    }

    text->ClearText();
    // None of these gives a line: ERR_OK is no error to show, and a null object offers no
    // position.
    text->DisplayError(ERR_OK, Math::Vector(1, 0, 0), 15.0f, 60.0f, 10.0f);
    text->DisplayError(ERR_GENERIC, nullptr, 10.0f);
    text->DisplayText("nowhere", nullptr, 10.0f, Ui::TEXT_TYPE_INFO);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DisplayTextTest, HiddenLinesAgeSilentlyAndShowAgainUnlessExpired)
{
    Show("before");
    text->HideText(true);
    sound.played.clear();
    Show("while hidden", Ui::TEXT_TYPE_INFO, 30.0f);
    EXPECT_TRUE(sound.played.empty());
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(Control(EVENT_DT_LABEL0, i)->TestState(Ui::STATE_VISIBLE)) << i;

    // 15 s outlast the 10 s of "before" and leave "while hidden" half of its 30.
    Frame(15.0f);
    text->HideText(false);
    EXPECT_EQ(Lines(), std::vector<std::string>{ "while hidden" });
    for (EventType type : { EVENT_DT_GROUP0, EVENT_DT_LABEL0, EVENT_DT_VISIT0 })
        EXPECT_TRUE(Control(type, 0)->TestState(Ui::STATE_VISIBLE)) << type;

    // Disabling refuses new messages but leaves the line already shown.
    text->SetEnable(false);
    Show("dropped");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(DisplayTextTest, VisitButtonsTellTheirPlaceAndLook)
{
    Show("here", Ui::TEXT_TYPE_INFO, 10.0f, Math::Vector(7, 8, 9));
    // A null object adds no line, so the first button still belongs to "here".
    text->DisplayText("object", static_cast<CObject*>(nullptr), 10.0f, Ui::TEXT_TYPE_INFO);
    EXPECT_EQ(text->GetVisitGoal(EVENT_DT_VISIT0).z, 9.0f);
    EXPECT_EQ(text->GetVisitDist(EVENT_DT_VISIT0), 60.0f);
    EXPECT_EQ(text->GetVisitHeight(EVENT_DT_VISIT0), 15.0f);
    EXPECT_EQ(text->GetVisitDist(EVENT_DT_VISIT4), 0.0f) << "no fifth line";
    // An event that is no visit button gives 0, like a button past the last line.
    EXPECT_EQ(text->GetVisitDist(EVENT_DT_LABEL0), 0.0f);

    // The visited line's button changes its icon to 48 until ClearVisit puts 14 back.
    text->SetVisit(EVENT_DT_VISIT0);
    EXPECT_EQ(Control(EVENT_DT_VISIT0, 0)->GetIcon(), 48);
    text->ClearVisit();
    EXPECT_EQ(Control(EVENT_DT_VISIT0, 0)->GetIcon(), 14);
}

TEST_F(DisplayTextTest, AnObjectsMessageIsVisitedFromTheDistanceOfItsType)
{
    // Distance and height are chosen separately: the spaceship changes just the distance from the
    // 60 and 15 of the wheeled robot, the derrick just the height, the nuclear plant both.
    const struct
    {
        ObjectType type;
        float dist;
        float height;
    } cases[] = {
        { OBJECT_SPACESHIP, 200.0f, 15.0f },
        { OBJECT_DERRICK, 60.0f, 35.0f },
        { OBJECT_NUCLEARPLANT, 100.0f, 40.0f },
        { OBJECT_WHEELEDGRABBER, 60.0f, 15.0f },
    };
    for (const auto& c : cases)
    {
        CObject* object =
            CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(10, 0, 20), 0.0f, c.type);
        ASSERT_NE(object, nullptr) << c.type;
        text->ClearText();
        text->DisplayText("seen", object, 10.0f, Ui::TEXT_TYPE_INFO);
        EXPECT_EQ(text->GetVisitDist(EVENT_DT_VISIT0), c.dist) << c.type;
        EXPECT_EQ(text->GetVisitHeight(EVENT_DT_VISIT0), c.height) << c.type;
        EXPECT_TRUE(Math::VectorsEqual(text->GetVisitGoal(EVENT_DT_VISIT0), object->GetPosition(0))) << c.type;
        // Every case creates its object at the same spot, so the previous one must be gone first.
        f.main->DeleteAllObjects();
    }
    // Without an object the answers are 40 and 5, not the 60 and 15 an ordinary robot gets.
    EXPECT_EQ(text->GetIdealDist(nullptr), 40.0f);
    EXPECT_EQ(text->GetIdealHeight(nullptr), 5.0f);
}

} // namespace
