// The mission controller: the visit of a message line, where the camera flies to the place the
// message is about and a bobbing arrow marks it.
#include "level/robotmain.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "sound/sound.h"
#include "ui/button.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <cmath>

namespace
{

//! Message lines that can be visited, each with its visit button and its line's group
const int VISIT_LINES = 4;
//! The refusal when no line can be visited
const Sound SOUND_REFUSED = static_cast<Sound>(22);
//! The button that ends the visit, at the lower left
const Math::Point END_POS(0.015625f, 0.0208333f);
const Math::Point END_DIM(0.078125f, 0.1041667f);
const int END_ICON = 16;
//! The arrow stands this high over the ground it is made on
const float ARROW_HEIGHT = 10.0f;
//! The arrow bobs 4 up and down around 1.5 above its rest, turning
const float ARROW_LIFT = 1.5f;
const float ARROW_BOB = 4.0f;
const float ARROW_BOB_SPEED = 4.0f;
const float ARROW_TURN_SPEED = 2.0f;
//! The beacon at the goal flashes every 1.5 s, 2 s long, no lower than 2 above the ground
const float BEACON_PERIOD = 1.5f;
const float BEACON_TIME = 2.0f;
const float BEACON_SIZE = 30.0f;
const float BEACON_MIN_HEIGHT = 2.0f;

EventType VisitButton(int line) { return static_cast<EventType>(EVENT_DT_VISIT0 + line); }
EventType VisitGroup(int line) { return static_cast<EventType>(EVENT_DT_GROUP0 + line); }

} // namespace

void CRobotMain::StartDisplayVisit(EventType event)
{
    if (m_editLock)
        return;
    auto* window = static_cast<Ui::CWindow*>(m_interface->SearchControl(EVENT_WINDOW2));
    if (window == nullptr)
        return;

    if (event == EVENT_NULL)
    {
        // The visit key walks the lines from the newest button down, one further each time.
        int line = m_visitLast == EVENT_NULL ? VISIT_LINES : m_visitLast - EVENT_DT_VISIT0;
        for (int tries = 0; tries < VISIT_LINES && event == EVENT_NULL; ++tries)
        {
            line = (line + VISIT_LINES - 1) % VISIT_LINES;
            Ui::CControl* button = window->SearchControl(VisitButton(line));
            if (button != nullptr && button->TestState(Ui::STATE_ENABLE) &&
                window->SearchControl(VisitGroup(line)) != nullptr)
                event = VisitButton(line);
        }
        if (event == EVENT_NULL)
        {
            if (m_sound != nullptr)
                m_sound->Play(SOUND_REFUSED, 1.0f, 1.0f, false);
            return;
        }
    }

    m_visitLast = event;
    ClearInterface();
    if (m_camera->GetType() == Gfx::CAM_TYPE_VISIT)
    {
        m_camera->StopVisit();
        m_displayText->ClearVisit();
    }
    else
    {
        CObject* previous = DeselectAll();
        m_visitObjectId = previous != nullptr ? previous->GetID() : -1;
    }

    if (m_interface->SearchControl(EVENT_DT_END) == nullptr)
        m_interface->CreateButton(END_POS, END_DIM, END_ICON, EVENT_DT_END);

    CObjectManager* objects = CObjectManager::GetInstancePointer();
    if (CObject* arrow = SearchById(m_visitArrowId))
        objects->DeleteObject(arrow);
    m_visitArrowId = -1;
    const Math::Vector goal = m_displayText->GetVisitGoal(event);
    m_visitPos = goal;
    // A full registry refuses the arrow: the visit goes on without it.
    if (CObject* arrow = objects->CreateObject(goal, 0.0f, OBJECT_SHOW, -1.0f, 1.0f, ARROW_HEIGHT))
    {
        m_visitArrowId = arrow->GetID();
        m_visitPos = arrow->GetPosition(0);
        m_visitPosArrow = m_visitPos;
        m_visitPosArrow.y += m_displayText->GetVisitHeight(event);
        arrow->SetPosition(0, m_visitPosArrow);
    }

    m_visitTime = 0.0f;
    m_visitParticle = 0.0f;
    m_engine->GetParticle()->DeleteParticle(Gfx::PARTI_95);

    m_camera->StartVisit(m_visitPos, m_displayText->GetVisitDist(event));
    m_displayText->SetVisit(event);
    ChangePause(PAUSE_VISIT);
}

void CRobotMain::FrameVisit(float rTime)
{
    if (CObject* arrow = SearchById(m_visitArrowId))
    {
        m_visitTime += rTime;
        Math::Vector pos = m_visitPosArrow;
        pos.y += ARROW_LIFT + ARROW_BOB * std::sin(m_visitTime * ARROW_BOB_SPEED);
        arrow->SetPosition(0, pos);
        arrow->SetAngleY(0, m_visitTime * ARROW_TURN_SPEED);
    }

    m_visitParticle -= rTime;
    if (m_visitParticle <= 0.0f)
    {
        m_visitParticle = BEACON_PERIOD;
        Math::Vector pos = m_visitPos;
        const float lowest = m_terrain->GetFloorLevel(pos) + BEACON_MIN_HEIGHT;
        if (pos.y < lowest)
            pos.y = lowest;
        m_engine->GetParticle()->CreateParticle(pos, Math::Vector(), Math::Point(BEACON_SIZE, BEACON_SIZE),
                                                Gfx::PARTI_95, BEACON_TIME, 0.0f, 1.0f, 0);
    }
}

void CRobotMain::StopDisplayVisit()
{
    m_visitLast = EVENT_NULL;
    m_interface->DeleteControl(EVENT_DT_END);
    if (CObject* arrow = SearchById(m_visitArrowId))
        CObjectManager::GetInstancePointer()->DeleteObject(arrow);
    m_visitArrowId = -1;
    m_engine->GetParticle()->DeleteParticle(Gfx::PARTI_95);
    m_camera->StopVisit();
    m_displayText->ClearVisit();
    ChangePause(PAUSE_NONE);
    if (m_visitObjectId != -1)
    {
        const int id = m_visitObjectId;
        m_visitObjectId = -1;
        SelectObject(SearchById(id), false);
    }
}
