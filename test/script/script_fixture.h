// The robot programs' tests: the working tasks' world (robots with their parts on analytic
// ground, items, fixed-step frames) with the game's script runtime set up, a built-in "note"
// that keeps the values a program hands it, and programs run frame by frame as a brain runs them.
#pragma once

#include "object/task_work_fixture.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskVar.h"
#include "common/restext.h"
#include "object/task/taskmanager.h"
#include "script/script.h"
#include "script/scriptruntime.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class ScriptTest : public TaskWorkTest
{
protected:
    void SetUp() override
    {
        TaskWorkTest::SetUp();
        InitializeRestext();  // the messages programs show, as the entry point fills them
        // The library starts empty: only the game's set-up and the test's "note" are there.
        TeskProgram::Free();
        TeskShared().Reset();
        TeskProgram::SetTimer(SCRIPT_DEFAULT_IPF);
        TeskProgram::Init();
        InitScriptRuntime();
        TeskProgram::AddFunction("note", &RunNote, &CheckNote);
        Notes().clear();
    }

    void TearDown() override
    {
        programs.clear();
        delete shieldSlot;
        shieldSlot = nullptr;
        CTaskManager::SetStarter(nullptr);
        TaskWorkTest::TearDown();
        FreeScriptRuntime();
        TeskProgram::Free();
        TeskShared().Reset();
    }

    //! The values "note" was given, in order; NaN for "not a number"
    static std::vector<float>& Notes()
    {
        static std::vector<float> notes;
        return notes;
    }

    //! A program of the robot holding the text, compiled (or not) as the brain gives it
    CScript* Program(CObject* robot, const std::string& text)
    {
        programs.emplace_back(new CScript(robot, &shieldSlot));
        programs.back()->SendScript(text.c_str());
        return programs.back().get();
    }

    //! "extern void object::Test() { <body> }"
    static std::string Body(const std::string& body) { return "extern void object::Test()\n{\n" + body + "\n}\n"; }

    //! One frame as the brain and the physics run it: the program's run step (which drives its
    //! blocking built-in's task), the shield's manager, then the robot's own frame. True when the
    //! program has ended.
    bool Frame(CScript* program, CObject* robot, float step = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        const bool ended = program->Continue(frame);
        if (shieldSlot != nullptr)
            shieldSlot->EventProcess(frame);
        robot->EventProcess(frame);
        return ended;
    }

    //! Starts the program and runs frames until it ends, at most \a seconds; false when it was
    //! still running
    bool RunToEnd(CScript* program, CObject* robot, float seconds = 30.0f)
    {
        if (!program->Run())
            return false;
        const int frames = static_cast<int>(seconds / STEP);
        for (int i = 0; i < frames; ++i)
        {
            if (Frame(program, robot))
                return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<CScript>> programs;
    CTaskManager* shieldSlot = nullptr;  // the brain's second task manager, as "shield" fills it

private:
    static TeskTypResult CheckNote(TeskVar*& args, void*)
    {
        if (args == nullptr)
            return TeskTypResult(TeskErrLowParam);
        args = args->GetNext();
        return args != nullptr ? TeskTypResult(TeskErrOverParam) : TeskTypResult(TeskTypVoid);
    }

    static bool RunNote(TeskVar* args, TeskVar*, int&, void*)
    {
        Notes().push_back(args->GetInit() == TeskNotANumber ? std::numeric_limits<float>::quiet_NaN()
                                                            : args->GetValFloat());
        return true;
    }
};
