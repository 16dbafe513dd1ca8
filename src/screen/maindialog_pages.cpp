// The main dialog's pages: what each phase shows.
#include "screen/maindialog_parts.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/check.h"
#include "ui/color.h"
#include "ui/edit.h"
#include "ui/group.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/slider.h"

namespace Ui
{

namespace
{

//! The version the menus show in the corner of the screen
const char* const VERSION_TEXT = "0.1.3-alpha";
//! The studio's name under the main menu
const char* const STUDIO_TEXT = "Vrk Team";

//! The menu's first music, played once; the frames then repeat the second
const char* const MENU_MUSIC_FIRST = "Intro1.ogg";
//! Seconds the music that played fades out over
const float MUSIC_FADE = 2.0f;

//! The pictures behind the pages: the menus', the three start-up screens' and the credits'
const char* const MENU_PICTURE = "interface.png";
// Indexed by phase minus PHASE_SPLASH1, so the order here is the order of the screens and each
// start-up phase needs its own entry.
const char* const SPLASH_PICTURES[] = { "vrk.png", "morvane.png", "tesk.png" };
const char* const CREDITS_PICTURE = "generico.png";

//! The windows: the narrow one of the main menu and the loading page, the wide one of the
//! other pages, and the frame styles
const Math::Point NARROW_POS(0.35f, 0.1f);
// Positions and sizes are fractions of the screen, with y growing upwards. The narrow window spans
// 0.35 to 0.65 across and 0.1 to 0.9 up. The controls on the pages are placed in the same screen
// coordinates, not relative to the window, so moving a window means moving its controls too.
const Math::Point NARROW_DIM(0.3f, 0.8f);
const Math::Point WIDE_POS(0.1f, 0.1f);
const Math::Point WIDE_DIM(0.8f, 0.8f);
// The frame styles go to CreateWindows in the place of its icon argument.
const int FRAME_MENU = 10;
const int FRAME_PAGE = 12;
const int FRAME_SAVE = 13;
const int FRAME_LOAD = 14;
const int FRAME_NONE = -1;

//! Interface texts of the pages' titles and labels
const int TEXT_PLAYER = 21;
const int TEXT_MAIN_MENU = 41;
const int TEXT_OPTIONS = 47;
const int TEXT_PLAYER_NAME = 48;
const int TEXT_APPEARANCE = 49;
const int TEXT_SAVE = 50;
const int TEXT_LOAD = 51;
const int TEXT_SUMMARY = 70;
const int TEXT_LOADING = 109;
// CreateCreditsPage adds 0 to 3 to this number, so the four texts must stay consecutive.
const int TEXT_CREDITS_FIRST = 170;   // "Developed by :", the credit line and two blank lines

//! Heights and widths the pages share
const float BUTTON_HEIGHT = 0.06f;
const float LIST_EXPAND = 1.2f;
const float LABEL_HEIGHT = 0.035f;
//! The list pages' summary and the save pages' title hold at most
const int SUMMARY_LENGTH = 500;
const int SAVE_TITLE_LENGTH = 35;
const int PLAYER_NAME_LENGTH = 15;

//! The appearance page's controls: face buttons and their icons, glasses icons, the turn buttons'
//! icons, and the sliders' range
const EventType FACE_BUTTONS[] = { EVENT_INTERFACE_PFACE1, EVENT_INTERFACE_PFACE4, EVENT_INTERFACE_PFACE3,
                                   EVENT_INTERFACE_PFACE2 };
// Runs in parallel with FACE_BUTTONS: entry i is the icon of button i. The faces stand on screen
// in the order 1, 4, 3, 2, so a reordering has to be made in both tables.
const int FACE_ICONS[] = { 43, 46, 45, 44 };
// Entry i belongs to the event EVENT_INTERFACE_PGLASS0 + i.
const int GLASSES_ICONS[] = { 11, 179, 180, 181, 182, 183 };
const int TURN_LEFT_ICON = 55;
const int TURN_RIGHT_ICON = 48;
const float SLIDER_STEP = 16.0f;
const float COLOR_MAX = 255.0f;

//! The saved game's picture, as wide as it is on a 4:3 screen
const Math::Point SAVE_PICTURE_POS(0.6f, 0.36f);
const Math::Point SAVE_PICTURE_DIM(0.28f, 0.28f);

//! The credits' return button
const int ABORT_ICON = 49;

// Creates a label with no icon and sets its alignment. The result may be null when the label could
// not be created, so callers that go on to change the font test it first.
CLabel* TextLabel(CWindow* window, Math::Point pos, Math::Point dim, EventType type, const std::string& text,
                  Gfx::TextAlign align = Gfx::TEXT_ALIGN_LEFT)
{
    CLabel* label = window->CreateLabel(pos, dim, 0, type, text);
    if (label != nullptr)
        label->SetTextAlign(align);
    return label;
}

// Creates a button without an icon of its own (-1) and gives it the shadow. SetShadow accepts
// null, so a failed creation passes through and callers test the result before using it. Buttons
// with an icon or with tab states are created directly instead.
CButton* PageButton(CWindow* window, Math::Point pos, Math::Point dim, EventType type)
{
    CButton* button = window->CreateButton(pos, dim, -1, type);
    SetShadow(button);
    return button;
}

} // namespace

Phase CMainDialog::GetPhase()
{
    return m_currentPhase;
}

// Switches the dialog to a phase: it resets the camera and the overlay, builds the page, then
// settles music, version label and textures, which depend on the phase but not on the page's own
// code. The order matters, because the page creators override some of the values reset at the top.
void CMainDialog::ChangePhase(Phase phase)
{
    Gfx::CEngine* engine = Engine();
    Camera()->SetType(Gfx::CAM_TYPE_DIALOG);
    // The overlay is reset before the page is built: CreateSplashPage sets its own colour and
    // brings the overlay to the front, and a reset after it would undo the fade.
    engine->SetOverFront(false);
    engine->SetOverColor(Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f), Gfx::ENGINE_STATE_COLOR_BLACK_CLEAR);

    // PHASE_RETURN is no page but a request to go back. It is replaced before anything is stored,
    // so m_currentPhase and the tests below see the real page.
    if (phase == PHASE_RETURN)
        phase = m_returnPhase;
    m_currentPhase = phase;
    // Restarts with each change, also when the same phase is asked for again.
    m_phaseClock = 0.0f;

    // The range tests rely on the order of the phases in their enumeration, so a phase inserted
    // inside a range would get that range's page. A phase matching no branch gets no page but
    // still goes through the music, version and texture steps below.
    if (phase == PHASE_MAINMENU)
        CreateMainMenuPage();
    else if (phase == PHASE_NAME)
        CreateNamePage();
    else if (phase == PHASE_PERSO)
        CreatePersoPage();
    else if (IsListPhase(phase))
        CreateListPage(phase);
    else if (IsSetupPhase(phase))
        CreateSetupPage(phase);
    else if (phase == PHASE_WRITE || phase == PHASE_WRITEs)
        CreateSavePage();
    else if (phase == PHASE_READ || phase == PHASE_READs)
        CreateLoadPage(phase);
    else if (phase == PHASE_LOADING)
        CreateLoadingPage();
    else if (phase >= PHASE_SPLASH1 && phase <= PHASE_SPLASH3)
        CreateSplashPage(phase);
    else if (phase == PHASE_GENERIC)
        CreateCreditsPage();

    // The menus' music, never over a game nor started again while it plays
    const bool overGame = phase == PHASE_SIMULATION || phase == PHASE_WIN || phase == PHASE_LOST ||
                          IsInGamePage(phase) || phase == PHASE_WRITE;
    // PHASE_WRITE is counted as over a game by name, since IsInGamePage covers PHASE_WRITEs and
    // PHASE_READs but not it. Going from one menu page to another while music plays leaves the
    // music alone. The sound object may be null.
    if (!overGame && Sound() != nullptr && !Sound()->IsPlayingMusic())
        Sound()->PlayMusic(MENU_MUSIC_FIRST, false, MUSIC_FADE);

    // IsSetupPhase spans both the menus' and the in-game settings, so the in-game ones have to be
    // taken out again. The appearance page, the start-up screens, the credits and both save pages
    // go without the version.
    const bool versionShown = phase == PHASE_MAINMENU || phase == PHASE_NAME || IsListPhase(phase) ||
                              phase == PHASE_LOADING || (IsSetupPhase(phase) && !IsInGameSetupPhase(phase)) ||
                              phase == PHASE_READ;
    Interface()->DeleteControl(EVENT_LABEL1);  // a page the dialog changes itself kept the last one
    if (versionShown)
    {
        // Hangs on the interface itself, not on the page's window, whose own frames and labels may
        // carry EVENT_LABEL1 as well.
        CLabel* version = Interface()->CreateLabel(Math::Point(0.84375f, 0.01875f), Math::Point(0.140625f, 0.0208333f),
                                                   0, EVENT_LABEL1, VERSION_TEXT);
        if (version != nullptr)
        {
            version->SetFontType(Gfx::FONT_MONO);
            version->SetFontSize(9.0f);
        }
    }

    // By now the loading page stands and CreateLoadingPage has set m_loadingCountdown.
    if (phase == PHASE_LOADING)
        PrepareMission();

    // Comes last because the page creators choose their background pictures along the way.
    engine->LoadAllTextures();
}

// Windows -------------------------------------------------------------------------------------

CWindow* CMainDialog::CreatePageWindow(Math::Point pos, Math::Point dim, int icon, int title, bool closable)
{
    // All pages built in these functions, the frameless ones included, use EVENT_WINDOW5 for their
    // window. When creation fails the null goes back to the page creator, which then stops before
    // adding controls or a background.
    CWindow* window = Interface()->CreateWindows(pos, dim, icon, EVENT_WINDOW5);
    if (window == nullptr)
        return nullptr;
    window->SetClosable(closable);
    // A negative title means a window without a name; no text is looked up for it.
    window->SetName(title >= 0 ? InterfaceText(title) : std::string());
    return window;
}

// Adds the decoration groups asked for, placed from the window's own rectangle, so they follow a
// change of its size. The window must not be null. The pages here ask only for the corners; the
// appearance and settings pages create their own EVENT_INTERFACE_GLINTu and EVENT_INTERFACE_GLINTb
// groups, at places that fit their frames.
void CMainDialog::CreateGlints(CWindow* window, bool left, bool right, bool up, bool bottom)
{
    // Where the menu effects' glints stand: the corners and edges of the window
    const Math::Point pos = window->GetPos();
    // For the wide window, at 0.1 with a size of 0.8, the left corner lands at (0.1, 0.82), the
    // right one at (0.84, 0.82), the upper edge at (0.2, 0.79) and the lower one at (0.2, 0.15),
    // both edges 0.6 wide.
    const Math::Point dim = window->GetDim();
    if (left)
        window->CreateGroup(Math::Point(pos.x, pos.y + dim.y - 0.08f), Math::Point(0.06f, 0.08f), 5, EVENT_INTERFACE_GLINTl);
    if (right)
        window->CreateGroup(Math::Point(pos.x + dim.x - 0.06f, pos.y + dim.y - 0.08f), Math::Point(0.06f, 0.08f), 4,
                            EVENT_INTERFACE_GLINTr);
    if (up)
        window->CreateGroup(Math::Point(pos.x + 0.1f, pos.y + dim.y - 0.11f), Math::Point(dim.x - 0.2f, 0.01f), 2,
                            EVENT_INTERFACE_GLINTu);
    if (bottom)
        window->CreateGroup(Math::Point(pos.x + 0.1f, pos.y + 0.05f), Math::Point(dim.x - 0.2f, 0.01f), 1,
                            EVENT_INTERFACE_GLINTb);
}

// Replaces the engine's background, so pages that leave a game visible must not call it: the
// in-game settings page and the load page for PHASE_READs skip it, and the save page has no call
// at all.
void CMainDialog::SetMenuBackground(const char* picture)
{
    const Gfx::Color none(0.0f, 0.0f, 0.0f, 0.0f);
    Engine()->SetBackground(picture, none, none, none, none, true);
    Engine()->SetBackForce(true);
}

// The pages -----------------------------------------------------------------------------------

void CMainDialog::CreateMainMenuPage()
{
    CWindow* window = CreatePageWindow(NARROW_POS, NARROW_DIM, FRAME_MENU, TEXT_MAIN_MENU, false);
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    // Four frames around the groups of buttons, and a line under them
    const float x = 0.38f;
    const float width = 0.24f;
    // Each of the first three frames encloses two buttons of the table below. This one runs from
    // 0.645 to 0.815 and holds the buttons at 0.735 and 0.66, each 0.06 high. The fourth holds the
    // quit button alone. Moving a button means moving its frame.
    window->CreateGroup(Math::Point(x, 0.645f), Math::Point(width, 0.17f), 23, EVENT_LABEL1);
    window->CreateGroup(Math::Point(x, 0.455f), Math::Point(width, 0.17f), 24, EVENT_LABEL1);
    window->CreateGroup(Math::Point(x, 0.265f), Math::Point(width, 0.17f), 25, EVENT_LABEL1);
    window->CreateGroup(Math::Point(x, 0.15f), Math::Point(width, 0.1f), 26, EVENT_LABEL1);
    window->CreateGroup(Math::Point(x, 0.138f), Math::Point(width, 0.005f), 1, EVENT_LABEL1);

    const struct
    {
        EventType type;
        float y;
    } buttons[] = {
        { EVENT_INTERFACE_MISSION, 0.735f }, { EVENT_INTERFACE_FREE, 0.66f },
        { EVENT_INTERFACE_TRAINER, 0.545f }, { EVENT_INTERFACE_DEFI, 0.47f },
        { EVENT_INTERFACE_SETUP, 0.355f },   { EVENT_INTERFACE_NAME, 0.28f },
        { EVENT_INTERFACE_QUIT, 0.17f },
    };
    // The buttons are inset by 0.02 on both sides of the frames: they start at 0.40 and are 0.20
    // wide, against 0.38 and 0.24.
    for (const auto& button : buttons)
        PageButton(window, Math::Point(x + 0.02f, button.y), Math::Point(width - 0.04f, BUTTON_HEIGHT), button.type);

    CLabel* studio = TextLabel(window, Math::Point(x, 0.105f), Math::Point(width, 0.02f), EVENT_LABEL1, STUDIO_TEXT,
                               Gfx::TEXT_ALIGN_CENTER);
    // The frames above share EVENT_LABEL1 with this label, so the id does not single it out; the
    // font is set through the returned pointer.
    if (studio != nullptr)
    {
        studio->SetFontType(Gfx::FONT_MONO);
        studio->SetFontSize(12.0f);
    }
    SetMenuBackground(MENU_PICTURE);
}

void CMainDialog::CreateNamePage()
{
    CWindow* window = CreatePageWindow(WIDE_POS, WIDE_DIM, FRAME_PAGE, TEXT_PLAYER_NAME, false);
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    TextLabel(window, Math::Point(0.12f, 0.75f), Math::Point(0.2f, LABEL_HEIGHT), EVENT_INTERFACE_NLABEL,
              EventText(EVENT_INTERFACE_NLABEL), Gfx::TEXT_ALIGN_RIGHT);
    // The frame behind the edit field, wider by 0.01 and higher by 0.005 on each side.
    window->CreateGroup(Math::Point(0.34f, 0.735f), Math::Point(0.32f, 0.07f), 7, EVENT_LABEL1);

    CEdit* edit = window->CreateEdit(Math::Point(0.35f, 0.74f), Math::Point(0.3f, BUTTON_HEIGHT), 0,
                                     EVENT_INTERFACE_NEDIT);
    if (edit != nullptr)
    {
        edit->SetMaxChar(PLAYER_NAME_LENGTH);
        const std::string current = m_main->GetGamerName();
        // A player without a name yet gets the generic player text as a proposal, so the field
        // starts filled in.
        const std::string name = current.empty() ? InterfaceText(TEXT_PLAYER) : current;
        edit->SetText(name.c_str());
        // The two positions are the end and the start of the text and so span the whole name: a
        // name of four letters gives 4 and 0.
        edit->SetCursor(static_cast<int>(name.size()), 0);
        edit->SetFocus(true);
    }

    PageButton(window, Math::Point(0.69f, 0.74f), Math::Point(0.14f, BUTTON_HEIGHT), EVENT_INTERFACE_NOK);
    PageButton(window, Math::Point(0.69f, 0.62f), Math::Point(0.14f, BUTTON_HEIGHT), EVENT_INTERFACE_PERSO);

    CList* list = window->CreateList(Math::Point(0.35f, 0.16f), Math::Point(0.3f, 0.54f), 0, EVENT_INTERFACE_NLIST,
                                     LIST_EXPAND);
    SetShadow(list);

    // The button exists only when m_deleteGamer is set, so code looking it up has to expect null.
    if (m_deleteGamer)
        PageButton(window, Math::Point(0.69f, 0.28f), Math::Point(0.14f, BUTTON_HEIGHT), EVENT_INTERFACE_NDELETE);
    PageButton(window, Math::Point(0.69f, 0.16f), Math::Point(0.14f, BUTTON_HEIGHT), EVENT_INTERFACE_NCANCEL);

    SetMenuBackground(MENU_PICTURE);

    // These run last, when the edit field, the list and the buttons are all in place, and the
    // names are read before the list showing them is updated.
    ReadNameList();
    UpdateNameList();
    UpdateNameControl();
    UpdateNameFace();
}

void CMainDialog::CreatePersoPage()
{
    CWindow* window = CreatePageWindow(WIDE_POS, WIDE_DIM, FRAME_PAGE, TEXT_APPEARANCE, false);
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    // The figure stands in the left half, where the page's cameras see it; the controls fill
    // the right half.
    window->CreateGroup(Math::Point(0.11f, 0.13f), Math::Point(0.37f, 0.71f), 17, EVENT_LABEL1);
    window->CreateGroup(Math::Point(0.5f, 0.13f), Math::Point(0.39f, 0.63f), 3, EVENT_LABEL1);

    const float left = 0.51f;
    CButton* head = window->CreateButton(Math::Point(0.5f, 0.77f), Math::Point(0.19f, BUTTON_HEIGHT), -1,
                                         EVENT_INTERFACE_PHEAD);
    CButton* body = window->CreateButton(Math::Point(0.7f, 0.77f), Math::Point(0.19f, BUTTON_HEIGHT), -1,
                                         EVENT_INTERFACE_PBODY);
    // The tabs need STATE_TAB besides the shadow, which is why they do not come from PageButton.
    for (CButton* tab : { head, body })
    {
        if (tab != nullptr)
            tab->SetState(STATE_SHADOW | STATE_TAB);
    }
    window->CreateGroup(Math::Point(left, 0.14f), Math::Point(0.37f, 0.005f), 1, EVENT_INTERFACE_GLINTb);
    window->CreateGroup(Math::Point(left, 0.75f), Math::Point(0.37f, 0.005f), 2, EVENT_INTERFACE_GLINTu);

    // Head tab: faces and glasses (the body tab hides them and shows the suit in their place)
    TextLabel(window, Math::Point(left, 0.7f), Math::Point(0.37f, LABEL_HEIGHT), EVENT_LABEL11, "");
    // Widths and heights are fractions of different screen sides, so a height of 4/3 of the width
    // looks square on a 4:3 screen: 0.07 wide gives about 0.093 high. The glasses, the swatches
    // and the turn buttons follow the same rule.
    const float faceSize = 0.07f;
    for (int i = 0; i < 4; ++i)
    {
        // The four faces stand 0.09 apart and run from 0.52 to 0.86, inside the frame that ends at
        // 0.89.
        CButton* face = window->CreateButton(Math::Point(left + 0.01f + i * (faceSize + 0.02f), 0.6f),
                                             Math::Point(faceSize, faceSize * 4.0f / 3.0f), FACE_ICONS[i],
                                             FACE_BUTTONS[i]);
        SetShadow(face);
    }
    TextLabel(window, Math::Point(left, 0.54f), Math::Point(0.37f, LABEL_HEIGHT), EVENT_LABEL12, "");
    const float glassSize = 0.05f;
    for (int i = 0; i < 6; ++i)
    {
        // The event is computed from the index, so the six glasses events must be consecutive.
        // With a spacing of 0.061 the row ends at 0.875, still within the frame; a seventh icon
        // would not fit.
        CButton* glass = window->CreateButton(Math::Point(left + 0.01f + i * (glassSize + 0.011f), 0.47f),
                                              Math::Point(glassSize, glassSize * 4.0f / 3.0f), GLASSES_ICONS[i],
                                              static_cast<EventType>(EVENT_INTERFACE_PGLASS0 + i));
        SetShadow(glass);
    }

    // The first colour (the suit, body tab only) at the top, the second (hair or band) below
    const float swatch = 0.035f;
    // Stands in the same spot as EVENT_LABEL11: the two tabs use this area in turn, so only one of
    // the two labels may be visible at a time.
    TextLabel(window, Math::Point(left, 0.7f), Math::Point(0.37f, LABEL_HEIGHT), EVENT_LABEL14, "");
    // Both colour sets are built by the same code; set 0 uses the events ending in a, set 1 those
    // ending in b.
    for (int set = 0; set < 2; ++set)
    {
        const float top = set == 0 ? 0.64f : 0.35f;
        // Rows of three, filled from left to right and then downwards. In set 0, swatch 4 is in
        // column 1 of row 1: x is 0.52 + 0.045 = 0.565 and y is 0.64 - 0.0567, about 0.583. The
        // swatches' events must be consecutive from the first one.
        for (int k = 0; k < PERSO_SWATCHES; ++k)
        {
            const EventType type = static_cast<EventType>((set == 0 ? EVENT_INTERFACE_PC0a : EVENT_INTERFACE_PC0b) + k);
            CColor* color = window->CreateColor(Math::Point(left + 0.01f + (k % 3) * (swatch + 0.01f),
                                                            top - (k / 3) * (swatch * 4.0f / 3.0f + 0.01f)),
                                                Math::Point(swatch, swatch * 4.0f / 3.0f), 0, type);
            SetShadow(color);
        }
        const EventType first = set == 0 ? EVENT_INTERFACE_PCRa : EVENT_INTERFACE_PCRb;
        // Three sliders below each other with consecutive events: at 0.66, 0.605 and 0.55 for set
        // 0, at 0.37, 0.315 and 0.26 for set 1.
        for (int c = 0; c < 3; ++c)
        {
            CSlider* slider = window->CreateSlider(Math::Point(0.67f, top + 0.02f - c * 0.055f),
                                                   Math::Point(0.17f, 0.025f), 0, static_cast<EventType>(first + c));
            if (slider != nullptr)
            {
                slider->SetState(STATE_SHADOW);
                // The sliders count from 0 to 255, and a click on an arrow moves them by
                // SLIDER_STEP.
                slider->SetLimit(0.0f, COLOR_MAX);
                slider->SetArrowStep(SLIDER_STEP);
            }
        }
        // The heading of the second set, needed once. At 0.41 it sits just above that set's first
        // row, whose upper edge is at about 0.397.
        if (set == 0)
            TextLabel(window, Math::Point(left, 0.41f), Math::Point(0.37f, LABEL_HEIGHT), EVENT_LABEL13, "");
    }

    CButton* turnLeft = window->CreateButton(Math::Point(0.15f, 0.16f), Math::Point(0.05f, 0.0667f), TURN_LEFT_ICON,
                                             EVENT_INTERFACE_PLROT);
    CButton* turnRight = window->CreateButton(Math::Point(0.39f, 0.16f), Math::Point(0.05f, 0.0667f),
                                              TURN_RIGHT_ICON, EVENT_INTERFACE_PRROT);
    for (CButton* turn : { turnLeft, turnRight })
    {
        if (turn != nullptr)
        {
            turn->SetState(STATE_SHADOW);
            turn->SetRepeat(true);
        }
    }

    PageButton(window, Math::Point(0.51f, 0.16f), Math::Point(0.12f, BUTTON_HEIGHT), EVENT_INTERFACE_POK);
    PageButton(window, Math::Point(0.64f, 0.16f), Math::Point(0.12f, BUTTON_HEIGHT), EVENT_INTERFACE_PCANCEL);
    PageButton(window, Math::Point(0.77f, 0.16f), Math::Point(0.12f, BUTTON_HEIGHT), EVENT_INTERFACE_PDEF);

    // Keeps the appearance as it was when the page opened; it has to be copied before a control on
    // the page can change m_perso.
    m_persoCopy = m_perso;
    m_persoTab = 0;
    m_persoAngle = -0.6f;
    // Comes after the controls are created and the tab and angle are reset, since it brings the
    // page in line with them.
    ShowPerso();
}

void CMainDialog::CreateListPage(Phase phase)
{
    // The phase must be one that has a family, as the result is used at once; ChangePhase comes
    // here only for the phases IsListPhase accepts.
    const MissionFamily* family = FamilyOfPhase(phase);
    m_familyIndex = family->index;
    if (phase == PHASE_FREE)
    {
        // The free game opens a planet once its missions are done.
        m_sceneName = "scene";
        // ReadGamerInfo works on the family named by m_sceneName. The free game therefore names
        // the missions first, takes their passed chapters, and only then switches to its own base
        // name and reads again. Swapping these steps would count the wrong family's progress.
        ReadGamerInfo();
        m_chaptersPassed = GetChapPassed();
    }
    m_sceneName = family->base;
    ReadGamerInfo();

    CWindow* window = CreatePageWindow(WIDE_POS, WIDE_DIM, FRAME_PAGE, family->title, true);
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    // The user's levels show no check column in either list; the other families do.
    const bool checks = phase != PHASE_USER;
    TextLabel(window, Math::Point(0.12f, 0.78f), Math::Point(0.36f, LABEL_HEIGHT), EVENT_LABEL11,
              InterfaceText(family->chapterCaption));
    CList* chapters = window->CreateList(Math::Point(0.12f, 0.5f), Math::Point(0.36f, 0.27f), 0, EVENT_INTERFACE_CHAP,
                                         LIST_EXPAND);
    if (chapters != nullptr)
    {
        chapters->SetState(STATE_SHADOW);
        chapters->SetState(STATE_CHECKCOLUMN, checks);
    }
    UpdateSceneChap(m_chapterSel[m_familyIndex]);

    TextLabel(window, Math::Point(0.52f, 0.78f), Math::Point(0.36f, LABEL_HEIGHT), EVENT_LABEL12,
              InterfaceText(family->sceneCaption));
    CList* scenes = window->CreateList(Math::Point(0.52f, 0.5f), Math::Point(0.36f, 0.27f), 0, EVENT_INTERFACE_LIST,
                                       LIST_EXPAND);
    if (scenes != nullptr)
    {
        scenes->SetState(STATE_SHADOW);
        scenes->SetState(STATE_CHECKCOLUMN, checks);
    }
    // The chapter selection is read from m_chapterSel again after UpdateSceneChap, not kept from
    // before, so a change made while filling the chapters counts here and in the summary below.
    UpdateSceneList(m_chapterSel[m_familyIndex], m_sceneSel[m_familyIndex]);

    TextLabel(window, Math::Point(0.12f, 0.44f), Math::Point(0.76f, LABEL_HEIGHT), EVENT_LABEL13,
              InterfaceText(TEXT_SUMMARY));
    CEdit* summary = window->CreateEdit(Math::Point(0.12f, 0.22f), Math::Point(0.76f, 0.21f), 0,
                                        EVENT_INTERFACE_RESUME);
    if (summary != nullptr)
    {
        summary->SetState(STATE_SHADOW);
        summary->SetMaxChar(SUMMARY_LENGTH);
        // The summary is an edit field used for display only: neither editing nor highlighting is
        // allowed.
        summary->SetEditCap(false);
        summary->SetHighlightCap(false);
    }

    if (phase == PHASE_DEFI || phase == PHASE_MISSION || phase == PHASE_USER)
    {
        CCheck* solution = window->CreateCheck(Math::Point(0.12f, 0.14f), Math::Point(0.25f, 0.04f), -1,
                                               EVENT_INTERFACE_SOLUCE);
        if (solution != nullptr)
        {
            solution->SetState(STATE_SHADOW);
            // The box starts unchecked to agree with m_showSolution, which is reset below for all
            // families, also those without the box.
            solution->ClearState(STATE_CHECK);
        }
    }

    m_showSolution = false;
    // The selections count from 0, while the scene number counts from 1 and packs the chapter into
    // the hundreds: chapter selection 2 and scene selection 4 give 3 * 100 + 5 = 305.
    UpdateSceneResume((m_chapterSel[m_familyIndex] + 1) * 100 + m_sceneSel[m_familyIndex] + 1);

    const bool withLoad = phase == PHASE_MISSION || phase == PHASE_FREE || phase == PHASE_USER;
    // The play button takes up the load button's place when there is none. Alone it runs from 0.40
    // to 0.66; otherwise it ends at 0.54 and the load button fills 0.55 to 0.66.
    CButton* play = PageButton(window, Math::Point(0.40f, 0.12f), Math::Point(withLoad ? 0.14f : 0.26f, 0.08f),
                               EVENT_INTERFACE_PLAY);
    // An empty list leaves nothing to start, so the button is disabled.
    if (play != nullptr)
        play->SetState(STATE_ENABLE, m_sceneCount > 0);
    if (withLoad)
    {
        CButton* load = PageButton(window, Math::Point(0.55f, 0.12f), Math::Point(0.11f, 0.08f), EVENT_INTERFACE_READ);
        if (load != nullptr)
            load->SetState(STATE_ENABLE, IsIOReadScene());
    }
    PageButton(window, Math::Point(0.70f, 0.12f), Math::Point(0.18f, 0.08f), EVENT_INTERFACE_BACK);

    SetMenuBackground(MENU_PICTURE);
}

void CMainDialog::CreateSetupPage(Phase phase)
{
    m_settingsInGame = IsInGameSetupPhase(phase);
    // Maps an in-game settings phase to its menu twin, so PHASE_SETUPds becomes PHASE_SETUPd and
    // the tabs need a single comparison. Both members are set before the window is created and
    // hold even if that fails.
    m_settingsPhase = m_settingsInGame ? static_cast<Phase>(phase - IN_GAME_SETUP_OFFSET) : phase;

    CWindow* window = CreatePageWindow(WIDE_POS, WIDE_DIM, FRAME_PAGE, TEXT_OPTIONS, true);
    if (window == nullptr)
        return;
    CreateGlints(window, false, true, false, false);
    window->CreateGroup(Math::Point(0.11f, 0.2f), Math::Point(0.78f, 0.55f), 3, EVENT_LABEL1);

    const EventType tabs[] = { EVENT_INTERFACE_SETUPd, EVENT_INTERFACE_SETUPg, EVENT_INTERFACE_SETUPp,
                               EVENT_INTERFACE_SETUPc, EVENT_INTERFACE_SETUPs };
    for (int i = 0; i < 5; ++i)
    {
        CButton* tab = window->CreateButton(Math::Point(0.11f + i * 0.157f, 0.76f), Math::Point(0.15f, BUTTON_HEIGHT),
                                            -1, tabs[i]);
        if (tab != nullptr)
        {
            tab->SetState(STATE_SHADOW | STATE_TAB);
            // Checks the tab of the current page. This needs the five settings phases to be
            // consecutive and in the order of the tabs table.
            tab->SetState(STATE_CHECK, PHASE_SETUPd + i == m_settingsPhase);
        }
    }
    window->CreateGroup(Math::Point(0.12f, 0.745f), Math::Point(0.76f, 0.005f), 2, EVENT_INTERFACE_GLINTu);
    window->CreateGroup(Math::Point(0.12f, 0.205f), Math::Point(0.76f, 0.005f), 1, EVENT_INTERFACE_GLINTb);
    PageButton(window, Math::Point(0.70f, 0.12f), Math::Point(0.18f, 0.08f), EVENT_INTERFACE_BACK);
    // Gets the phase as it came, not m_settingsPhase, so the in-game variant is still recognisable
    // there.
    CreateSetupControls(phase);

    if (!m_settingsInGame)
        SetMenuBackground(MENU_PICTURE);
}

void CMainDialog::CreateSavePage()
{
    CWindow* window = CreatePageWindow(WIDE_POS, WIDE_DIM, FRAME_SAVE, TEXT_SAVE, true);
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    TextLabel(window, Math::Point(0.12f, 0.76f), Math::Point(0.1f, LABEL_HEIGHT), EVENT_INTERFACE_IOLABEL,
              EventText(EVENT_INTERFACE_IOLABEL), Gfx::TEXT_ALIGN_RIGHT);
    CEdit* title = window->CreateEdit(Math::Point(0.23f, 0.75f), Math::Point(0.65f, BUTTON_HEIGHT), 0,
                                      EVENT_INTERFACE_IONAME);
    if (title != nullptr)
    {
        title->SetState(STATE_SHADOW);
        title->SetFontType(Gfx::FONT_SANS);
        title->SetMaxChar(SAVE_TITLE_LENGTH);
        // Called only when the title field exists, and after its font and length limit are set.
        IOReadName();
    }
    CList* list = window->CreateList(Math::Point(0.12f, 0.21f), Math::Point(0.44f, 0.5f), 0, EVENT_INTERFACE_IOLIST,
                                     LIST_EXPAND);
    SetShadow(list);
    PageButton(window, Math::Point(0.6f, 0.21f), Math::Point(0.13f, BUTTON_HEIGHT), EVENT_INTERFACE_IOWRITE);
    PageButton(window, Math::Point(0.75f, 0.21f), Math::Point(0.13f, BUTTON_HEIGHT), EVENT_INTERFACE_IODELETE);
    CImage* picture = window->CreateImage(SAVE_PICTURE_POS, SAVE_PICTURE_DIM, 0, EVENT_INTERFACE_IOIMAGE);
    SetShadow(picture);
    PageButton(window, Math::Point(0.70f, 0.12f), Math::Point(0.18f, 0.07f), EVENT_INTERFACE_BACK);

    // Neither save page shows the menus' picture: the one over a game shows the game.
    IOReadList();
    // The save and load pages use the same events for their list, picture and delete button, so
    // both can end with this pair of calls: read first, then update.
    IOUpdateList();
}

void CMainDialog::CreateLoadPage(Phase phase)
{
    CWindow* window = CreatePageWindow(WIDE_POS, WIDE_DIM, FRAME_LOAD, TEXT_LOAD, true);
    if (window == nullptr)
        return;
    CreateGlints(window, true, true, false, false);

    // Without a title field above it the list is taller than on the save page, reaching 0.79
    // instead of 0.71.
    CList* list = window->CreateList(Math::Point(0.12f, 0.21f), Math::Point(0.44f, 0.58f), 0, EVENT_INTERFACE_IOLIST,
                                     LIST_EXPAND);
    SetShadow(list);
    CButton* load = PageButton(window, Math::Point(0.6f, 0.21f), Math::Point(0.13f, BUTTON_HEIGHT),
                               EVENT_INTERFACE_IOREAD);
    if (load != nullptr && phase == PHASE_READs)
        load->SetState(STATE_WARNING);  // loading leaves the game being played
    PageButton(window, Math::Point(0.75f, 0.21f), Math::Point(0.13f, BUTTON_HEIGHT), EVENT_INTERFACE_IODELETE);
    CImage* picture = window->CreateImage(SAVE_PICTURE_POS, SAVE_PICTURE_DIM, 0, EVENT_INTERFACE_IOIMAGE);
    SetShadow(picture);
    PageButton(window, Math::Point(0.70f, 0.12f), Math::Point(0.18f, 0.07f), EVENT_INTERFACE_BACK);

    // For PHASE_READs the background stays as it is, because that page lies over a game.
    if (phase == PHASE_READ)
        SetMenuBackground(MENU_PICTURE);
    IOReadList();
    IOUpdateList();
}

void CMainDialog::CreateLoadingPage()
{
    CWindow* window = Interface()->CreateWindows(NARROW_POS, NARROW_DIM, FRAME_MENU, EVENT_WINDOW5);
    if (window == nullptr)
        return;
    // The window is created directly because CreatePageWindow gives either a numbered text or an
    // empty name, and this one is to be a blank.
    window->SetName(" ");
    CreateGlints(window, true, true, false, false);
    window->CreateGroup(Math::Point(0.38f, 0.44f), Math::Point(0.24f, 0.12f), 22, EVENT_LABEL1);
    CLabel* label = TextLabel(window, Math::Point(0.38f, 0.47f), Math::Point(0.24f, 0.06f), EVENT_LABEL1,
                              InterfaceText(TEXT_LOADING), Gfx::TEXT_ALIGN_CENTER);
    if (label != nullptr)
        label->SetFontSize(12.0f);
    SetMenuBackground(MENU_PICTURE);
    m_loadingCountdown = 1;  // the page is drawn once before the scene is read
}

void CMainDialog::CreateSplashPage(Phase phase)
{
    // A window without size or frame and without controls: the screen consists of the background
    // picture and the overlay fading over it.
    Interface()->CreateWindows(Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f), FRAME_NONE, EVENT_WINDOW5);
    Gfx::CEngine* engine = Engine();
    // The first screen starts white and clears to its picture; the others fade from black.
    if (phase == PHASE_SPLASH1)
        engine->SetOverColor(Gfx::Color(1.0f, 1.0f, 1.0f, 1.0f), Gfx::ENGINE_STATE_COLOR_BLACK_CLEAR);
    else
        engine->SetOverColor(Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f), Gfx::ENGINE_STATE_COLOR_WHITE_CLEAR);
    engine->SetOverFront(true);
    // PHASE_SPLASH3 gives index 2, the last picture. The index is valid only for the three
    // start-up phases, which ChangePhase checks.
    SetMenuBackground(SPLASH_PICTURES[phase - PHASE_SPLASH1]);
}

void CMainDialog::CreateCreditsPage()
{
    // The window has no size of its own, yet its controls appear where they should because they
    // are placed in screen coordinates.
    CWindow* window = Interface()->CreateWindows(Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f), FRAME_NONE,
                                                 EVENT_WINDOW5);
    if (window == nullptr)
        return;

    CEdit* text = window->CreateEdit(Math::Point(0.125f, 0.5f), Math::Point(0.765625f, 0.2292f), 0, EVENT_EDIT1);
    if (text != nullptr)
    {
        text->SetGenericMode(true);
        text->SetEditCap(false);
        text->SetHighlightCap(false);
        text->SetFontType(Gfx::FONT_MONO);
        text->SetFontSize(12.0f);
        // The text is read last, once the field's mode and font are set.
        text->ReadText(GetGameData()->GetFilePath(DIR_HELP, "authors.txt"));
    }
    // "Developed by :" over the team's text, the credit line and the spare lines under it
    const float labelY[] = { 0.76f, 0.44f, 0.40f, 0.36f };
    for (int i = 0; i < 4; ++i)
    {
        // Label i takes event EVENT_LABEL1 + i and text TEXT_CREDITS_FIRST + i. The first stands
        // above the edit field, which ends at about 0.73, and the other three below its lower edge
        // at 0.5.
        CLabel* label = TextLabel(window, Math::Point(0.125f, labelY[i]), Math::Point(0.765625f, 0.03f),
                                  static_cast<EventType>(EVENT_LABEL1 + i), InterfaceText(TEXT_CREDITS_FIRST + i));
        if (label != nullptr)
        {
            label->SetFontType(Gfx::FONT_MONO);
            label->SetFontSize(12.0f);
        }
    }
    // Centred on the screen: 0.4625 plus half of 0.075 is 0.5.
    CButton* back = window->CreateButton(Math::Point(0.4625f, 0.05f), Math::Point(0.075f, 0.1f), ABORT_ICON,
                                         EVENT_INTERFACE_ABORT);
    SetShadow(back);
    SetMenuBackground(CREDITS_PICTURE);
}

} // namespace Ui
