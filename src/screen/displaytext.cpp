// The message lines over the game.
#include "screen/displaytext.h"

#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "level/robotmain_walk.h"
#include "object/motion/motion.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/group.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/window.h"

#include <cstring>

namespace Ui
{

namespace
{

//! How a kind of line looks and sounds, and what the helper robot does when it appears
struct TextLook
{
    // Passed to the line's group when it is created and copied upwards by ClearLastText when lines
    // move.
    int frameIcon;
    int sound;        // -1 none
    int totoAction;   // -1 none
};

// The columns are frame icon, sound and helper robot action. A type without a case gets frame 1
// and -1 twice, so it appears silently and without a reaction.
TextLook LookOf(TextType type)
{
    switch (type)
    {
        case TEXT_TYPE_ERROR:   return { 9, 9, 0 };
        case TEXT_TYPE_WARNING: return { 10, 14, 1 };
        case TEXT_TYPE_INFO:    return { 8, 41, 2 };
        case TEXT_TYPE_MESSAGE: return { 11, 52, 3 };
    }
    return { 1, -1, -1 };
}

//! Where the lines stand: the top line's y and the step down to the next, interface units
const float TOP_LINE_Y = 0.875f;
// Both the height of a line's controls and the distance between lines, so neighbouring lines touch
// without overlapping.
const float LINE_STEP = 0.045f;
const float LINE_X = 0.10f;
const float LINE_WIDTH = 0.80f;
// The visit button ends where the frame begins: 0.06625 + 0.03375 = 0.10, which is LINE_X. Change
// these values together.
const float VISIT_X = 0.06625f;
const float VISIT_WIDTH = 0.03375f;
const float LABEL_FONT_SIZE = 12.0f;
//! Visit button icons: ready, and a visit in progress
const int VISIT_ICON = 14;
const int VISIT_ICON_ACTIVE = 48;
//! Seconds the helper robot plays its reaction to a new line
const float TOTO_ACTION_TIME = 4.0f;

//! Error codes shown as errors although they are below the information codes
bool IsErrorCode(Error err)
{
    const int codes[] = { 400, 401, 700, 701, 702, 10041 };
    for (int code : codes)
    {
        if (err == code)
            return true;
    }
    return false;
}

//! Codes from here on are information
const int FIRST_INFO_CODE = 10000;

// Sorts a code into a kind of line: 401 gives an error, 500 a warning, 10000 an information.
TextType TypeOfError(Error err)
{
    // The list has to be tested before the threshold, because 10041 lies above FIRST_INFO_CODE and
    // would otherwise be shown as information.
    if (IsErrorCode(err))
        return TEXT_TYPE_ERROR;
    return err >= FIRST_INFO_CODE ? TEXT_TYPE_INFO : TEXT_TYPE_WARNING;
}

//! The camera's view of an object type: distance and height
struct IdealView
{
    ObjectType type;
    float dist;
    float height;
};

const IdealView IDEAL_VIEWS[] = {
    { OBJECT_PORTICO, 200.0f, 15.0f },
    { OBJECT_SPACESHIP, 200.0f, 15.0f },
    { OBJECT_DERRICK, 60.0f, 35.0f },
    { OBJECT_BOTFACTORY, 60.0f, 22.0f },
    { OBJECT_RESEARCHCENTER, 60.0f, 22.0f },
    { OBJECT_REPAIRCENTER, 60.0f, 30.0f },
    { OBJECT_DESTROYER, 60.0f, 30.0f },
    { OBJECT_DEFENSETOWER, 80.0f, 30.0f },
    { OBJECT_POWERSTATION, 60.0f, 13.0f },
    { OBJECT_CONVERTER, 60.0f, 20.0f },
    { OBJECT_POWERPLANT, 60.0f, 20.0f },
    { OBJECT_VAULT, 100.0f, 20.0f },
    { OBJECT_RADARSTATION, 60.0f, 19.0f },
    { OBJECT_EXCHANGEPOST, 60.0f, 19.0f },
    { OBJECT_AUTOLAB, 60.0f, 16.0f },
    { OBJECT_NUCLEARPLANT, 100.0f, 40.0f },
    { OBJECT_POWERCAPTOR, 100.0f, 40.0f },
};
// The type in these two fallback views is only a filler; ViewOf returns them without comparing it.
const IdealView VIEW_OF_NOTHING = { OBJECT_NULL, 40.0f, 5.0f };
const IdealView VIEW_OF_OTHERS = { OBJECT_NULL, 60.0f, 15.0f };

// Linear search by type. A null object is answered before the table is read, so callers may pass
// one.
IdealView ViewOf(CObject* object)
{
    if (object == nullptr)
        return VIEW_OF_NOTHING;
    for (const IdealView& view : IDEAL_VIEWS)
    {
        if (view.type == object->GetType())
            return view;
    }
    return VIEW_OF_OTHERS;
}

//! The helper robot of the scene: the first of its type in the registry
CObject* SearchToto()
{
    CObject* toto = nullptr;
    // The walk is not cut short at a match; the null test is what keeps the first robot found from
    // being replaced by a later one.
    ForEachObject([&toto](CObject* object) {
        if (toto == nullptr && object->GetType() == OBJECT_TOTO)
            toto = object;
    });
    return toto;
}

// Control identifiers are a base plus the line number, so each of the three ranges needs
// LINE_COUNT consecutive event values. VisitLine does the reverse for the visit buttons.
EventType GroupOf(int i) { return static_cast<EventType>(EVENT_DT_GROUP0 + i); }
EventType LabelOf(int i) { return static_cast<EventType>(EVENT_DT_LABEL0 + i); }
EventType VisitOf(int i) { return static_cast<EventType>(EVENT_DT_VISIT0 + i); }

} // namespace

// The sound pointer may be null, in which case lines appear silently; the interface is used
// unchecked and must be valid.
CDisplayText::CDisplayText(CInterface* interface, CSoundInterface* sound)
    : m_engine(Gfx::CEngine::GetInstancePointer()), m_interface(interface), m_sound(sound)
{
}

CDisplayText::~CDisplayText() = default;

// Looked up at each use rather than stored, so a window deleted through the interface leaves no
// dangling pointer here. Null until the first line is shown.
CWindow* CDisplayText::Window()
{
    return static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW2));
}

// Line times run down only on frame events and stand still while the engine is paused.
bool CDisplayText::EventProcess(const Event& event)
{
    if (event.type != EVENT_FRAME || m_engine->GetPause())
        return true;

    // Lines fill from 0 without gaps, so the first unused record ends the countdown.
    for (int i = 0; i < LINE_COUNT && m_lines[i].exists; ++i)
        m_lines[i].time -= event.rTime;
    while (m_lines[0].exists && m_lines[0].time <= 0.0f)
    {
        if (!ClearLastText())
            break;  // an incomplete line 0 stays until the lines are cleared
    }
    return true;
}

void CDisplayText::DisplayText(const char* text, Math::Vector goal, float height, float dist, float time,
                               TextType type)
{
    if (!m_enable)
        return;

    CWindow* window = Window();
    if (window == nullptr)
    {
        // The window has no size of its own: it only holds the controls, which carry their own
        // screen positions.
        window = m_interface->CreateWindows(Math::Point(0.0f, 0.0f), Math::Point(0.0f, 0.0f), 10, EVENT_WINDOW2);
        if (window == nullptr)
            return;
        window->SetTrashEvent(false);  // clicks beside the lines reach the game
    }

    // The group control tells whether a line is taken; the new text goes into the first free one.
    int line = 0;
    while (line < LINE_COUNT && window->SearchControl(GroupOf(line)) != nullptr)
        ++line;
    if (line == LINE_COUNT)
    {
        // With every line taken, the oldest text is dropped and the others move up, which frees
        // the bottom line.
        ClearLastText();
        line = LINE_COUNT - 1;
    }

    const TextLook look = LookOf(type);
    const float y = TOP_LINE_Y - line * LINE_STEP;
    Gfx::CText* fonts = m_engine->GetText();
    const float lineHeight = fonts != nullptr ? fonts->GetHeight(Gfx::FONT_SANS, LABEL_FONT_SIZE) : 0.0f;

    window->CreateGroup(Math::Point(LINE_X, y), Math::Point(LINE_WIDTH, LINE_STEP), look.frameIcon, GroupOf(line));
    CLabel* label = window->CreateLabel(Math::Point(LINE_X, y - lineHeight / 2.0f), Math::Point(LINE_WIDTH, LINE_STEP),
                                        0, LabelOf(line), "");
    if (label != nullptr)
    {
        label->SetName(text != nullptr ? text : "", false);  // a backslash of a program's text is text
        label->SetFontSize(LABEL_FONT_SIZE);
    }
    CButton* visit = window->CreateButton(Math::Point(VISIT_X, y), Math::Point(VISIT_WIDTH, LINE_STEP), VISIT_ICON,
                                          VisitOf(line));
    if (visit != nullptr && goal.x == 0.0f && goal.y == 0.0f && goal.z == 0.0f)
        visit->ClearState(STATE_ENABLE);  // nowhere to fly to

    Line& record = m_lines[line];
    record.exists = true;
    record.goal = goal;
    record.dist = dist;
    record.height = height;
    // The factor is applied once, here, so a later SetDelay leaves lines already shown alone. A
    // time of 10 with a factor of 2 lasts 20 s.
    record.time = time * m_delay;

    if (look.totoAction != -1)
    {
        CObject* toto = SearchToto();
        if (toto != nullptr && toto->GetMotion() != nullptr)
            toto->GetMotion()->SetAction(look.totoAction, TOTO_ACTION_TIME);
    }

    // The controls just made are visible by default, so they must be hidden again while hiding is
    // on. The sound is skipped then, but the line's time still runs.
    if (m_hide)
        HideText(true);
    else if (m_sound != nullptr && look.sound != -1)
        m_sound->Play(static_cast<Sound>(look.sound), 1.0f, 1.0f, false);
}

// The object's position is taken once, at the call: the visit goal does not follow an object that
// moves afterwards.
void CDisplayText::DisplayText(const char* text, CObject* object, float time, TextType type)
{
    if (object == nullptr)
        return;
    DisplayText(text, object->GetPosition(0), GetIdealHeight(object), GetIdealDist(object), time, type);
}

void CDisplayText::DisplayError(Error err, Math::Vector goal, float height, float dist, float time)
{
    if (err == ERR_OK)
        return;
    std::string text;
    GetResource(RESTEXT_ERROR, err, text);
    DisplayText(text.c_str(), goal, height, dist, time, TypeOfError(err));
}

void CDisplayText::DisplayError(Error err, CObject* object, float time)
{
    if (object == nullptr)
        return;
    DisplayError(err, object->GetPosition(0), GetIdealHeight(object), GetIdealDist(object), time);
}

// Empties the records even when there is no window, so no old time keeps counting. The window
// itself stays, as do the hide, enable and delay settings.
void CDisplayText::ClearText()
{
    CWindow* window = Window();
    for (int i = 0; i < LINE_COUNT; ++i)
    {
        if (window != nullptr)
        {
            window->DeleteControl(GroupOf(i));
            window->DeleteControl(LabelOf(i));
            window->DeleteControl(VisitOf(i));
        }
        m_lines[i] = Line();
    }
}

bool CDisplayText::ClearLastText()
{
    CWindow* window = Window();
    if (window == nullptr)
        return false;

    CControl* visit = window->SearchControl(VisitOf(0));
    CControl* group = window->SearchControl(GroupOf(0));
    CControl* label = window->SearchControl(LabelOf(0));
    if (visit == nullptr || group == nullptr || label == nullptr)
        return false;

    int last = 0;
    for (int i = 0; i < LINE_COUNT - 1; ++i)
    {
        CControl* nextVisit = window->SearchControl(VisitOf(i + 1));
        CControl* nextGroup = window->SearchControl(GroupOf(i + 1));
        CControl* nextLabel = window->SearchControl(LabelOf(i + 1));
        if (nextVisit == nullptr || nextGroup == nullptr || nextLabel == nullptr)
            break;

        // The line below moves up into these controls; the button keeps its own icon.
        visit->SetState(STATE_ENABLE, nextVisit->TestState(STATE_ENABLE));
        group->SetIcon(nextGroup->GetIcon());
        label->SetName(nextLabel->GetName(), false);
        // The exists flag needs no copying: the lines above the last stay in use, and only the
        // last one's flag is cleared below.
        m_lines[i].time = m_lines[i + 1].time;
        m_lines[i].goal = m_lines[i + 1].goal;
        m_lines[i].dist = m_lines[i + 1].dist;
        m_lines[i].height = m_lines[i + 1].height;

        visit = nextVisit;
        group = nextGroup;
        label = nextLabel;
        last = i + 1;
    }

    window->DeleteControl(VisitOf(last));
    window->DeleteControl(GroupOf(last));
    window->DeleteControl(LabelOf(last));
    m_lines[last].exists = false;
    return true;
}

void CDisplayText::HideText(bool hide)
{
    // Stored before the window is looked up, so that hiding also holds for lines created later,
    // even if no window exists yet.
    m_hide = hide;
    CWindow* window = Window();
    if (window == nullptr)
        return;
    for (int i = 0; i < LINE_COUNT; ++i)
    {
        for (EventType type : { GroupOf(i), LabelOf(i), VisitOf(i) })
        {
            CControl* control = window->SearchControl(type);
            if (control != nullptr)
                control->SetState(STATE_VISIBLE, !hide);
        }
    }
}

void CDisplayText::SetDelay(float factor)
{
    m_delay = factor;
}

void CDisplayText::SetEnable(bool enable)
{
    m_enable = enable;
}

// Gives the line a visit button belongs to, or -1 for an event outside the range; the visit
// methods below rely on this check before indexing m_lines.
int CDisplayText::VisitLine(EventType type)
{
    const int line = type - EVENT_DT_VISIT0;
    return line >= 0 && line < LINE_COUNT ? line : -1;
}

Math::Vector CDisplayText::GetVisitGoal(EventType type)
{
    const int line = VisitLine(type);
    if (line == -1 || Window() == nullptr)
        return Math::Vector(0.0f, 0.0f, 0.0f);
    return m_lines[line].goal;
}

float CDisplayText::GetVisitDist(EventType type)
{
    const int line = VisitLine(type);
    if (line == -1 || Window() == nullptr)
        return 0.0f;
    return m_lines[line].dist;
}

float CDisplayText::GetVisitHeight(EventType type)
{
    const int line = VisitLine(type);
    if (line == -1 || Window() == nullptr)
        return 0.0f;
    return m_lines[line].height;
}

// Changes only the icon of the button; ClearVisit puts the ready icon back on every line.
void CDisplayText::SetVisit(EventType type)
{
    const int line = VisitLine(type);
    CWindow* window = Window();
    if (line == -1 || window == nullptr)
        return;
    CControl* visit = window->SearchControl(VisitOf(line));
    if (visit != nullptr)
        visit->SetIcon(VISIT_ICON_ACTIVE);
}

void CDisplayText::ClearVisit()
{
    CWindow* window = Window();
    if (window == nullptr)
        return;
    for (int i = 0; i < LINE_COUNT; ++i)
    {
        CControl* visit = window->SearchControl(VisitOf(i));
        if (visit == nullptr)
            break;
        visit->SetIcon(VISIT_ICON);
    }
}

// A null object is accepted and gives the view of nothing: distance 40, height 5.
float CDisplayText::GetIdealDist(CObject* object)
{
    return ViewOf(object).dist;
}

float CDisplayText::GetIdealHeight(CObject* object)
{
    return ViewOf(object).height;
}

} // namespace Ui
