// The event queue's order and limits, and the printable names of event types.
#include "common/event.h"
#include "common/logger.h"

#include <gtest/gtest.h>

namespace
{

// Feeds numbered events through a queue and checks that they come out in the order they went in,
// also when the queue is full, wraps around or is flushed. The logger is declared before the
// queue, so it exists first and outlives it; the flood warning is read from stderr. The tests
// without the fixture check a default event and the text that ParseEventType gives for known,
// unnamed and out-of-range numbers.
class EventQueueTest : public ::testing::Test
{
protected:
    CLogger logger;
    CEventQueue queue;

    // The number travels in customParam, so a test can tell which event it got back.
    static Event Numbered(int n)
    {
        Event e(EVENT_KEY_DOWN);
        e.customParam = n;
        return e;
    }
};

} // namespace

TEST_F(EventQueueTest, FloodAtTheHundredAndFirstThenDrainsInOrder)
{
    for (int i = 0; i < CEventQueue::MAX_EVENT_QUEUE; ++i)
        ASSERT_TRUE(queue.AddEvent(Numbered(i)));
    // Capturing starts after the queue is filled, so the comparison covers only what the refused
    // event prints.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(queue.AddEvent(Numbered(100)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[WARN]: Event queue flood!\n");

    Event e;
    // Finding the original numbers, and then nothing, proves the refused event neither overwrote a
    // waiting one nor was stored.
    for (int i = 0; i < CEventQueue::MAX_EVENT_QUEUE; ++i)
    {
        ASSERT_TRUE(queue.GetEvent(e));
        EXPECT_EQ(e.customParam, i);
    }
    EXPECT_FALSE(queue.GetEvent(e));
}

TEST_F(EventQueueTest, OrderKeptAcrossTheWrap)
{
    Event e;
    // 300 events pass through while at most two wait, so positions wrap around without the queue
    // getting full.
    for (int i = 0; i < 150; ++i)
    {
        ASSERT_TRUE(queue.AddEvent(Numbered(i)));
        ASSERT_TRUE(queue.AddEvent(Numbered(i + 1000)));
        ASSERT_TRUE(queue.GetEvent(e));
        EXPECT_EQ(e.customParam, i);
        ASSERT_TRUE(queue.GetEvent(e));
        EXPECT_EQ(e.customParam, i + 1000);
    }
}

TEST_F(EventQueueTest, EmptyQueueLeavesTheArgumentAlone)
{
    Event e(EVENT_FRAME);
    // 0.5 is exact in binary, so the plain equality below is reliable.
    e.rTime = 0.5f;
    EXPECT_FALSE(queue.GetEvent(e));
    EXPECT_EQ(e.type, EVENT_FRAME);
    EXPECT_EQ(e.rTime, 0.5f);

    queue.AddEvent(Numbered(1));
    queue.Flush();
    EXPECT_FALSE(queue.GetEvent(e));
}

TEST(EventTest, NewEventIsAllZero)
{
    Event e;
    EXPECT_EQ(e.type, EVENT_NULL);
    EXPECT_FALSE(e.key.virt);
    EXPECT_EQ(e.key.key, 0);
    EXPECT_EQ(e.key.unicode, 0);
    EXPECT_EQ(e.joyAxis.value, 0);
    EXPECT_EQ(e.motionInput.Length(), 0.0f);
}

TEST(EventTypeNames, NamedUndefinedAndUserTypes)
{
    // Fills the name table before the lookups below.
    InitializeEventTypeTexts();
    struct Case { int type; const char* name; };
    // Numbers are plain ints so that values without an enumerator can be tried too. The fallback
    // text differs by range: 6 gives STD_UNDEFINED, 2054 and -5 give UNDEFINED, 10003 gives
    // USER_EVENT.
    const Case cases[] = {
        { EVENT_NULL, "EVENT_NULL" },
        { EVENT_KEY_DOWN, "EVENT_KEY_DOWN" },
        { EVENT_SYS_QUIT, "STD_UNDEFINED(1)" },
        { 6, "STD_UNDEFINED(6)" },
        { EVENT_INTERFACE_PC0a, "EVENT_INTERFACE_PC0a" },
        { EVENT_OBJECT_SHORTCUT00, "EVENT_OBJECT_SHORTCUT00" },
        { EVENT_OBJECT_SHORTCUT19, "EVENT_OBJECT_SHORTCUT19" },
        { EVENT_STUDIO_STEP, "EVENT_STUDIO_STEP" },
        { 2054, "UNDEFINED(2054)" },
        { 5000, "UNDEFINED(5000)" },
        { 10003, "USER_EVENT(10003)" },
        { -5, "UNDEFINED(-5)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseEventType(static_cast<EventType>(c.type)), c.name) << c.type;
}

TEST(EventTypeNames, UniqueTypesCountUpFromTenThousandAndOne)
{
    EventType first = GetUniqueEventType();
    // Only a lower bound, as other code in the same process may already have taken numbers; two
    // calls in a row must still differ by one.
    EXPECT_GE(first, 10001);
    EXPECT_EQ(GetUniqueEventType(), first + 1);
}
