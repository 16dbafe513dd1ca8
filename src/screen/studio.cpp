// The program editor.
#include "screen/studio.h"

#include "app/app.h"
#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "object/object_type.h"
#include "screen/fontslider.h"
#include "script/helptoken.h"
#include "script/objectname.h"
#include "script/script.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/group.h"
#include "ui/interface.h"
#include "ui/list.h"
#include "ui/slider.h"
#include "ui/window.h"

#include <cctype>
#include <cstring>

namespace Ui
{

namespace
{

//! Interface texts: the window's title, the word help's tooltip, a clean compilation, a
//! program that has ended
const int TEXT_TITLE = 10;
const int TEXT_TOKEN_HELP = 120;
const int TEXT_COMPILED = 121;
const int TEXT_FINISHED = 122;
//! The smallest editor window, where every control still shows
const Math::Point MIN_DIM(0.49f, 0.5f);
//! Height of the information line: room for the variables while a program runs
const float INFO_HEIGHT = 1.0f / 24.0f;
// A running program takes 1/6 - 1/24 = 0.125 of the screen's height from the text for its
// variables.
const float INFO_HEIGHT_RUNNING = 1.0f / 6.0f;
//! Buttons of the tool row and of the bottom row
const Math::Point TOOL_DIM(0.04f, 0.052083332f);
// The button's height plus 0.06 for the title: the row's lower edge lies about 0.112 below the
// window's top.
const float TOOL_ROW_BELOW_TOP = 0.052083332f + 0.06f;
const Math::Point TEXT_BUTTON_DIM(0.125f, 0.052083332f);
const Math::Point ICON_BUTTON_DIM(0.0390625f, 0.052083332f);
//! Icons of the run and real-time buttons in their two states
const int ICON_RUN = 21;
const int ICON_STOP = 8;
const int ICON_REALTIME = 86;
const int ICON_STEPMODE = 85;
//! Seconds a message of the editor holds the information line
const float INFO_LOCK_TIME = 8.0f;
//! The interface's reference width in pixels
const float REFERENCE_WIDTH = 640.0f;
//! The window glides 20 times its distance per second, so it settles within a few frames
const float GLIDE_SPEED = 20.0f;
//! Where the minimised window goes: only its top shows at the bottom edge
const Math::Point MINIMIZED_POS(0.0f, -0.44f);
// The top edge ends at -0.44 + 0.5 = 0.06, which is the strip that stays visible.
const Math::Point MINIMIZED_DIM(1.0f, 0.5f);
//! Longest word the help looks up
const int TOKEN_MAX = 99;
//! Object types whose script names the word help looks among
const int OBJECT_TYPES = 1000;

std::string Resource(int number)
{
    std::string text;
    GetResource(RESTEXT_TEXT, number, text);
    return text;
}

} // namespace

bool IsToken(int ch)
{
    // Bytes from 0x80 up are refused before tolower, so accented letters end a word whatever the
    // locale.
    if (ch < 0 || ch >= 0x80)
        return false;
    const int c = std::tolower(ch);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_';
}

float Evolution(float final, float actual, float time)
{
    // Moves by the share time of the remaining distance: from 0 to 1 with time 0.4 gives 0.4, then
    // 0.64. With time 1.5 the result would be 1.5, and the limit below brings it back to 1.
    const float value = actual + (final - actual) * time;
    if (final > actual)
        return value > final ? final : value;
    return value < final ? final : value;
}

CStudio::CStudio()
    : m_engine(Gfx::CEngine::GetInstancePointer()),
      m_eventQueue(CApplication::GetInstancePointer()->GetEventQueue()),
      m_sound(CApplication::GetInstancePointer()->GetSound()),
      m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface()),
      m_camera(m_main->GetCamera()),
      m_pause(CPauseManager::GetInstancePointer())
{
}

CStudio::~CStudio() = default;

CWindow* CStudio::GetWindow()
{
    // The window is searched for on each use instead of being kept, so once it is deleted the
    // callers get null and stop.
    return static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW3));
}

CEdit* CStudio::GetEdit()
{
    CWindow* window = GetWindow();
    return window != nullptr ? static_cast<CEdit*>(window->SearchControl(EVENT_STUDIO_EDIT)) : nullptr;
}

CList* CStudio::GetList()
{
    CWindow* window = GetWindow();
    return window != nullptr ? static_cast<CList*>(window->SearchControl(EVENT_STUDIO_LIST)) : nullptr;
}

void CStudio::Post(const Event& event, EventType type)
{
    // The copy keeps the other fields of the event, such as its time. It goes into the queue, so
    // its effect comes later and not within this call.
    Event copy = event;
    copy.type = type;
    m_eventQueue->AddEvent(copy);
}

// Opening and closing ----------------------------------------------------------------------------

void CStudio::StartEditScript(CScript* script, std::string name, int rank)
{
    // The script is kept as a plain pointer and used until StopEditScript, so it must live as long
    // as the editor is open.
    m_script = script;
    m_rank = rank;
    m_dialog.reset(new CStudioDialog(script));
    m_main->SetEditLock(true, true);
    m_main->SetEditFull(false);
    // The pause must be saved before UpdateFlux sets or clears it below; StopEditScript puts this
    // value back. The camera type is saved before its change for the same reason.
    m_editPause = m_pause->GetPauseType();
    m_main->SetSpeed(1.0f);
    m_editCamera = m_camera->GetType();
    m_camera->SetType(Gfx::CAM_TYPE_EDIT);

    // A program opened while it runs is watched at game speed; one opened stopped will start
    // in step mode.
    m_running = m_realTime = script->IsRunning();
    // Step mode is the opposite of real time here and in the EVENT_STUDIO_REALTIME case; the two
    // must stay in step.
    script->SetStepMode(!m_realTime);

    if (CControl* quit = m_interface->SearchControl(EVENT_BUTTON_QUIT))
        quit->ClearState(STATE_VISIBLE);

    // Position and target start equal, so the window does not glide when it opens.
    m_pos = m_finalPos = m_main->GetWindowPos();
    m_dim = m_finalDim = m_main->GetWindowDim();

    CWindow* window = m_interface->CreateWindows(m_pos, m_dim, 8, EVENT_WINDOW3);
    if (window == nullptr)
        return;
    window->SetState(STATE_SHADOW);
    window->SetRedim(true);
    window->SetMovable(true);
    window->SetClosable(true);
    window->SetMinDim(MIN_DIM);
    window->SetName(Resource(TEXT_TITLE));
    window->SetMaximized(m_maximized);
    window->SetMinimized(m_minimized);
    m_main->SetEditFull(m_maximized);

    // This control and those below are made with the window's own rectangle, and AdjustEditScript
    // gives them their real places. A new control therefore needs a line there too.
    if (CEdit* edit = window->CreateEdit(m_pos, m_dim, 0, EVENT_STUDIO_EDIT))
    {
        edit->SetState(STATE_SHADOW);
        edit->SetInsideScroll(false);
        edit->SetMaxChar(SCRIPT_MAX_TEXT);
        edit->SetPlainMode(true);  // a program's backslashes are its own text
        edit->SetFontType(Gfx::FONT_MONO);
        edit->SetFontStretch(0.7f);
        edit->SetDisplaySpec(true);
        edit->SetAutoIndent(m_engine->GetEditIndentMode());
        // The edit's limit and modes are set before the text goes in, and the colours come after
        // it because they are worked out on the text.
        script->PutScript(edit, name.c_str());
        ColorizeScript(edit);
        ViewEditScript();
    }

    if (CList* list = window->CreateList(m_pos, m_dim, 1, EVENT_STUDIO_LIST, 1.2f))
    {
        list->SetState(STATE_SHADOW);
        list->SetFontType(Gfx::FONT_MONO);
        list->SetFontSize(10.2f);
        list->SetSelectCap(false);
    }

    const struct
    {
        EventType type;
        int icon;
    } tools[] = {
        { EVENT_STUDIO_NEW, 56 },  { EVENT_STUDIO_OPEN, 57 }, { EVENT_STUDIO_SAVE, 58 },
        { EVENT_STUDIO_UNDO, 59 }, { EVENT_STUDIO_CUT, 60 },  { EVENT_STUDIO_COPY, 61 },
        { EVENT_STUDIO_PASTE, 62 },
    };
    for (const auto& tool : tools)
    {
        if (CButton* button = window->CreateButton(m_pos, m_dim, tool.icon, tool.type))
            button->SetState(STATE_SHADOW);
    }
    if (CSlider* slider = window->CreateSlider(m_pos, m_dim, 0, EVENT_STUDIO_SIZE))
    {
        slider->SetState(STATE_SHADOW);
        // The size comes from the controller, where the EVENT_STUDIO_SIZE case stores it, so it
        // outlasts this window.
        slider->SetVisibleValue(SliderOfFontSize(m_main->GetFontSize()));
    }
    if (CGroup* separator = window->CreateGroup(m_pos, m_dim, 19, EVENT_LABEL1))
        separator->SetState(STATE_SHADOW);
    // OK and Cancel have -1 in place of an icon number; AdjustEditScript gives them the wider
    // TEXT_BUTTON_DIM.
    const struct
    {
        EventType type;
        int icon;
    } buttons[] = {
        { EVENT_STUDIO_TOOL, 185 },    { EVENT_STUDIO_HELP, 188 }, { EVENT_STUDIO_OK, -1 },
        { EVENT_STUDIO_CANCEL, -1 },   { EVENT_STUDIO_COMPILE, 87 }, { EVENT_STUDIO_RUN, ICON_RUN },
        { EVENT_STUDIO_REALTIME, ICON_REALTIME }, { EVENT_STUDIO_STEP, 93 },
    };
    for (const auto& button : buttons)
    {
        if (CButton* control = window->CreateButton(m_pos, m_dim, button.icon, button.type))
            control->SetState(STATE_SHADOW);
    }

    // These three run last: they look the controls up by event, and rely on m_running and
    // m_realTime set above.
    UpdateFlux();
    UpdateButtons();
    AdjustEditScript();
}

bool CStudio::StopEditScript(bool cancel)
{
    if (GetWindow() == nullptr)
        return false;

    // The text is read back only on a plain close of a stopped program. If it does not compile,
    // the error is shown and the editor stays open with nothing undone yet; cancelling skips this,
    // so a faulty text cannot hold the player here.
    if (!cancel && !m_script->IsRunning())
    {
        CEdit* edit = GetEdit();
        if (edit != nullptr && !m_script->GetScript(edit))
        {
            ShowError();
            return false;
        }
    }

    // A dialog left open would keep every window of the game disabled.
    StopDialog();
    // A program still running must not go on waiting for the step button of a window that is gone.
    m_script->SetStepMode(false);
    m_interface->DeleteControl(EVENT_WINDOW3);
    if (CControl* quit = m_interface->SearchControl(EVENT_BUTTON_QUIT))
        quit->SetState(STATE_VISIBLE);
    m_pause->SetPause(m_editPause);
    // UpdateFlux may have muted the sound, as it does for a stopped or stepped program, so it is
    // turned on again here.
    if (m_sound != nullptr)
        m_sound->MuteAll(false);
    m_main->SetEditLock(false, true);
    m_camera->SetType(m_editCamera);
    return true;
}

// Layout ----------------------------------------------------------------------------------------

void CStudio::ViewEditScript()
{
    CEdit* edit = GetEdit();
    if (edit == nullptr)
        return;
    const float width = static_cast<float>(m_engine->GetWindowSize().x);
    // The size is divided by the window's scale against 640 pixels: at a width of 1280 a font size
    // of 12 becomes 6. A width of zero would divide by zero, so the size is then left alone.
    if (width > 0.0f)
        edit->SetFontSize(m_main->GetFontSize() / (width / REFERENCE_WIDTH));
}

void CStudio::AdjustEditScript()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    window->SetPos(m_pos);
    window->SetDim(m_dim);
    const Math::Point p = m_pos;
    const Math::Point d = window->GetDim();  // the window keeps its smallest size
    const float h = m_running ? INFO_HEIGHT_RUNNING : INFO_HEIGHT;

    // A control that was not created is skipped, so the layout works with an incomplete window.
    auto place = [window](EventType type, Math::Point pos, Math::Point dim) {
        CControl* control = window->SearchControl(type);
        if (control != nullptr)
        {
            control->SetPos(pos);
            control->SetDim(dim);
        }
    };
    // The text's upper edge stays at p.y + d.y - 0.13 whatever h is, because h is added to the
    // position and taken from the height. In a window 0.5 high the text is about 0.238 high when
    // stopped and 0.113 while running.
    place(EVENT_STUDIO_EDIT, Math::Point(p.x + 0.01f, p.y + 0.09f + h), Math::Point(d.x - 0.02f, d.y - 0.22f - h));
    // The list fills the space of height h just below the text.
    place(EVENT_STUDIO_LIST, Math::Point(p.x + 0.01f, p.y + 0.09f), Math::Point(d.x - 0.02f, h));

    const float tools = p.y + d.y - TOOL_ROW_BELOW_TOP;
    // Offsets from the window's left edge. With buttons 0.04 wide, New, Open and Save touch, and a
    // gap of 0.01 comes before Undo. Paste ends at 0.31, which leaves room for the size slider at
    // 0.32, before the separator at 0.36.
    const struct
    {
        EventType type;
        float x;
    } row[] = {
        { EVENT_STUDIO_NEW, 0.01f },  { EVENT_STUDIO_OPEN, 0.05f }, { EVENT_STUDIO_SAVE, 0.09f },
        { EVENT_STUDIO_UNDO, 0.14f }, { EVENT_STUDIO_CUT, 0.19f },  { EVENT_STUDIO_COPY, 0.23f },
        { EVENT_STUDIO_PASTE, 0.27f }, { EVENT_LABEL1, 0.36f },    { EVENT_STUDIO_TOOL, 0.40f },
        { EVENT_STUDIO_HELP, 0.44f },
    };
    for (const auto& tool : row)
        place(tool.type, Math::Point(p.x + tool.x, tools), TOOL_DIM);
    place(EVENT_STUDIO_SIZE, Math::Point(p.x + 0.32f, tools - 0.00625f), Math::Point(0.028f, 0.06458333f));

    const float bottom = p.y + 0.02f;
    place(EVENT_STUDIO_OK, Math::Point(p.x + 0.01f, bottom), TEXT_BUTTON_DIM);
    place(EVENT_STUDIO_CANCEL, Math::Point(p.x + 0.14f, bottom), TEXT_BUTTON_DIM);
    const EventType icons[] = { EVENT_STUDIO_COMPILE, EVENT_STUDIO_RUN, EVENT_STUDIO_REALTIME, EVENT_STUDIO_STEP };
    // The four icons start at 0.28 and end at 0.28 + 4 * 0.0390625 = 0.43625, inside the smallest
    // width of 0.49.
    for (int k = 0; k < 4; ++k)
        place(icons[k], Math::Point(p.x + 0.28f + k * ICON_BUTTON_DIM.x, bottom), ICON_BUTTON_DIM);
}

void CStudio::Restore()
{
    // Only the targets change; EventFrame then glides the window there. The controller still holds
    // the normal rectangle, because minimising and maximising do not store theirs.
    m_finalPos = m_main->GetWindowPos();
    m_finalDim = m_main->GetWindowDim();
    m_maximized = false;
    m_minimized = false;
}

// The information line and the word help -----------------------------------------------------

void CStudio::SetInfoText(const std::string& text, bool click)
{
    // click is false for messages, which always replace the line and hold it for eight seconds.
    // The word help passes true and has to wait until that time is over.
    if (!click)
        m_lockInfo = INFO_LOCK_TIME;
    else if (m_lockInfo > 0.0f)
        return;  // a fresh compile or run message stays

    CList* list = GetList();
    if (list == nullptr)
        return;
    list->Flush();
    list->SetItemName(0, text.c_str());
    if (text.empty())
    {
        list->SetSelectCap(false);
        list->SetTooltip("");
        // An empty line is disabled, so it cannot be clicked to open a page.
        list->ClearState(STATE_ENABLE);
    }
    else
    {
        // Only the word help leads further: a click opens the word's page.
        list->SetSelectCap(click);
        list->SetTooltip(click ? Resource(TEXT_TOKEN_HELP) : std::string());
        list->SetState(STATE_ENABLE);
    }
}

void CStudio::ShowError()
{
    std::string text;
    // The text comes from the script's last failed GetScript, so callers show the error right
    // after that call.
    m_script->GetError(text);
    SetInfoText(text, false);
}

void CStudio::SearchToken(CEdit* edit)
{
    const char* text = edit->GetText();
    int caret = 0, anchor = 0;
    edit->GetCursor(caret, anchor);
    // The caret is held within the text, since the scans below read backwards from it.
    int i = std::min(caret, edit->GetTextLength());
    auto at = [text](int index) { return static_cast<unsigned char>(text[index]); };

    // The caret counts as on a word when the character before it belongs to one. From the middle
    // of a word this goes back to its start, and the loop further down collects the whole word.
    if (i > 0 && IsToken(at(i - 1)))
    {
        while (i > 0 && IsToken(at(i - 1)))
            --i;
    }
    else
    {
        // Inside the arguments of a call the help is about the function called.
        int level = 1;
        // Reading backwards, each ')' opens a nested call to skip and each '(' closes one. In
        // "move(dist(a), " with the caret at the end, the level goes from 1 to 2 at ')', back to 1
        // at the '(' of dist and to 0 at the '(' of move, which is the call wanted.
        bool found = false;
        while (i > 0)
        {
            const unsigned char c = at(i - 1);
            --i;
            if (c == ')')
                ++level;
            if (c == '(' && --level < 1)
            {
                found = true;
                break;
            }
        }
        if (!found)
        {
            // Outside any call there is no word, and the old page must go too, or the help key
            // would still open it.
            m_helpFilename.clear();
            SetInfoText("", true);
            return;
        }
        // Steps over the parenthesis's left side, such as blanks between the name and '(', and
        // then back to the start of the name.
        while (i > 0 && !IsToken(at(i - 1)))
            --i;
        while (i > 0 && IsToken(at(i - 1)))
            --i;
    }

    std::string word;
    for (int j = i; text[j] != '\0' && IsToken(at(j)) && static_cast<int>(word.size()) < TOKEN_MAX; ++j)
        word += text[j];

    // The page is updated even while a message holds the line, because only SetInfoText looks at
    // the lock.
    m_helpFilename = ::GetHelpFilename(word.c_str());
    if (m_helpFilename.empty())
    {
        // A word without a page of its own may be an object's script name or alias; the page of
        // that object type is then used. An empty word skips the search.
        for (int type = 0; type < OBJECT_TYPES && !word.empty(); ++type)
        {
            const char* name = GetObjectName(static_cast<ObjectType>(type));
            const char* alias = GetObjectAlias(static_cast<ObjectType>(type));
            if ((name[0] != '\0' && word == name) || (alias[0] != '\0' && word == alias))
            {
                m_helpFilename = ::GetHelpFilename(static_cast<ObjectType>(type));
                SetInfoText(word, true);
                return;
            }
        }
    }

    // The syntax is shown when there is one. Without it, a word that has a page is shown itself,
    // so the line can still be clicked, and a word with neither empties the line.
    const std::string syntax = GetHelpText(word.c_str());
    SetInfoText(!syntax.empty() || m_helpFilename.empty() ? syntax : word, true);
}

// Running, pausing and the buttons -----------------------------------------------------------

void CStudio::UpdateFlux()
{
    // Game time runs only for a running program in real time. A stopped program, or one in step
    // mode, keeps the game paused and silent.
    if (m_running && m_realTime)
    {
        m_pause->ClearPause();
        if (m_sound != nullptr)
            m_sound->MuteAll(false);
    }
    else
    {
        m_pause->SetPause(PAUSE_TESK_EDITOR);
        if (m_sound != nullptr)
            m_sound->MuteAll(true);
    }
}

void CStudio::UpdateButtons()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;

    if (CEdit* edit = GetEdit())
    {
        // A running program's text is shown, not changed under it.
        edit->SetIcon(m_running ? 1 : 0);
        edit->SetEditCap(!m_running);
        edit->SetHighlightCap(true);
    }
    if (CControl* compile = window->SearchControl(EVENT_STUDIO_COMPILE))
        compile->SetState(STATE_ENABLE, !m_running);
    if (CControl* run = window->SearchControl(EVENT_STUDIO_RUN))
        run->SetIcon(m_running ? ICON_STOP : ICON_RUN);

    // Inside a blocking action the program waits for its task: no switch and no step then.
    const bool waiting = m_script->IsContinue();
    if (CControl* realTime = window->SearchControl(EVENT_STUDIO_REALTIME))
    {
        realTime->SetIcon(m_realTime ? ICON_REALTIME : ICON_STEPMODE);
        // With no program running the mode can always be chosen for the next start.
        realTime->SetState(STATE_ENABLE, !m_running || !waiting);
    }
    // Stepping needs all three: a running program, step mode, and no action under way.
    if (CControl* step = window->SearchControl(EVENT_STUDIO_STEP))
        step->SetState(STATE_ENABLE, m_running && !m_realTime && !waiting);
}

void CStudio::ColorizeScript(CEdit* edit)
{
    CScript::ColorizeScript(edit);
}

// Events ---------------------------------------------------------------------------------------

void CStudio::EventFrame(const Event& event)
{
    // The value may run below zero; SetInfoText only asks whether it is above.
    m_lockInfo -= event.rTime;

    CWindow* window = GetWindow();
    CEdit* edit = GetEdit();
    CList* list = GetList();
    if (window == nullptr || edit == nullptr || list == nullptr)
        return;

    // m_running is the state the editor last showed. Comparing it with the script here catches
    // every start and stop, whether it came from the run button or the program ended by itself.
    if (m_running && !m_script->IsRunning())
    {
        m_running = false;
        UpdateFlux();
        AdjustEditScript();
        // The message sets the lock, so the SearchToken call later in this same frame cannot
        // overwrite it.
        SetInfoText(Resource(TEXT_FINISHED), false);
        Post(event, EVENT_OBJECT_PROGSTOP);
    }
    if (!m_running && m_script->IsRunning())
    {
        m_running = true;
        UpdateFlux();
        // The information line becomes taller for the variables, so the text must shrink.
        AdjustEditScript();
    }
    UpdateButtons();

    if (m_running)
    {
        // The instruction being run is selected, and the list shows the variables.
        int start = 0, end = 0;
        m_script->GetCursor(start, end);
        int caret = 0, anchor = 0;
        edit->GetCursor(caret, anchor);
        // The selection is set only when it differs from the current instruction: the caret at its
        // end, the anchor at its start.
        if (caret != end || anchor != start)
        {
            edit->SetCursor(end, start);
            edit->ShowSelect();
        }
        // The list is filled directly, without SetInfoText, so a message's lock does not hold back
        // the variables.
        m_script->UpdateList(list);
    }
    else
    {
        SearchToken(edit);
    }

    if (m_pos.x != m_finalPos.x || m_pos.y != m_finalPos.y || m_dim.x != m_finalDim.x || m_dim.y != m_finalDim.y)
    {
        // A frame of 0.02 s gives 0.4, so 40 percent of the remaining way is covered; from 0.05 s
        // on the window arrives in one frame.
        const float time = event.rTime * GLIDE_SPEED;
        m_pos.x = Evolution(m_finalPos.x, m_pos.x, time);
        m_pos.y = Evolution(m_finalPos.y, m_pos.y, time);
        m_dim.x = Evolution(m_finalDim.x, m_dim.x, time);
        m_dim.y = Evolution(m_finalDim.y, m_dim.y, time);
        AdjustEditScript();
    }
}

bool CStudio::EventProcess(const Event& event)
{
    // An open dialog takes every event, frames included, so the glide, the message timer and the
    // check of the program's state stand still until it closes.
    if (GetDialog() != STUDIO_DIALOG_NONE)
        return m_dialog->EventDialog(event);

    CWindow* window = GetWindow();
    CEdit* edit = GetEdit();
    if (window == nullptr || edit == nullptr)
        return false;

    if (event.type == EVENT_FRAME)
        EventFrame(event);

    // The close button acts as a press of OK, so the program is compiled on that way out as well
    // if the OK handler closes without cancelling. EVENT_NULL means the window has no such button
    // and must match nothing.
    const EventType close = window->GetEventTypeClose();
    if (close != EVENT_NULL && event.type == close)
        Post(event, EVENT_STUDIO_OK);

    switch (event.type)
    {
    case EVENT_STUDIO_EDIT:
        ColorizeScript(edit);
        break;
    case EVENT_STUDIO_LIST:
        // The page is the one SearchToken last found for the word at the caret.
        m_main->StartDisplayInfo(m_helpFilename.c_str(), -1);
        break;
    case EVENT_STUDIO_NEW:
        m_script->New(edit, "");
        ColorizeScript(edit);
        break;
    case EVENT_STUDIO_OPEN:
        StartDialog(STUDIO_DIALOG_OPEN);
        break;
    case EVENT_STUDIO_SAVE:
        StartDialog(STUDIO_DIALOG_SAVE);
        break;
    case EVENT_STUDIO_UNDO:
        edit->Undo();
        break;
    case EVENT_STUDIO_CUT:
        edit->Cut();
        break;
    case EVENT_STUDIO_COPY:
        edit->Copy(false);
        break;
    case EVENT_STUDIO_PASTE:
        edit->Paste();
        break;
    case EVENT_STUDIO_SIZE:
        // The size goes to the controller first, because ViewEditScript reads it from there.
        if (auto* slider = static_cast<CSlider*>(window->SearchControl(EVENT_STUDIO_SIZE)))
        {
            m_main->SetFontSize(FontSizeOfSlider(slider->GetVisibleValue()));
            ViewEditScript();
        }
        break;
    case EVENT_STUDIO_TOOL:
        m_main->StartDisplayInfo(0, false);  // the mission's instructions
        break;
    case EVENT_STUDIO_HELP:
        m_main->StartDisplayInfo(4, false);  // the mission's programming help
        break;
    case EVENT_STUDIO_COMPILE:
        // GetScript takes the text from the edit and answers false when it has an error, which
        // ShowError then shows.
        if (m_script->GetScript(edit))
            SetInfoText(Resource(TEXT_COMPILED), false);
        else
            ShowError();
        break;
    case EVENT_STUDIO_RUN:
        // The button only posts a request. m_running, the icons and the layout follow in
        // EventFrame, once the script has really started or stopped.
        if (m_script->IsRunning())
        {
            Post(event, EVENT_OBJECT_PROGSTOP);
        }
        else if (m_script->GetScript(edit))
        {
            SetInfoText("", false);
            Post(event, EVENT_OBJECT_PROGSTART);
        }
        else
        {
            ShowError();
        }
        break;
    case EVENT_STUDIO_REALTIME:
        // The old value must be passed before it is flipped: leaving real time (true) turns step
        // mode on. With the two lines swapped the script would get the opposite mode.
        m_script->SetStepMode(m_realTime);
        m_realTime = !m_realTime;
        UpdateFlux();
        UpdateButtons();
        break;
    case EVENT_STUDIO_STEP:
        m_script->Step(event);
        break;
    case EVENT_KEY_DOWN:
    {
        const InputBinding& tesk = m_main->GetInputBinding(INPUT_SLOT_TESK);
        const unsigned int key = static_cast<unsigned int>(event.key.key);
        // The key does nothing while the word at the caret has no page.
        if ((key == tesk.primary || key == tesk.secondary) && !m_helpFilename.empty())
            m_main->StartDisplayInfo(m_helpFilename.c_str(), -1);
        break;
    }
    case EVENT_WINDOW3:
        // The player moved or resized the window: the next editor opens there too.
        m_pos = m_finalPos = window->GetPos();
        // Setting the target as well keeps EventFrame from gliding the window back to where it
        // was.
        m_dim = m_finalDim = window->GetDim();
        m_main->SetWindowPos(m_pos);
        m_main->SetWindowDim(m_dim);
        AdjustEditScript();
        break;
    default:
        break;
    }

    // The title bar's events are known only at run time, from the window, so they cannot be cases
    // of the switch above.
    const EventType reduce = window->GetEventTypeReduce();
    if (reduce != EVENT_NULL && event.type == reduce)
    {
        if (m_minimized)
        {
            Restore();
        }
        else
        {
            // Only the target is set and the controller's stored rectangle stays untouched, so
            // Restore finds the normal place again.
            m_finalPos = MINIMIZED_POS;
            m_finalDim = MINIMIZED_DIM;
            m_minimized = true;
            // At most one of the two flags is set, so going from one state straight to the other
            // needs no Restore between.
            m_maximized = false;
        }
        // This holds for both ways: neither a minimised nor a restored window fills the screen.
        m_main->SetEditFull(false);
        window->SetMaximized(m_maximized);
        window->SetMinimized(m_minimized);
    }

    const EventType full = window->GetEventTypeFull();
    if (full != EVENT_NULL && event.type == full)
    {
        if (m_maximized)
        {
            Restore();
            m_main->SetEditFull(false);
        }
        else
        {
            // The full screen in interface coordinates, which run from 0 to 1 on both axes.
            m_finalPos = Math::Point(0.0f, 0.0f);
            m_finalDim = Math::Point(1.0f, 1.0f);
            m_maximized = true;
            m_minimized = false;
            m_main->SetEditFull(true);
        }
        window->SetMaximized(m_maximized);
        window->SetMinimized(m_minimized);
    }
    // With the editor open the answer is true for every event that gets here, also for those no
    // case handled.
    return true;
}

// The file dialog -------------------------------------------------------------------------------

void CStudio::StartDialog(StudioDialog mode)
{
    // The dialog is made by StartEditScript, so before the first editor there is none.
    if (m_dialog != nullptr)
        m_dialog->StartDialog(mode);
}

void CStudio::StopDialog()
{
    if (m_dialog != nullptr)
        m_dialog->StopDialog();
}

} // namespace Ui
