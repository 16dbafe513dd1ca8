// The interface container.
#include "ui/interface.h"

#include "app/app.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "ui/button.h"
#include "ui/check.h"
#include "ui/color.h"
#include "ui/compass.h"
#include "ui/edit.h"
#include "ui/editvalue.h"
#include "ui/group.h"
#include "ui/image.h"
#include "ui/key.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/map.h"
#include "ui/scroll.h"
#include "ui/shortcut.h"
#include "ui/slider.h"
#include "ui/target.h"
#include "ui/window.h"

namespace Ui
{

namespace
{

//! The slot of the tooltip window: drawn last and offered events first
const int TOOLTIP_SLOT = MAXCONTROL - 1;

} // namespace

// Holds the screen's top-level controls in one slot table and passes events, tooltip queries and
// drawing to them. The creation methods choose a slot: a fixed one for numbered windows and the
// tooltip window, otherwise the first empty one of the shared range. Events and tooltip queries
// run down the table while drawing runs up it, so the control drawn on top is also asked first.
// Controls are found again through their event type, and a returned pointer is of no use once
// Flush or DeleteControl has removed its control.
CInterface::CInterface()
    : m_eventQueue(CApplication::GetInstancePointer()->GetEventQueue()),
      m_engine(Gfx::CEngine::GetInstancePointer())
{
}

CInterface::~CInterface()
{
    Flush();
}

void CInterface::Flush()
{
    m_table.Flush();
}

int CInterface::GetNextFreeControl()
{
    return m_table.FreeSlot(FIRST_FREE_SLOT, LAST_FREE_SLOT);
}

CWindow* CInterface::CreateWindows(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    // This comes before the slot tests: a window without an event type gets one of its own, by
    // which SearchControl and DeleteControl can tell it from the others.
    if (eventType == EVENT_NULL)
        eventType = GetUniqueEventType();

    // The distance from EVENT_WINDOW0 is the slot number, so the ten window events must stay
    // consecutive: EVENT_WINDOW0 + 3 goes to slot 3.
    if (eventType >= EVENT_WINDOW0 && eventType <= EVENT_WINDOW9)
        return m_table.CreateAt<CWindow>(eventType - EVENT_WINDOW0, pos, dim, icon, eventType);
    if (eventType == EVENT_TOOLTIP)
        return m_table.CreateAt<CWindow>(TOOLTIP_SLOT, pos, dim, icon, eventType);
    return CreateControl<CWindow>(pos, dim, icon, eventType);
}

CButton* CInterface::CreateButton(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CButton>(pos, dim, icon, eventType);
}

CColor* CInterface::CreateColor(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CColor>(pos, dim, icon, eventType);
}

CCheck* CInterface::CreateCheck(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CCheck>(pos, dim, icon, eventType);
}

CKey* CInterface::CreateKey(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CKey>(pos, dim, icon, eventType);
}

CGroup* CInterface::CreateGroup(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CGroup>(pos, dim, icon, eventType);
}

CImage* CInterface::CreateImage(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CImage>(pos, dim, icon, eventType);
}

CLabel* CInterface::CreateLabel(Math::Point pos, Math::Point dim, int icon, EventType eventType, std::string name)
{
    CLabel* label = CreateControl<CLabel>(pos, dim, icon, eventType);
    // A full table gives null, so the text is set only on a label that exists.
    if (label != nullptr)
        label->SetName(name, true);
    return label;
}

CEditValue* CInterface::CreateEditValue(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CEditValue>(pos, dim, icon, eventType);
}

CScroll* CInterface::CreateScroll(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CScroll>(pos, dim, icon, eventType);
}

CSlider* CInterface::CreateSlider(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CSlider>(pos, dim, icon, eventType);
}

CList* CInterface::CreateList(Math::Point pos, Math::Point dim, int icon, EventType eventType, float expand)
{
    // The extra argument selects CList's five-argument Create; its four-argument one asserts and
    // fails.
    return CreateControl<CList>(pos, dim, icon, eventType, expand);
}

CMap* CInterface::CreateMap(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CMap>(pos, dim, icon, eventType);
}

bool CInterface::DeleteControl(EventType eventType)
{
    return m_table.Delete(eventType);
}

CControl* CInterface::SearchControl(EventType eventType)
{
    return m_table.Search(eventType);
}

bool CInterface::EventProcess(const Event& event)
{
    // The pointer's look is chosen before the loop, so that a control under the pointer, such as a
    // list, can replace it while handling the same event.
    if (event.type == EVENT_MOUSE_MOVE)
    {
        // While there is no camera, each mouse move asks for it again; once found, the pointer is
        // kept.
        if (m_camera == nullptr)
            m_camera = CRobotMain::GetInstancePointer()->GetCamera();
        // Without a camera the pointer keeps its normal look; controls may change it below.
        m_engine->SetMouseType(m_camera != nullptr ? m_camera->GetMouseDef(event.mousePos) : Gfx::ENGINE_MOUSE_NORM);
    }

    for (int i = MAXCONTROL - 1; i >= 0; --i)
    {
        CControl* control = m_table[i];
        // A disabled control is passed over without ending the loop, so the event still reaches
        // the slots below. The state is tested first, which keeps EventProcess from being called
        // on it at all.
        if (control != nullptr && control->TestState(STATE_ENABLE) && !control->EventProcess(event))
            return false;
    }
    return true;
}

bool CInterface::GetTooltip(Math::Point pos, std::string& text)
{
    for (int i = MAXCONTROL - 1; i >= 0; --i)
    {
        // Unlike events, this query does not test STATE_ENABLE, so a disabled control is asked for
        // its tooltip too.
        if (m_table[i] != nullptr && m_table[i]->GetTooltip(pos, text))
            return true;
    }
    return false;
}

void CInterface::Draw()
{
    // Later slots paint over earlier ones, which puts the tooltip window on top. Hidden controls
    // are called as well, so testing STATE_VISIBLE is left to each control's own Draw.
    for (int i = 0; i < MAXCONTROL; ++i)
    {
        if (m_table[i] != nullptr)
            m_table[i]->Draw();
    }
}

// The text editor ------------------------------------------------------------------------------

CEdit* CInterface::CreateEdit(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CEdit>(pos, dim, icon, eventType);
}

// The in-game displays --------------------------------------------------------------------------

CCompass* CInterface::CreateCompass(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    // The in-game displays share the 89 slots from 10 to 98 with the ordinary controls, and Flush
    // removes them in the same way.
    return CreateControl<CCompass>(pos, dim, icon, eventType);
}

CShortcut* CInterface::CreateShortcut(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CShortcut>(pos, dim, icon, eventType);
}

CTarget* CInterface::CreateTarget(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateControl<CTarget>(pos, dim, icon, eventType);
}

} // namespace Ui
