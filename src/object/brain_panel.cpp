// The brain's control panel: the window of the selected object with its program list, action
// buttons, gauges and aiming view, its state refresh and its timed refresh (gauges, alarms).
#include "object/brain.h"

#include "common/restext.h"
#include "common/stringutils.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "math/func.h"
#include "object/object.h"
#include "object/object_family.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "script/script.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/color.h"
#include "ui/gauge.h"
#include "ui/group.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/slider.h"
#include "ui/target.h"
#include "ui/window.h"

#include <cmath>

namespace
{

// Object groups ------------------------------------------------------------------------------

using ObjectFamily::InRange;
using ObjectFamily::IsPerson;
using ObjectFamily::IsToolRobot;

// Wider than the tool robots alone: several buildings-on-wheels, the mission controller and part
// of the aliens also get a program list. The InRange tests lean on the order of the ObjectType
// enumerators, so a type inserted between two bounds joins the group without any edit here.
bool IsProgrammable(ObjectType type)
{
    return IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           InRange(type, OBJECT_SUBBER, OBJECT_MISSIONCONTROLLER) || type == OBJECT_ALIENQUEEN ||
           InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM);
}

// The types are named one by one instead of as a range. The answer decides three things in the
// panel: the two gas buttons and, through RangeGauge, the reactor gauge.
bool IsFlying(ObjectType type)
{
    return type == OBJECT_WINGEDPRACTICEBOT || type == OBJECT_WINGEDGRABBER || type == OBJECT_WINGEDSHOOTER ||
           type == OBJECT_WINGEDORGASHOOTER || type == OBJECT_WINGEDSNIFFER || type == OBJECT_MISSIONCONTROLLER ||
           type == OBJECT_ME || type == OBJECT_ALIENWASP;
}

// Besides choosing the take button and the three side buttons, this group gets its m_grabSide
// check marks refreshed in UpdateInterface.
bool IsGrabber(ObjectType type)
{
    return InRange(type, OBJECT_WHEELEDGRABBER, OBJECT_LEGGEDGRABBER);
}

bool IsShooter(ObjectType type)
{
    return InRange(type, OBJECT_WHEELEDSHOOTER, OBJECT_LEGGEDSHOOTER) ||
           InRange(type, OBJECT_WHEELEDORGASHOOTER, OBJECT_LEGGEDORGASHOOTER) || type == OBJECT_PHAZERSHOOTER;
}

bool IsSniffer(ObjectType type)
{
    return InRange(type, OBJECT_WHEELEDSNIFFER, OBJECT_LEGGEDSNIFFER);
}

// Narrower than IsProgrammable: the mission controller and the aliens can have a program list yet
// get no energy gauge unless another test here admits them.
bool HasEnergyGauge(ObjectType type)
{
    return IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) || type == OBJECT_SUBBER;
}

// Builds on HasEnergyGauge, so a type added there gains both gauges. The three types named here
// have a shield to show but no energy gauge by this rule.
bool HasShieldGauge(ObjectType type)
{
    return HasEnergyGauge(type) || type == OBJECT_TARGETBOT || type == OBJECT_ME || type == OBJECT_TECH;
}

// The layout ---------------------------------------------------------------------------------

//! Panel coordinates are 640ths of the width and 480ths of the height
Math::Point P(float x, float y)
{
    // Sizes go through the same division as positions. P(320, 240) gives (0.5, 0.5), and the
    // action button's corner P(257.1, 19.5) gives about (0.402, 0.041).
    return Math::Point(x / 640.0f, y / 480.0f);
}

//! A standard button, and the place where the one action button of a robot sits
const float BUTTON = 33.0f;
// Several rows of PANEL share this place, which works because their conditions pick different
// object types. A new row put here must not hold together with another one, or the two buttons
// would cover each other.
const float ACTION_X = 257.1f;
const float ACTION_Y = 19.5f;
//! Width of the panel beside the mini-map, and without it
const float PANEL_WIDTH_WITH_MAP = 540.0f;
const float PANEL_WIDTH = 640.0f;
const float PANEL_HEIGHT = 86.0f;

//! What decides whether a control is made
struct Subject
{
    // The values are copied once at the start of BuildPanel. A later change in the object shows in
    // the set of controls only after CreateInterface has run again.
    ObjectType type;
    bool trainer;
    bool toy;
    // Acts in two opposite ways: it brings in the pen panel of a scribbler, and it takes away the
    // four camera direction buttons of a toy.
    bool manual;
    // Only the value 2 matters here, and only for the mission controller and OBJECT_ME, which then
    // lose the reactor gauge.
    int option;
    bool cameraLock;
    // Removes the program list and its two buttons, whatever the object type.
    bool retro;
};

// Selects the branch of the switch in BuildPanel. The first six kinds make one control from the
// row itself; the last three make a whole set, with positions taken from other tables or written
// in the branch.
enum class Kind
{
    BUTTON,
    GROUP,
    GAUGE,
    LIST,
    SLIDER,
    TARGET,
    BUILDINGS,  //!< the astronaut's building buttons, from their own table
    PEN_PANEL,  //!< the scribbler's pen and recorder, from their own table
    FLAG_COLORS,  //!< the astronaut's five flag colours
};

//! Flags of a button
const int IMMEDIATE = 0x1;  //!< fires at the press
// BuildPanel passes such a button to DefaultEnter, which also stores its event in m_defaultEnter.
// If two flagged rows were made for one object, the later one would hold that field.
const int DEFAULT = 0x2;    //!< the action key clicks it

struct PanelControl
{
    Kind kind;
    EventType type;
    // The corner with the smallest x and y, then the size, all in panel coordinates. y grows
    // upwards, as the building rows show: the upper one is at 36.0 and the lower one at 6.3.
    float x, y, w, h;
    // Handed unchanged to the Create call. The program list carries -1; in the rows of FLAG_COLORS
    // and PEN_PANEL the value is not read.
    int icon;
    int flags;
    // Called without a null test, so each row needs a condition; Always serves the rows that have
    // none.
    bool (*when)(const Subject&);
};

bool Programmable(const Subject& s) { return IsProgrammable(s.type) && !s.retro; }
bool Flying(const Subject& s) { return IsFlying(s.type); }
// An object can therefore have the gas buttons without this gauge. UpdateGauges copes with that,
// since it looks the gauge up and passes on when it is absent.
bool RangeGauge(const Subject& s)
{
    return IsFlying(s.type) && !((s.type == OBJECT_MISSIONCONTROLLER || s.type == OBJECT_ME) && s.option == 2);
}
bool Person(const Subject& s) { return IsPerson(s.type); }
// The trainer flag takes the button away from grabbers and the subber, but not from the wasp,
// whose test stands alone.
bool Grab(const Subject& s)
{
    return (IsGrabber(s.type) && !s.trainer) || (s.type == OBJECT_SUBBER && !s.trainer) || s.type == OBJECT_ALIENWASP;
}
bool GrabberSides(const Subject& s) { return IsGrabber(s.type) && !s.trainer; }
bool Astronaut(const Subject& s) { return s.type == OBJECT_ME; }
// g_build is a set of bits read while the panel is being built, so a bit that changes later needs
// a new panel. Whether the button can be seen is a separate matter, settled in UpdateInterface.
bool FlatGround(const Subject& s) { return s.type == OBJECT_ME && (g_build & BUILD_GFLAT); }
bool Flags(const Subject& s) { return s.type == OBJECT_ME && (g_build & BUILD_FLAG); }
bool Sniff(const Subject& s) { return IsSniffer(s.type) && !s.trainer; }
bool Thumper(const Subject& s) { return s.type == OBJECT_THUMPER && !s.trainer; }
bool Recycler(const Subject& s) { return s.type == OBJECT_RECYCLER && !s.trainer; }
bool Shielder(const Subject& s) { return s.type == OBJECT_SHIELDER && !s.trainer; }
bool Fire(const Subject& s) { return IsShooter(s.type) && !s.trainer; }
bool Spider(const Subject& s) { return s.type == OBJECT_ALIENSPIDER; }
bool PenPanel(const Subject& s) { return s.type == OBJECT_SCRIBBLER && s.manual; }
// NotToy and Toy are exact opposites because their rows fill the same part of the panel with two
// different layouts of the help buttons.
bool NotToy(const Subject& s) { return !s.toy; }
bool Toy(const Subject& s) { return s.toy; }
bool Camera(const Subject& s) { return !IsPerson(s.type) && !s.cameraLock; }
bool ToyCamera(const Subject& s) { return s.toy && !s.manual; }
// Trainer and NotTrainer must stay opposites: the reset and deselect buttons have the same place
// at (445.2, 3.0), and exactly one of them is made.
bool Trainer(const Subject& s) { return s.trainer; }
bool NotTrainer(const Subject& s) { return !s.trainer; }
bool EnergyGauge(const Subject& s) { return HasEnergyGauge(s.type); }
bool ShieldGauge(const Subject& s) { return HasShieldGauge(s.type); }
bool Shooter(const Subject& s) { return IsShooter(s.type); }
// Used for the four corner marks. They exist in each panel, and UpdateAimingView hides them
// whenever the camera is not the onboard one.
bool Always(const Subject&) { return true; }

//! The panel's controls in the order they are made
const PanelControl PANEL[] = {
    { Kind::LIST, EVENT_OBJECT_PROGLIST, 3.0f, 3.0f, 168.3f, 66.0f, -1, 0, Programmable },
    { Kind::BUTTON, EVENT_OBJECT_PROGRUN, 174.6f, 36.0f, BUTTON, BUTTON, 8, 0, Programmable },
    { Kind::BUTTON, EVENT_OBJECT_PROGEDIT, 174.6f, 3.0f, BUTTON, BUTTON, 22, 0, Programmable },
    { Kind::BUTTON, EVENT_OBJECT_GASDOWN, 214.2f, 3.0f, BUTTON, BUTTON, 29, IMMEDIATE, Flying },
    { Kind::BUTTON, EVENT_OBJECT_GASUP, 214.2f, 36.0f, BUTTON, BUTTON, 28, IMMEDIATE, Flying },
    { Kind::GAUGE, EVENT_OBJECT_GRANGE, 507.9f, 3.0f, 14.0f, 66.0f, 2, 0, RangeGauge },
    { Kind::BUTTON, EVENT_OBJECT_HTAKE, ACTION_X, ACTION_Y, BUTTON, BUTTON, 31, DEFAULT, Person },
    { Kind::BUTTON, EVENT_OBJECT_MTAKE, ACTION_X, ACTION_Y, BUTTON, BUTTON, 32, DEFAULT, Grab },
    { Kind::BUTTON, EVENT_OBJECT_MBACK, 296.7f, 19.5f, BUTTON, BUTTON, 34, 0, GrabberSides },
    { Kind::BUTTON, EVENT_OBJECT_MPOWER, 329.7f, 19.5f, BUTTON, BUTTON, 35, 0, GrabberSides },
    { Kind::BUTTON, EVENT_OBJECT_MFRONT, 362.7f, 19.5f, BUTTON, BUTTON, 33, 0, GrabberSides },
    { Kind::BUILDINGS, EVENT_NULL, 1.0f, 4.0f, 212.0f, 64.0f, 27, 0, Astronaut },
    { Kind::BUTTON, EVENT_OBJECT_GFLAT, 300.0f, 19.5f, BUTTON, BUTTON, 111, 0, FlatGround },
    { Kind::BUTTON, EVENT_OBJECT_FCREATE, 336.3f, 19.5f, BUTTON, BUTTON, 118, 0, Flags },
    { Kind::BUTTON, EVENT_OBJECT_FDELETE, 369.3f, 19.5f, BUTTON, BUTTON, 119, 0, Flags },
    { Kind::FLAG_COLORS, EVENT_NULL, 0.0f, 0.0f, 0.0f, 0.0f, -1, 0, Flags },
    { Kind::BUTTON, EVENT_OBJECT_SEARCH, ACTION_X, ACTION_Y, BUTTON, BUTTON, 40, DEFAULT, Sniff },
    { Kind::BUTTON, EVENT_OBJECT_TERRAFORM, ACTION_X, ACTION_Y, BUTTON, BUTTON, 146, DEFAULT, Thumper },
    { Kind::BUTTON, EVENT_OBJECT_LIMIT, 339.6f, 19.5f, BUTTON, BUTTON, 41, 0, Thumper },
    { Kind::BUTTON, EVENT_OBJECT_RECOVER, ACTION_X, ACTION_Y, BUTTON, BUTTON, 148, DEFAULT, Recycler },
    { Kind::BUTTON, EVENT_OBJECT_BEGSHIELD, ACTION_X, ACTION_Y, BUTTON, BUTTON, 39, DEFAULT, Shielder },
    { Kind::BUTTON, EVENT_OBJECT_ENDSHIELD, 300.0f, 19.5f, BUTTON, BUTTON, 47, 0, Shielder },
    { Kind::SLIDER, EVENT_OBJECT_DIMSHIELD, 349.5f, 3.0f, 16.5f, 66.0f, 0, 0, Shielder },
    { Kind::BUTTON, EVENT_OBJECT_FIRE, ACTION_X, ACTION_Y, BUTTON, BUTTON, 42, IMMEDIATE | DEFAULT, Fire },
    { Kind::BUTTON, EVENT_OBJECT_SPIDEREXPLO, ACTION_X, ACTION_Y, BUTTON, BUTTON, 42, IMMEDIATE | DEFAULT, Spider },
    { Kind::PEN_PANEL, EVENT_NULL, 0.0f, 0.0f, 0.0f, 0.0f, -1, 0, PenPanel },
    { Kind::GROUP, EVENT_NULL, 408.9f, -0.3f, 33.0f, 69.3f, 20, 0, NotToy },
    { Kind::GROUP, EVENT_NULL, 408.9f, 36.0f, 33.0f, 33.0f, 19, 0, NotToy },
    { Kind::BUTTON, EVENT_OBJECT_BHELP, 412.2f, 19.5f, 26.4f, 16.5f, 18, 0, NotToy },
    { Kind::BUTTON, EVENT_OBJECT_HELP, 412.2f, 3.0f, 26.4f, 16.5f, 19, 0, NotToy },
    { Kind::GROUP, EVENT_NULL, 402.3f, -0.3f, 39.6f, 69.3f, 20, 0, Toy },
    { Kind::GROUP, EVENT_NULL, 405.6f, 36.0f, 33.0f, 33.0f, 19, 0, Toy },
    { Kind::BUTTON, EVENT_OBJECT_BHELP, 405.6f, 3.0f, BUTTON, BUTTON, 185, 0, Toy },
    { Kind::BUTTON, EVENT_OBJECT_CAMERA, 445.2f, 36.0f, BUTTON, BUTTON, 13, 0, Camera },
    { Kind::BUTTON, EVENT_OBJECT_CAMERAleft, 300.0f, 3.0f, BUTTON, BUTTON, 55, IMMEDIATE, ToyCamera },
    { Kind::BUTTON, EVENT_OBJECT_CAMERAright, 366.0f, 3.0f, BUTTON, BUTTON, 48, IMMEDIATE, ToyCamera },
    { Kind::BUTTON, EVENT_OBJECT_CAMERAnear, 333.0f, 36.0f, BUTTON, BUTTON, 49, IMMEDIATE, ToyCamera },
    { Kind::BUTTON, EVENT_OBJECT_CAMERAaway, 333.0f, 3.0f, BUTTON, BUTTON, 50, IMMEDIATE, ToyCamera },
    { Kind::BUTTON, EVENT_OBJECT_RESET, 445.2f, 3.0f, BUTTON, BUTTON, 9, 0, Trainer },
    { Kind::BUTTON, EVENT_OBJECT_DESELECT, 445.2f, 3.0f, BUTTON, BUTTON, 10, 0, NotTrainer },
    { Kind::GAUGE, EVENT_OBJECT_GENERGY, 481.5f, 3.0f, 14.0f, 66.0f, 0, 0, EnergyGauge },
    { Kind::GAUGE, EVENT_OBJECT_GSHIELD, 494.7f, 3.0f, 14.0f, 66.0f, 3, 0, ShieldGauge },
    { Kind::GROUP, EVENT_OBJECT_CROSSHAIR, 288.0f, 208.0f, 64.0f, 64.0f, 12, 0, Shooter },
    { Kind::TARGET, EVENT_OBJECT_TARGET, 20.0f, 100.0f, 600.0f, 340.0f, 0, 0, Shooter },
    { Kind::GROUP, EVENT_OBJECT_CORNERul, 30.0f, 366.0f, 64.0f, 64.0f, 13, 0, Always },
    { Kind::GROUP, EVENT_OBJECT_CORNERur, 546.0f, 366.0f, 64.0f, 64.0f, 14, 0, Always },
    { Kind::GROUP, EVENT_OBJECT_CORNERdl, 30.0f, 110.0f, 64.0f, 64.0f, 15, 0, Always },
    { Kind::GROUP, EVENT_OBJECT_CORNERdr, 546.0f, 110.0f, 64.0f, 64.0f, 16, 0, Always },
};

//! The astronaut's building buttons: what each builds and what lets it be built
struct BuildingButton
{
    EventType type;
    int icon;
    // Tested against g_build in BuildPanel; a button whose bit is missing is still made, but dead.
    int build;     //!< the BuildType bit
    // Tested against g_researchDone on top of the build bit. The tower needs both BUILD_TOWER and
    // RESEARCH_TOWER, while the factory, with 0 here, needs only BUILD_FACTORY.
    int research;  //!< the ResearchType bit also needed, 0 none
};

//! Upper row first, left to right
const BuildingButton BUILDING_BUTTONS[] = {
    { EVENT_OBJECT_BRESEARCH, 163, BUILD_RESEARCH, 0 },
    { EVENT_OBJECT_BFACTORY, 160, BUILD_FACTORY, 0 },
    { EVENT_OBJECT_BCONVERT, 162, BUILD_CONVERT, 0 },
    { EVENT_OBJECT_BSTATION, 164, BUILD_STATION, 0 },
    { EVENT_OBJECT_BRADAR, 168, BUILD_RADAR, 0 },
    { EVENT_OBJECT_BREPAIR, 169, BUILD_REPAIR, 0 },
    { EVENT_OBJECT_BINFO, 172, BUILD_INFO, 0 },
    { EVENT_OBJECT_BTOWER, 165, BUILD_TOWER, RESEARCH_TOWER },
    { EVENT_OBJECT_BENERGY, 167, BUILD_ENERGY, 0 },
    { EVENT_OBJECT_BDERRICK, 161, BUILD_DERRICK, 0 },
    { EVENT_OBJECT_BNUCLEAR, 170, BUILD_NUCLEAR, RESEARCH_ATOMIC },
    { EVENT_OBJECT_BLABO, 166, BUILD_LABO, 0 },
    { EVENT_OBJECT_BPARA, 174, BUILD_PARA, 0 },
    { EVENT_OBJECT_BDESTROYER, 169, BUILD_DESTROYER, 0 },
};
// The index in BUILDING_BUTTONS gives the place. The derrick has index 9: 9 is not below 7, so it
// is in the lower row, and 9 % 7 = 2 puts it at x = 62.4.
const int BUILDING_COLUMNS = 7;
// The step between columns is 29.7, the same as BUILDING_SIZE and as the distance between the two
// rows, so the buttons touch without overlapping. Change the size and all these values together.
const float BUILDING_X[BUILDING_COLUMNS] = { 3.0f, 32.7f, 62.4f, 92.1f, 121.8f, 151.5f, 181.2f };
const float BUILDING_UPPER_Y = 36.0f;
const float BUILDING_LOWER_Y = 6.3f;
const float BUILDING_SIZE = 29.7f;
// BuildPanel counts up to 2 * BUILDING_COLUMNS, not to the table's own length. A shorter table
// would be read past its end, and the extra entries of a longer one would get no button.
static_assert(sizeof(BUILDING_BUTTONS) / sizeof(BUILDING_BUTTONS[0]) == 2 * BUILDING_COLUMNS, "two full rows");

//! The flag colours: blue, red, green, yellow, violet
const struct
{
    // The position in this table is the colour number: UpdateInterface checks the button whose
    // index equals m_flagColor. Reordering the entries changes what a stored number means.
    EventType type;
    float x;
    Gfx::Color color;
} FLAG_COLORS[] = {
    { EVENT_OBJECT_FCOLORb, 336.3f, Gfx::Color(0.28f, 0.56f, 1.0f, 1.0f) },
    { EVENT_OBJECT_FCOLORr, 349.5f, Gfx::Color(1.0f, 0.0f, 0.0f, 1.0f) },
    { EVENT_OBJECT_FCOLORg, 362.7f, Gfx::Color(0.0f, 0.8f, 0.0f, 1.0f) },
    { EVENT_OBJECT_FCOLORy, 375.9f, Gfx::Color(1.0f, 0.93f, 0.0f, 1.0f) },
    { EVENT_OBJECT_FCOLORv, 389.1f, Gfx::Color(0.82f, 0.004f, 0.99f, 1.0f) },
};
// The five squares sit just above the two flag buttons, which end at 19.5 + 33 = 52.5. Together
// they are 5 * 13.2 = 66 wide, exactly the width of those two buttons.
const float FLAG_COLOR_Y = 55.8f;
const float FLAG_COLOR_SIZE = 13.2f;

//! The pen's colour buttons in a ring around the pen-up button, and the colour each selects
const struct
{
    EventType type;
    // The pen-up button has its centre at (346.2, 36.0). PEN1 is centred 24.75 above it and PEN3
    // 24.75 to its right, while PEN2 lies between them at 16.5 both ways; the entries go round
    // clockwise from the top.
    float x, y;
    Gfx::Color shown;
    // Not the button's rank: PEN2 selects colour 8. GetPenColorOfButton reads this for a click,
    // and UpdateInterface compares it with the object's trace colour to place the check mark.
    int color;  //!< the pen colour number
} PEN_COLORS[] = {
    { EVENT_OBJECT_PEN1, 337.95f, 52.5f, Gfx::Color(0.0f, 0.0f, 0.0f, 1.0f), 1 },
    { EVENT_OBJECT_PEN2, 354.45f, 44.25f, Gfx::Color(1.0f, 1.0f, 0.0f, 1.0f), 8 },
    { EVENT_OBJECT_PEN3, 362.7f, 27.75f, Gfx::Color(1.0f, 0.53f, 0.0f, 1.0f), 7 },
    { EVENT_OBJECT_PEN4, 354.45f, 11.25f, Gfx::Color(1.0f, 0.0f, 0.0f, 1.0f), 4 },
    { EVENT_OBJECT_PEN5, 337.95f, 3.0f, Gfx::Color(1.0f, 0.0f, 1.0f, 1.0f), 6 },
    { EVENT_OBJECT_PEN6, 321.45f, 11.25f, Gfx::Color(0.0f, 0.4f, 1.0f, 1.0f), 14 },
    { EVENT_OBJECT_PEN7, 313.2f, 27.75f, Gfx::Color(0.0f, 0.8f, 0.0f, 1.0f), 12 },
    { EVENT_OBJECT_PEN8, 321.45f, 44.25f, Gfx::Color(0.53f, 0.27f, 0.0f, 1.0f), 10 },
};
const float PEN_COLOR_SIZE = 16.5f;
//! The interface text over the recorder's buttons ("Recorder")
const int TEXT_RECORDER = 180;

// The timed refresh --------------------------------------------------------------------------

//! Seconds between two timed refreshes
const float PANEL_REFRESH = 0.1f;
//! A cell below this share of its capacity beeps once a second, after a short flash
const float LOW_ENERGY = 0.2f;
// Both times are read on m_alarmClock. The gauge flashes from 0.8 s until the beep at 1.0 s sets
// the clock back to zero, so the flash takes about the last fifth of each cycle.
const float LOW_ENERGY_FLASH = 0.8f;
const float LOW_ENERGY_BEEP = 1.0f;
//! A flying robot whose reactor has less than this left sounds the alarm
const float LOW_REACTOR = 0.2f;
//! The low-energy beep and the reactor's alarm, by their sound numbers
const Sound SOUND_LOW_ENERGY = static_cast<Sound>(31);
// Played as a loop on a channel kept in m_alarmChannel, unlike the beep, which is a single sound
// with no channel to remember.
const Sound SOUND_REACTOR_ALARM = static_cast<Sound>(72);

//! The gun aims move the crosshair over the view: x = aimH * 0.5 + 0.45, y = aimV / 1.3 + 0.433
const float CROSSHAIR_X_SCALE = 0.5f;
// With both aims at zero the crosshair is at (0.45, 0.433), the same place as its row in PANEL:
// 288 / 640 and 208 / 480. Adding half its size of 64 by 64 puts its centre at (0.5, 0.5), the
// middle of the view.
const float CROSSHAIR_X0 = 0.45f;
const float CROSSHAIR_Y_SCALE = 1.3f;
const float CROSSHAIR_Y0 = 0.433333f;

} // namespace

// Returns -1 for a type outside the colour table, which includes the pen-up button PEN0, so the
// result also tells whether the event was a colour button.
int GetPenColorOfButton(EventType type)
{
    for (const auto& pen : PEN_COLORS)
    {
        if (pen.type == type)
            return pen.color;
    }
    return -1;
}

// Building the panel ---------------------------------------------------------------------------

Ui::CWindow* CBrain::GetPanel()
{
    // Looked up by its event at each use instead of being kept as a pointer, so nothing is left
    // dangling when CreateInterface deletes the window. The result is null both without an
    // interface and without a panel.
    return m_interface != nullptr ? static_cast<Ui::CWindow*>(m_interface->SearchControl(EVENT_WINDOW0)) : nullptr;
}

// Rebuilds the panel from nothing. With select false it only removes the old one and reports
// success; with select true it fails if there is no interface or the window cannot be made.
bool CBrain::CreateInterface(bool select)
{
    // The old window goes first in both cases, so two windows are not left under EVENT_WINDOW0. A
    // non-null result also proves that m_interface is set, which the deletion below relies on.
    Ui::CWindow* old = GetPanel();
    if (old != nullptr)
    {
        old->Flush();
        m_interface->DeleteControl(EVENT_WINDOW0);
    }
    // Otherwise the field would still name a button of the deleted panel. BuildPanel sets it again
    // if it makes a button with the DEFAULT flag.
    m_defaultEnter = EVENT_NULL;

    if (!select)
        return true;
    if (m_interface == nullptr)
        return false;

    // Read once, at creation: with the map shown the window is 540 / 640 = 0.84375 of the screen
    // wide. Showing or hiding the map later changes the width only when the panel is built again.
    float width = m_main->GetShowMap() ? PANEL_WIDTH_WITH_MAP : PANEL_WIDTH;
    Ui::CWindow* window = m_interface->CreateWindows(P(0.0f, 0.0f), P(width, PANEL_HEIGHT), 3, EVENT_WINDOW0);
    if (window == nullptr)
        return false;

    std::string name;
    m_object->GetTooltipName(name);
    window->CreateLabel(P(0.0f, 64.0f), P(width, 16.0f), 0, EVENT_LABEL0, name);

    BuildPanel(window);

    // Must follow BuildPanel, because the refresh finds the controls by their events and skips
    // those that do not exist yet. It also returns at once if the object is not selected.
    UpdateInterface();
    // Puts the last timed refresh back to zero, so the call below is not held off by a recent one
    // and the gauges are filled without delay, provided m_clock has reached PANEL_REFRESH. The
    // zero step leaves the alarm clock as it was.
    m_panelClock = 0.0f;
    UpdateInterface(0.0f);
    return true;
}

void CBrain::BuildPanel(Ui::CWindow* window)
{
    const Subject subject = { m_object->GetType(), m_object->GetTrainer(), m_object->GetToy(),
                              m_object->GetManual(), m_object->GetOption(), m_object->GetCameraLock(),
                              m_main->GetRetroMode() };
    // Turns the shield's limits of 40 and 100 into the slider's displayed units; UpdateInterface
    // must use the same scale for the value.
    const float unit = GetUnitScale();

    for (const PanelControl& c : PANEL)
    {
        if (!c.when(subject))
            continue;
        const Math::Point pos = P(c.x, c.y);
        const Math::Point dim = P(c.w, c.h);

        switch (c.kind)
        {
        case Kind::BUTTON:
        {
            Ui::CButton* button = window->CreateButton(pos, dim, c.icon, c.type);
            if (button != nullptr && (c.flags & IMMEDIATE))
                button->SetImmediat(true);
            // DefaultEnter searches the window for the event, so this has to come after the button
            // has been created.
            if (c.flags & DEFAULT)
                DefaultEnter(window, c.type);
            break;
        }
        case Kind::GROUP:
            window->CreateGroup(pos, dim, c.icon, c.type);
            break;
        case Kind::GAUGE:
            window->CreateGauge(pos, dim, c.icon, c.type);
            break;
        case Kind::LIST:
            window->CreateList(pos, dim, c.icon, c.type, -1.1f);
            // The list has just been created and is still empty. UpdateScript takes the window as
            // an argument and fills the list from the program slots, selection included.
            UpdateScript(window);
            break;
        case Kind::SLIDER:
        {
            Ui::CSlider* slider = window->CreateSlider(pos, dim, c.icon, c.type);
            if (slider != nullptr)
            {
                slider->SetState(Ui::STATE_VALUE);
                // These ends match the value set in UpdateInterface, where a parameter from 0 to 1
                // runs from 40 / unit to 100 / unit. With a unit scale of 4, for instance, the
                // slider goes from 10 to 25.
                slider->SetLimit(40.0f / unit, 100.0f / unit);
                slider->SetArrowStep(1.0f);
            }
            break;
        }
        case Kind::TARGET:
        {
            Ui::CTarget* target = window->CreateTarget(pos, dim, c.icon, c.type);
            if (target != nullptr)
                target->ClearState(Ui::STATE_GLINT);
            break;
        }
        case Kind::BUILDINGS:
        {
            // The row's own rectangle and icon serve only for this background; the buttons on it
            // take theirs from the building tables.
            window->CreateGroup(pos, dim, c.icon, EVENT_NULL);
            for (int i = 0; i < 2 * BUILDING_COLUMNS; ++i)
            {
                const BuildingButton& b = BUILDING_BUTTONS[i];
                float y = i < BUILDING_COLUMNS ? BUILDING_UPPER_Y : BUILDING_LOWER_Y;
                window->CreateButton(P(BUILDING_X[i % BUILDING_COLUMNS], y), P(BUILDING_SIZE, BUILDING_SIZE), b.icon,
                                     b.type);
                // A zero research field has to be let through explicitly, since masking with 0
                // gives 0 and would look like research not done.
                bool allowed = (g_build & b.build) != 0 && (b.research == 0 || (g_researchDone & b.research) != 0);
                // The dead state is decided here, at building time, while UpdateInterface changes
                // only the enabled state of these buttons. A building allowed later therefore
                // needs a new panel before its button comes alive.
                DeadInterface(window, b.type, allowed);
            }
            break;
        }
        case Kind::FLAG_COLORS:
            for (const auto& flag : FLAG_COLORS)
            {
                Ui::CColor* color = window->CreateColor(P(flag.x, FLAG_COLOR_Y), P(FLAG_COLOR_SIZE, FLAG_COLOR_SIZE),
                                                        -1, flag.type);
                if (color != nullptr)
                    color->SetColor(flag.color);
            }
            break;
        case Kind::PEN_PANEL:
        {
            // Two frames side by side: the left one holds the recorder with its label and two
            // buttons, the right one the pen-up button and its ring of colours.
            window->CreateGroup(P(230.7f, 3.0f), P(72.6f, 66.0f), 20, EVENT_NULL);
            window->CreateGroup(P(309.9f, 3.0f), P(72.6f, 66.0f), 20, EVENT_NULL);
            window->CreateButton(P(329.7f, 19.5f), P(BUTTON, BUTTON), 43, EVENT_OBJECT_PEN0);
            for (const auto& pen : PEN_COLORS)
            {
                Ui::CColor* color =
                    window->CreateColor(P(pen.x, pen.y), P(PEN_COLOR_SIZE, PEN_COLOR_SIZE), -1, pen.type);
                if (color != nullptr)
                    color->SetColor(pen.shown);
            }
            std::string text;
            GetResource(RESTEXT_TEXT, TEXT_RECORDER, text);
            // Uses EVENT_LABEL1 because EVENT_LABEL0 already belongs to the object's name in the
            // same window.
            Ui::CLabel* label = window->CreateLabel(P(230.7f, 42.6f), P(72.6f, 13.2f), 0, EVENT_LABEL1, text);
            if (label != nullptr)
                label->SetFontSize(9.0f);
            window->CreateButton(P(234.0f, 12.9f), P(BUTTON, BUTTON), 44, EVENT_OBJECT_REC);
            window->CreateButton(P(267.0f, 12.9f), P(BUTTON, BUTTON), 45, EVENT_OBJECT_STOP);
            break;
        }
        }
    }
}

// The program list -----------------------------------------------------------------------------

void CBrain::UpdateScript(Ui::CWindow* window)
{
    // Searches the window it is given, so it can run while the panel is still being built. Objects
    // without a program list fall out at the null test.
    Ui::CList* list = static_cast<Ui::CList*>(window->SearchControl(EVENT_OBJECT_PROGLIST));
    if (list == nullptr)
        return;

    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
    {
        // A missing script and one without a title look the same in the list: the number alone. An
        // empty first slot reads "1", and a program titled "Go" in the second reads "2: Go".
        std::string title = m_script[i] != nullptr ? m_script[i]->GetTitle() : std::string();
        std::string line = title.empty() ? StrUtils::Format("%d", i + 1)
                                         : StrUtils::Format("%d: %s", i + 1, title.c_str());
        list->SetItemName(i, line.c_str());
    }
    // Done after the names are in place, so that the selected line exists when the list is asked
    // to show it.
    list->SetSelect(m_selScript);
    list->ShowSelect(true);
}

// Gives the slot index counted from 0, although the list shows numbers from 1. The answer is -1
// when there is no panel or the panel has no list.
int CBrain::GetSelScript()
{
    Ui::CWindow* window = GetPanel();
    if (window == nullptr)
        return -1;
    Ui::CList* list = static_cast<Ui::CList*>(window->SearchControl(EVENT_OBJECT_PROGLIST));
    return list != nullptr ? list->GetSelect() : -1;
}

void CBrain::BlinkScript(bool blink)
{
    // The panel belongs to the selected object and is found under one fixed event, so a brain
    // whose object is not selected must not touch it.
    if (!m_object->GetSelect(false))
        return;
    Ui::CWindow* window = GetPanel();
    if (window == nullptr)
        return;
    Ui::CList* list = static_cast<Ui::CList*>(window->SearchControl(EVENT_OBJECT_PROGLIST));
    if (list != nullptr)
        list->SetBlink(blink);
}

// Helpers on one control ----------------------------------------------------------------------

void CBrain::CheckInterface(Ui::CWindow* window, EventType type, bool state)
{
    // An absent control is passed over in silence, here and in the helpers below. That lets
    // UpdateInterface name buttons of all kinds of object without first asking which were made.
    Ui::CControl* control = window->SearchControl(type);
    if (control != nullptr)
        control->SetState(Ui::STATE_CHECK, state);
}

// For conditions that come and go, such as a running task or program. DeadInterface uses a
// separate state for what the object may not use at all, so the two can be set independently.
void CBrain::EnableInterface(Ui::CWindow* window, EventType type, bool state)
{
    Ui::CControl* control = window->SearchControl(type);
    if (control != nullptr)
        control->SetState(Ui::STATE_ENABLE, state);
}

void CBrain::DeadInterface(Ui::CWindow* window, EventType type, bool enable)
{
    Ui::CControl* control = window->SearchControl(type);
    // The argument says whether the control is usable, the state says the contrary, hence the
    // negation.
    if (control != nullptr)
        control->SetState(Ui::STATE_DEAD, !enable);
}

// Enabling marks the button and records its event in m_defaultEnter. Disabling only removes the
// mark and leaves the field alone, and a control that is not found changes neither.
void CBrain::DefaultEnter(Ui::CWindow* window, EventType type, bool enable)
{
    Ui::CControl* control = window->SearchControl(type);
    if (control == nullptr)
        return;
    if (enable)
    {
        control->SetState(Ui::STATE_DEFAULT);
        m_defaultEnter = type;
    }
    else
    {
        control->ClearState(Ui::STATE_DEFAULT);
    }
}

void CBrain::ColorFlag(int color)
{
    // The number is an index into FLAG_COLORS. The refresh that follows moves the check mark to
    // the new colour.
    m_flagColor = color;
    UpdateInterface();
}

// The state refresh ---------------------------------------------------------------------------

void CBrain::UpdateInterface()
{
    if (!m_object->GetSelect(false))
        return;
    Ui::CWindow* window = GetPanel();
    if (window == nullptr)
        return;

    const ObjectType type = m_object->GetType();
    // A program counts as activity even between two tasks, so the manual action buttons do not
    // come back for a moment while it runs.
    const bool idle = m_primaryTask == nullptr && !IsProgram();

    // Asks only for the primary task, not for the program, so between tasks a running program
    // leaves the edit button enabled. The list below is stricter and stays locked for the whole
    // run.
    EnableInterface(window, EVENT_OBJECT_PROGEDIT, m_primaryTask == nullptr && !m_traceRecord);
    EnableInterface(window, EVENT_OBJECT_PROGLIST, idle && !m_traceRecord);

    // The shield buttons are left out on purpose of this table's single rule: their state depends
    // on the secondary task and is set further down. Events with no control in the panel are
    // simply skipped.
    static const EventType ACTIONS[] = {
        EVENT_OBJECT_LEFT, EVENT_OBJECT_RIGHT, EVENT_OBJECT_UP, EVENT_OBJECT_DOWN, EVENT_OBJECT_HTAKE,
        EVENT_OBJECT_MTAKE, EVENT_OBJECT_MBACK, EVENT_OBJECT_MPOWER, EVENT_OBJECT_MFRONT, EVENT_OBJECT_GFLAT,
        EVENT_OBJECT_FCREATE, EVENT_OBJECT_FDELETE, EVENT_OBJECT_SEARCH, EVENT_OBJECT_TERRAFORM,
        EVENT_OBJECT_RECOVER, EVENT_OBJECT_FIRE, EVENT_OBJECT_SPIDEREXPLO, EVENT_OBJECT_RESET, EVENT_OBJECT_PEN0,
        EVENT_OBJECT_PEN1, EVENT_OBJECT_PEN2, EVENT_OBJECT_PEN3, EVENT_OBJECT_PEN4, EVENT_OBJECT_PEN5,
        EVENT_OBJECT_PEN6, EVENT_OBJECT_PEN7, EVENT_OBJECT_PEN8, EVENT_OBJECT_REC, EVENT_OBJECT_STOP,
    };
    for (EventType action : ACTIONS)
        EnableInterface(window, action, idle);
    if (type == OBJECT_ME)
    {
        for (const BuildingButton& b : BUILDING_BUTTONS)
            EnableInterface(window, b.type, idle);
    }

    // This button is hidden, not just disabled, while the engine reports no ground spot.
    Ui::CControl* flat = window->SearchControl(EVENT_OBJECT_GFLAT);
    if (flat != nullptr)
        flat->SetState(Ui::STATE_VISIBLE, m_engine->GetGroundSpot());

    if (IsPerson(type))
    {
        // Exactly one colour is checked as long as m_flagColor is a valid index from 0 to 4; with
        // another value none is.
        for (int i = 0; i < static_cast<int>(sizeof(FLAG_COLORS) / sizeof(FLAG_COLORS[0])); ++i)
            CheckInterface(window, FLAG_COLORS[i].type, i == m_flagColor);
    }

    if (type == OBJECT_SHIELDER)
    {
        // A busy secondary task means the shield is in the middle of a change, and a program has
        // control of its own. In both cases neither button may be used or be the default.
        if ((m_secondaryTask != nullptr && m_secondaryTask->IsBusy()) || IsProgram())
        {
            EnableInterface(window, EVENT_OBJECT_BEGSHIELD, false);
            EnableInterface(window, EVENT_OBJECT_ENDSHIELD, false);
            DefaultEnter(window, EVENT_OBJECT_BEGSHIELD, false);
            DefaultEnter(window, EVENT_OBJECT_ENDSHIELD, false);
        }
        else
        {
            // The mere existence of the secondary task stands for a raised shield. The two buttons
            // then swap roles: down enables the begin button and makes it the default, up does the
            // same for the end button.
            bool up = m_secondaryTask != nullptr;
            EnableInterface(window, EVENT_OBJECT_BEGSHIELD, !up);
            EnableInterface(window, EVENT_OBJECT_ENDSHIELD, up);
            DefaultEnter(window, EVENT_OBJECT_BEGSHIELD, !up);
            DefaultEnter(window, EVENT_OBJECT_ENDSHIELD, up);
        }

        Ui::CSlider* slider = static_cast<Ui::CSlider*>(window->SearchControl(EVENT_OBJECT_DIMSHIELD));
        if (slider != nullptr)
        {
            const float unit = GetUnitScale();
            // The parameter is a share of the range: 0 shows 40 / unit, 0.5 shows 70 / unit and 1
            // shows 100 / unit, which is the slider's upper limit.
            slider->SetVisibleValue(40.0f / unit + 60.0f / unit * m_object->GetParam());
        }
    }

    // Only a person is kept on the ground by a load; a flying robot that carries something keeps
    // its gas buttons.
    bool carrying = IsPerson(type) && m_object->GetFret() != nullptr;
    EnableInterface(window, EVENT_OBJECT_GASUP, idle && !carrying);
    EnableInterface(window, EVENT_OBJECT_GASDOWN, idle && !carrying);
    // Both a trainer and missing flight research make the gas buttons dead, whatever the enabled
    // state set just above.
    bool canFly = !m_object->GetTrainer() && (g_researchDone & RESEARCH_FLY) != 0;
    DeadInterface(window, EVENT_OBJECT_GASUP, canFly);
    DeadInterface(window, EVENT_OBJECT_GASDOWN, canFly);

    if (IsProgrammable(type) || IsPerson(type))
    {
        // m_selScript must be a valid slot index here, as it is used without a range test. The
        // slot itself may be empty, which gives null and leaves the run button disabled.
        CScript* selected = m_script[m_selScript].get();
        bool runnable = selected != nullptr && !selected->GetTitle().empty();
        // idle is false during a run, so IsProgram is added to keep the button usable then. Its
        // icon changes with the same condition: 8 while the program runs, 21 otherwise.
        EnableInterface(window, EVENT_OBJECT_PROGRUN, runnable && !m_traceRecord && (idle || IsProgram()));
        Ui::CControl* run = window->SearchControl(EVENT_OBJECT_PROGRUN);
        if (run != nullptr)
            run->SetIcon(IsProgram() ? 8 : 21);
        BlinkScript(IsProgram());
    }
    if (IsGrabber(type))
    {
        // m_grabSide holds the event of the chosen side button itself, so comparing it with the
        // three events checks at most one of them.
        CheckInterface(window, EVENT_OBJECT_MFRONT, m_grabSide == EVENT_OBJECT_MFRONT);
        CheckInterface(window, EVENT_OBJECT_MBACK, m_grabSide == EVENT_OBJECT_MBACK);
        CheckInterface(window, EVENT_OBJECT_MPOWER, m_grabSide == EVENT_OBJECT_MPOWER);
    }

    // With the pen up only PEN0 is checked. With it down, the button whose colour number matches
    // is checked: trace colour 8 checks PEN2, and a number without a button checks none.
    bool down = m_object->GetTraceDown();
    CheckInterface(window, EVENT_OBJECT_PEN0, !down);
    for (const auto& pen : PEN_COLORS)
        CheckInterface(window, pen.type, down && m_object->GetTraceColor() == pen.color);
}

// The timed refresh ---------------------------------------------------------------------------

void CBrain::StopAlarm(float frequency, float time)
{
    if (m_sound != nullptr)
    {
        // The alarm's last envelope repeats for ever, so it is flushed first. The new one then
        // fades the sound to zero volume within the given time and stops it.
        m_sound->FlushEnvelope(m_alarmChannel);
        m_sound->AddEnvelope(m_alarmChannel, 0.0f, frequency, time, SOUND_NEXT_STOP);
    }
    // -1 means that no alarm is sounding; UpdateGauges tests for it before it starts another.
    m_alarmChannel = -1;
}

void CBrain::UpdateInterface(float rTime)
{
    // Added before the early return, because the calls in between also carry time. Counting only
    // in the refreshes would make the beep too slow.
    m_alarmClock += rTime;
    // Limits the work below to about ten times a second, however often this is called.
    if (m_clock < m_panelClock + PANEL_REFRESH)
        return;
    m_panelClock = m_clock;

    // Losing the selection must also silence the reactor alarm, since UpdateGauges, which would
    // otherwise stop it, is not reached any more. The fade is short, 0.1 s, at unchanged
    // frequency.
    if (!m_object->GetSelect(false))
    {
        if (m_alarmChannel != -1)
            StopAlarm(1.0f, 0.1f);
        return;
    }
    // The two functions below use the window without testing it, so they depend on this check.
    if (GetPanel() == nullptr)
        return;

    UpdateGauges();
    UpdateAimingView();
}

void CBrain::UpdateGauges()
{
    Ui::CWindow* window = GetPanel();

    Ui::CGauge* energy = static_cast<Ui::CGauge*>(window->SearchControl(EVENT_OBJECT_GENERGY));
    if (energy != nullptr)
    {
        // Without a power cell level and capacity are both 0: the gauge shows empty, and the test
        // for a nonzero level keeps the warning quiet.
        CObject* power = m_object->GetPower();
        float level = power != nullptr ? power->GetEnergy() : 0.0f;
        float capacity = power != nullptr ? power->GetCapacity() : 0.0f;
        energy->SetLevel(level);
        energy->SetIcon(0);
        // The product compares the energy actually stored, not the level alone. At capacity 1 the
        // warning starts below a level of 0.2; at capacity 5 it starts below 0.04. An empty cell
        // gives no warning.
        if (level * capacity < LOW_ENERGY && level != 0.0f)
        {
            // The clock keeps running while the energy is sufficient, so when it first drops too
            // low the flash and the beep usually come at once, and then once a second.
            if (m_alarmClock >= LOW_ENERGY_FLASH)
            {
                energy->SetLevel(1.0f);
                energy->SetIcon(1);
            }
            if (m_alarmClock >= LOW_ENERGY_BEEP)
            {
                if (m_sound != nullptr)
                    m_sound->Play(SOUND_LOW_ENERGY, 0.5f, 1.0f);
                m_alarmClock = 0.0f;
            }
        }
    }

    Ui::CGauge* shield = static_cast<Ui::CGauge*>(window->SearchControl(EVENT_OBJECT_GSHIELD));
    if (shield != nullptr)
        shield->SetLevel(m_object->GetShield());

    Ui::CGauge* reactor = static_cast<Ui::CGauge*>(window->SearchControl(EVENT_OBJECT_GRANGE));
    if (reactor != nullptr && m_physics != nullptr)
    {
        float range = m_physics->GetReactorRange();
        // The gauge shows what has been used: a remaining range of 0.75 gives a level of 0.25. The
        // level and icon are set afresh at each refresh, which ends a flash.
        reactor->SetLevel(1.0f - range);
        reactor->SetIcon(2);
        // The alarm needs a robot in the air with a little range left. On landing, or once the
        // range is exactly 0, the branch below fades it out.
        if (range < LOW_REACTOR && range != 0.0f && !m_physics->GetLand())
        {
            // In each half second the true level shows for 0.2 s and the alarm icon with an empty
            // gauge for 0.3 s.
            if (Math::Mod(m_clock, 0.5f) >= 0.2f)
            {
                reactor->SetLevel(0.0f);
                reactor->SetIcon(1);
            }
            // The channel test starts the sound once and not at each refresh. The first envelope
            // lasts one second and hands over to the second, which loops until StopAlarm flushes
            // it.
            if (m_alarmChannel == -1 && m_sound != nullptr)
            {
                m_alarmChannel = m_sound->Play(SOUND_REACTOR_ALARM, m_object->GetPosition(0), 0.0f, 0.1f, true);
                m_sound->AddEnvelope(m_alarmChannel, 1.0f, 1.0f, 1.0f, SOUND_NEXT_CONTINUE);
                m_sound->AddEnvelope(m_alarmChannel, 1.0f, 1.0f, 1.0f, SOUND_NEXT_LOOP);
            }
        }
        else if (m_alarmChannel != -1)
        {
            // A slower ending than on deselection: the frequency falls to 0.1 while the sound
            // fades over a full second.
            StopAlarm(0.1f, 1.0f);
        }
    }

    // While recording, the button is checked for the second half of each 0.4 s; otherwise the
    // first operand keeps it unchecked.
    CheckInterface(window, EVENT_OBJECT_REC, m_traceRecord && Math::Mod(m_clock, 0.4f) >= 0.2f);
}

void CBrain::UpdateAimingView()
{
    Ui::CWindow* window = GetPanel();
    // A missing camera counts as not onboard, so the whole aiming view is hidden.
    const bool onboard = m_camera != nullptr && m_camera->GetType() == Gfx::CAM_TYPE_ONBOARD;

    Ui::CControl* crosshair = window->SearchControl(EVENT_OBJECT_CROSSHAIR);
    if (crosshair != nullptr)
    {
        if (onboard)
        {
            // A horizontal aim of 0.2 gives x = 0.2 * 0.5 + 0.45 = 0.55, and a vertical aim of
            // 0.13 gives y = 0.13 / 1.3 + 0.433 = 0.533.
            Math::Point pos(m_object->GetGunGoalH() * CROSSHAIR_X_SCALE + CROSSHAIR_X0,
                            m_object->GetGunGoalV() / CROSSHAIR_Y_SCALE + CROSSHAIR_Y0);
            crosshair->SetPos(pos);
        }
        // The friend aim flag hides only the crosshair; the target area and the corner marks
        // follow the camera alone.
        crosshair->SetState(Ui::STATE_VISIBLE, onboard && !m_main->GetFriendAim());
    }

    Ui::CControl* target = window->SearchControl(EVENT_OBJECT_TARGET);
    if (target != nullptr)
        target->SetState(Ui::STATE_VISIBLE, onboard);

    for (EventType corner : { EVENT_OBJECT_CORNERul, EVENT_OBJECT_CORNERur, EVENT_OBJECT_CORNERdl,
                              EVENT_OBJECT_CORNERdr })
    {
        Ui::CControl* control = window->SearchControl(corner);
        if (control != nullptr)
            control->SetState(Ui::STATE_VISIBLE, onboard);
    }
}
