// The help browser window: one help file shown over a paused game.
#include "screen/displayinfo.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "object/motion/motiontoto.h"
#include "object/object.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/interface.h"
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
//! The button that puts the SatCom back on standby, at the foot of the page buttons' column
const Math::Point OK_POS(0.1015625f, 0.09166667f);
const Math::Point OK_DIM(0.059375f, 0.05f);
//! The controller's font size is for a screen 640 pixels wide
const float REFERENCE_WIDTH = 640.0f;
//! The red light on the helper robot, from the side, that leaves the ground unlit
const Gfx::Color TOTO_LIGHT(1.0f, 0.1f, 0.1f, 0.0f);
const Math::Vector TOTO_LIGHT_DIRECTION(1.0f, 0.0f, 1.0f);
//! The particle sheets of the world, over it and of the interface
const int SHEET_WORLD = 0;
const int SHEET_FRONT = 1;
const int SHEET_INTERFACE = 2;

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

CEdit* CDisplayInfo::SearchEdit()
{
    auto* window = static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW4));
    if (window == nullptr)
        return nullptr;
    return static_cast<CEdit*>(window->SearchControl(EVENT_EDIT1));
}

void CDisplayInfo::StartDisplayInfo(const std::string& filename, int index, bool soluce)
{
    m_index = index;
    m_soluce = soluce;

    if (CEdit* open = SearchEdit())
    {
        // Already open: the new page replaces the text, the state taken at opening stays.
        open->SetSoluceMode(soluce);
        open->ReadText(filename);
        return;
    }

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
        edit->ReadText(filename);  // an unreadable file leaves the page empty; the window opens
        edit->SetEditCap(false);
        edit->SetHighlightCap(false);
        edit->SetFocus(true);
        const float width = static_cast<float>(m_engine->GetWindowSize().x);
        edit->SetFontSize(m_main->GetFontSize() / (width / REFERENCE_WIDTH));
    }

    if (CButton* ok = window->CreateButton(OK_POS, OK_DIM, -1, EVENT_OBJECT_INFOOK))
    {
        ok->SetState(STATE_SHADOW);
        ok->SetState(STATE_SIMPLE);
        ok->SetState(STATE_DEFAULT);
    }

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

bool CDisplayInfo::EventProcess(const Event& event)
{
    if (event.type == EVENT_MOUSE_MOVE)
    {
        // The helper robot watches the mouse over the page.
        if (CObject* toto = m_main->SearchToto())
        {
            if (auto* motion = dynamic_cast<CMotionToto*>(toto->GetMotion()))
                motion->SetMousePos(event.mousePos);
        }
    }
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
