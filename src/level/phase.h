// The menu and game phases of the controller and the main dialog.
#pragma once

//! The menu and game phases; the numbers are shared with the menus
enum Phase
{
    PHASE_MAINMENU = 0,
    PHASE_RETURN = 1,
    PHASE_NAME = 2,
    PHASE_PERSO = 3,
    PHASE_TRAINER = 4,
    PHASE_DEFI = 5,
    PHASE_MISSION = 6,
    PHASE_FREE = 7,
    PHASE_TEEN = 8,
    PHASE_USER = 9,
    PHASE_LOADING = 10,
    PHASE_SIMULATION = 11,
    // 12 has no page
    PHASE_SETUPd = 13,
    PHASE_SETUPg = 14,
    PHASE_SETUPp = 15,
    PHASE_SETUPc = 16,
    PHASE_SETUPs = 17,
    PHASE_SETUPds = 18,
    PHASE_SETUPgs = 19,
    PHASE_SETUPps = 20,
    PHASE_SETUPcs = 21,
    PHASE_SETUPss = 22,
    PHASE_WRITE = 23,
    PHASE_READ = 24,
    PHASE_WRITEs = 25,
    PHASE_READs = 26,
    PHASE_WIN = 27,
    PHASE_LOST = 28,
    PHASE_SPLASH1 = 29,
    PHASE_SPLASH2 = 30,
    PHASE_SPLASH3 = 31,
    PHASE_GENERIC = 32,
};
