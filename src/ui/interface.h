// The interface container: the one holder of every top-level control of the screen.
#pragma once

#include "ui/controltable.h"

#include <string>

class CEventQueue;
struct Event;

namespace Gfx
{
class CCamera;
class CEngine;
} // namespace Gfx

namespace Ui
{

class CButton;
class CCheck;
class CColor;
class CCompass;
class CEdit;
class CEditValue;
class CGroup;
class CImage;
class CKey;
class CLabel;
class CList;
class CMap;
class CScroll;
class CShortcut;
class CSlider;
class CTarget;
class CWindow;

/**
 * Slots 0 to 9 belong to the windows EVENT_WINDOW0 to EVENT_WINDOW9 and slot 99 to the tooltip
 * window; every other control takes the first empty slot of 10 to 98. Slot 0 is drawn first and
 * slot 99 is offered events first. Owners keep no pointers: they find their controls again by
 * event type.
 */
class CInterface
{
public:
    //! Takes the application's event queue and the engine
    CInterface();
    ~CInterface();

    //! Deletes every control; called at every phase change
    void Flush();

    //! A numbered window replaces the one in its slot; other windows take a free slot
    CWindow* CreateWindows(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    // The other controls, each in the first empty slot of 10 to 98; null when none is left
    CButton* CreateButton(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CColor* CreateColor(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CCheck* CreateCheck(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CKey* CreateKey(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CGroup* CreateGroup(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CImage* CreateImage(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    //! Named with the text, whose part after a backslash becomes the tooltip
    CLabel* CreateLabel(Math::Point pos, Math::Point dim, int icon, EventType eventType, std::string name);
    CEditValue* CreateEditValue(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CScroll* CreateScroll(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CSlider* CreateSlider(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CList* CreateList(Math::Point pos, Math::Point dim, int icon, EventType eventType, float expand);
    CMap* CreateMap(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    // The text editor --------------------------------------------------------------------------
    //! A text field: multi-line with a scroll bar when its height holds more than one line
    CEdit* CreateEdit(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    // The in-game displays ----------------------------------------------------------------------
    CCompass* CreateCompass(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CShortcut* CreateShortcut(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CTarget* CreateTarget(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    //! The first control of the event type in slot order
    bool DeleteControl(EventType eventType);
    CControl* SearchControl(EventType eventType);

    //! Offers the event to the enabled controls from slot 99 down; false as soon as one consumed it
    bool EventProcess(const Event& event);
    //! The tooltip of the first control from slot 99 down that has one at the point
    bool GetTooltip(Math::Point pos, std::string& text);
    //! Draws every control from slot 0 to slot 99
    void Draw();

    //! The first empty slot of 10 to 98, -1 when there is none
    int GetNextFreeControl();

protected:
    //! A new control in the first empty slot of 10 to 98
    template<class T, class... Extra>
    T* CreateControl(Math::Point pos, Math::Point dim, int icon, EventType eventType, Extra... extra)
    {
        return m_table.CreateIn<T>(FIRST_FREE_SLOT, LAST_FREE_SLOT, pos, dim, icon, eventType, extra...);
    }

    //! The slots of the controls that are neither numbered windows nor the tooltip
    static constexpr int FIRST_FREE_SLOT = 10;
    static constexpr int LAST_FREE_SLOT = 98;

    CEventQueue* m_eventQueue;          // where controls post their events
    Gfx::CEngine* m_engine;             // cursor and drawing
    Gfx::CCamera* m_camera = nullptr;   // asked for the cursor; fetched at the first mouse move
    CControlTable m_table;              // the slots; the container owns their controls
};

} // namespace Ui
