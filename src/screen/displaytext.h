// The message lines over the game: errors, information and programs' messages, each with a
// button that flies the camera to what it is about.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"

#include <string>

class CObject;
class CSoundInterface;

namespace Gfx
{
class CEngine;
} // namespace Gfx

namespace Ui
{

class CInterface;
class CWindow;

//! The kind of a message line; programs name the same values "DisplayError" ... "DisplayMessage"
enum TextType
{
    TEXT_TYPE_ERROR = 1,
    TEXT_TYPE_WARNING = 2,
    TEXT_TYPE_INFO = 3,
    TEXT_TYPE_MESSAGE = 4,
};

/**
 * Up to four lines near the top of the screen, the oldest on top. A fifth message pushes the
 * oldest out; lines age only while the game runs. The lines are controls of the window
 * EVENT_WINDOW2, made with the first message.
 */
class CDisplayText
{
public:
    //! Takes the engine, the controller's interface container and the sound (null: silent)
    CDisplayText(CInterface* interface, CSoundInterface* sound);
    ~CDisplayText();

    //! Frames age the lines and remove the expired ones; the result is always true
    bool EventProcess(const Event& event);

    //! A line whose visit button flies the camera to \a goal, from \a dist away at \a height
    //! above it; goal (0, 0, 0) disables the button
    void DisplayText(const char* text, Math::Vector goal, float height, float dist, float time, TextType type);
    //! A line at the object, visited from the distance that suits its type; none for null
    void DisplayText(const char* text, CObject* object, float time, TextType type);
    //! The text of an error code, its kind by the code; nothing for ERR_OK
    void DisplayError(Error err, Math::Vector goal, float height, float dist, float time);
    void DisplayError(Error err, CObject* object, float time);

    //! Removes every line
    void ClearText();
    //! Removes the oldest line, the others move up; false when line 0 is incomplete
    bool ClearLastText();
    //! Lines stay and age but are not shown while hidden (the editor, the help browser, menus)
    void HideText(bool hide);
    //! Multiplies the time of the lines added from now on
    void SetDelay(float factor);
    //! While disabled new messages are dropped
    void SetEnable(bool enable);

    //! What the visit button of a line (EVENT_DT_VISIT0 to 3) flies to; neutral values for
    //! another event type or a missing line
    Math::Vector GetVisitGoal(EventType type);
    float GetVisitDist(EventType type);
    float GetVisitHeight(EventType type);
    //! The button of a visit in progress
    void SetVisit(EventType type);
    //! Every visit button back to its ordinary look
    void ClearVisit();

    //! The camera distance and height that show an object of its type (null: a general view)
    float GetIdealDist(CObject* object);
    float GetIdealHeight(CObject* object);

    //! Lines shown at once, as the screen has room for
    static constexpr int LINE_COUNT = 4;

private:
    //! The line index of a visit button's event type, -1 for another type
    int VisitLine(EventType type);
    //! The window of the lines, null before the first message
    CWindow* Window();

    struct Line
    {
        bool exists = false;
        float time = 0.0f;       // seconds left
        Math::Vector goal;       // world position the visit flies to
        float dist = 0.0f;       // camera distance of the visit
        float height = 0.0f;     // camera height of the visit
    };

    Gfx::CEngine* m_engine;
    CInterface* m_interface;
    CSoundInterface* m_sound;
    Line m_lines[LINE_COUNT];
    bool m_hide = false;
    bool m_enable = true;
    float m_delay = 1.0f;
};

} // namespace Ui
