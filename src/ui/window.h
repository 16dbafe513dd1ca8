// The window: a control that owns up to 100 children and draws a frame behind them, with an
// optional title bar, title buttons, dragging and resizing.
#pragma once

#include "graphics/engine/engine.h"
#include "ui/controltable.h"

#include <memory>
#include <string>

namespace Ui
{

class CButton;
class CCheck;
class CColor;
class CCompass;
class CEdit;
class CEditValue;
class CGauge;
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

/**
 * Children are placed in absolute interface coordinates: moving or resizing a window does not
 * move them. While the user drags a window it posts its own event type, and its owner lays the
 * children out again and calls SetPos and SetDim. The icon is the frame style.
 */
class CWindow : public CControl
{
public:
    CWindow();
    //! Deletes the children and the title buttons
    ~CWindow() override;

    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    // The children, each in the first empty slot; null when all 100 are taken
    CButton* CreateButton(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CColor* CreateColor(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CCheck* CreateCheck(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CKey* CreateKey(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CGroup* CreateGroup(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CImage* CreateImage(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    //! Named with the text before its first backslash, without a tooltip
    CLabel* CreateLabel(Math::Point pos, Math::Point dim, int icon, EventType eventType, std::string name);
    CEditValue* CreateEditValue(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CScroll* CreateScroll(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CSlider* CreateSlider(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CList* CreateList(Math::Point pos, Math::Point dim, int icon, EventType eventType, float expand);
    CMap* CreateMap(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CGauge* CreateGauge(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    // The text editor --------------------------------------------------------------------------
    //! A text field: multi-line with a scroll bar when its height holds more than one line
    CEdit* CreateEdit(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    // The in-game displays ----------------------------------------------------------------------
    CCompass* CreateCompass(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CShortcut* CreateShortcut(Math::Point pos, Math::Point dim, int icon, EventType eventType);
    CTarget* CreateTarget(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    //! The children only, in slot order; the title buttons are not searched
    bool DeleteControl(EventType eventType);
    CControl* SearchControl(EventType eventType);
    //! The child in a slot, 0 to MAXCONTROL - 1; null for an empty slot or one beyond them
    CControl* GetControl(int slot);
    //! Deletes every child and the title buttons
    void Flush();

    //! The title buttons are made again for the new name and the flags set so far
    void SetName(std::string name, bool withTooltip = true) override;
    void SetPos(Math::Point pos) override;
    //! Kept within the smallest and largest size
    void SetDim(Math::Point dim) override;

    void SetMinDim(Math::Point dim);
    void SetMaxDim(Math::Point dim);
    Math::Point GetMinDim();
    Math::Point GetMaxDim();

    //! The title can be dragged and the borders resized
    void SetMovable(bool movable);
    bool GetMovable();
    //! Reduce and full-size buttons, from the next SetName on
    void SetRedim(bool redim);
    bool GetRedim();
    //! A close button, from the next SetName on
    void SetClosable(bool closable);
    bool GetClosable();
    //! Neither dragged nor resized
    void SetFixed(bool fixed);
    bool GetFixed();
    //! A left press inside the window goes no further
    void SetTrashEvent(bool trash);
    bool GetTrashEvent();

    //! The look of the title buttons only: the owner resizes the window
    void SetMaximized(bool maximized);
    bool GetMaximized();
    void SetMinimized(bool minimized);
    bool GetMinimized();

    //! The event types of the title buttons, 0 for those the window lacks
    EventType GetEventTypeReduce();
    EventType GetEventTypeFull();
    EventType GetEventTypeClose();

    //! The children's first, then the title buttons'; over the window its own, even empty
    bool GetTooltip(Math::Point pos, std::string& text) override;

    bool EventProcess(const Event& event) override;
    void Draw() override;

    //! The frame of a style (see the window's icon)
    void DrawVertex(Math::Point pos, Math::Point dim, int style);
    //! The hatched bands beside the title
    void DrawHach(Math::Point pos, Math::Point dim);

protected:
    //! A new child in the first empty slot, with a fresh event type for 0; null when full
    template<class T, class... Extra>
    T* CreateChild(Math::Point pos, Math::Point dim, int icon, EventType eventType, Extra... extra)
    {
        return m_table.CreateIn<T>(0, MAXCONTROL - 1, pos, dim, icon, eventType, extra...);
    }

    //! Border bits under the point (1 left, 2 bottom, 4 right, 8 top), -1 on the title, 0 elsewhere
    int BorderDetect(Math::Point pos);
    //! Places the title buttons at the right of the title bar
    void MoveAdjust();
    //! Icons and tooltips of the title buttons
    void AdjustButtons();
    //! Height of the title bar
    float TitleHeight();
    //! The decorated full-screen frame (style 4)
    void DrawFullScreenFrame(Math::Point pos, Math::Point dim);

    CControlTable m_table;
    bool m_trashEvent = true;
    bool m_maximized = false;
    bool m_minimized = false;
    bool m_fixed = false;
    Math::Point m_minDim = Math::Point(0.0f, 0.0f);
    Math::Point m_maxDim = Math::Point(1.0f, 1.0f);
    std::unique_ptr<CButton> m_buttonReduce;
    std::unique_ptr<CButton> m_buttonFull;
    std::unique_ptr<CButton> m_buttonClose;
    bool m_movable = false;
    bool m_redim = false;
    bool m_closable = false;
    bool m_capture = false;         // a drag or resize is in progress
    Math::Point m_pressPos;         // pointer at the last drag step
    int m_pressFlags = 0;           // -1 the whole window, else the border bits dragged
    Gfx::EngineMouseType m_pressMouse = Gfx::ENGINE_MOUSE_NORM;  // cursor over the border under the pointer
};

} // namespace Ui
