// The main loop's event pass: SDL events become queued events, virtual keys, merged motions.
#include "app_fixture.h"
#include "sdl_fixture.h"

#include "common/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Builds a keyboard event by hand. SDL_PushEvent only queues the event and does not touch SDL's
// own modifier state, so the modifiers a test wants must travel in mod.
SDL_Event Key(bool down, SDLKey key, Uint16 unicode = 0, SDLMod mod = KMOD_NONE)
{
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.unicode = unicode;
    event.key.keysym.mod = mod;
    return event;
}

// Covers the wheel as well, because SDL 1.2 reports it as buttons 4 and 5. The position is in
// window pixels counted from the top left, so y grows downwards here while the queued events' y
// grows upwards.
SDL_Event Button(bool down, Uint8 button, Uint16 x, Uint16 y)
{
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(Uint16 x, Uint16 y)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event JoyButton(bool down, Uint8 button)
{
    SDL_Event event{};
    event.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = button;
    return event;
}

// The value takes the full Sint16 range, -32768 to 32767; the axis case below uses its lower end
// to show that the value passes through unscaled.
SDL_Event JoyAxis(Uint8 axis, Sint16 value)
{
    SDL_Event event{};
    event.jaxis.type = SDL_JOYAXISMOTION;
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    return event;
}

// In SDL, gain is 1 or 0 for gained or lost, and state is a set of SDL_APP bits naming which kind
// of focus changed.
SDL_Event Active(Uint8 gain, Uint8 state)
{
    SDL_Event event{};
    event.active.type = SDL_ACTIVEEVENT;
    event.active.gain = gain;
    event.active.state = state;
    return event;
}

SDL_Event Resize(int w, int h)
{
    SDL_Event event{};
    event.resize.type = SDL_VIDEORESIZE;
    event.resize.w = w;
    event.resize.h = h;
    return event;
}

//! Refuses every video mode whose width is the refused one; the others are dummy surfaces
class CRefusingBackend : public CDummyVideoBackend
{
public:
    // Stands in for a driver that rejects a mode. The two switches are read on every call, so a
    // test can change them after the window exists and affect just the later calls.
    SDL_Surface* SetVideoMode(int width, int height, int bpp, uint32_t flags) override
    {
        if (width == refusedWidth || refuseAll)
        {
            // The error text has to be set before the null return, since the resize tests expect
            // "mode refused" to turn up in the application's log.
            SDL_SetError("mode refused");
            return nullptr;
        }
        return CDummyVideoBackend::SetVideoMode(width, height, bpp, flags);
    }

    // -1 matches no real width, so by default no mode is refused here.
    int refusedWidth = -1;   // the width SDL refuses
    bool refuseAll = false;  // the previous mode cannot come back either
};

// Holds the state that the tests share through app. That state, such as pointer position, held
// buttons, tracked keys and video size, lasts from one Pass to the next within a test, so the
// order of the calls matters.
class SystemEventTest : public ::testing::Test, protected AppFixture
{
protected:
    SystemEventTest()
    {
        std::unique_ptr<CRefusingBackend> backend(new CRefusingBackend());
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty. From
        // the move on the pointer is a mere observer, used to switch refusals on while the
        // application runs.
        refusing = backend.get();
        app.SetBackend(std::move(backend));
    }

    void SetUp() override
    {
        // The dummy video must be up before a mode can be set. A failed ASSERT in SetUp keeps the
        // test body from running on a missing window.
        ASSERT_TRUE(video.ok) << SDL_GetError();
        // The window of the default configuration, so a resize has a mode to come back to
        ASSERT_NE(refusing->SetVideoMode(800, 600, 32, 0), nullptr) << SDL_GetError();
    }

    //! Pushes the events and runs one event pass; the events it queued, in order
    std::vector<Event> Pass(const std::vector<SDL_Event>& events, bool* goOn = nullptr)
    {
        // The loop copies each event because SDL_PushEvent wants a non-const pointer. All of them
        // are pushed before the pass starts, so one call to ProcessSystemEvents sees them
        // together, which merging depends on.
        for (SDL_Event event : events)
            SDL_PushEvent(&event);
        // The result is false when the pass met a system quit; a test that does not care leaves
        // goOn null.
        const bool result = app.ProcessSystemEvents();
        if (goOn != nullptr)
            *goOn = result;

        // Draining until GetEvent fails leaves the application's queue empty, so the next Pass
        // returns just its own events.
        std::vector<Event> queued;
        Event event;
        while (app.GetEventQueue()->GetEvent(event))
            queued.push_back(event);
        return queued;
    }

    DummyVideo video;
    // Not owned, so it must not be deleted here; the unique_ptr handed to SetBackend carried the
    // ownership.
    CRefusingBackend* refusing = nullptr;
};

//! One SDL event and the one queued event it must give
struct TranslationCase
{
    const char* name;
    SDL_Event input;
    EventType type;
    int data;        // the key, button bit, wheel direction, axis or joystick button
    int value;       // unicode, axis value, or activity flags; else 0
};

} // namespace

// Each row gets its own pass, and the size check proves that nothing extra is queued: wheel button
// 4, for example, gives one EVENT_MOUSE_WHEEL and no button event beside it. The rows share one
// app, so a button pressed in one row is still held in later ones; therefore just the translated
// fields are compared, not the held state.
TEST_F(SystemEventTest, SingleEventsTranslate)
{
    const TranslationCase cases[] = {
        { "key down with its unicode", Key(true, SDLK_a, 'a'), EVENT_KEY_DOWN, SDLK_a, 'a' },
        { "key up", Key(false, SDLK_a, 'a'), EVENT_KEY_UP, SDLK_a, 'a' },
        { "left button down", Button(true, SDL_BUTTON_LEFT, 0, 0), EVENT_MOUSE_BUTTON_DOWN, MOUSE_BUTTON_LEFT, 0 },
        { "right button up", Button(false, SDL_BUTTON_RIGHT, 0, 0), EVENT_MOUSE_BUTTON_UP, MOUSE_BUTTON_RIGHT, 0 },
        { "wheel up", Button(true, 4, 0, 0), EVENT_MOUSE_WHEEL, WHEEL_UP, 0 },
        { "wheel down", Button(true, 5, 0, 0), EVENT_MOUSE_WHEEL, WHEEL_DOWN, 0 },
        { "joystick axis", JoyAxis(1, -32768), EVENT_JOY_AXIS, 1, -32768 },
        { "focus gained", Active(1, SDL_APPINPUTFOCUS), EVENT_ACTIVE, 1, SDL_APPINPUTFOCUS },
        { "focus lost", Active(0, SDL_APPACTIVE), EVENT_ACTIVE, 0, SDL_APPACTIVE },
    };

    for (const TranslationCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Event> queued = Pass({ c.input });
        ASSERT_EQ(queued.size(), 1u);
        const Event& event = queued[0];
        EXPECT_EQ(event.type, c.type);
        // Only the payload that belongs to the type is compared. A new kind of row needs its own
        // case here, or the default branch would check nothing beyond the type.
        switch (c.type)
        {
            case EVENT_KEY_DOWN:
            case EVENT_KEY_UP:
                EXPECT_FALSE(event.key.virt);
                EXPECT_EQ(event.key.key, c.data);
                EXPECT_EQ(event.key.unicode, c.value);
                break;
            case EVENT_MOUSE_BUTTON_DOWN:
            case EVENT_MOUSE_BUTTON_UP:
                EXPECT_EQ(event.mouseButton.button, c.data);
                break;
            case EVENT_MOUSE_WHEEL:
                EXPECT_EQ(event.mouseWheel.dir, c.data);
                break;
            case EVENT_JOY_AXIS:
                EXPECT_EQ(event.joyAxis.axis, c.data);
                EXPECT_EQ(event.joyAxis.value, c.value);
                break;
            case EVENT_ACTIVE:
                // The gain arrives as a number and is compared as a truth value: a row with data 1
                // expects true, one with 0 expects false. The flags are SDL's state bits
                // unchanged.
                EXPECT_EQ(event.active.gain, c.data == 1);
                EXPECT_EQ(event.active.flags, c.value);
                break;
            default:
                break;
        }
    }
}

// A modifier gives two events, first the real key and then a virtual one that is the same for the
// left and the right key, so a binding to "Ctrl" need not know the side. Both have the same type:
// releasing right Ctrl gives two EVENT_KEY_UP.
TEST_F(SystemEventTest, ModifierKeysAndJoystickButtonsAddVirtualKeys)
{
    const struct
    {
        const char* name;
        SDL_Event input;
        EventType type;      // of both events
        int key;             // of the first event (a joystick button's number for joystick rows)
        int virtualKey;
    } cases[] = {
        { "left ctrl", Key(true, SDLK_LCTRL), EVENT_KEY_DOWN, SDLK_LCTRL, VIRTUAL_KMOD_CTRL },
        { "right ctrl up", Key(false, SDLK_RCTRL), EVENT_KEY_UP, SDLK_RCTRL, VIRTUAL_KMOD_CTRL },
        { "right shift", Key(true, SDLK_RSHIFT), EVENT_KEY_DOWN, SDLK_RSHIFT, VIRTUAL_KMOD_SHIFT },
        { "left alt", Key(true, SDLK_LALT), EVENT_KEY_DOWN, SDLK_LALT, VIRTUAL_KMOD_ALT },
        { "right meta", Key(true, SDLK_RMETA), EVENT_KEY_DOWN, SDLK_RMETA, VIRTUAL_KMOD_META },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Event> queued = Pass({ c.input });
        // This must be an ASSERT, as the lines below index both elements and would read past the
        // end of a shorter vector.
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0].type, c.type);
        EXPECT_EQ(queued[0].key.key, c.key);
        EXPECT_FALSE(queued[0].key.virt);
        EXPECT_EQ(queued[1].type, c.type);
        EXPECT_EQ(queued[1].key.key, c.virtualKey);
        EXPECT_TRUE(queued[1].key.virt);
        // The virtual event carries no state of its own
        EXPECT_EQ(queued[1].kmodState, 0);
    }

    // Joystick buttons are doubled the same way, the virtual key being VIRTUAL_JOY_BASE plus the
    // button number: button 0 gives the base itself and button 3 the base plus 3. The pairs stay
    // together, so two SDL events give four queued ones in the order event, twin, event, twin. The
    // release of button 3 is translated though no press came before it.
    std::vector<Event> joystick = Pass({ JoyButton(true, 0), JoyButton(false, 3) });
    ASSERT_EQ(joystick.size(), 4u);
    EXPECT_EQ(joystick[0].type, EVENT_JOY_BUTTON_DOWN);
    EXPECT_EQ(joystick[0].joyButton.button, 0);
    EXPECT_EQ(joystick[1].type, EVENT_KEY_DOWN);
    EXPECT_EQ(joystick[1].key.key, VIRTUAL_JOY_BASE);
    EXPECT_TRUE(joystick[1].key.virt);
    EXPECT_EQ(joystick[2].type, EVENT_JOY_BUTTON_UP);
    EXPECT_EQ(joystick[3].type, EVENT_KEY_UP);
    EXPECT_EQ(joystick[3].key.key, VIRTUAL_JOY_BASE + 3);

    // An ordinary key has no virtual twin
    EXPECT_EQ(Pass({ Key(true, SDLK_LEFT) }).size(), 1u);
}

// Twelve SDL events shrink to two. The eleven motions leave one move with the last position, and
// it is queued after the key even though ten of the motions were pushed before that key.
TEST_F(SystemEventTest, MouseMotionsOfAPassMergeIntoTheLastAfterTheOtherEvents)
{
    std::vector<SDL_Event> events;
    // The motions run from (0, 0) to (90, 45). None of these positions may show up in the result,
    // since the motion at (400, 150) replaces them.
    for (int i = 0; i < 10; ++i)
        events.push_back(Motion(static_cast<Uint16>(10 * i), static_cast<Uint16>(5 * i)));
    events.push_back(Key(true, SDLK_x));
    events.push_back(Motion(400, 150));

    std::vector<Event> queued = Pass(events);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].type, EVENT_KEY_DOWN);
    // The key carries the position known before the pass's motion
    EXPECT_FLOAT_EQ(queued[0].mousePos.x, 0.0f);
    EXPECT_EQ(queued[1].type, EVENT_MOUSE_MOVE);
    // Positions are fractions of the window with y turned upwards: x is 400 / 800 = 0.5 and y is 1
    // - 150 / 600 = 0.75.
    EXPECT_FLOAT_EQ(queued[1].mousePos.x, 0.5f);    // 400 of 800 pixels
    EXPECT_FLOAT_EQ(queued[1].mousePos.y, 0.75f);   // 150 of 600 from the top

    EXPECT_TRUE(Pass({}).empty());   // the motion is forgotten with its pass
}

// Unlike merged motions, a button event updates the position at once, so the click at (200, 300)
// carries 200 / 800 = 0.25 and 1 - 300 / 600 = 0.5.
TEST_F(SystemEventTest, ButtonsCarryTheirOwnPositionAndHeldBits)
{
    std::vector<Event> queued = Pass({ Button(true, SDL_BUTTON_LEFT, 200, 300), Button(true, SDL_BUTTON_RIGHT, 0, 600) });
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_FLOAT_EQ(queued[0].mousePos.x, 0.25f);
    EXPECT_FLOAT_EQ(queued[0].mousePos.y, 0.5f);
    // The held bits are taken as each event is queued and include its own button. The first event
    // therefore shows just the left bit, although the right press was already waiting in the same
    // pass.
    EXPECT_EQ(queued[0].mouseButtonsState, MOUSE_BUTTON_LEFT);
    EXPECT_EQ(queued[1].mouseButtonsState, MOUSE_BUTTON_LEFT | MOUSE_BUTTON_RIGHT);
    EXPECT_TRUE(app.GetMouseButtonState(SDL_BUTTON_RIGHT));

    // A wheel release queues nothing, sets no button bit, yet moves the pointer
    EXPECT_TRUE(Pass({ Button(false, 5, 800, 0) }).empty());
    // The pixel (800, 0) is the top right corner, which becomes (1, 1) because y is turned over.
    EXPECT_FLOAT_EQ(app.GetMousePos().x, 1.0f);
    EXPECT_FLOAT_EQ(app.GetMousePos().y, 1.0f);

    // A release clears its bit before the event is stamped, so the event for the left button no
    // longer lists it, while the right button, pressed two passes earlier, is still held.
    queued = Pass({ Button(false, SDL_BUTTON_LEFT, 0, 0) });
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].mouseButtonsState, MOUSE_BUTTON_RIGHT);
}

TEST_F(SystemEventTest, HeldTrackedKeysAndModifiersStayInEveryEvent)
{
    // The returned events are dropped; this pass just puts two tracked keys into the held state
    // that the next pass has to show.
    Pass({ Key(true, SDLK_KP8), Key(true, SDLK_PAGEDOWN) });
    std::vector<Event> queued = Pass({ Button(true, SDL_BUTTON_MIDDLE, 0, 0), Key(true, SDLK_b, 'B', KMOD_LSHIFT) });
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].trackedKeysState, TRACKED_NUMPAD_UP | TRACKED_PAGE_DOWN);   // 129
    // The b key is not a tracked one, so the mask stays as the first event had it. Its modifiers
    // come from the SDL event itself.
    EXPECT_EQ(queued[1].trackedKeysState, 129);
    EXPECT_EQ(queued[1].kmodState, KMOD_LSHIFT);
    // KMOD_SHIFT combines the left and right bits, and holding one of them is enough for the query
    // to succeed.
    EXPECT_TRUE(app.GetKmodState(KMOD_SHIFT));

    queued = Pass({ Key(false, SDLK_KP8) });
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].trackedKeysState, TRACKED_PAGE_DOWN);
    EXPECT_TRUE(app.GetTrackedKeyState(TRACKED_PAGE_DOWN));

    // The reset drops keys that are still held without any release event having come for them,
    // Page Down in this case.
    app.ResetKeyStates();
    EXPECT_FALSE(app.GetTrackedKeyState(TRACKED_PAGE_DOWN));
    EXPECT_EQ(app.GetKmods(), 0);
}

// The quit is reported through the return value and not as a queued event, which is why the queue
// holds just the first key.
TEST_F(SystemEventTest, SystemQuitEndsThePassAtOnce)
{
    bool goOn = true;
    std::vector<Event> queued = Pass({ Key(true, SDLK_a), SDL_Event{ SDL_QUIT }, Key(true, SDLK_b) }, &goOn);
    EXPECT_FALSE(goOn);
    ASSERT_EQ(queued.size(), 1u);   // the events after the quit are not taken
    EXPECT_EQ(queued[0].key.key, SDLK_a);
    // The second key is still in SDL's queue, which belongs to the whole process. It has to be
    // emptied here, or a later test's first pass would pick the key up.
    SDL_Event rest;
    while (SDL_PollEvent(&rest)) {}
}

// ProcessQueuedEvents stops right at a quit and returns false, leaving what follows in the queue.
// EVENT_QUIT and EVENT_SYS_QUIT both do this; a queue without either is drained and gives true.
TEST_F(SystemEventTest, QueuedQuitEndsTheDrain)
{
    app.GetEventQueue()->AddEvent(Event(EVENT_KEY_DOWN));
    app.GetEventQueue()->AddEvent(Event(EVENT_QUIT));
    app.GetEventQueue()->AddEvent(Event(EVENT_KEY_UP));
    EXPECT_FALSE(app.ProcessQueuedEvents());
    Event left;
    // Besides checking the leftover, this takes it out, so the next part starts with an empty
    // queue.
    ASSERT_TRUE(app.GetEventQueue()->GetEvent(left));
    EXPECT_EQ(left.type, EVENT_KEY_UP);

    app.GetEventQueue()->AddEvent(Event(EVENT_SYS_QUIT));
    EXPECT_FALSE(app.ProcessQueuedEvents());
    app.GetEventQueue()->AddEvent(Event(EVENT_KEY_UP));
    EXPECT_TRUE(app.ProcessQueuedEvents());
}

TEST_F(SystemEventTest, ResizeChangesTheVideoModeAndQueuesNothing)
{
    // The size equals the mode set in SetUp, so the configuration must come out unchanged.
    EXPECT_TRUE(Pass({ Resize(800, 600) }).empty());
    EXPECT_EQ(app.GetVideoConfig().size.x, 800);

    EXPECT_TRUE(Pass({ Resize(640, 480) }).empty());
    EXPECT_EQ(app.GetVideoConfig().size.x, 640);
    EXPECT_EQ(app.GetVideoConfig().size.y, 480);
    // Pointer positions follow the new size
    std::vector<Event> queued = Pass({ Button(true, SDL_BUTTON_LEFT, 320, 240) });
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_FLOAT_EQ(queued[0].mousePos.x, 0.5f);
}

// Just width 1000 is refused, so the change fails but going back to 800x600 works. The second
// attempt shows that the first left the configuration intact and that a repeated request is tried
// and reported again.
TEST_F(SystemEventTest, RefusedResizeRestoresThePreviousModeEveryTime)
{
    refusing->refusedWidth = 1000;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        // GetCapturedStderr ends the capture, so each attempt needs a new one, and Pass must run
        // between the two calls.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Pass({ Resize(1000, 700) }).empty());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("SDL error while setting video mode:\nmode refused\nPrevious mode will be restored"),
                  std::string::npos) << log;
        EXPECT_NE(log.find("MORVANE - Error"), std::string::npos);
        EXPECT_EQ(app.GetVideoConfig().size.x, 800);
        EXPECT_EQ(app.GetVideoConfig().size.y, 600);
    }
}

// With the new mode and the old one both refused there is no window to go on with. The pass then
// queues EVENT_SYS_QUIT, the type that makes ProcessQueuedEvents return false.
TEST_F(SystemEventTest, RefusedRestoreEndsTheGame)
{
    // Set here and not earlier, because SetUp needs its own 800x600 mode to succeed.
    refusing->refuseAll = true;
    testing::internal::CaptureStderr();
    std::vector<Event> queued = Pass({ Resize(1000, 700) });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("SDL error while restoring previous video mode:\nmode refused"), std::string::npos) << log;
    EXPECT_NE(log.find("MORVANE - Fatal Error"), std::string::npos);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, EVENT_SYS_QUIT);
}

TEST_F(SystemEventTest, JoystickCannotBeEnabledWithoutOne)
{
    // SDL counts joysticks only once this subsystem is up. The test is skipped on a machine that
    // has one, as enabling could succeed there.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "this machine has a joystick";
    EXPECT_FALSE(app.SetJoystickEnabled(true));
    EXPECT_FALSE(app.GetJoystickEnabled());
    // Index -1 stands for no joystick and must survive the failed enable. Switching off succeeds
    // even when nothing was on, while changing to device 0 fails because no such device exists.
    EXPECT_EQ(app.GetJoystick().index, -1);
    EXPECT_TRUE(app.SetJoystickEnabled(false));
    EXPECT_FALSE(app.ChangeJoystick(JoystickDevice{ 0, "", 0, 0 }));
}

// The traces are compared as whole strings, so field order, padding and number format are all
// fixed here, and an empty string means that nothing at all was written.
TEST_F(SystemEventTest, EventTracesFollowTheDebugModes)
{
    InitializeEventTypeTexts();
    Event key(EVENT_KEY_DOWN);
    key.key.virt = true;
    key.key.key = VIRTUAL_KMOD_CTRL;
    key.key.unicode = 0x41;
    // KMOD_LCTRL is 0x0040 and is printed as four hex digits, "0040". The key number, by contrast,
    // is printed in decimal.
    key.kmodState = KMOD_LCTRL;
    key.mousePos = Math::Point(0.5f, 0.25f);
    Event frame(EVENT_FRAME);
    frame.rTime = 0.5f;
    const Event quit(EVENT_QUIT);
    // The tail that follows rTime in every trace, for an event whose common fields are all left at
    // zero.
    const std::string zeroState = "[TRACE]:  kmodState = 0000\n[TRACE]:  trackedKeysState = 0000\n"
                                  "[TRACE]:  mousePos = 0.000000, 0.000000\n[TRACE]:  mouseButtonsState = 00\n"
                                  "[TRACE]:  customParam = 0\n";

    const struct
    {
        const char* name;
        const char* modes;   // "-debug" value, or none
        const Event* event;
        std::string trace;
    } cases[] = {
        { "no mode", nullptr, &key, "" },
        { "key under the system mode", "sys_events", &key,
          "[TRACE]: System event EVENT_KEY_DOWN:\n[TRACE]:  virt    = true\n[TRACE]:  key     = 423\n"
          "[TRACE]:  unicode = 0x0041\n[TRACE]:  rTime = 0.000000\n[TRACE]:  kmodState = 0040\n"
          "[TRACE]:  trackedKeysState = 0000\n[TRACE]:  mousePos = 0.500000, 0.250000\n"
          "[TRACE]:  mouseButtonsState = 00\n[TRACE]:  customParam = 0\n" },
        // Types up to 15 are system events, the frame event among them
        { "frame under the system mode", "sys_events", &frame,
          "[TRACE]: System event EVENT_FRAME:\n[TRACE]:  rTime = 0.500000\n" + zeroState },
        { "game event under the system mode", "sys_events", &quit, "" },
        { "game event", "app_events", &quit, "[TRACE]: App event EVENT_QUIT:\n[TRACE]:  rTime = 0.000000\n" + zeroState },
        { "key under the game mode", "app_events", &key, "" },
    };
    logger.SetLogLevel(LOG_TRACE);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Switching modes on leaves other active modes alone, so the modes of the previous row
        // must be cleared first; otherwise the "app_events" rows would still trace system events.
        app.SetDebugModeActive(DEBUG_ALL, false);
        int modes = 0;
        if (c.modes != nullptr)
        {
            ASSERT_TRUE(CApplication::ParseDebugModes(c.modes, modes));
        }
        app.SetDebugModeActive(static_cast<DebugMode>(modes), true);

        // The capture starts after the modes are set, so the text holds just what LogEvent writes.
        testing::internal::CaptureStderr();
        app.LogEvent(*c.event);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.trace);
    }
}
