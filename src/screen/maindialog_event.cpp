// The main dialog's events: the menus' timers, the start-up screens, the loading step, and
// what each page's controls do.
#include "screen/maindialog_parts.h"

#include "app/app.h"
#include "common/event.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "sound/sound.h"
#include "ui/check.h"
#include "ui/list.h"

#include <SDL_keysym.h>

#include <algorithm>

namespace Ui
{

namespace
{

//! The menus' music once the first has played: repeated
const char* const MENU_MUSIC = "Intro2.ogg";
const float MUSIC_FADE = 2.0f;

//! A start-up screen fades in over this many seconds, stays, and fades out by its end
const float SPLASH_FADE = 0.75f;
// With these figures a screen stands at full strength from 0.75 to 2.25 seconds.
const float SPLASH_TIME = 3.0f;
//! The first screen's white clears to its picture until then; afterwards it fades to black
const float SPLASH_WHITE_END = 1.5f;

//! Radians the appearance page's figure turns per click of its turn buttons
const float PERSO_TURN = 0.2f;

bool IsKeyDown(const Event& event, int key)
{
    // The type is tested first, so the key is compared only for a key press.
    return event.type == EVENT_KEY_DOWN && event.key.key == key;
}

//! The list line selected, -1 none
int Selected(CList* list)
{
    // Callers take a negative line as nothing selected and leave their state as it was.
    return list != nullptr ? list->GetSelect() : -1;
}

} // namespace

// An event passes through in a fixed order: frames, the mouse position, the modal dialog, the
// window's controls, then the page's own handler. A false result keeps the event from whatever
// would handle it after this dialog.
bool CMainDialog::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME)
        return EventFrame(event);

    if (event.type == EVENT_MOUSE_MOVE)
    {
        // Noted before the dialog or the controls see the event, so the position stays current
        // even when one of them takes it.
        m_mousePos = event.mousePos;
        NiceParticle(event.mousePos, (event.mouseButtonsState & MOUSE_BUTTON_LEFT) != 0);
    }

    if (m_dialogOpen)
    {
        // The result is dropped: EventDialog returns false, so with a dialog open neither the page
        // beneath nor the game gets the event.
        Interface()->EventProcess(event);
        return EventDialog(event);
    }

    if (!Interface()->EventProcess(event))
        return false;

    // Taken before the handlers run, since they may change m_currentPhase. Escape on an in-game
    // page sets PHASE_SIMULATION through CloseInGamePage; testing the phase afterwards would no
    // longer find a page and would let that same Escape through.
    const Phase phase = m_currentPhase;
    const bool overGame = IsInGamePage(phase) && m_main->GetPhase() == PHASE_SIMULATION;
    // Some branches test a range of phases, so the enumerators from PHASE_WRITE to PHASE_READs and
    // from PHASE_SPLASH1 to PHASE_SPLASH3 must stay together and in order.
    if (phase == PHASE_MAINMENU)
        EventMainMenu(event);
    else if (phase == PHASE_NAME)
        EventName(event);
    else if (phase == PHASE_PERSO)
        EventPerso(event);
    else if (IsListPhase(phase))
        EventList(event);
    else if (IsSetupPhase(phase))
        EventSetup(event);
    else if (phase >= PHASE_WRITE && phase <= PHASE_READs)
        EventSaves(event);
    else if (phase >= PHASE_SPLASH1 && phase <= PHASE_SPLASH3)
        EventSplash(event);
    else if (phase == PHASE_GENERIC)
        EventCredits(event);

    // A page over a game keeps its events from the game suspended under it: its Escape would
    // otherwise open the pause menu again as the page closes.
    return !overGame;
}

// Frames --------------------------------------------------------------------------------------

bool CMainDialog::EventFrame(const Event& event)
{
    m_phaseClock += event.rTime;

    const bool overGame = m_currentPhase == PHASE_SIMULATION || m_currentPhase == PHASE_WIN ||
                          m_currentPhase == PHASE_LOST || IsInGamePage(m_currentPhase) ||
                          m_currentPhase == PHASE_WRITE;
    // Started only when nothing plays, so a track already running is heard to its end before the
    // repeated one takes over.
    if (!overGame && Sound() != nullptr && !Sound()->IsPlayingMusic())
        Sound()->PlayMusic(MENU_MUSIC, true, MUSIC_FADE);

    if (m_currentPhase >= PHASE_SPLASH1 && m_currentPhase <= PHASE_SPLASH3)
    {
        const float t = m_phaseClock;
        // The level climbs to 1, holds, and falls again: 0.3 s gives 0.3 / 0.75 = 0.4, 1.5 s gives
        // 1, and 2.7 s gives 0.3 / 0.75 = 0.4.
        float level = t < SPLASH_FADE ? t / SPLASH_FADE : t < SPLASH_TIME - SPLASH_FADE ? 1.0f : (SPLASH_TIME - t) / SPLASH_FADE;
        // A frame that ends past SPLASH_TIME would otherwise give a negative level.
        level = std::clamp(level, 0.0f, 1.0f);
        if (m_currentPhase == PHASE_SPLASH1 && t < SPLASH_WHITE_END)
        {
            // The reverse of the level: full white at 0 s and none from 0.75 s on, which the
            // level's plateau holds until the other branch takes over at 1.5 s.
            const float white = 1.0f - level;
            Engine()->SetOverColor(Gfx::Color(white, white, white, white), Gfx::ENGINE_STATE_COLOR_BLACK_CLEAR);
        }
        else
        {
            Engine()->SetOverColor(Gfx::Color(level, level, level, level), Gfx::ENGINE_STATE_COLOR_WHITE_CLEAR);
        }
        if (t >= SPLASH_TIME)
        {
            // The next screen is the next enumerator, and the last one leads to the player page.
            // The return skips the rest of the frame, which would otherwise run in the phase just
            // entered.
            ChangePhase(m_currentPhase == PHASE_SPLASH3 ? PHASE_NAME : static_cast<Phase>(m_currentPhase + 1));
            return true;
        }
    }

    // Counted in frames, not seconds, and held while a dialog is open. The shot is written once,
    // on the frame that brings the count to 0; at 0 the outer test fails until it is set again.
    if (m_shotDelay > 0 && !m_dialogOpen)
    {
        if (--m_shotDelay == 0)
            WriteSaveShot();
    }

    if (m_currentPhase == PHASE_LOADING)
    {
        // Tested before it is lowered, so a count of 2 lets two frames pass and starts the game on
        // the third. Lowering it below 0 afterwards keeps the start from being asked for twice.
        if (m_loadingCountdown == 0)
            m_main->ChangePhase(PHASE_SIMULATION);
        --m_loadingCountdown;
        return false;
    }

    m_glintClock += event.rTime;
    GlintMove();
    FrameParticle(event.rTime);
    if (m_dialogOpen)
        FrameDialog(event.rTime);
    return true;
}

// The modal dialog ----------------------------------------------------------------------------

bool CMainDialog::EventDialog(const Event& event)
{
    // What OK means depends on the page under the dialog: deleting a player, leaving for the
    // credits, deleting an object or abandoning the mission.
    if (event.type == EVENT_DIALOG_OK || IsKeyDown(event, SDLK_RETURN))
    {
        // The dialog is closed before any phase changes. StopDialog must leave m_dialogDeletion as
        // it is, since the flag is read further down to tell the two in-game dialogs apart.
        StopDialog();
        if (m_currentPhase == PHASE_NAME)
            NameDelete();
        else if (m_currentPhase == PHASE_MAINMENU)
            m_main->ChangePhase(PHASE_GENERIC);
        else if (m_currentPhase == PHASE_SIMULATION && m_dialogDeletion)
            m_main->DeleteObject();
        else if (m_currentPhase == PHASE_SIMULATION)
            m_main->ChangePhase(PHASE_RETURN);  // the pause menu's OK is "Abort"
    }
    else if (event.type == EVENT_DIALOG_CANCEL || IsKeyDown(event, SDLK_ESCAPE))
    {
        StopDialog();
    }
    else if (event.type == EVENT_INTERFACE_SETUP)
    {
        StopDialog();
        StartSuspend();
        // The offset turns the settings page last used into its in-game twin. This dialog's own
        // ChangePhase is called, not the main object's, so the main phase stays PHASE_SIMULATION,
        // which EventProcess relies on to hold events back from the game.
        ChangePhase(static_cast<Phase>(m_settingsPhase + IN_GAME_SETUP_OFFSET));
    }
    else if (event.type == EVENT_INTERFACE_AGAIN)
    {
        StopDialog();
        m_main->ChangePhase(PHASE_LOADING);
    }
    else if (event.type == EVENT_INTERFACE_WRITE || event.type == EVENT_INTERFACE_READ)
    {
        StopDialog();
        // The suspension begun here lasts until CloseInGamePage ends it, so each way out of such a
        // page has to go through that method.
        StartSuspend();
        ChangePhase(event.type == EVENT_INTERFACE_WRITE ? PHASE_WRITEs : PHASE_READs);
    }
    return false;
}

void CMainDialog::CloseInGamePage()
{
    // The window goes first, then the phase returns to the game, and only then does the game run
    // again; this undoes the StartSuspend made when the page was opened.
    Interface()->DeleteControl(EVENT_WINDOW5);
    ChangePhase(PHASE_SIMULATION);
    StopSuspend();
}

bool CMainDialog::IsClose(const Event& event)
{
    // A page may have no window; the back button and Escape then still close it.
    CWindow* window = PageWindow();
    return (window != nullptr && event.type == window->GetEventTypeClose()) || event.type == EVENT_INTERFACE_BACK ||
           IsKeyDown(event, SDLK_ESCAPE);
}

// The pages -----------------------------------------------------------------------------------

void CMainDialog::EventMainMenu(const Event& event)
{
    const struct
    {
        EventType button;
        Phase page;
    } pages[] = {
        { EVENT_INTERFACE_TRAINER, PHASE_TRAINER }, { EVENT_INTERFACE_DEFI, PHASE_DEFI },
        { EVENT_INTERFACE_MISSION, PHASE_MISSION }, { EVENT_INTERFACE_FREE, PHASE_FREE },
        { EVENT_INTERFACE_USER, PHASE_USER },       { EVENT_INTERFACE_TEEN, PHASE_TEEN },
        { EVENT_INTERFACE_NAME, PHASE_NAME },
    };
    for (const auto& page : pages)
    {
        if (event.type == page.button)
        {
            m_main->ChangePhase(page.page);
            return;
        }
    }
    // Kept out of the table because its page is not fixed: m_settingsPhase holds it.
    if (event.type == EVENT_INTERFACE_SETUP)
    {
        m_main->ChangePhase(m_settingsPhase);
    }
    else if (event.type == EVENT_INTERFACE_QUIT || IsKeyDown(event, SDLK_ESCAPE))
    {
        PlayRefusal();
        m_main->ChangePhase(PHASE_GENERIC);
    }
}

void CMainDialog::EventName(const Event& event)
{
    if (event.type == EVENT_INTERFACE_NOK || IsKeyDown(event, SDLK_RETURN))
    {
        // The result does not matter here, unlike for the appearance button, which goes on only if
        // a player was selected.
        NameSelect();
    }
    else if (event.type == EVENT_INTERFACE_PERSO)
    {
        // Only a player that exists has an appearance to edit.
        if (NameSelect())
            m_main->ChangePhase(PHASE_PERSO);
    }
    else if (event.type == EVENT_INTERFACE_NDELETE)
    {
        CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
        const char* name = list != nullptr ? list->GetItemName(list->GetSelect()) : nullptr;
        if (name != nullptr)
            StartDeleteGame(name);
        else
            PlayRefusal();
    }
    else if (event.type == EVENT_INTERFACE_NEDIT)
    {
        // The edit line and the list follow each other: typing updates the list and then the
        // buttons, while a click in the list fills the edit line.
        UpdateNameList();
        UpdateNameControl();
    }
    else if (event.type == EVENT_INTERFACE_NLIST)
    {
        UpdateNameEdit();
    }
    else if (event.type == EVENT_INTERFACE_NCANCEL || IsKeyDown(event, SDLK_ESCAPE))
    {
        // Back only to a player there is: without one the button is disabled.
        CControl* cancel = PageControl<CControl>(EVENT_INTERFACE_NCANCEL);
        // Escape passes the same test as the button, so the key cannot get round a disabled
        // cancel.
        if (cancel != nullptr && cancel->TestState(STATE_ENABLE))
            m_main->ChangePhase(PHASE_MAINMENU);
    }
}

void CMainDialog::EventPerso(const Event& event)
{
    // A plain integer, so that the ranges below can be compared and an event turned into an index
    // by subtraction. The enumerators of each range must therefore stay consecutive.
    const int type = event.type;
    if (type == EVENT_INTERFACE_POK || IsKeyDown(event, SDLK_RETURN))
    {
        m_main->ChangePhase(PHASE_MAINMENU);
    }
    else if (type == EVENT_INTERFACE_PCANCEL)
    {
        // The copy must be put back before the write, or the edited appearance would be written
        // instead.
        m_perso = m_persoCopy;
        WriteGamerPerso(m_main->GetGamerName());
        m_main->ChangePhase(PHASE_NAME);
    }
    else if (IsKeyDown(event, SDLK_ESCAPE))
    {
        m_main->ChangePhase(PHASE_NAME);
    }
    else if (type == EVENT_INTERFACE_PDEF)
    {
        DefPerso();
        SavePerso();
    }
    else if (type == EVENT_INTERFACE_PHEAD || type == EVENT_INTERFACE_PBODY)
    {
        m_persoTab = type == EVENT_INTERFACE_PHEAD ? 0 : 1;
        ShowPerso();
    }
    else if (type >= EVENT_INTERFACE_PFACE1 && type <= EVENT_INTERFACE_PFACE4)
    {
        // Faces count from 0: EVENT_INTERFACE_PFACE4 gives 3.
        m_perso.face = type - EVENT_INTERFACE_PFACE1;
        SavePerso();
    }
    else if (type >= EVENT_INTERFACE_PGLASS0 && type <= EVENT_INTERFACE_PGLASS9)
    {
        m_perso.glasses = type - EVENT_INTERFACE_PGLASS0;
        SavePerso();
    }
    else if (type >= EVENT_INTERFACE_PC0a && type <= EVENT_INTERFACE_PC8a)
    {
        // The second argument tells the two rows of colours apart: 0 for the buttons ending in a,
        // 1 for those ending in b. The first row has nine buttons and the second ten.
        FixPerso(type - EVENT_INTERFACE_PC0a, 0);
        SavePerso();
    }
    else if (type >= EVENT_INTERFACE_PC0b && type <= EVENT_INTERFACE_PC9b)
    {
        FixPerso(type - EVENT_INTERFACE_PC0b, 1);
        SavePerso();
    }
    else if ((type >= EVENT_INTERFACE_PCRa && type <= EVENT_INTERFACE_PCBa) ||
             (type >= EVENT_INTERFACE_PCRb && type <= EVENT_INTERFACE_PCBb))
    {
        ColorPerso();
        SavePerso();
    }
    else if (type == EVENT_INTERFACE_PLROT)
    {
        // The angle is not wrapped; about 31 clicks make a full turn.
        m_persoAngle += PERSO_TURN;
    }
    else if (type == EVENT_INTERFACE_PRROT)
    {
        m_persoAngle -= PERSO_TURN;
    }
}

void CMainDialog::EventList(const Event& event)
{
    // References into the selections remembered per family, so a click is kept when the page is
    // left and the update methods can correct the values in place.
    int& chapter = m_chapterSel[m_familyIndex];
    int& scene = m_sceneSel[m_familyIndex];
    if (IsClose(event))
    {
        m_main->ChangePhase(PHASE_MAINMENU);
    }
    else if (event.type == EVENT_INTERFACE_CHAP)
    {
        const int line = Selected(PageControl<CList>(EVENT_INTERFACE_CHAP));
        if (line < 0)
            return;
        chapter = line;
        // This must come before the rank is built, as it may lower scene to fit the new chapter.
        // With scene at 7 and five lines in the chapter at index 1, scene becomes 4 and the rank
        // 205.
        UpdateSceneList(chapter, scene);
        UpdateSceneResume((chapter + 1) * 100 + scene + 1);
    }
    else if (event.type == EVENT_INTERFACE_LIST)
    {
        const int line = Selected(PageControl<CList>(EVENT_INTERFACE_LIST));
        if (line < 0)
            return;
        scene = line;
        UpdateSceneResume((chapter + 1) * 100 + scene + 1);
    }
    else if (event.type == EVENT_INTERFACE_SOLUCE)
    {
        m_showSolution = !m_showSolution;
        if (CCheck* box = PageControl<CCheck>(EVENT_INTERFACE_SOLUCE))
            box->SetState(STATE_CHECK, m_showSolution);
    }
    else if (event.type == EVENT_INTERFACE_PLAY)
    {
        if (m_sceneCount == 0)
        {
            PlayRefusal();  // a chapter without scenes has nothing to start
            return;
        }
        // Remembers the list the mission was started from; EventSaves goes back to this phase when
        // the load page is closed.
        m_returnPhase = m_currentPhase;
        m_sceneRank = (chapter + 1) * 100 + scene + 1;
        m_main->ChangePhase(PHASE_LOADING);
    }
    else if (event.type == EVENT_INTERFACE_READ)
    {
        m_returnPhase = m_currentPhase;
        m_main->ChangePhase(PHASE_READ);
    }
}

void CMainDialog::EventSetup(const Event& event)
{
    if (IsClose(event))
    {
        SetupMemorize();
        Engine()->ApplyChange();
        if (m_settingsInGame)
            CloseInGamePage();
        else
            m_main->ChangePhase(PHASE_MAINMENU);
        return;
    }
    // The tab's distance from the first one, negative or too large for other events. The tab
    // events must run in the same order as both sets of settings phases, since one number indexes
    // them all.
    const int tab = event.type - EVENT_INTERFACE_SETUPd;
    if (tab >= 0 && tab <= PHASE_SETUPs - PHASE_SETUPd)
    {
        if (m_settingsInGame)
            ChangePhase(static_cast<Phase>(PHASE_SETUPds + tab));
        else
            m_main->ChangePhase(static_cast<Phase>(PHASE_SETUPd + tab));
        return;
    }
    EventSetupPage(event);
}

void CMainDialog::EventSaves(const Event& event)
{
    const Phase phase = m_currentPhase;
    if (IsClose(event))
    {
        // From the menus the page returns to the list that opened it; over a game it closes and
        // lets the game go on.
        if (phase == PHASE_READ)
            ChangePhase(m_returnPhase);
        else if (phase == PHASE_WRITEs || phase == PHASE_READs)
            CloseInGamePage();
    }
    else if (event.type == EVENT_INTERFACE_IOLIST)
    {
        IOUpdateList();
    }
    else if (event.type == EVENT_INTERFACE_IODELETE)
    {
        IODeleteScene();
        // The list has changed, so what is shown for its selected line is brought up to date.
        IOUpdateList();
    }
    else if (event.type == EVENT_INTERFACE_IOWRITE && phase == PHASE_WRITEs)
    {
        if (IOWriteScene())
            CloseInGamePage();  // a save that failed keeps the page, to try another name
    }
    else if (event.type == EVENT_INTERFACE_IOREAD && (phase == PHASE_READ || phase == PHASE_READs))
    {
        if (!IOReadScene())
            return;
        // The in-game page is closed and its suspension ended before loading starts, since the
        // phase change below does not go through CloseInGamePage.
        if (phase == PHASE_READs)
            CloseInGamePage();
        m_main->ChangePhase(PHASE_LOADING);
    }
}

void CMainDialog::EventSplash(const Event& event)
{
    // A click or key skips only the current screen, leading to the same next phase as the timer in
    // EventFrame.
    if (event.type == EVENT_MOUSE_BUTTON_DOWN || event.type == EVENT_KEY_DOWN)
        ChangePhase(m_currentPhase == PHASE_SPLASH3 ? PHASE_NAME : static_cast<Phase>(m_currentPhase + 1));
}

void CMainDialog::EventCredits(const Event& event)
{
    // Escape has to be tested before the general branch, which would take it as any other key and
    // quit the program.
    if (event.type == EVENT_INTERFACE_ABORT || IsKeyDown(event, SDLK_ESCAPE))
        ChangePhase(PHASE_MAINMENU);
    else if (event.type == EVENT_KEY_DOWN || event.type == EVENT_MOUSE_BUTTON_DOWN)
        CApplication::GetInstancePointer()->GetEventQueue()->AddEvent(Event(EVENT_QUIT));
}

} // namespace Ui
