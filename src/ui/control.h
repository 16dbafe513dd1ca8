// The control base class: rectangle, event type, state bits, name and tooltip, glints, and the
// drawing pieces every control is made of.
#pragma once

#include "common/event.h"
#include "graphics/engine/text.h"
#include "math/point.h"

#include <string>

class CEventQueue;
class CRobotMain;
class CSoundInterface;

namespace Gfx
{
class CEngine;
class CParticle;
} // namespace Gfx

namespace Ui
{

//! The state bits of a control. Bits up to STATE_TAB concern every control; the higher ones
//! are read only by the controls named.
enum ControlState
{
    STATE_ENABLE = 0x1,          //!< reacts to clicks; the container offers it events
    STATE_CHECK = 0x2,           //!< checked or selected look
    STATE_HIGHLIGHT = 0x4,       //!< the pointer is over it
    STATE_PRESS = 0x8,           //!< the left button is held on it with the pointer inside
    STATE_VISIBLE = 0x10,        //!< drawn; tooltips and glints need it
    STATE_DEAD = 0x20,           //!< ignores every event, drawn without name or icon
    STATE_DEFAULT = 0x40,        //!< the default button of a panel (the Enter key)
    STATE_OKAY = 0x80,           //!< done (research already made)
    STATE_SHADOW = 0x100,        //!< the control's own drawing starts with a drop shadow
    STATE_GLINT = 0x200,         //!< sparkles may play over it
    STATE_TAB = 0x400,           //!< tab look
    STATE_CHECKCOLUMN = 0x800,   //!< list box: a check column
    STATE_SIMPLE = 0x1000,       //!< text push button: no side marks
    STATE_FRAME = 0x2000,        //!< shortcut button: highlight frame
    STATE_WARNING = 0x4000,      //!< push button inside hazard stripes
    STATE_VALUE = 0x8000,        //!< vertical slider: shows its value
    STATE_RUN = 0x10000,         //!< shortcut button: its object runs a program
};

//! The left mouse button's bit in mouse button events
const int MOUSE_BUTTON_LEFT = 2;

class CControl
{
public:
    //! Takes the engine, its particles, the event queue, the mission controller and the sound
    CControl();
    virtual ~CControl();

    //! Stores the rectangle, icon and event type (0 takes a fresh one); the tooltip comes from
    //! the event's resource text
    virtual bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType);

    //! Hover, press and glint; never consumes the event (true)
    virtual bool EventProcess(const Event& event);

    virtual void SetPos(Math::Point pos);
    virtual Math::Point GetPos();
    virtual void SetDim(Math::Point dim);
    virtual Math::Point GetDim();
    //! Sets (on) or clears the bits
    virtual bool SetState(int state, bool on);
    virtual bool SetState(int state);
    virtual bool ClearState(int state);
    //! True when any of the bits is set
    virtual bool TestState(int state);
    virtual int GetState();
    virtual void SetIcon(int icon);
    virtual int GetIcon();
    //! With withTooltip, a text "name\tooltip" is split at its first backslash
    virtual void SetName(std::string name, bool withTooltip = true);
    virtual std::string GetName();
    virtual void SetTextAlign(Gfx::TextAlign align);
    virtual Gfx::TextAlign GetTextAlign();
    virtual void SetFontSize(float size);
    virtual float GetFontSize();
    virtual void SetFontStretch(float stretch);
    virtual float GetFontStretch();
    virtual void SetFontType(Gfx::FontType font);
    virtual Gfx::FontType GetFontType();
    virtual bool SetTooltip(std::string name);
    //! The tooltip into text when the point lies on an enabled, visible, living control
    virtual bool GetTooltip(Math::Point pos, std::string& text);
    virtual void SetFocus(bool focus);
    virtual bool GetFocus();
    //! The event the control posts and is found by; set once, by Create
    EventType GetEventType() const { return m_eventType; }
    //! The standard button look
    virtual void Draw();
    //! True when the point lies in the rectangle, edges included
    virtual bool Detect(Math::Point pos);

protected:
    //! The event's resource text before its first backslash
    std::string GetResourceName(EventType eventType);
    //! Posts a copy of the event with its type replaced: how a control reports what the user did
    void PostAs(const Event& event, EventType type);

    //! Places the zone of the sparkles at a corner: it extends right of ref when left, below it when up
    void GlintCreate(Math::Point ref, bool left = true, bool up = true);
    void GlintDelete();
    //! Counts the frame time and makes a sparkle every 2 seconds while the pointer is on the control
    void GlintFrame(const Event& event);

    //! One icon cell of the current texture over the control's rectangle, scaled about its centre
    void DrawPart(int icon, float zoom, float ex);
    //! A textured rectangle (ex 0) or a three-part strip whose end pieces take ex of the texture
    void DrawIcon(Math::Point pos, Math::Point dim, Math::Point uv1, Math::Point uv2, float ex = 0.0f);
    //! A nine-slice frame: corners of the given size on screen, ex of the texture at every edge
    void DrawIcon(Math::Point pos, Math::Point dim, Math::Point uv1, Math::Point uv2, Math::Point corner, float ex);
    //! Hazard stripes over the rectangle
    void DrawWarning(Math::Point pos, Math::Point dim);
    //! A drop shadow below and right of the rectangle
    void DrawShadow(Math::Point pos, Math::Point dim, float deep = 1.0f);

    //! The texture rectangle of cell (column, row) of an 8 x 8 control sheet, 1/512 inside its edges
    static void CellTexCoords(int column, int row, Math::Point& uv1, Math::Point& uv2);

    //! Binds the texture that holds the icon (icons below 64 keep the bound one) and returns
    //! its cell there; -1 for no icon
    int SetButtonTextureForIcon(int icon);

    Gfx::CEngine* m_engine;
    Gfx::CParticle* m_particle;            // glint sparkles; null while the engine has none
    CEventQueue* m_event;
    CRobotMain* m_main;
    CSoundInterface* m_sound;              // null before the application made it

    Math::Point m_pos;                     // lower-left corner, interface units
    Math::Point m_dim;                     // width and height
    int m_icon = -1;                       // icon cell number, -1 none
    EventType m_eventType = EVENT_NULL;    // posted, and searched by
    int m_state = STATE_ENABLE | STATE_VISIBLE | STATE_GLINT;
    float m_fontSize = 12.0f;              // point size of the name
    float m_fontStretch = 1.0f;            // stored only; no drawing reads it
    Gfx::FontType m_fontType = Gfx::FONT_SANS;
    Gfx::TextAlign m_textAlign = Gfx::TEXT_ALIGN_CENTER;
    std::string m_name;
    std::string m_tooltip;
    bool m_focus = false;
    bool m_capture = false;                // the left button went down on the control and is held

    bool m_glint = false;                  // a glint zone is placed
    Math::Point m_glintCorner1;            // opposite corners of the zone
    Math::Point m_glintCorner2;
    float m_glintProgress = 999.0f;        // seconds since the last sparkle: the first comes at once
    Math::Point m_glintMouse;              // last pointer position of a mouse move
};

} // namespace Ui
