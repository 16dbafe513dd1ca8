// The information exchange over fixed-step frames, against an exchange post with its own
// automation: its ten slots, the nearest post in range, unknown names, and names
// too long for a slot, cut the same way when sent and received.
#include "task_tools_fixture.h"

#include "object/auto/autoinfo.h"
#include "object/task/taskinfo.h"

#include <cmath>
#include <limits>

namespace
{

//! The post's own automation, which also keeps what it was told, in order
class PostAuto : public CAutoInfo
{
public:
    explicit PostAuto(CObject* object) : CAutoInfo(object) {}
    void Start(int param) override
    {
        // The notice is noted before the base class acts on it, so the list keeps the order of the
        // calls whatever the base does with the value.
        notices.push_back(param);
        CAutoInfo::Start(param);
    }
    std::vector<int> notices;
};

// Runs exchanges between a robot and posts whose automation is a PostAuto, so a test can compare
// three things: the result of the start, the slots of the post and the notices it was given.
class TaskInfoTest : public TaskToolsTest
{
protected:
    CObject* Post(const Math::Vector& pos)
    {
        CObject* post = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, OBJECT_EXCHANGEPOST);
        EXPECT_NE(post, nullptr);
        // The automation the post was created with is deleted before a PostAuto takes its place;
        // Notices relies on this swap.
        delete post->GetAuto();
        post->SetAuto(new PostAuto(post));
        return post;
    }

    // The cast is unchecked: the object must come from Post and still have its automation, so this
    // must not be called on a post whose automation a test has removed.
    static std::vector<int>& Notices(CObject* post) { return static_cast<PostAuto*>(post->GetAuto())->notices; }

    //! One exchange as a program makes it, run to its end; its start's result
    Error Exchange(CObject* robot, const std::string& name, float value, bool send, float range = 40.0f)
    {
        CTaskManager manager(robot);
        Error result = manager.StartTaskInfo(name, value, range, send);
        Error end = RunTask(manager, robot, 3.0f);
        // ERR_GENERIC is accepted as an end if the start gave it too. After any other start
        // result, even a post out of range, the run must end with ERR_STOP, and a task still going
        // after 3 s fails here.
        EXPECT_TRUE(end == ERR_STOP || (end == ERR_GENERIC && result == ERR_GENERIC));
        return result;
    }

    //! The value a receive hands back to the robot's program
    float Receive(CObject* robot, const std::string& name)
    {
        // The result of the start is ignored: a failed read shows in the value left on the robot,
        // which is what the callers check.
        Exchange(robot, name, 0.0f, false);
        return robot->GetInfoReturn();
    }

    static std::vector<std::string> Names(CObject* post)
    {
        std::vector<std::string> names;
        for (int i = 0; i < post->GetInfoTotal(); ++i)
            names.push_back(post->GetInfo(i).name);
        return names;
    }
};

TEST_F(TaskInfoTest, AValueSentIsStoredUnderItsNameAndReplacedByTheNextOne)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* post = Post(Math::Vector(20.0f, 0.0f, 0.0f));

    // The manager is driven by hand here because Exchange would run the task to its end before the
    // ray could be looked at.
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskInfo("x", 1.0f, 40.0f, true), ERR_OK);
    std::vector<Gfx::Particle> rays = Live(Gfx::PARTI_45);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_TRUE(Math::VectorsEqual(rays[0].pos, robot->GetPosition(0) + Math::Vector(0.0f, 4.0f, 0.0f)));
    EXPECT_TRUE(Math::VectorsEqual(rays[0].goal, post->GetPosition(0) + Math::Vector(0.0f, 9.5f, 0.0f)));
    int frames = 0;
    EXPECT_EQ(RunTask(manager, robot, 3.0f, &frames), ERR_STOP);
    EXPECT_NEAR(frames * STEP, 1.0f, 1.5f * STEP) << "the ray's life";

    ASSERT_EQ(Exchange(robot, "x", 2.0f, true), ERR_OK);
    EXPECT_EQ(Names(post), std::vector<std::string>({ "x" }));
    EXPECT_FLOAT_EQ(post->GetInfo(0).value, 2.0f);
    // Two notices against one name: the second send reached the post and overwrote the slot
    // instead of taking another.
    EXPECT_EQ(Notices(post), std::vector<int>({ CTaskInfo::NOTICE_STORED, CTaskInfo::NOTICE_STORED }));
    EXPECT_FLOAT_EQ(Receive(robot, "x"), 2.0f);
    EXPECT_EQ(Notices(post).back(), CTaskInfo::NOTICE_READ);
}

TEST_F(TaskInfoTest, AFullPostRefusesAnEleventhNameAndTheExchangeStillSucceeds)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* post = Post(Math::Vector(20.0f, 0.0f, 0.0f));
    // Sends n0 to n9 in order, so the name's number is also its slot: n4 is in slot 4, which is
    // read again below.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Exchange(robot, "n" + std::to_string(i), static_cast<float>(i), true), ERR_OK);
    EXPECT_EQ(post->GetInfoTotal(), 10);
    // Rays and sounds of the ten accepted sends are cleared, so the checks below see just what the
    // refused one makes.
    particles->FlushParticle();
    sound.calls.clear();

    EXPECT_EQ(Exchange(robot, "eleventh", 11.0f, true), ERR_OK);
    EXPECT_EQ(post->GetInfoTotal(), 10);
    EXPECT_EQ(Notices(post).back(), CTaskInfo::NOTICE_FAILED);
    EXPECT_EQ(sound.Played(23).size(), 1u) << "the post's failure sound";
    EXPECT_TRUE(Live(Gfx::PARTI_45).empty()) << "no ray";

    // A name already there is still replaced.
    EXPECT_EQ(Exchange(robot, "n4", 40.0f, true), ERR_OK);
    EXPECT_FLOAT_EQ(post->GetInfo(4).value, 40.0f);
    EXPECT_TRUE(std::isnan(Receive(robot, "eleventh")));
}

TEST_F(TaskInfoTest, ANameThePostDoesNotHoldReadsAsNotANumber)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* post = Post(Math::Vector(20.0f, 0.0f, 0.0f));
    // A known number is put there first, so the NaN must come from the failed read and not from
    // what the robot held before.
    robot->SetInfoReturn(5.0f);
    EXPECT_TRUE(std::isnan(Receive(robot, "never sent")));
    ASSERT_EQ(Exchange(robot, "x", 3.0f, true), ERR_OK);
    EXPECT_TRUE(std::isnan(Receive(robot, "X"))) << "names are compared byte for byte";
    EXPECT_EQ(Notices(post), std::vector<int>({ CTaskInfo::NOTICE_FAILED, CTaskInfo::NOTICE_STORED,
                                                CTaskInfo::NOTICE_FAILED }));
    // Removes the ray of the send above; the one ray then found belongs to the read.
    particles->FlushParticle();
    EXPECT_FLOAT_EQ(Receive(robot, "x"), 3.0f);
    std::vector<Gfx::Particle> rays = Live(Gfx::PARTI_45);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_TRUE(Math::VectorsEqual(rays[0].pos, post->GetPosition(0) + Math::Vector(0.0f, 9.5f, 0.0f)))
        << "a value read comes from the post";
}

TEST_F(TaskInfoTest, TheNearestActivePostInRangeIsUsed)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    // West is 30 away and east 20, both within the default range of 40, so distance alone decides.
    CObject* west = Post(Math::Vector(-30.0f, 0.0f, 0.0f));
    CObject* east = Post(Math::Vector(20.0f, 0.0f, 0.0f));
    ASSERT_EQ(Exchange(robot, "a", 1.0f, true), ERR_OK);
    EXPECT_EQ(east->GetInfoTotal(), 1);
    EXPECT_EQ(west->GetInfoTotal(), 0);

    // From elsewhere the other post is the nearer one.
    robot->SetPosition(0, Math::Vector(-25.0f, 0.0f, 0.0f));
    // At x = -25 west is 5 away and east 45. The value is in east, so NaN shows that west was
    // asked.
    EXPECT_TRUE(std::isnan(Receive(robot, "a")));
    EXPECT_EQ(Notices(west), std::vector<int>({ CTaskInfo::NOTICE_FAILED }));
    robot->SetPosition(0, Math::Vector());

    // Each case changes the world further.
    struct Case
    {
        const char* name;
        std::function<void()> change;
        Math::Vector from;  // where the robot asks
        Error result;
    };
    // The order matters, as changes add up: east stays disabled through the third case, and west
    // is still burning in the fourth, when east is enabled again but has no automation.
    const Case cases[] = {
        { "the nearer one disabled", [&] { east->SetEnable(false); }, Math::Vector(), ERR_OK },
        { "both out of range", [] {}, Math::Vector(0.0f, 0.0f, 200.0f), ERR_EXCHANGE_NONE_IN_RANGE },
        { "the other one burning", [&] { west->SetBurn(true); }, Math::Vector(), ERR_EXCHANGE_NONE_IN_RANGE },
        { "one without its automation", [&] {
              delete east->GetAuto();
              east->SetAuto(nullptr);
              east->SetEnable(true);
          }, Math::Vector(), ERR_EXCHANGE_NONE_IN_RANGE },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        robot->SetPosition(0, c.from);
        robot->SetInfoReturn(5.0f);
        // Counted before the exchange: west gains one notice in the first case, where it answers
        // for the disabled east, and none in the others.
        size_t westNotices = Notices(west).size();
        EXPECT_EQ(Exchange(robot, "a", 0.0f, false), c.result);
        EXPECT_TRUE(std::isnan(robot->GetInfoReturn())) << "neither post holds it; a failed read is recognisable";
        EXPECT_EQ(Notices(west).size(), westNotices + (c.result == ERR_OK ? 1 : 0));
    }
}

TEST_F(TaskInfoTest, NamesTooLongForASlotAreCutTheSameWayWhenSentAndReceived)
{
    struct Case
    {
        const char* name;
        std::string sent;
        std::string stored;
        std::string received;  // the name that finds the value
    };
    const std::string e = "\xC3\xA9";  // one character of two bytes
    // A slot keeps 19 bytes. With 18 k's the two-byte character would fill bytes 19 and 20, so it
    // is dropped and 18 remain; with 17 it fills 18 and 19 and stays. There the receive ends in q
    // instead of z, which is past the cut and makes no difference.
    const Case cases[] = {
        { "25 characters", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrs", "abcdefghijklmnopqrstuvwxy" },
        { "what a slot holds of it is the same name", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrs",
          "abcdefghijklmnopqrs" },
        { "a character across the 19th byte is left out whole", std::string(18, 'k') + e + "z", std::string(18, 'k'),
          std::string(18, 'k') + e + "z" },
        { "a character that ends at the 19th byte is kept", std::string(17, 'k') + e + "z", std::string(17, 'k') + e,
          std::string(17, 'k') + e + "q" },
        { "blanks and quotes are made safe for the saved line", "a b\"c", "a_b_c", "a b\"c" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        CObject* post = Post(Math::Vector(20.0f, 0.0f, 0.0f));
        ASSERT_EQ(Exchange(robot, c.sent, 7.0f, true), ERR_OK);
        // The second send must find the shortened name: 8 replaces 7 in the same slot, where
        // comparing the full name would add a second one.
        ASSERT_EQ(Exchange(robot, c.sent, 8.0f, true), ERR_OK);
        EXPECT_EQ(Names(post), std::vector<std::string>({ c.stored })) << "sent twice, stored once";
        EXPECT_FLOAT_EQ(Receive(robot, c.received), 8.0f);
        // The next case puts its post at the same place and expects a single name in it, so this
        // one has to go.
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskInfoTest, AValueThatIsNotANumberIsNotSent)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* post = Post(Math::Vector(20.0f, 0.0f, 0.0f));
    // Refused at the start: the post gets neither a value nor a notice, not even one of failure.
    EXPECT_EQ(Exchange(robot, "x", std::numeric_limits<float>::quiet_NaN(), true), ERR_GENERIC);
    EXPECT_EQ(post->GetInfoTotal(), 0);
    EXPECT_TRUE(Notices(post).empty());
}

} // namespace
