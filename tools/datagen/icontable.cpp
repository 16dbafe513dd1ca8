// What each interface icon means, where the game uses it, and the picture that shows it.
#include "icontable.h"

#include <string>

namespace DataGen
{

namespace
{

//! Buttons lay their icon over the button face with the darkening blend
constexpr Blend BUTTON = Blend::DARKEN;
//! Object pictures lie on dark tiles in the shortcut bar and the building panels' picture boxes
constexpr Blend OBJECT = Blend::LIGHTEN;

//! Dark ink of the button icons: near black with a little blue, so that icons read on every face
constexpr Rgba BUTTON_INK(30, 34, 52);
//! Light ink of the object pictures
constexpr Rgba OBJECT_INK(170, 220, 255);

//! Where an icon picture sits in its cell: the game draws icons at 0.8 to 0.95 of the button,
//! so the picture keeps a small margin
constexpr float ICON_MARGIN = 0.08f;

// The rows stand in icon order and no number occurs twice, though pictures do: STOP serves icons 8
// and 45, ARROW_UP icons 28 and 49. Numbers left out belong to cells the sheet layouts paint
// themselves or leave free, such as 0 to 3 and 63 on the first sheet. A row's meaning becomes part
// of its area's name in IconAreas, and the Reused rows in interfacesheets.cpp quote such names,
// for example "icon 16: checked; continue", so a reworded meaning must be changed there too. The
// last icon is 188, so "text.png" gets no icon from this table.
const std::vector<IconMeaning> MEANINGS = {
    // "button1.png"
    {8, Picture::STOP, BUTTON, "stop the running program", "robot panel and program editor run button while a program runs"},
    {9, Picture::RESET, BUTTON, "return to start", "robot panel of a practice robot (EVENT_OBJECT_RESET)"},
    {10, Picture::BACK_SELECTION, BUTTON, "previous selection", "robot and building panels (EVENT_OBJECT_DESELECT)"},
    {11, Picture::CROSS, BUTTON, "close; none", "window close button; appearance page, no eyeglasses"},
    {12, Picture::DESTROY, BUTTON, "destroy", "building panels (EVENT_OBJECT_DELETE), destroyer (EVENT_OBJECT_BDESTROY)"},
    {13, Picture::CAMERA, BUTTON, "camera", "robot panel (EVENT_OBJECT_CAMERA)"},
    {14, Picture::EYE, BUTTON, "show the place", "message lines' visit buttons (EVENT_DT_VISIT0-3)"},
    {16, Picture::CHECK, BUTTON, "checked; continue", "check boxes, list check column, end of visit (EVENT_DT_END)"},
    {18, Picture::QUESTION, BUTTON, "instructions for the mission", "robot and building panels (EVENT_OBJECT_BHELP)"},
    {19, Picture::INFO, BUTTON, "help about the selected object", "robot and building panels (EVENT_OBJECT_HELP)"},
    {20, Picture::SOLUTION, BUTTON, "solution", "help browser (EVENT_SATCOM_SOLUCE)"},
    {21, Picture::RUN, BUTTON, "execute the program", "robot panel (EVENT_OBJECT_PROGRUN), program editor (EVENT_STUDIO_RUN)"},
    {22, Picture::EDIT, BUTTON, "edit the program", "robot panel (EVENT_OBJECT_PROGEDIT)"},
    {28, Picture::ARROW_UP, BUTTON, "up; take off", "flying robots (EVENT_OBJECT_GASUP), space ship (EVENT_OBJECT_BTAKEOFF)"},
    {29, Picture::ARROW_DOWN, BUTTON, "down", "flying robots (EVENT_OBJECT_GASDOWN)"},
    {30, Picture::HOME, BUTTON, "home", "help browser (EVENT_HYPER_HOME)"},
    {31, Picture::HAND, BUTTON, "grab or drop by hand", "astronaut panel (EVENT_OBJECT_HTAKE)"},
    {32, Picture::GRAB, BUTTON, "grab or drop", "grabber panel (EVENT_OBJECT_MTAKE)"},
    {33, Picture::IN_FRONT, BUTTON, "grab in front", "grabber panel (EVENT_OBJECT_MFRONT)"},
    {34, Picture::BEHIND, BUTTON, "grab behind", "grabber panel (EVENT_OBJECT_MBACK)"},
    {35, Picture::POWER_CELL, BUTTON, "grab the power cell", "grabber panel (EVENT_OBJECT_MPOWER)"},
    {39, Picture::SHIELD_UP, BUTTON, "extend the shield", "shielder panel (EVENT_OBJECT_BEGSHIELD)"},
    {40, Picture::SNIFF, BUTTON, "sniff", "sniffer panel (EVENT_OBJECT_SEARCH)"},
    {41, Picture::RANGE, BUTTON, "show the range", "thumper panel, space ship, defense tower (EVENT_OBJECT_LIMIT)"},
    {42, Picture::FIRE, BUTTON, "shoot; explode", "shooter panel (EVENT_OBJECT_FIRE), spider (EVENT_OBJECT_SPIDEREXPLO)"},
    // The appearance page's face buttons take icons 43 to 46 too; the robot panel's pen and
    // recorder buttons are played far more, so their pictures win where the two meet.
    {43, Picture::PEN_UP, BUTTON, "raise the pencil", "drawer panel (EVENT_OBJECT_PEN0); also face 1"},
    {44, Picture::RECORD, BUTTON, "start recording", "drawer panel (EVENT_OBJECT_REC); also a face button"},
    {45, Picture::STOP, BUTTON, "stop recording", "drawer panel (EVENT_OBJECT_STOP); also face 3"},
    {46, Picture::FACE2, BUTTON, "face", "appearance page face button (EVENT_INTERFACE_PFACE4)"},
    {47, Picture::SHIELD_DOWN, BUTTON, "withdraw the shield", "shielder panel (EVENT_OBJECT_ENDSHIELD)"},
    {48, Picture::ARROW_RIGHT, BUTTON, "right; forward", "scroll and slider arrows, camera, turn right, help browser forward"},
    {49, Picture::ARROW_UP, BUTTON, "up; nearer", "scroll bar and numeric field arrows, camera nearer"},
    {50, Picture::ARROW_DOWN, BUTTON, "down; away", "scroll bar and numeric field arrows, camera away"},
    {51, Picture::MINIMIZE, BUTTON, "minimize", "window reduce button"},
    {52, Picture::MAXIMIZE, BUTTON, "maximize", "window full-size button"},
    {53, Picture::DOWNLOAD, BUTTON, "programs dispatched", "help browser (EVENT_SATCOM_LOADING)"},
    {54, Picture::NORMAL_SIZE, BUTTON, "normal size", "window reduce and full-size buttons of a resized window"},
    {55, Picture::ARROW_LEFT, BUTTON, "left; back", "slider arrows, camera, turn left, help browser back"},
    {56, Picture::NEW, BUTTON, "new program", "program editor (EVENT_STUDIO_NEW)"},
    {57, Picture::OPEN, BUTTON, "open", "program editor (EVENT_STUDIO_OPEN)"},
    {58, Picture::SAVE, BUTTON, "save", "program editor (EVENT_STUDIO_SAVE)"},
    {59, Picture::UNDO, BUTTON, "undo", "program editor (EVENT_STUDIO_UNDO)"},
    {60, Picture::CUT, BUTTON, "cut", "program editor (EVENT_STUDIO_CUT)"},
    {61, Picture::COPY, BUTTON, "copy", "program editor, help browser (EVENT_STUDIO_COPY, EVENT_HYPER_COPY)"},
    {62, Picture::PASTE, BUTTON, "paste", "program editor (EVENT_STUDIO_PASTE)"},
    // "button2.png"
    {64, Picture::RESEARCH_TRACKED, BUTTON, "research tracked robots", "research center (EVENT_OBJECT_RTANK)"},
    {65, Picture::RESEARCH_WINGED, BUTTON, "research winged robots", "research center (EVENT_OBJECT_RFLY)"},
    {66, Picture::RESEARCH_THUMPER, BUTTON, "research the thumper", "research center (EVENT_OBJECT_RTHUMP)"},
    {67, Picture::RESEARCH_SHOOTER, BUTTON, "research shooters", "research center (EVENT_OBJECT_RCANON)"},
    {68, Picture::RESEARCH_TOWER, BUTTON, "research the defense tower", "research center (EVENT_OBJECT_RTOWER)"},
    {69, Picture::RESEARCH_PHAZER, BUTTON, "research the phazer shooter", "research center (EVENT_OBJECT_RPHAZER)"},
    {70, Picture::RESEARCH_SHIELDER, BUTTON, "research the shielder", "research center (EVENT_OBJECT_RSHIELD)"},
    {71, Picture::RESEARCH_NUCLEAR, BUTTON, "research nuclear power", "research center (EVENT_OBJECT_RATOMIC)"},
    {82, Picture::TEXT_SIZE1, BUTTON, "text size 1", "help browser (EVENT_HYPER_SIZE1)"},
    {83, Picture::TEXT_SIZE2, BUTTON, "text size 2", "help browser (EVENT_HYPER_SIZE2)"},
    {85, Picture::CONTINUE, BUTTON, "continue (step mode)", "program editor (EVENT_STUDIO_REALTIME)"},
    {86, Picture::PAUSE, BUTTON, "pause (real time)", "program editor (EVENT_STUDIO_REALTIME)"},
    {87, Picture::COMPILE, BUTTON, "compile", "program editor (EVENT_STUDIO_COMPILE)"},
    {90, Picture::TEXT_SIZE3, BUTTON, "text size 3", "help browser (EVENT_HYPER_SIZE3)"},
    {91, Picture::TEXT_SIZE4, BUTTON, "text size 4", "help browser (EVENT_HYPER_SIZE4)"},
    {93, Picture::STEP, BUTTON, "one step", "program editor (EVENT_STUDIO_STEP)"},
    {109, Picture::RESEARCH_LEGGED, BUTTON, "research legged robots", "autolab (EVENT_OBJECT_RiPAW)"},
    {110, Picture::RESEARCH_ORGA, BUTTON, "research orga shooters", "autolab (EVENT_OBJECT_RiGUN)"},
    {111, Picture::FLAT_GROUND, BUTTON, "show if the ground is flat", "astronaut panel (EVENT_OBJECT_GFLAT)"},
    {118, Picture::FLAG, BUTTON, "plant a flag", "astronaut panel (EVENT_OBJECT_FCREATE)"},
    {119, Picture::FLAG_REMOVE, BUTTON, "remove a flag", "astronaut panel (EVENT_OBJECT_FDELETE)"},
    // "button3.png": the shortcut bar's own buttons, then the object pictures of the shortcut
    // bar, the mini-map, the building panels' picture boxes and the build buttons
    {130, Picture::SWITCH, OBJECT, "switch robots and buildings", "shortcut bar mode button (EVENT_OBJECT_SHORTCUT00)"},
    {134, Picture::LOCK, OBJECT, "edit lock", "shortcut bar (EVENT_OBJECT_EDITLOCK)"},
    {135, Picture::FILM, OBJECT, "scripted sequence", "shortcut bar (EVENT_OBJECT_MOVIELOCK)"},
    {136, Picture::ASTRONAUT, OBJECT, "the astronaut", "shortcut bar, mini-map"},
    {137, Picture::WHEELED_GRABBER, OBJECT, "wheeled grabber", "shortcut bar, mini-map, bot factory"},
    {138, Picture::TRACKED_GRABBER, OBJECT, "tracked grabber", "shortcut bar, mini-map, bot factory"},
    {139, Picture::WINGED_GRABBER, OBJECT, "winged grabber", "shortcut bar, mini-map, bot factory"},
    {140, Picture::WHEELED_SNIFFER, OBJECT, "wheeled sniffer", "shortcut bar, mini-map, bot factory"},
    {141, Picture::TRACKED_SNIFFER, OBJECT, "tracked sniffer", "shortcut bar, mini-map, bot factory"},
    {142, Picture::WINGED_SNIFFER, OBJECT, "winged sniffer", "shortcut bar, mini-map, bot factory"},
    {143, Picture::WHEELED_SHOOTER, OBJECT, "wheeled shooter", "shortcut bar, mini-map, bot factory"},
    {144, Picture::TRACKED_SHOOTER, OBJECT, "tracked shooter", "shortcut bar, mini-map, bot factory"},
    {145, Picture::WINGED_SHOOTER, OBJECT, "winged shooter", "shortcut bar, mini-map, bot factory"},
    {146, Picture::THUMPER, OBJECT, "thumper; thump", "shortcut bar, mini-map, bot factory, thumper panel (EVENT_OBJECT_TERRAFORM)"},
    {147, Picture::PHAZER, OBJECT, "phazer shooter", "shortcut bar, mini-map, bot factory"},
    {148, Picture::RECYCLER, OBJECT, "recycler; recycle", "shortcut bar, mini-map, bot factory, recycler panel (EVENT_OBJECT_RECOVER)"},
    {149, Picture::SUBBER, OBJECT, "subber", "shortcut bar, mini-map, bot factory"},
    {150, Picture::LEGGED_GRABBER, OBJECT, "legged grabber", "shortcut bar, mini-map, bot factory"},
    {151, Picture::LEGGED_SHOOTER, OBJECT, "legged shooter", "shortcut bar, mini-map, bot factory"},
    {152, Picture::LEGGED_SNIFFER, OBJECT, "legged sniffer", "shortcut bar, mini-map, bot factory"},
    {153, Picture::WHEELED_ORGA, OBJECT, "wheeled orga shooter", "shortcut bar, mini-map, bot factory"},
    {154, Picture::TRACKED_ORGA, OBJECT, "tracked orga shooter", "shortcut bar, mini-map, bot factory"},
    {155, Picture::WINGED_ORGA, OBJECT, "winged orga shooter", "shortcut bar, mini-map, bot factory"},
    {156, Picture::LEGGED_ORGA, OBJECT, "legged orga shooter", "shortcut bar, mini-map, bot factory"},
    {157, Picture::SHIELDER, OBJECT, "shielder", "shortcut bar, mini-map, bot factory"},
    {158, Picture::PRACTICE_BOT, OBJECT, "practice robot", "shortcut bar, mini-map"},
    {159, Picture::INSECT, OBJECT, "insects and their queen", "mini-map"},
    {160, Picture::BOT_FACTORY, OBJECT, "bot factory", "shortcut bar, mini-map, picture box, astronaut build button"},
    {161, Picture::DERRICK, OBJECT, "derrick", "shortcut bar, mini-map, picture box, astronaut build button"},
    {162, Picture::CONVERTER, OBJECT, "converter", "shortcut bar, mini-map, picture box, astronaut build button"},
    {163, Picture::RESEARCH_CENTER, OBJECT, "research center", "shortcut bar, mini-map, picture box, astronaut build button"},
    {164, Picture::POWER_STATION, OBJECT, "power station", "shortcut bar, mini-map, picture box, astronaut build button"},
    {165, Picture::DEFENSE_TOWER, OBJECT, "defense tower", "shortcut bar, mini-map, picture box, astronaut build button"},
    {166, Picture::AUTOLAB, OBJECT, "autolab", "shortcut bar, mini-map, picture box, astronaut build button"},
    {167, Picture::POWER_PLANT, OBJECT, "power cell factory", "shortcut bar, mini-map, picture box, astronaut build button"},
    {168, Picture::RADAR, OBJECT, "radar station", "shortcut bar, mini-map, picture box, astronaut build button"},
    {169, Picture::REPAIR, OBJECT, "repair center; destroyer", "shortcut bar, mini-map, picture box, astronaut build buttons"},
    {170, Picture::NUCLEAR_PLANT, OBJECT, "nuclear power plant", "shortcut bar, mini-map, picture box, astronaut build button"},
    {171, Picture::SPACESHIP, OBJECT, "space ship", "shortcut bar, mini-map, picture box"},
    {172, Picture::EXCHANGE_POST, OBJECT, "exchange post", "shortcut bar, mini-map, picture box, astronaut build button"},
    {173, Picture::TARGET, OBJECT, "target", "mini-map"},
    {174, Picture::POWER_CAPTOR, OBJECT, "lightning conductor", "shortcut bar, mini-map, picture box, astronaut build button"},
    {175, Picture::VAULT, OBJECT, "vault", "shortcut bar, mini-map, picture box"},
    {176, Picture::HOUSTON, OBJECT, "mission control; drawer bot; stones", "shortcut bar, mini-map, picture box"},
    {177, Picture::JEEP, OBJECT, "jeep", "shortcut bar, mini-map"},
    {179, Picture::GLASSES1, BUTTON, "eyeglasses 1", "appearance page (EVENT_INTERFACE_PGLASS1)"},
    {180, Picture::GLASSES2, BUTTON, "eyeglasses 2", "appearance page (EVENT_INTERFACE_PGLASS2)"},
    {181, Picture::GLASSES3, BUTTON, "eyeglasses 3", "appearance page (EVENT_INTERFACE_PGLASS3)"},
    {182, Picture::GLASSES4, BUTTON, "eyeglasses 4", "appearance page (EVENT_INTERFACE_PGLASS4)"},
    {183, Picture::GLASSES5, BUTTON, "eyeglasses 5", "appearance page (EVENT_INTERFACE_PGLASS5)"},
    {185, Picture::BOOK, BUTTON, "instructions", "help browser (EVENT_SATCOM_HUSTON), program editor (EVENT_STUDIO_TOOL), toy panels"},
    {186, Picture::SATELLITE, BUTTON, "satellite report", "help browser (EVENT_SATCOM_SAT)"},
    {188, Picture::PROGRAM, BUTTON, "programming help", "help browser (EVENT_SATCOM_PROG), program editor (EVENT_STUDIO_HELP)"},
};

} // namespace

// The table is filled while the program starts, before main. The language doesn't fix the order of
// that step between source files, so a constant of another file must not call this to set itself
// up: it could meet a vector that isn't built yet. Calls made from main onwards find the whole
// table.
const std::vector<IconMeaning>& GetIconMeanings()
{
    // The caller gets a reference to the one table, which lives until the program ends, so
    // pointers to its rows and to their texts stay valid as long.
    return MEANINGS;
}

// Picks the rows of one sheet out of the whole table and turns each into a painted area: the icon
// number gives the cell, the blend gives the ink and the background, and the picture is drawn by a
// painter made for that row. The four sheet layouts call this with 0 to 3 and append the result to
// their own areas, so a new row in the table reaches its sheet without a change there. Its cell
// must not be one the layout already paints.
std::vector<SheetArea> IconAreas(int sheet)
{
    // Areas are collected in the table's order, which is the order of the icon numbers, so the
    // layout of a sheet comes out the same on each run.
    std::vector<SheetArea> areas;
    // The whole table is walked for each sheet. It's short, and this way no index per sheet has to
    // be kept in step with the rows.
    for (const IconMeaning& m : MEANINGS)
    {
        // Integer division gives the sheet and the remainder below gives the cell. Icon 130 is on
        // sheet 130 / 64 = 2 in cell 130 % 64 = 2, which is the third cell of "button3.png"; icon
        // 63 would still be on sheet 0, and icon 64 is cell 0 of sheet 1.
        if (m.icon / ICONS_PER_SHEET != sheet)
            continue;
        // A copy of the picture, so that the painter below can hold it by value and needs no
        // reference to the row.
        const Picture picture = m.picture;
        // The ink follows the row's blend and not its sheet, because "button3.png" mixes both:
        // icons 130 to 177 lighten, while the eyeglasses and help icons from 179 on darken. Dark
        // ink would hardly show under the lightening blend, nor light ink under the darkening one,
        // so a row whose blend changes gets the other ink by itself.
        const Rgba ink = m.blend == Blend::LIGHTEN ? OBJECT_INK : BUTTON_INK;
        // The name is built from number and meaning, so the row for icon 11 becomes "icon 11:
        // close; none"; the Reused rows of the layouts refer to it in exactly that form. The
        // painter takes picture, ink and paper by value, so it can run after this loop and
        // function have ended. The paper is worked out here, when the area is listed, from the
        // same blend as the ink, which keeps the two a matching pair.
        areas.push_back(Painted("icon " + std::to_string(m.icon) + ": " + m.meaning, CellRect(m.icon % ICONS_PER_SHEET),
                                m.blend, [picture, ink, paper = BackgroundOf(m.blend)](CCanvas& canvas) {
                                    // The size comes from the canvas the painter is given and not
                                    // from a constant, so the picture scales with the cell. Just
                                    // the width is read, which supposes that the cell is square.
                                    const float side = static_cast<float>(canvas.GetWidth());
                                    // The margin is taken off on both sides. In a cell of 32
                                    // pixels the picture starts at 32 * 0.08 = 2.56 and is 32 *
                                    // 0.84 = 26.88 wide, so it ends at 29.44 and leaves 2.56 free
                                    // again. The three values stay fractions and are not rounded
                                    // to whole pixels here.
                                    const IconCell cell{side * ICON_MARGIN, side * ICON_MARGIN,
                                                        side * (1.0f - 2.0f * ICON_MARGIN)};
                                    // Ink and paper go in together, so that a picture has both the
                                    // colour to draw with and the colour of the ground it stands
                                    // on.
                                    DrawPicture(canvas, cell, picture, ink, paper);
                                }));
    }
    // The list is empty when no row belongs to the sheet. That is the case for sheet 3 with the
    // present table, and a number outside 0 to 3 gives an empty list too and no error.
    return areas;
}

} // namespace DataGen
