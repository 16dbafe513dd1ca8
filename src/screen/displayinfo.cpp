// The help browser window: a help page over a paused game, its page buttons, history, font
// sizes and copying.
#include "screen/displayinfo.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "object/motion/motiontoto.h"
#include "object/object.h"
#include "screen/fontslider.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/group.h"
#include "ui/interface.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace Ui
{

namespace
{

//! The window fills the screen but a margin; its frame style
const Math::Point WINDOW_POS(0.078125f, 0.0625f);
const Math::Point WINDOW_DIM(0.84375f, 0.875f);
const int WINDOW_ICON = 4;
//! The text, right of the page buttons' column
const Math::Point TEXT_POS(0.184375f, 0.083333336f);
const Math::Point TEXT_DIM(0.721875f, 0.7458333f);
//! Characters a help page holds at most
const int TEXT_MAX_CHARS = 10000;
//! The controller's font size is for a screen 640 pixels wide
const float REFERENCE_WIDTH = 640.0f;
//! The red light on the helper robot, from the side, that leaves the ground unlit
const Gfx::Color TOTO_LIGHT(1.0f, 0.1f, 0.1f, 0.0f);
const Math::Vector TOTO_LIGHT_DIRECTION(1.0f, 0.0f, 1.0f);
//! The particle sheets of the world, over it and of the interface
const int SHEET_WORLD = 0;
const int SHEET_FRONT = 1;
const int SHEET_INTERFACE = 2;

//! The marker beside the checked page button: one row per button, from the top
const float MARKER_X = 0.1640625f;
const float MARKER_TOP = 0.7270833f;
const float MARKER_ROW = 0.10833333f;

enum class Kind
{
    BUTTON,   // an icon button; icon -1 a text button
    GROUP,    // a picture
    SLIDER,
};

//! A control of the window beside the text, at its fixed place
struct Place
{
    EventType type;
    Kind kind;
    int icon;
    Math::Point pos;
    Math::Point dim;
};

//! In the order they are made: the page buttons' column, the history and font row, the button
//! that puts the SatCom on standby
const Place PLACES[] = {
    { EVENT_SATCOM_HUSTON, Kind::BUTTON, 185, { 0.09375f, 0.7291667f }, { 0.075f, 0.1f } },
    { EVENT_SATCOM_SAT, Kind::BUTTON, 186, { 0.09375f, 0.6208333f }, { 0.075f, 0.1f } },
    { EVENT_SATCOM_LOADING, Kind::BUTTON, 53, { 0.09375f, 0.5125f }, { 0.075f, 0.1f } },
    { EVENT_SATCOM_PROG, Kind::BUTTON, 188, { 0.09375f, 0.40416664f }, { 0.075f, 0.1f } },
    { EVENT_SATCOM_SOLUCE, Kind::BUTTON, 20, { 0.09375f, 0.2958333f }, { 0.075f, 0.1f } },
    { EVENT_LABEL1, Kind::GROUP, 18, { MARKER_X, MARKER_TOP }, { 0.0234375f, 0.1f } },
    { EVENT_LABEL2, Kind::GROUP, 19, { 0.09375f, 0.8416666f }, { 0.075f, 0.083333336f } },
    { EVENT_HYPER_PREV, Kind::BUTTON, 55, { 0.184375f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_HYPER_NEXT, Kind::BUTTON, 48, { 0.2390625f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_HYPER_HOME, Kind::BUTTON, 30, { 0.29375f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_HYPER_SIZE1, Kind::BUTTON, 82, { 0.371875f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_HYPER_SIZE2, Kind::BUTTON, 83, { 0.4265625f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_HYPER_SIZE3, Kind::BUTTON, 90, { 0.48125f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_HYPER_SIZE4, Kind::BUTTON, 91, { 0.5359375f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_STUDIO_SIZE, Kind::SLIDER, 0, { 0.590625f, 0.85f }, { 0.028125f, 0.06666667f } },
    { EVENT_HYPER_COPY, Kind::BUTTON, 61, { 0.66875f, 0.85f }, { 0.05f, 0.06666667f } },
    { EVENT_OBJECT_INFOOK, Kind::BUTTON, -1, { 0.1015625f, 0.09166667f }, { 0.059375f, 0.05f } },
    { EVENT_LABEL3, Kind::GROUP, 21, { 0.115625f, 0.09583333f }, { 0.03125f, 0.041666668f } },
};

//! The page buttons: the information entry each shows and its row beside the marker
const struct
{
    EventType type;
    int entry;
    int row;
} PAGE_BUTTONS[] = {
    { EVENT_SATCOM_HUSTON, SATCOM_INSTRUCTIONS, 0 },
    { EVENT_SATCOM_SAT, SATCOM_SATELLITE, 1 },
    { EVENT_SATCOM_LOADING, SATCOM_LOADING, 2 },
    { EVENT_SATCOM_PROG, SATCOM_HELP, 3 },
    { EVENT_SATCOM_SOLUCE, SATCOM_SOLUCE, 4 },
};
//! The page of objects has no button: its marker stands a row above the column
const int OBJECTS_ROW = -1;

//! The font sizes of the four size buttons
const struct
{
    EventType type;
    float size;
} SIZE_BUTTONS[] = {
    { EVENT_HYPER_SIZE1, 9.0f },
    { EVENT_HYPER_SIZE2, 10.0f },
    { EVENT_HYPER_SIZE3, 12.0f },
    { EVENT_HYPER_SIZE4, 15.0f },
};

//! The history buttons and whether the edit's history allows each
const EventType HISTORY_BUTTONS[] = { EVENT_HYPER_PREV, EVENT_HYPER_NEXT, EVENT_HYPER_HOME };

bool IsLeftButton(const Event& event)
{
    return (event.type == EVENT_MOUSE_BUTTON_DOWN || event.type == EVENT_MOUSE_BUTTON_UP) &&
           event.mouseButton.button == MOUSE_BUTTON_LEFT;
}

CControl* CreatePlace(CWindow* window, const Place& place)
{
    switch (place.kind)
    {
        case Kind::BUTTON:
            return window->CreateButton(place.pos, place.dim, place.icon, place.type);
        case Kind::GROUP:
            return window->CreateGroup(place.pos, place.dim, place.icon, place.type);
        case Kind::SLIDER:
            return window->CreateSlider(place.pos, place.dim, place.icon, place.type);
    }
    return nullptr;
}

} // namespace

CDisplayInfo::CDisplayInfo()
    : m_engine(Gfx::CEngine::GetInstancePointer()),
      m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface()),
      m_camera(m_main->GetCamera())
{
}

// Closing is the controller's: a browser deleted open (the program ends) gives nothing back.
CDisplayInfo::~CDisplayInfo() = default;

CWindow* CDisplayInfo::SearchWindow()
{
    return static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW4));
}

CEdit* CDisplayInfo::SearchEdit()
{
    CWindow* window = SearchWindow();
    if (window == nullptr)
        return nullptr;
    return static_cast<CEdit*>(window->SearchControl(EVENT_EDIT1));
}

// Opening and closing -------------------------------------------------------------------------

void CDisplayInfo::StartDisplayInfo(const std::string& filename, int index, bool soluce)
{
    if (CEdit* open = SearchEdit())
    {
        // Already open: the new page replaces the text, the state taken at opening stays, and
        // the entry shown until now keeps its line as a page button would keep it.
        if (m_index != -1)
            m_main->SetDisplayInfoPosition(m_index, open->GetFirstLine());
        m_index = index;
        m_soluce = soluce;
        open->SetSoluceMode(soluce);
        ShowPage(open, filename);
        UpdateIndexButton();
        HyperUpdate();
        return;
    }
    m_index = index;
    m_soluce = soluce;

    // Over the program editor, the editor's window waits, disabled, until the browser closes.
    m_editLockAtOpen = m_main->GetEditLock();
    if (m_editLockAtOpen)
    {
        if (CControl* editor = m_interface->SearchControl(EVENT_WINDOW3))
            editor->ClearState(STATE_ENABLE);
    }
    m_main->SetEditLock(true, false);
    m_main->SetEditFull(false);
    m_pauseAtOpen = CPauseManager::GetInstancePointer()->GetPauseType();
    m_main->ChangePause(PAUSE_SATCOM);
    m_cameraAtOpen = m_camera->GetType();
    m_camera->SetType(Gfx::CAM_TYPE_INFO);

    CWindow* window = m_interface->CreateWindows(WINDOW_POS, WINDOW_DIM, WINDOW_ICON, EVENT_WINDOW4);
    if (window == nullptr)
        return;
    window->SetMovable(false);
    window->SetRedim(false);
    window->SetClosable(false);

    CEdit* edit = window->CreateEdit(TEXT_POS, TEXT_DIM, 0, EVENT_EDIT1);
    if (edit != nullptr)
    {
        edit->SetState(STATE_SHADOW);
        edit->SetMultiFont(true);
        edit->SetMaxChar(TEXT_MAX_CHARS);
        edit->SetFontType(Gfx::FONT_SANS);
        edit->SetSoluceMode(soluce);
        ShowPage(edit, filename);
        edit->SetEditCap(false);
        edit->SetHighlightCap(false);
        edit->SetFocus(true);
        ViewDisplayInfo();
    }

    for (const Place& place : PLACES)
    {
        CControl* control = CreatePlace(window, place);
        if (control == nullptr || place.kind == Kind::GROUP)
            continue;
        control->SetState(STATE_SHADOW);
        if (place.type == EVENT_OBJECT_INFOOK)
        {
            control->SetState(STATE_SIMPLE);
            control->SetState(STATE_DEFAULT);
        }
    }
    if (auto* slider = static_cast<CSlider*>(window->SearchControl(EVENT_STUDIO_SIZE)))
        slider->SetVisibleValue(SliderOfFontSize(m_main->GetFontSize()));
    HyperUpdate();
    UpdateIndexButton();

    // The page alone is drawn, with the helper robot in front of it; the world stands still.
    m_engine->SetDrawWorld(false);
    m_engine->SetDrawFront(true);
    m_engine->GetParticle()->SetFrameUpdate(SHEET_WORLD, false);

    if (CObject* toto = m_main->SearchToto())
    {
        toto->SetDrawFront(true);
        if (auto* motion = dynamic_cast<CMotionToto*>(toto->GetMotion()))
            motion->StartDisplayInfo();
    }

    Gfx::CLightManager* lights = m_engine->GetLightManager();
    Gfx::Light light;
    light.type = Gfx::LIGHT_DIRECTIONAL;
    light.ambient = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);
    light.diffuse = TOTO_LIGHT;
    light.direction = TOTO_LIGHT_DIRECTION;
    m_lightRank = lights->CreateLight(Gfx::LIGHT_PRI_LOW);
    lights->SetLight(m_lightRank, light);
    lights->SetLightExcludeType(m_lightRank, Gfx::ENGINE_OBJECT_TERRAIN);
}

void CDisplayInfo::StopDisplayInfo()
{
    if (!m_interface->DeleteControl(EVENT_WINDOW4))
        return;

    if (m_editLockAtOpen)
    {
        // The editor below keeps its lock and its pause.
        if (CControl* editor = m_interface->SearchControl(EVENT_WINDOW3))
            editor->SetState(STATE_ENABLE);
    }
    else
    {
        m_main->ChangePause(m_pauseAtOpen);
        m_main->SetEditLock(false, false);
    }
    m_camera->SetType(m_cameraAtOpen);

    m_engine->SetDrawWorld(true);
    m_engine->SetDrawFront(false);
    Gfx::CParticle* particles = m_engine->GetParticle();
    particles->SetFrameUpdate(SHEET_WORLD, true);
    particles->FlushParticle(SHEET_FRONT);
    particles->FlushParticle(SHEET_INTERFACE);

    if (CObject* toto = m_main->SearchToto())
    {
        if (auto* motion = dynamic_cast<CMotionToto*>(toto->GetMotion()))
            motion->StopDisplayInfo();
    }

    m_engine->GetLightManager()->DeleteLight(m_lightRank);
    m_lightRank = -1;
}

// Pages -----------------------------------------------------------------------------------------

void CDisplayInfo::ShowPage(CEdit* edit, const std::string& filename)
{
    // An unreadable file (logged by the text) shows an empty page rather than the one before,
    // which its button would seem to name; the window stays open.
    if (!edit->ReadText(filename, 0))
        edit->SetText("");
    edit->HyperHome(filename);
}

void CDisplayInfo::ChangeIndexButton(int index)
{
    CEdit* edit = SearchEdit();
    if (edit == nullptr)
        return;
    if (m_index != -1)
        m_main->SetDisplayInfoPosition(m_index, edit->GetFirstLine());
    m_index = index;
    ShowPage(edit, m_main->GetDisplayInfoName(index));
    edit->SetFirstLine(m_main->GetDisplayInfoPosition(index));
    UpdateIndexButton();
    HyperUpdate();
}

void CDisplayInfo::UpdateIndexButton()
{
    CWindow* window = SearchWindow();
    if (window == nullptr)
        return;
    auto named = [this](int entry) { return m_main->GetDisplayInfoName(entry)[0] != '\0'; };

    int markerRow = 0;
    bool marker = false;
    for (const auto& page : PAGE_BUTTONS)
    {
        bool visible = named(page.entry);
        if (page.entry == SATCOM_HELP)
        {
            // The programming help joins the loading page's programs, or stands in for them.
            visible = visible && (m_index == SATCOM_LOADING || m_index == SATCOM_HELP ||
                                  !named(SATCOM_LOADING));
        }
        else if (page.entry == SATCOM_SOLUCE)
        {
            visible = visible && m_soluce;
        }
        if (CControl* button = window->SearchControl(page.type))
        {
            button->SetState(STATE_CHECK, m_index == page.entry);
            button->SetState(STATE_VISIBLE, visible);
        }
        if (m_index == page.entry)
        {
            markerRow = page.row;
            marker = true;
        }
    }
    if (m_index == SATCOM_OBJECTS)
    {
        markerRow = OBJECTS_ROW;
        marker = true;
    }
    if (CControl* label = window->SearchControl(EVENT_LABEL1))
    {
        label->SetState(STATE_VISIBLE, marker);
        label->SetPos(Math::Point(MARKER_X, MARKER_TOP - markerRow * MARKER_ROW));
    }

    // From here on the player may select text to copy it.
    if (CEdit* edit = SearchEdit())
        edit->SetHighlightCap(true);
    UpdateCopyButton();
}

void CDisplayInfo::UpdateCopyButton()
{
    CWindow* window = SearchWindow();
    CEdit* edit = SearchEdit();
    if (window == nullptr || edit == nullptr)
        return;
    int caret = 0;
    int anchor = 0;
    edit->GetCursor(caret, anchor);
    if (CControl* copy = window->SearchControl(EVENT_HYPER_COPY))
        copy->SetState(STATE_ENABLE, caret != anchor);
}

void CDisplayInfo::HyperUpdate()
{
    CWindow* window = SearchWindow();
    CEdit* edit = SearchEdit();
    if (window == nullptr || edit == nullptr)
        return;
    for (EventType type : HISTORY_BUTTONS)
    {
        if (CControl* button = window->SearchControl(type))
            button->SetState(STATE_ENABLE, edit->HyperTest(type));
    }
}

// Font size -------------------------------------------------------------------------------------

void CDisplayInfo::ViewDisplayInfo()
{
    CEdit* edit = SearchEdit();
    if (edit == nullptr)
        return;
    // A window not yet measured counts as the reference screen rather than dividing by nothing.
    const float width = static_cast<float>(m_engine->GetWindowSize().x);
    const float scale = width > 0.0f ? width / REFERENCE_WIDTH : 1.0f;
    edit->SetFontSize(m_main->GetFontSize() / scale);
}

void CDisplayInfo::ChangeFontSize(float size, bool moveSlider)
{
    m_main->SetFontSize(size);
    CWindow* window = SearchWindow();
    if (moveSlider && window != nullptr)
    {
        if (auto* slider = static_cast<CSlider*>(window->SearchControl(EVENT_STUDIO_SIZE)))
            slider->SetVisibleValue(SliderOfFontSize(size));
    }
    ViewDisplayInfo();
}

// Events ----------------------------------------------------------------------------------------

bool CDisplayInfo::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME)
        HyperUpdate();

    if (event.type == EVENT_MOUSE_MOVE)
    {
        // The helper robot watches the mouse over the page.
        if (CObject* toto = m_main->SearchToto())
        {
            if (auto* motion = dynamic_cast<CMotionToto*>(toto->GetMotion()))
                motion->SetMousePos(event.mousePos);
        }
    }

    CWindow* window = SearchWindow();
    if (window == nullptr)
        return true;

    for (const auto& page : PAGE_BUTTONS)
    {
        if (event.type == page.type)
            ChangeIndexButton(page.entry);
    }
    for (EventType type : HISTORY_BUTTONS)
    {
        if (event.type != type)
            continue;
        if (CEdit* edit = SearchEdit())
            edit->HyperGo(type);
        HyperUpdate();
    }
    for (const auto& button : SIZE_BUTTONS)
    {
        if (event.type == button.type)
            ChangeFontSize(button.size, true);
    }
    if (event.type == EVENT_STUDIO_SIZE)
    {
        if (auto* slider = static_cast<CSlider*>(window->SearchControl(EVENT_STUDIO_SIZE)))
            ChangeFontSize(FontSizeOfSlider(slider->GetVisibleValue()), false);
    }
    if (event.type == EVENT_HYPER_COPY)
    {
        if (CEdit* edit = SearchEdit())
            edit->Copy(false);
    }
    if (IsLeftButton(event))
        UpdateCopyButton();
    return true;
}

void CDisplayInfo::SetPosition(int line)
{
    if (CEdit* edit = SearchEdit())
        edit->SetFirstLine(line);
}

int CDisplayInfo::GetPosition()
{
    CEdit* edit = SearchEdit();
    return edit != nullptr ? edit->GetFirstLine() : 0;
}

} // namespace Ui
