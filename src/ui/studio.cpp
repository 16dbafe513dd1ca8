// The program editor.
#include "ui/studio.h"

#include "app/app.h"
#include "common/restext.h"
#include "level/robotmain.h"
#include "script/script.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/list.h"
#include "ui/window.h"

namespace Ui
{

namespace
{

//! Interface texts: the window's title, a clean compilation, a program that has ended
const int TEXT_TITLE = 10;
const int TEXT_COMPILED = 121;
const int TEXT_FINISHED = 122;
//! The smallest editor window
const Math::Point MIN_DIM(0.49f, 0.5f);
//! Height of the information line
const float INFO_HEIGHT = 1.0f / 24.0f;
//! Height of the bottom row's buttons
const float ROW_HEIGHT = 0.052083332f;
//! Run and stop icons of the run button
const int ICON_RUN = 21;
const int ICON_STOP = 8;

} // namespace

// Members initialise in the order the header declares them, so m_main has to stay declared before
// m_interface and m_camera, which are read through it.
CStudio::CStudio()
    : m_eventQueue(CApplication::GetInstancePointer()->GetEventQueue()),
      m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface()),
      m_camera(m_main->GetCamera())
{
}

CStudio::~CStudio() = default;

// Looks the window up by its event at each call instead of keeping a pointer, so nothing stale is
// left once StopEditScript has deleted it. Callers test for null.
CWindow* CStudio::GetWindow()
{
    return static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW3));
}

CEdit* CStudio::GetEdit()
{
    CWindow* window = GetWindow();
    return window != nullptr ? static_cast<CEdit*>(window->SearchControl(EVENT_STUDIO_EDIT)) : nullptr;
}

void CStudio::StartEditScript(CScript* script, std::string name, int rank)
{
    m_script = script;
    m_rank = rank;
    m_main->SetEditLock(true, true);
    // Read before the switch below; the other way round CAM_TYPE_EDIT itself would be saved and
    // StopEditScript could not bring the former camera back.
    m_editCamera = m_camera->GetType();
    m_camera->SetType(Gfx::CAM_TYPE_EDIT);
    // Starts from the program's present state, so the first EventFrame does not take a value left
    // from an earlier session for a program that has just ended.
    m_running = script->IsRunning();

    m_pos = m_main->GetWindowPos();
    m_dim = m_main->GetWindowDim();

    CWindow* window = m_interface->CreateWindows(m_pos, m_dim, 8, EVENT_WINDOW3);
    if (window == nullptr)
        return;
    window->SetState(STATE_SHADOW);
    window->SetMovable(true);
    // Set before SetName, which builds the title buttons from the window's flags.
    window->SetClosable(true);
    window->SetMinDim(MIN_DIM);
    std::string title;
    GetResource(RESTEXT_TEXT, TEXT_TITLE, title);
    window->SetName(title);

    // The window's own rectangle is a placeholder for this and the other controls;
    // AdjustEditScript at the end gives them their places.
    CEdit* edit = window->CreateEdit(m_pos, m_dim, 0, EVENT_STUDIO_EDIT);
    if (edit != nullptr)
    {
        edit->SetState(STATE_SHADOW);
        edit->SetInsideScroll(false);
        edit->SetMaxChar(SCRIPT_MAX_TEXT);
        edit->SetPlainMode(true);
        edit->SetFontType(Gfx::FONT_MONO);
        edit->SetDisplaySpec(true);
        script->PutScript(edit, name.c_str());
    }

    CList* list = window->CreateList(m_pos, m_dim, 1, EVENT_STUDIO_LIST, 1.2f);
    if (list != nullptr)
    {
        list->SetState(STATE_SHADOW);
        list->SetFontType(Gfx::FONT_MONO);
        list->SetSelectCap(false);
    }

    for (EventType type : { EVENT_STUDIO_OK, EVENT_STUDIO_CANCEL })
    {
        CButton* button = window->CreateButton(m_pos, m_dim, -1, type);
        if (button != nullptr)
            button->SetState(STATE_SHADOW);
    }
    CButton* compile = window->CreateButton(m_pos, m_dim, 87, EVENT_STUDIO_COMPILE);
    if (compile != nullptr)
        compile->SetState(STATE_SHADOW);
    CButton* run = window->CreateButton(m_pos, m_dim, ICON_RUN, EVENT_STUDIO_RUN);
    if (run != nullptr)
        run->SetState(STATE_SHADOW);

    // Applied at once, so a program that already runs opens with its text locked and the stop
    // icon.
    UpdateButtons();
    AdjustEditScript();
}

void CStudio::AdjustEditScript()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    window->SetPos(m_pos);
    window->SetDim(m_dim);
    const Math::Point p = m_pos;
    // Read back rather than taken from m_dim, because SetDim clamps to the window's limits and the
    // controls must fit the size really in use.
    const Math::Point d = window->GetDim();

    auto place = [window](EventType type, Math::Point pos, Math::Point dim) {
        CControl* control = window->SearchControl(type);
        if (control != nullptr)
        {
            control->SetPos(pos);
            control->SetDim(dim);
        }
    };
    place(EVENT_STUDIO_EDIT, Math::Point(p.x + 0.01f, p.y + 0.09f + INFO_HEIGHT),
          Math::Point(d.x - 0.02f, d.y - 0.22f - INFO_HEIGHT));
    place(EVENT_STUDIO_LIST, Math::Point(p.x + 0.01f, p.y + 0.09f), Math::Point(d.x - 0.02f, INFO_HEIGHT));
    const float row = p.y + 0.02f;
    place(EVENT_STUDIO_OK, Math::Point(p.x + 0.01f, row), Math::Point(0.125f, ROW_HEIGHT));
    place(EVENT_STUDIO_CANCEL, Math::Point(p.x + 0.14f, row), Math::Point(0.125f, ROW_HEIGHT));
    place(EVENT_STUDIO_COMPILE, Math::Point(p.x + 0.28f, row), Math::Point(0.0390625f, ROW_HEIGHT));
    // Starts where the compile button ends. The row is 0.358125 long from the window's left, which
    // fits the smallest width of 0.49.
    place(EVENT_STUDIO_RUN, Math::Point(p.x + 0.28f + 0.0390625f, row), Math::Point(0.0390625f, ROW_HEIGHT));
}

// Replaces the whole content by one item. An empty text also disables the line, which is how a
// start of the program clears an old message.
void CStudio::SetInfoText(const std::string& text)
{
    CWindow* window = GetWindow();
    CList* list = window != nullptr ? static_cast<CList*>(window->SearchControl(EVENT_STUDIO_LIST)) : nullptr;
    if (list == nullptr)
        return;
    list->Flush();
    list->SetItemName(0, text.c_str());
    list->SetState(STATE_ENABLE, !text.empty());
}

// Called right after GetScript has returned false, so the error read is the one from that attempt.
void CStudio::ShowError()
{
    std::string text;
    m_script->GetError(text);
    SetInfoText(text);
}

void CStudio::UpdateButtons()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    // Asked of the script, not of m_running, which lags until EventFrame has compared the two.
    const bool running = m_script->IsRunning();

    CEdit* edit = GetEdit();
    if (edit != nullptr)
    {
        // A running program's text is shown, not changed under it.
        edit->SetIcon(running ? 1 : 0);
        edit->SetEditCap(!running);
    }
    CControl* compile = window->SearchControl(EVENT_STUDIO_COMPILE);
    if (compile != nullptr)
        compile->SetState(STATE_ENABLE, !running);
    // Stays enabled in both states, since it is also the button that stops the program.
    CControl* run = window->SearchControl(EVENT_STUDIO_RUN);
    if (run != nullptr)
        run->SetIcon(running ? ICON_STOP : ICON_RUN);
}

// Compares the script with m_running to catch the frame in which it starts or ends, then refreshes
// the buttons on every frame.
void CStudio::EventFrame(const Event& event)
{
    if (m_running && !m_script->IsRunning())
    {
        // Cleared first, so the end is announced once and not again on each following frame. The
        // end is noticed however it came about, after the stop button too, so the receiver must
        // accept a stop for a program no longer running.
        m_running = false;
        std::string text;
        GetResource(RESTEXT_TEXT, TEXT_FINISHED, text);
        SetInfoText(text);
        Event stop = event;
        stop.type = EVENT_OBJECT_PROGSTOP;
        m_eventQueue->AddEvent(stop);
    }
    else if (!m_running && m_script->IsRunning())
    {
        m_running = true;
    }
    UpdateButtons();
}

bool CStudio::EventProcess(const Event& event)
{
    CWindow* window = GetWindow();
    CEdit* edit = GetEdit();
    if (window == nullptr || edit == nullptr)
        return false;

    // Queues a copy of the event with another type; the receiver acts later, not within this call.
    auto post = [this, &event](EventType type) {
        Event copy = event;
        copy.type = type;
        m_eventQueue->AddEvent(copy);
    };

    if (event.type == EVENT_FRAME)
        EventFrame(event);

    // The title's close button counts as OK, not as cancel.
    if (event.type == window->GetEventTypeClose())
        post(EVENT_STUDIO_OK);

    if (event.type == EVENT_STUDIO_COMPILE)
    {
        if (m_script->GetScript(edit))
        {
            std::string text;
            GetResource(RESTEXT_TEXT, TEXT_COMPILED, text);
            SetInfoText(text);
        }
        else
        {
            ShowError();
        }
    }

    if (event.type == EVENT_STUDIO_RUN)
    {
        // Running is tested before GetScript, so a press meant to stop never recompiles the text.
        if (m_script->IsRunning())
        {
            post(EVENT_OBJECT_PROGSTOP);
        }
        else if (m_script->GetScript(edit))
        {
            SetInfoText("");
            post(EVENT_OBJECT_PROGSTART);
        }
        else
        {
            ShowError();
        }
    }

    // CWindow posts this on each move of a drag, having already changed its own rectangle.
    if (event.type == EVENT_WINDOW3)
    {
        // The player moved or resized the window: the next editor opens there too.
        m_pos = window->GetPos();
        m_dim = window->GetDim();
        m_main->SetWindowPos(m_pos);
        m_main->SetWindowDim(m_dim);
        AdjustEditScript();
    }
    return true;
}

bool CStudio::StopEditScript(bool cancel)
{
    CEdit* edit = GetEdit();
    if (GetWindow() == nullptr)
        return false;

    // GetScript comes last, so the text is compiled only when the program is neither cancelled nor
    // running. A missing edit control does not block closing.
    if (!cancel && !m_script->IsRunning() && edit != nullptr && !m_script->GetScript(edit))
    {
        ShowError();
        // Nothing has been undone yet: window, edit lock and camera stay as they were, and the
        // error is on show.
        return false;
    }

    m_interface->DeleteControl(EVENT_WINDOW3);
    // From here on, undoes the lock and the camera change made by StartEditScript.
    m_main->SetEditLock(false, true);
    m_camera->SetType(m_editCamera);
    return true;
}

} // namespace Ui
