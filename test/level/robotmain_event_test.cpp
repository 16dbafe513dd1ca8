// The mission controller's event dispatch: the motion vector from held keys and joystick axes,
// the default bindings, which of the game's parts an event reaches in each phase, the cheat
// console, pause and simulation speed.
#include "level/robotmain.h"

#include "app/pausemanager.h"
#include "graphics/engine/camera.h"
#include "level/mainmovie.h"
#include "object/objectmanager.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "support/engine_fixture.h"

#include <SDL_keysym.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

class ControllerEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        main = f.main.get();
    }

    static Event Key(EventType type, unsigned int key)
    {
        Event event(type);
        event.key.key = key;
        return event;
    }

    static Event Axis(int axis, int value)
    {
        Event event(EVENT_JOY_AXIS);
        event.joyAxis.axis = axis;
        event.joyAxis.value = value;
        return event;
    }

    void Send(Event event) { main->ProcessEvent(event); }

    //! The motion vector the controller gives the event
    Math::Vector Motion(Event event)
    {
        main->ProcessEvent(event);
        return event.motionInput;
    }

    //! An object of the factory at the origin
    CObject* Create(ObjectType type)
    {
        return CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, type, 1.0f);
    }

    PauseType Pause() { return CPauseManager::GetInstancePointer()->GetPauseType(); }

    Ui::CControl* Control(EventType type) { return main->GetInterface()->SearchControl(type); }

    RecordingEngine f;
    CRobotMain* main = nullptr;
};

TEST_F(ControllerEventTest, DefaultBindings)
{
    const struct
    {
        InputSlot slot;
        unsigned int primary;
        unsigned int secondary;
    } cases[] = {
        { INPUT_SLOT_LEFT, 276, 97 },    { INPUT_SLOT_RIGHT, 275, 100 },  { INPUT_SLOT_UP, 273, 119 },
        { INPUT_SLOT_DOWN, 274, 115 },   { INPUT_SLOT_GUP, 424, 1323 },   { INPUT_SLOT_GDOWN, 423, 1323 },
        { INPUT_SLOT_CAMERA, 32, 1323 }, { INPUT_SLOT_DESEL, 256, 1323 }, { INPUT_SLOT_ACTION, 13, 101 },
        { INPUT_SLOT_NEAR, 270, 1323 },  { INPUT_SLOT_AWAY, 269, 1323 },  { INPUT_SLOT_NEXT, 9, 1323 },
        { INPUT_SLOT_HUMAN, 278, 1323 }, { INPUT_SLOT_QUIT, 27, 1323 },   { INPUT_SLOT_HELP, 282, 1323 },
        { INPUT_SLOT_PROG, 283, 1323 },  { INPUT_SLOT_VISIT, 266, 1323 }, { INPUT_SLOT_SPEED10, 285, 1323 },
        { INPUT_SLOT_SPEED15, 286, 1323 }, { INPUT_SLOT_SPEED20, 287, 1323 },
        { static_cast<InputSlot>(20), 1323, 1323 }, { static_cast<InputSlot>(21), 1323, 1323 },
        { static_cast<InputSlot>(22), 1323, 1323 }, { INPUT_SLOT_TESK, 284, 1323 },
    };
    main->SetInputBinding(INPUT_SLOT_LEFT, InputBinding{ 1, 2 });
    main->SetJoyAxisBinding(JOY_AXIS_SLOT_Y, JoyAxisBinding{ 5, true });
    main->SetDefaultInputBindings();
    for (const auto& c : cases)
    {
        EXPECT_EQ(main->GetInputBinding(c.slot).primary, c.primary) << c.slot;
        EXPECT_EQ(main->GetInputBinding(c.slot).secondary, c.secondary) << c.slot;
    }
    for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
    {
        EXPECT_EQ(main->GetJoyAxisBinding(static_cast<JoyAxisSlot>(slot)).axis, slot);
        EXPECT_FALSE(main->GetJoyAxisBinding(static_cast<JoyAxisSlot>(slot)).invert);
    }
    EXPECT_FLOAT_EQ(main->GetJoystickDeadzone(), 0.2f);
}

TEST_F(ControllerEventTest, HeldKeysAndJoystickAxesMakeTheMotionVector)
{
    const float deadzone = 0.2f * 32768.0f;
    const struct
    {
        const char* name;
        std::vector<Event> events;   // the last one's motion is checked
        Math::Vector motion;
    } cases[] = {
        { "up", { Key(EVENT_KEY_DOWN, SDLK_UP) }, Math::Vector(0, 1, 0) },
        { "w is up too", { Key(EVENT_KEY_DOWN, SDLK_w) }, Math::Vector(0, 1, 0) },
        { "shift climbs, ctrl sinks", { Key(EVENT_KEY_DOWN, 424), Key(EVENT_KEY_DOWN, 423) }, Math::Vector(0, 0, -1) },
        { "right pressed while left is held", { Key(EVENT_KEY_DOWN, SDLK_LEFT), Key(EVENT_KEY_DOWN, SDLK_RIGHT) },
          Math::Vector(1, 0, 0) },
        { "right released, left still held",
          { Key(EVENT_KEY_DOWN, SDLK_LEFT), Key(EVENT_KEY_DOWN, SDLK_RIGHT), Key(EVENT_KEY_UP, SDLK_RIGHT) },
          Math::Vector(0, 0, 0) },
        { "any other event carries the held keys", { Key(EVENT_KEY_DOWN, SDLK_DOWN), Event(EVENT_MOUSE_MOVE) },
          Math::Vector(0, -1, 0) },
        { "an axis at the dead zone moves nothing", { Axis(0, static_cast<int>(deadzone)) }, Math::Vector(0, 0, 0) },
        { "full deflection", { Axis(1, -32768) }, Math::Vector(0, -1, 0) },
        { "halfway past the dead zone", { Axis(2, static_cast<int>(0.6f * 32768.0f)) }, Math::Vector(0, 0, 0.5f) },
        { "an unbound axis", { Axis(3, 32767) }, Math::Vector(0, 0, 0) },
        { "key and axis add, then clamp", { Key(EVENT_KEY_DOWN, SDLK_UP), Axis(1, 32767) }, Math::Vector(0, 1, 0) },
        { "key and axis against each other", { Key(EVENT_KEY_DOWN, SDLK_RIGHT), Axis(0, -32768) },
          Math::Vector(0, 0, 0) },
    };
    for (const auto& c : cases)
    {
        main->ResetKeyStates();
        Math::Vector motion;
        for (const Event& event : c.events)
            motion = Motion(event);
        EXPECT_NEAR(motion.x, c.motion.x, 1e-3f) << c.name;
        EXPECT_NEAR(motion.y, c.motion.y, 1e-3f) << c.name;
        EXPECT_NEAR(motion.z, c.motion.z, 1e-3f) << c.name;
    }

    // Full deflection the other way is just short of 1; inversion and a dead zone of its own
    main->ResetKeyStates();
    EXPECT_LT(Motion(Axis(0, 32767)).x, 1.0f);
    EXPECT_GT(Motion(Axis(0, 32767)).x, 0.999f);
    main->SetJoyAxisBinding(JOY_AXIS_SLOT_X, JoyAxisBinding{ 0, true });
    main->SetJoystickDeadzone(0.5f);
    EXPECT_NEAR(Motion(Axis(0, static_cast<int>(0.75f * 32768.0f))).x, -0.5f, 1e-3f);
    main->ResetKeyStates();
    EXPECT_EQ(Motion(Event(EVENT_MOUSE_MOVE)).x, 0.0f);
}

TEST_F(ControllerEventTest, AnEventReachesTheGamesPartsOfThePhase)
{
    // Each information entry names a page of its own, so the page shown tells the entry.
    const boost::filesystem::path pages = f.AddDataFolder();
    const char* const texts[] = { "instructions", "", "", "", "programming", "solution" };
    auto fillEntries = [&]() {
        for (int entry : { 0, 4, 5 })
        {
            const std::string path = (pages / (std::string(texts[entry]) + ".txt")).string();
            std::ofstream(path) << texts[entry];
            main->SetDisplayInfoName(entry, path);
        }
    };

    const struct
    {
        const char* name;
        Phase phase;
        Event event;
        const char* page;   // the help browser's page after the event, nullptr: it stays closed
    } cases[] = {
        { "help key in a game", PHASE_SIMULATION, Key(EVENT_KEY_DOWN, SDLK_F1), "instructions" },
        { "programming help key", PHASE_SIMULATION, Key(EVENT_KEY_DOWN, SDLK_F2), "programming" },
        { "solution button", PHASE_SIMULATION, Event(EVENT_OBJECT_SOLUCE), "solution" },
        { "help button", PHASE_SIMULATION, Event(EVENT_OBJECT_BHELP), "instructions" },
        { "a key let go", PHASE_SIMULATION, Key(EVENT_KEY_UP, SDLK_F1), nullptr },
        { "help key in a menu", PHASE_MAINMENU, Key(EVENT_KEY_DOWN, SDLK_F1), nullptr },
        { "help key on the appearance page", PHASE_PERSO, Key(EVENT_KEY_DOWN, SDLK_F1), nullptr },
    };
    for (const auto& c : cases)
    {
        main->ChangePhase(c.phase);
        fillEntries();
        Send(c.event);
        EXPECT_EQ(main->GetInfoLock(), c.page != nullptr) << c.name;
        if (c.page != nullptr && main->GetInfoLock())
        {
            auto* window = static_cast<Ui::CWindow*>(Control(EVENT_WINDOW4));
            ASSERT_NE(window, nullptr) << c.name;
            EXPECT_STREQ(static_cast<Ui::CEdit*>(window->SearchControl(EVENT_EDIT1))->GetText(), c.page) << c.name;
            // The help keys close it again, as its own button does.
            Send(Key(EVENT_KEY_DOWN, SDLK_F1));
            EXPECT_FALSE(main->GetInfoLock()) << c.name;
        }
    }

    // The camera key and button switch the selected robot's view; the movie-lock button ends
    // the automations' sequences and brings the cursor back.
    main->ChangePhase(PHASE_SIMULATION);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    ASSERT_TRUE(main->SelectObject(robot, false));
    ASSERT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
    Send(Key(EVENT_KEY_DOWN, SDLK_SPACE));
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_ONBOARD);
    Send(Event(EVENT_OBJECT_CAMERA));
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
    f.app.SetMouseMode(MOUSE_MODE_NONE);
    Send(Event(EVENT_OBJECT_MOVIELOCK));
    EXPECT_EQ(f.app.GetMouseMode(), MOUSE_MODE_ENGINE);

    // The remote camera buttons hold their request until the button is let go
    Event frame(EVENT_FRAME);
    frame.rTime = 0.1f;
    const float pan = main->GetCamera()->GetRemotePan();
    const float zoom = main->GetCamera()->GetRemoteZoom();
    Send(Event(EVENT_OBJECT_CAMERAleft));
    Send(Event(EVENT_OBJECT_CAMERAaway));
    Send(frame);
    EXPECT_NEAR(main->GetCamera()->GetRemotePan(), pan - 0.15f, 1e-5f);
    EXPECT_NEAR(main->GetCamera()->GetRemoteZoom(), zoom + 0.03f, 1e-5f);
    Event up(EVENT_MOUSE_BUTTON_UP);
    up.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
    Send(up);
    Send(frame);
    EXPECT_NEAR(main->GetCamera()->GetRemotePan(), pan - 0.15f, 1e-5f);

    // The program editor's lock lets only the help keys through, for the help without the
    // astronaut's SatCom; the camera key is the editor's then.
    CObject* human = Create(OBJECT_ME);
    ASSERT_TRUE(main->SelectObject(human, false));
    fillEntries();
    main->SetEditLock(true, true);
    const Gfx::CameraType view = main->GetCamera()->GetType();
    Send(Key(EVENT_KEY_DOWN, SDLK_SPACE));
    EXPECT_EQ(main->GetCamera()->GetType(), view);
    Send(Key(EVENT_KEY_DOWN, SDLK_F2));
    EXPECT_EQ(main->GetMainMovie(), MM_NONE);
    EXPECT_TRUE(main->GetInfoLock()) << "opened at once";
    Send(Key(EVENT_KEY_DOWN, SDLK_F2));
    main->SetEditLock(false, false);
    main->ChangePause(PAUSE_NONE);  // the editor ends the help's pause as it closes
    ASSERT_TRUE(main->SelectObject(human, false));
    Send(Key(EVENT_KEY_DOWN, SDLK_F2));
    EXPECT_EQ(main->GetMainMovie(), MM_SATCOM_OPEN) << "the astronaut raises its SatCom first";
    EXPECT_FALSE(main->GetInfoLock());
}

TEST_F(ControllerEventTest, TheCheatConsoleOpensOnPauseAndRunsItsCommandOnReturn)
{
    main->ChangePhase(PHASE_NAME);
    Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
    EXPECT_FALSE(Control(EVENT_CMD)->TestState(Ui::STATE_VISIBLE)) << "never on the player's name page";

    main->ChangePhase(PHASE_SIMULATION);
    Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
    EXPECT_TRUE(Control(EVENT_CMD)->TestState(Ui::STATE_VISIBLE));
    EXPECT_EQ(Pause(), PAUSE_CHEAT_CONSOLE);

    static_cast<Ui::CEdit*>(Control(EVENT_CMD))->SetText("allmission");
    ASSERT_FALSE(main->GetShowAll());
    Send(Key(EVENT_KEY_DOWN, SDLK_RETURN));
    EXPECT_TRUE(main->GetShowAll()) << "the command ran";
    EXPECT_FALSE(Control(EVENT_CMD)->TestState(Ui::STATE_VISIBLE));
    EXPECT_EQ(Pause(), PAUSE_NONE);
    EXPECT_STREQ(static_cast<Ui::CEdit*>(Control(EVENT_CMD))->GetText(), "");

    // Closed, Return is a key of the game again, and runs no command
    Send(Key(EVENT_KEY_DOWN, SDLK_RETURN));
    EXPECT_TRUE(main->GetShowAll());

    // Photo mode pauses the game, yet the console opens in it, so that its word can end it.
    static_cast<Ui::CEdit*>(Control(EVENT_CMD))->SetText("");
    for (int photo = 0; photo < 2; ++photo)
    {
        Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
        ASSERT_TRUE(Control(EVENT_CMD)->TestState(Ui::STATE_VISIBLE)) << photo;
        static_cast<Ui::CEdit*>(Control(EVENT_CMD))->SetText("photo1");
        Send(Key(EVENT_KEY_DOWN, SDLK_RETURN));
    }
    EXPECT_FALSE(main->GetFreePhoto());
    EXPECT_EQ(Pause(), PAUSE_NONE);
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
    // Another word typed during a photo leaves the photo paused.
    main->ExecuteCmd("photo1");
    Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
    static_cast<Ui::CEdit*>(Control(EVENT_CMD))->SetText("showpos");
    Send(Key(EVENT_KEY_DOWN, SDLK_RETURN));
    EXPECT_EQ(Pause(), PAUSE_PHOTO_MODE);
    main->ExecuteCmd("photo1");

    // A movie keeps the console closed
    main->SetMovieLock(true);
    Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
    EXPECT_FALSE(Control(EVENT_CMD)->TestState(Ui::STATE_VISIBLE));
    main->SetMovieLock(false);
}

TEST_F(ControllerEventTest, PauseKeyAndSpeedKeys)
{
    main->ChangePhase(PHASE_SIMULATION);
    // Once the console is open, the Pause key is the console's; without it, the player's pause
    Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
    Send(Key(EVENT_KEY_DOWN, SDLK_RETURN));
    ASSERT_EQ(Pause(), PAUSE_NONE);
    main->ChangePause(PAUSE_USER);
    EXPECT_TRUE(CPauseManager::GetInstancePointer()->GetPause());
    Send(Key(EVENT_KEY_DOWN, SDLK_PAUSE));
    EXPECT_EQ(Pause(), PAUSE_NONE) << "the game's Pause key ends the player's pause";

    const struct
    {
        unsigned int key;
        float speed;
        const char* label;   // nullptr: the button is hidden
    } cases[] = {
        { SDLK_F5, 1.5f, "x1.5" },
        { SDLK_F6, 2.0f, "x2.0" },
        { SDLK_F4, 1.0f, nullptr },
    };
    for (const auto& c : cases)
    {
        Send(Key(EVENT_KEY_DOWN, c.key));
        EXPECT_EQ(main->GetSpeed(), c.speed) << c.key;
        Ui::CControl* button = Control(EVENT_SPEED);
        EXPECT_EQ(button->TestState(Ui::STATE_VISIBLE), c.label != nullptr) << c.key;
        if (c.label != nullptr)
        {
            EXPECT_EQ(button->GetName(), c.label) << c.key;
        }
    }

    // The speed button, clicked, posts its event; that event puts the speed back to 1
    main->SetSpeed(2.0f);
    Ui::CControl* button = Control(EVENT_SPEED);
    const Math::Point centre = button->GetPos() + button->GetDim() * 0.5f;
    Event down(EVENT_MOUSE_BUTTON_DOWN);
    down.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
    down.mousePos = centre;
    Event up(EVENT_MOUSE_BUTTON_UP);
    up.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
    up.mousePos = centre;
    main->ProcessEvent(down);
    main->ProcessEvent(up);
    Event posted;
    bool clicked = false;
    while (f.app.GetEventQueue()->GetEvent(posted))
    {
        clicked = clicked || posted.type == EVENT_SPEED;
        main->ProcessEvent(posted);
    }
    EXPECT_TRUE(clicked);
    EXPECT_EQ(main->GetSpeed(), 1.0f);
    EXPECT_FALSE(Control(EVENT_SPEED)->TestState(Ui::STATE_VISIBLE));

    // A phase change ends every pause and speed
    main->ChangePause(PAUSE_USER);
    main->SetSpeed(1.5f);
    main->ChangePhase(PHASE_MAINMENU);
    EXPECT_EQ(Pause(), PAUSE_NONE);
    EXPECT_EQ(main->GetSpeed(), 1.0f);
}

} // namespace
