// The rebindable inputs of the game and the keys bound to each.
#pragma once

//! The 24 inputs the player can bind keys to. The values index the binding table and the
//! "KeyMap" setting, so they never change; slots 20 to 22 are kept free and have no use yet.
enum InputSlot : int
{
    INPUT_SLOT_LEFT = 0,
    INPUT_SLOT_RIGHT = 1,
    INPUT_SLOT_UP = 2,
    INPUT_SLOT_DOWN = 3,
    INPUT_SLOT_GUP = 4,
    INPUT_SLOT_GDOWN = 5,
    INPUT_SLOT_CAMERA = 6,
    INPUT_SLOT_DESEL = 7,
    INPUT_SLOT_ACTION = 8,
    INPUT_SLOT_NEAR = 9,
    INPUT_SLOT_AWAY = 10,
    INPUT_SLOT_NEXT = 11,
    INPUT_SLOT_HUMAN = 12,
    INPUT_SLOT_QUIT = 13,
    INPUT_SLOT_HELP = 14,
    INPUT_SLOT_PROG = 15,
    INPUT_SLOT_VISIT = 16,
    INPUT_SLOT_SPEED10 = 17,
    INPUT_SLOT_SPEED15 = 18,
    INPUT_SLOT_SPEED20 = 19,
    INPUT_SLOT_FREE20 = 20,
    INPUT_SLOT_FREE21 = 21,
    INPUT_SLOT_FREE22 = 22,
    INPUT_SLOT_TESK = 23,

    INPUT_SLOT_MAX = 24,
};

//! The key code that stands for "no key": above every SDL key symbol (SDLK_LAST is 323) and
//! every virtual key code, and stored as such in the "KeyMap" setting.
const unsigned int KEY_INVALID = 1323;

//! The keys bound to one input. Key codes are SDL key symbols, the virtual key codes of the
//! modifier keys (423 to 426) and of joystick buttons (523 + button), or KEY_INVALID.
struct InputBinding
{
    unsigned int primary = KEY_INVALID;     // the key shown first and used for help-key marks
    unsigned int secondary = KEY_INVALID;   // a second key with the same effect
};
