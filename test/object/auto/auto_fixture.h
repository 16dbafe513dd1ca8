// What the automations' tests share: buildings of the factory on flat ground, a sound that keeps
// what it is asked to play, fixed-step frames, the selected building's control window, the
// subsoil, and the mission's research and build masks set back after each test.
#pragma once

#include "object/object_fixture.h"

#include "graphics/effect_fixture.h"
#include "graphics/engine/terrain.h"
#include "screen/displaytext.h"
#include "support/terrain_shape.h"
#include "ui/control.h"
#include "ui/gauge.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

//! The recording sound, which also keeps the channels whose envelopes were flushed (a fade-out
//! flushes before its last step)
class CAutoSound : public CRecordingSound
{
public:
    bool FlushEnvelope(int channel) override
    {
        flushed.push_back(channel);
        return true;
    }

    //! The envelope steps queued on a channel, in order
    std::vector<Envelope> StepsOf(int channel) const
    {
        std::vector<Envelope> steps;
        for (const Envelope& e : envelopes)
        {
            if (e.channel == channel)
                steps.push_back(e);
        }
        return steps;
    }

    //! The channel the last request of the effect got, -1 when it was never played
    int ChannelOf(int effect) const
    {
        for (int i = static_cast<int>(played.size()); i > 0; --i)
        {
            if (played[i - 1].sound == effect)
                return i;
        }
        return -1;
    }

    std::vector<int> flushed;
};

class AutoTest : public ObjectTest
{
protected:
    //! Seconds of one frame: a 2 s check takes 40 of them
    static constexpr float STEP = 0.05f;
    //! How far a phase's end measured in frames may lie from its time: a frame either way
    static constexpr float TICK = STEP * 1.5f;

    void SetUp() override
    {
        ObjectTest::SetUp();
        if (HasFatalFailure())
            return;
        f.app.m_sound = &sound;  // the automations take it when they are made
        // 3200 units a side around the origin, flat at height 0
        ASSERT_TRUE(Terrain()->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        g_researchDone = 0;
        g_build = 0;
    }

    void TearDown() override
    {
        ObjectTest::TearDown();  // the automations fade their sounds out as they go
        f.app.m_sound = nullptr;
        g_researchDone = 0;
        g_build = 0;
    }

    Gfx::CTerrain* Terrain() { return f.main->GetTerrain(); }

    //! The subsoil's resource code under each point (x, z)
    void Subsoil(const std::function<int(float, float)>& code)
    {
        TestTerrain::Subsoil(Terrain(), f.AddDataFolder(), code);
    }

    //! An object of the factory; buildings get their automation's Init as in a scene
    CObject* Make(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f, float power = 1.0f)
    {
        CObject* object = Manager()->CreateObject(pos, angle, type, power);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! Gives the object one crash sphere of \a radius in place of its own, its centre straight
    //! above or below the object's position at the world height \a height, so that the test
    //! knows where its body ends
    static void Body(CObject* object, float height, float radius)
    {
        object->FlushCrashShere();
        object->CreateCrashSphere(Math::Vector(0.0f, height - object->GetPosition(0).y, 0.0f), radius,
                                  static_cast<Sound>(0));
    }

    //! An item put into the building's slot, as a robot plugs it in
    CObject* Plug(CObject* building, ObjectType type, float energy = 1.0f)
    {
        CObject* item = Make(type, building->GetPosition(0), 0.0f, energy);
        if (item == nullptr)
            return nullptr;
        item->SetTruck(building);
        item->SetPosition(0, Math::Vector(0.0f, 3.0f, 0.0f));
        building->SetPower(item);
        return item;
    }

    //! One frame of \a seconds for each object, in order
    static void Frame(const std::vector<CObject*>& objects, float seconds = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        for (CObject* object : objects)
            object->EventProcess(frame);
    }

    //! Frames of STEP for the objects over \a seconds (rounded to whole frames)
    static void Run(const std::vector<CObject*>& objects, float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / STEP));
        for (int i = 0; i < frames; ++i)
            Frame(objects);
    }

    //! Frames of STEP until \a done answers true, at most \a seconds; the seconds it took, or
    //! -1 when it never did
    static float RunUntil(const std::vector<CObject*>& objects, const std::function<bool()>& done, float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / STEP));
        for (int i = 1; i <= frames; ++i)
        {
            Frame(objects);
            if (done())
                return i * STEP;
        }
        return -1.0f;
    }

    //! An event of a type (a button of the window) given to the object
    static void Press(CObject* object, EventType type)
    {
        Event event(type);
        object->EventProcess(event);
    }

    //! The control window of the selected object, or null
    Ui::CWindow* Window()
    {
        return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW0));
    }

    //! A control of the window, or null (also without a window)
    Ui::CControl* Control(EventType type)
    {
        Ui::CWindow* window = Window();
        return window != nullptr ? window->SearchControl(type) : nullptr;
    }

    //! The control's state bit; false without the control
    bool State(EventType type, int bit)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(bit);
    }

    //! The registered objects of a type, in registry order
    static std::vector<CObject*> All(ObjectType type)
    {
        std::vector<CObject*> found;
        for (int rank = 0;; ++rank)
        {
            auto* object =
                static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                return found;
            if (object->GetType() == type && !object->GetDeletePending())
                found.push_back(object);
        }
    }

    //! Fills the registry with black boxes far away until it refuses one: the next object a
    //! building makes is refused. A frame loop keeps what the building deletes registered
    //! until its end, as in the game, where every frame of the objects runs in one.
    void FillRegistry()
    {
        for (int i = 0; i < CObjectManager::MAX_OBJECTS; ++i)
        {
            if (Manager()->CreateObject(Math::Vector(1000.0f, 0.0f, 1000.0f + i), 0.0f, OBJECT_BLACKBOX, 1.0f) ==
                nullptr)
                return;
        }
    }

    //! The saved line of the automation alone
    static std::string Saved(CAuto* automat)
    {
        std::string line;
        automat->Write(line);
        return line;
    }

    //! The line a saved game holds for the object, as the controller writes it
    std::string SavedLine(CObject* object)
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
        f.main->IOWriteObject(file.get(), object, "CreateObject");
        std::rewind(file.get());
        char buffer[3000] = {};
        EXPECT_NE(std::fgets(buffer, sizeof(buffer), file.get()), nullptr);
        return buffer;
    }

    //! The message lines shown to the player since the last call, one a line; they are
    //! cleared
    std::string Messages()
    {
        std::string shown;
        auto* lines = static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW2));
        for (int i = 0; lines != nullptr && i < Ui::CDisplayText::LINE_COUNT; ++i)
        {
            if (Ui::CControl* label = lines->SearchControl(static_cast<EventType>(EVENT_DT_LABEL0 + i)))
                shown += label->GetName() + "\n";
        }
        f.main->GetDisplayText()->ClearText();
        return shown;
    }

    //! The text of an error or information code, as the player reads it
    static std::string Text(Error code)
    {
        std::string text;
        GetResource(RESTEXT_ERROR, code, text);
        return text;
    }

    CAutoSound sound;
};
