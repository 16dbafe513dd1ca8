// The world the tests of the automations that serve, carry or fight robots and aliens share:
// the tools' world (a flat ground at 0, robots and insects with their parts, a sound that keeps
// every call, the effect sequences), buildings made by the factory with their automation, and
// fixed-step frames of one object.
#pragma once

#include "object/task_tools_fixture.h"

#include "object/auto/auto.h"
#include "ui/gauge.h"
#include "ui/interface.h"
#include "ui/list.h"
#include "ui/window.h"

#include <cmath>
#include <string>

class AutoWorldTest : public TaskToolsTest
{
protected:
    //! An object of the factory with its automation of type \a A, or a failure
    template <class A>
    A* Made(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f, CObject** made = nullptr)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f);
        EXPECT_NE(object, nullptr) << type;
        if (made != nullptr)
            *made = object;
        if (object == nullptr)
            return nullptr;
        A* automat = dynamic_cast<A*>(object->GetAuto());
        EXPECT_NE(automat, nullptr) << type;
        return automat;
    }

    //! Frames of the object for \a seconds (at least one), each of \a step seconds
    static void Frames(CObject* object, float seconds, float step = STEP)
    {
        int count = std::max(1, static_cast<int>(seconds / step + 0.5f));
        for (int i = 0; i < count; ++i)
            Frame(object, step);
    }

    //! Frames of the object until \a done holds, at most \a seconds; the seconds it took, or -1
    template <class Done>
    static float FramesUntil(CObject* object, Done done, float seconds, float step = STEP)
    {
        int count = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < count; ++i)
        {
            if (done())
                return i * step;
            Frame(object, step);
        }
        return done() ? count * step : -1.0f;
    }

    //! One event of that type to the object
    static void Send(CObject* object, EventType type)
    {
        Event event(type);
        object->EventProcess(event);
    }

    //! The object's saved line, as the saved-game writer asks for it
    static std::string Saved(CObject* object)
    {
        std::string line;
        object->GetAuto()->Write(line);
        return line;
    }

    //! A control of the selected object's window, or null (also without a window)
    template <class C = Ui::CControl>
    C* Control(EventType type)
    {
        auto* window = static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW0));
        return window != nullptr ? static_cast<C*>(window->SearchControl(type)) : nullptr;
    }

    //! The level a gauge of the selected object's window shows; -1 without it
    float Gauge(EventType type)
    {
        Ui::CGauge* gauge = Control<Ui::CGauge>(type);
        return gauge != nullptr ? gauge->GetLevel() : -1.0f;
    }

    //! The queued events of one type
    int Queued(EventType type)
    {
        int count = 0;
        Event event;
        std::vector<Event> kept;
        CEventQueue* queue = f.app.GetEventQueue();
        while (queue->GetEvent(event))
        {
            if (event.type == type)
                ++count;
            kept.push_back(event);
        }
        for (const Event& e : kept)
            queue->AddEvent(e);
        return count;
    }
};
