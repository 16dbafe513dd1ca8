// The mission controller: every event's way through the game, the motion vector and the input bindings.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "app/app.h"
#include "graphics/engine/camera.h"
#include "object/objectmanager.h"

#include <SDL_keysym.h>

#include <algorithm>
#include <cmath>

namespace
{

//! Default keys of each input, in slot order; the free slots have none
const InputBinding DEFAULT_BINDINGS[INPUT_SLOT_MAX] = {
    { SDLK_LEFT, SDLK_a },         // INPUT_SLOT_LEFT
    { SDLK_RIGHT, SDLK_d },        // INPUT_SLOT_RIGHT
    { SDLK_UP, SDLK_w },           // INPUT_SLOT_UP
    { SDLK_DOWN, SDLK_s },         // INPUT_SLOT_DOWN
    { VIRTUAL_KMOD_SHIFT, KEY_INVALID },   // INPUT_SLOT_GUP
    { VIRTUAL_KMOD_CTRL, KEY_INVALID },    // INPUT_SLOT_GDOWN
    { SDLK_SPACE, KEY_INVALID },   // INPUT_SLOT_CAMERA
    { SDLK_KP0, KEY_INVALID },     // INPUT_SLOT_DESEL
    { SDLK_RETURN, SDLK_e },       // INPUT_SLOT_ACTION
    { SDLK_KP_PLUS, KEY_INVALID }, // INPUT_SLOT_NEAR
    { SDLK_KP_MINUS, KEY_INVALID },// INPUT_SLOT_AWAY
    { SDLK_TAB, KEY_INVALID },     // INPUT_SLOT_NEXT
    { SDLK_HOME, KEY_INVALID },    // INPUT_SLOT_HUMAN
    { SDLK_ESCAPE, KEY_INVALID },  // INPUT_SLOT_QUIT
    { SDLK_F1, KEY_INVALID },      // INPUT_SLOT_HELP
    { SDLK_F2, KEY_INVALID },      // INPUT_SLOT_PROG
    { SDLK_KP_PERIOD, KEY_INVALID },   // INPUT_SLOT_VISIT
    { SDLK_F4, KEY_INVALID },      // INPUT_SLOT_SPEED10
    { SDLK_F5, KEY_INVALID },      // INPUT_SLOT_SPEED15
    { SDLK_F6, KEY_INVALID },      // INPUT_SLOT_SPEED20
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE20
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE21
    { KEY_INVALID, KEY_INVALID },  // INPUT_SLOT_FREE22
    { SDLK_F3, KEY_INVALID },      // INPUT_SLOT_TESK
};
static_assert(sizeof(DEFAULT_BINDINGS) / sizeof(DEFAULT_BINDINGS[0]) == INPUT_SLOT_MAX, "a row per input slot");

//! The movement inputs: which component of the key motion each one sets, and to what
const struct
{
    InputSlot slot;
    int axis;       // 0 x, 1 y, 2 z
    float value;    // while the key is held
} MOTION_KEYS[] = {
    { INPUT_SLOT_UP, 1, 1.0f },
    { INPUT_SLOT_DOWN, 1, -1.0f },
    { INPUT_SLOT_LEFT, 0, -1.0f },
    { INPUT_SLOT_RIGHT, 0, 1.0f },
    { INPUT_SLOT_GUP, 2, 1.0f },
    { INPUT_SLOT_GDOWN, 2, -1.0f },
};

//! Full deflection of a joystick axis, as SDL reports it
const float JOYSTICK_AXIS_RANGE = 32768.0f;

float& Component(Math::Vector& vector, int axis)
{
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

bool Matches(const InputBinding& binding, int key)
{
    return static_cast<unsigned int>(key) == binding.primary ||
           static_cast<unsigned int>(key) == binding.secondary;
}

} // namespace


bool CRobotMain::ProcessEvent(Event& event)
{
    UpdateMotionInput(event);

    if (event.type == EVENT_FRAME)
        return EventFrame(event);

    // The menus, the messages and the interface receive the event here in the order of the
    // phase once they exist; then the camera of a running game, then the objects.
    if (m_phase == PHASE_SIMULATION)
    {
        m_camera->EventProcess(event);
        ForEachObjectEvent(event);
    }
    return true;
}


void CRobotMain::UpdateMotionInput(Event& event)
{
    if (event.type == EVENT_KEY_DOWN || event.type == EVENT_KEY_UP)
    {
        for (const auto& motion : MOTION_KEYS)
        {
            if (Matches(m_inputBindings[motion.slot], event.key.key))
                Component(m_keyMotion, motion.axis) = event.type == EVENT_KEY_DOWN ? motion.value : 0.0f;
        }
    }
    else if (event.type == EVENT_JOY_AXIS)
    {
        for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
        {
            const JoyAxisBinding& binding = m_joyAxisBindings[slot];
            if (binding.axis != event.joyAxis.axis)
                continue;

            float value = static_cast<float>(event.joyAxis.value) / JOYSTICK_AXIS_RANGE;
            if (std::fabs(value) <= m_joystickDeadzone)
                value = 0.0f;
            else if (value > 0.0f)
                value = (value - m_joystickDeadzone) / (1.0f - m_joystickDeadzone);
            else
                value = (value + m_joystickDeadzone) / (1.0f - m_joystickDeadzone);
            if (binding.invert)
                value = -value;
            Component(m_joyMotion, slot) = value;
        }
    }

    for (int axis = 0; axis < 3; ++axis)
    {
        Component(event.motionInput, axis) =
            std::clamp(Component(m_joyMotion, axis) + Component(m_keyMotion, axis), -1.0f, 1.0f);
    }
}

void CRobotMain::ResetKeyStates()
{
    m_keyMotion = Math::Vector();
    m_joyMotion = Math::Vector();
}

const InputBinding& CRobotMain::GetInputBinding(InputSlot slot)
{
    return m_inputBindings[slot];
}

// Interface toolkit ---------------------------------------------------------------------------

void CRobotMain::SetInputBinding(InputSlot slot, InputBinding binding)
{
    m_inputBindings[slot] = binding;
}

void CRobotMain::SetDefaultInputBindings()
{
    for (int slot = 0; slot < INPUT_SLOT_MAX; ++slot)
        m_inputBindings[slot] = DEFAULT_BINDINGS[slot];
    for (int slot = 0; slot < JOY_AXIS_SLOT_MAX; ++slot)
    {
        m_joyAxisBindings[slot].axis = slot;
        m_joyAxisBindings[slot].invert = false;
    }
}

void CRobotMain::ForEachObjectEvent(const Event& event)
{
    CObjectManager* objects = CObjectManager::GetInstancePointer();
    objects->BeginFrameLoop();
    ForEachObject([&event](CObject* object) {
        if (!object->GetDeletePending())
            object->EventProcess(event);
    });
    objects->EndFrameLoop();
}

