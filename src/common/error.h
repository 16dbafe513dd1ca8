// The result codes of tasks, automations, script functions and the mission controller.
#pragma once

//! One code per failure or piece of information the player can be shown; the message of
//! each is its entry in the error texts (GetResource with RESTEXT_ERROR). Codes 1 to 801 are
//! failures, 10001 to 10105 information. Programs see these numbers (a robot program's
//! error and the mission results are Error values): never renumber one.
enum Error : int
{
    //! Success; also the result "mission won"
    ERR_OK = 0,

    // General failures
    ERR_GENERIC = 1,
    //! A task or automation still runs
    ERR_CONTINUE = 2,
    //! A task was stopped, or an effect sequence has ended
    ERR_STOP = 3,
    ERR_UNKNOWN_COMMAND = 4,

    // Grabbing and dropping
    ERR_GRAB_WRONG_BOT = 100,
    ERR_GRAB_FLYING = 101,
    ERR_GRAB_ALREADY_CARRYING = 102,
    ERR_GRAB_NOTHING = 103,
    ERR_GRAB_MOVING = 105,
    ERR_GRAB_PLACE_OCCUPIED = 106,
    ERR_GRAB_NO_OTHER_BOT = 107,
    ERR_GRAB_RADIOACTIVE = 108,
    ERR_GRAB_UNDER_WATER = 109,
    ERR_GRAB_NOTHING_TO_DROP = 110,

    // Building
    ERR_BUILD_FLYING = 120,
    ERR_BUILD_UNDER_WATER = 121,
    ERR_BUILD_LOW_ENERGY = 122,
    ERR_BUILD_TITANIUM_FAR = 123,
    ERR_BUILD_TITANIUM_NEAR = 124,
    ERR_BUILD_NO_TITANIUM = 125,
    ERR_BUILD_NOT_FLAT = 126,
    ERR_BUILD_FLAT_TOO_SMALL = 127,
    ERR_BUILD_PLACE_OCCUPIED = 128,
    ERR_BUILD_NEAR_SPACESHIP = 129,
    ERR_BUILD_NEAR_BUILDING = 130,
    ERR_BUILD_MOVING = 131,
    ERR_BUILD_NOT_ALLOWED = 132,
    ERR_BUILD_NOT_RESEARCHED = 133,

    // Sniffing
    ERR_SNIFF_FLYING = 140,
    ERR_SNIFF_WRONG_BOT = 141,
    ERR_SNIFF_MOVING = 142,

    // Thumping
    ERR_THUMP_WRONG_BOT = 150,
    ERR_THUMP_LOW_ENERGY = 151,
    ERR_THUMP_GROUND = 152,
    ERR_THUMP_NEAR_BUILDING = 153,
    ERR_THUMP_NEAR_OBJECT = 154,

    // Shooting
    ERR_FIRE_WRONG_BOT = 160,
    ERR_FIRE_LOW_ENERGY = 161,
    ERR_FIRE_FLYING = 162,

    // Recycling
    ERR_RECYCLE_WRONG_BOT = 170,
    ERR_RECYCLE_LOW_ENERGY = 171,
    ERR_RECYCLE_NOTHING = 172,

    // Converter
    ERR_CONVERT_NO_ORE = 180,

    // Shield
    ERR_SHIELD_WRONG_BOT = 190,
    ERR_SHIELD_NO_ENERGY = 191,

    // Program instructions
    ERR_MOVE_FAILED = 200,
    ERR_OBJECT_NOT_FOUND = 201,

    // Going to a place
    ERR_GOTO_BLOCKED = 210,
    ERR_GOTO_TOO_LONG = 211,
    ERR_GOTO_OCCUPIED = 212,

    // Derrick and power station
    ERR_DERRICK_NO_ORE = 300,
    ERR_STATION_NO_ENERGY = 301,

    // Defense tower
    ERR_TOWER_NO_CELL = 310,
    ERR_TOWER_NO_ENERGY = 311,

    // Research center
    ERR_RESEARCH_NO_CELL = 320,
    ERR_RESEARCH_LOW_ENERGY = 321,
    ERR_RESEARCH_WRONG_CELL = 322,
    ERR_RESEARCH_ALREADY_DONE = 323,

    // Power cell factory
    ERR_CELLFACTORY_NO_SUBSOIL_ENERGY = 330,
    ERR_CELLFACTORY_LOW_ENERGY = 331,
    ERR_CELLFACTORY_NO_TITANIUM = 332,
    ERR_CELLFACTORY_ONLY_TITANIUM = 333,

    // Spaceship
    ERR_SPACESHIP_DOORS_BLOCKED = 340,
    ERR_SPACESHIP_ASTRONAUT_OUTSIDE = 341,

    // Autolab
    ERR_AUTOLAB_NOTHING = 350,
    ERR_AUTOLAB_ONLY_ORGANIC = 351,
    ERR_AUTOLAB_ALREADY_DONE = 352,

    // Nuclear power station
    ERR_NUCLEAR_NO_SUBSOIL_ENERGY = 360,
    ERR_NUCLEAR_LOW_ENERGY = 361,
    ERR_NUCLEAR_NO_URANIUM = 362,
    ERR_NUCLEAR_ONLY_URANIUM = 363,

    // Bot factory
    ERR_FACTORY_NO_TITANIUM = 370,
    ERR_FACTORY_OBJECT_NEAR = 371,

    // Return to start
    ERR_RESET_OCCUPIED = 380,

    // Information exchange
    ERR_EXCHANGE_NONE_IN_RANGE = 390,

    // Viruses
    ERR_PROGRAM_VIRUS = 400,
    ERR_OBJECT_VIRUS = 401,

    // Destroyer
    ERR_DESTROY_NOTHING = 410,
    ERR_WRONG_OBJECT = 420,

    // Power of vehicles
    ERR_NO_POWER_CELL = 500,
    ERR_NO_ENERGY = 501,

    // Flags
    ERR_FLAG_FLYING = 510,
    ERR_FLAG_SWIMMING = 511,
    ERR_FLAG_MOVING = 512,
    ERR_FLAG_CARRYING = 513,
    ERR_FLAG_TOO_MANY = 514,
    ERR_FLAG_TOO_CLOSE = 515,
    ERR_FLAG_NONE_NEAR = 516,

    // End of mission
    ERR_MISSION_NOT_ENDED = 600,

    // Losses and limits
    ERR_BOT_DESTROYED = 700,
    ERR_BUILDING_DESTROYED = 701,
    ERR_TOO_MANY_OBJECTS = 702,

    // Exercise rules
    ERR_MISSING_TOKEN = 800,
    ERR_FORBIDDEN_TOKEN = 801,

    //! The gun stands at its limit short of the aim asked for: a result without a message,
    //! which never stops a program
    ERR_AIM_IMPOSSIBLE = 900,

    // Information: work done
    INFO_BUILDING_DONE = 10001,
    INFO_TITANIUM_DONE = 10002,
    INFO_RESEARCH_DONE = 10003,
    INFO_NEW_BOT = 10004,
    INFO_ANALYSIS_DONE = 10005,
    INFO_POWER_CELL_DONE = 10006,
    INFO_NUCLEAR_CELL_DONE = 10007,
    INFO_USABLE_OBJECT = 10008,

    // Information: sites found
    INFO_FOUND_POWER_SITE = 10020,
    INFO_FOUND_URANIUM_SITE = 10021,
    INFO_FOUND_TITANIUM_SITE = 10022,
    INFO_FOUND_KEYA_SITE = 10023,
    INFO_FOUND_KEYB_SITE = 10024,
    INFO_FOUND_KEYC_SITE = 10025,
    INFO_FOUND_KEYD_SITE = 10026,

    // Information: research plans
    INFO_PLANS_TRACKED = 10030,
    INFO_PLANS_WINGED = 10031,
    INFO_PLANS_THUMPER = 10032,
    INFO_PLANS_SHOOTER = 10033,
    INFO_PLANS_TOWER = 10034,
    INFO_PLANS_PHAZER = 10035,
    INFO_PLANS_SHIELDER = 10036,
    INFO_PLANS_NUCLEAR = 10037,

    // Information: end of mission
    INFO_MISSION_WON = 10040,
    INFO_MISSION_LOST = 10041,
    INFO_MISSION_LOST_QUICK = 10042,
    INFO_MISSION_SAVED = 10043,

    // Information: progress
    INFO_CHECKPOINT = 10050,

    // Information: aliens killed
    INFO_QUEEN_KILLED = 10100,
    INFO_ANT_KILLED = 10101,
    INFO_WASP_KILLED = 10102,
    INFO_WORM_KILLED = 10103,
    INFO_SPIDER_KILLED = 10104,
    INFO_READ_SATCOM = 10105,

    //! One more than the largest code: the size of the error-text table
    ERR_MAX = 10106,
};
