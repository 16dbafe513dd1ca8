// The brain's tests: the objects' test bed with the language started and the game's runtime
// (its classes and built-ins), a counter that programs call once per frame, and a task starter that records what
// the brain starts and runs each task until the test ends it.
#pragma once

#include "object_fixture.h"

#include "Tesk/tesk_host.h"
#include "object/brain.h"
#include "script/scriptruntime.h"
#include "object/task/taskmanager.h"
#include "physics/physics.h"
#include "sound/sound.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

//! A task that runs until the test ends it
class TestTask : public CTask
{
public:
    TestTask(CObject* object, bool* ended, Error* result) : CTask(object), m_ended(ended), m_result(result) {}
    bool EventProcess(const Event&) override { return true; }
    Error IsEnded() override { return *m_ended ? *m_result : ERR_CONTINUE; }
    bool IsBusy() override { return busy; }
    bool Abort() override
    {
        ++aborts;
        return true;
    }
    static int aborts;  // Abort calls of every task
    static bool busy;   // what every task says of IsBusy

private:
    bool* m_ended;
    Error* m_result;
};

//! Plays nothing; keeps the sounds asked for and the envelopes given to them
class BrainSound : public CSoundInterface
{
public:
    struct Played
    {
        int sound;
        bool placed;    // at a place in the world
        float amplitude;
        float frequency;
        bool loop;
    };
    struct Step
    {
        int channel;
        float amplitude;
        float frequency;
        float time;
        SoundNext next;
    };

    int Play(Sound sound, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ sound, false, amplitude, frequency, loop });
        return static_cast<int>(played.size());
    }
    int Play(Sound sound, const Math::Vector&, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ sound, true, amplitude, frequency, loop });
        return static_cast<int>(played.size());
    }
    bool FlushEnvelope(int channel) override
    {
        flushed.push_back(channel);
        return true;
    }
    bool AddEnvelope(int channel, float amplitude, float frequency, float time, SoundNext next) override
    {
        steps.push_back({ channel, amplitude, frequency, time, next });
        return true;
    }

    int Count(int sound) const
    {
        int count = 0;
        for (const Played& p : played)
            count += p.sound == sound ? 1 : 0;
        return count;
    }

    std::vector<Played> played;
    std::vector<int> flushed;
    std::vector<Step> steps;
};

class BrainTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        f.app.m_sound = &sound;  // before the objects: each brain takes it once
        InitScriptRuntime();  // the host started the library afresh: the game's runtime comes back
        TestTask::aborts = 0;
        TestTask::busy = true;
        CTaskManager::SetStarter([this](CObject* object, const TaskOrder& order, CTask*& task) {
            orders.push_back(order);
            if (startResult == ERR_OK && task == nullptr)
                task = new TestTask(object, &taskEnded, &taskResult);
            return startResult;
        });
        f.main->GetInterface()->Flush();
        // The aliens' and the target robot's panels too: the cheat lets the player select them.
        f.main->ExecuteCmd("selectinsect");
    }

    void TearDown() override
    {
        CTaskManager::SetStarter(nullptr);
        ObjectTest::TearDown();
        f.app.m_sound = nullptr;
        for (const auto& dir : folders)
            boost::filesystem::remove_all(dir);
    }

    //! A robot of the type, selected so that its panel is up
    CObject* Selected(ObjectType type)
    {
        CObject* object = Create(type);
        EXPECT_TRUE(f.main->SelectObject(object, false));
        return object;
    }

    //! The selected object's panel
    Ui::CWindow* Panel()
    {
        return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW0));
    }

    //! The event as the object's physics hands it to its brain
    static void Send(CObject* object, Event event) { object->GetBrain()->EventProcess(event); }
    static void Send(CObject* object, EventType type) { Send(object, Event(type)); }

    static Event Frame(float seconds = 0.1f)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        return frame;
    }

    //! A folder removed with the test
    boost::filesystem::path Folder()
    {
        boost::filesystem::path dir =
            boost::filesystem::path(::testing::TempDir()) / boost::filesystem::unique_path("brain-%%%%-%%%%");
        boost::filesystem::create_directories(dir);
        folders.push_back(dir);
        return dir;
    }

    static std::string ReadFile(const boost::filesystem::path& path)
    {
        std::ifstream in(path.string(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    //! A program that prints one line per frame it runs, for ever
    static std::string Counter(const std::string& name = "Count")
    {
        return "extern void object::" + name + "()\n{\n\twhile (true)\n\t{\n\t\tprint(1);\n\t\twaitn(1);\n\t}\n}\n";
    }

    //! Lines the programs printed
    static int Printed()
    {
        const std::string& out = TeskTestHost::Output();
        return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
    }

    BrainSound sound;
    TeskTestHost host{ false };      // the game's runtime brings its own "point"
    std::vector<TaskOrder> orders;   // every start the brain made, in order
    Error startResult = ERR_OK;      // what the next starts answer
    bool taskEnded = false;          // the running tasks end
    Error taskResult = ERR_STOP;     // with this result
    std::vector<boost::filesystem::path> folders;
};

inline int TestTask::aborts = 0;
inline bool TestTask::busy = true;
