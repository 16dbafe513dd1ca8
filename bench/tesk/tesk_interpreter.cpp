// The benchmark's Tesk host: host functions, and "main" run step by step to its end.
#include "interpreter.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskVar.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// The budget of an unsuspended run: more steps than any row takes.
constexpr int kUnlimited = 2000000000;

// The host of the running program: one program runs at a time.
int64_t* g_result = nullptr;

// Runs at compile time. The returned object carries either the result type or an error code, and
// for a surplus argument args is moved onto it, so that the complaint concerns that argument and
// not the first.
TeskTypResult CheckNumber(TeskVar*& args, void*)
{
    if (args == nullptr)
        return TeskTypResult(TeskErrLowParam);
    if (args->GetType() > TeskTypDouble)
        return TeskTypResult(TeskErrBadNum);
    if (args->GetNext() != nullptr)
    {
        args = args->GetNext();
        return TeskTypResult(TeskErrOverParam);
    }
    return TeskTypResult(TeskTypInt);
}

// Hands the program's value to the interpreter object through g_result, which must be set while a
// program runs. Returning true says the call is complete.
bool RunResult(TeskVar* args, TeskVar* result, int&, void*)
{
    *g_result = args->GetValInt();
    result->SetValInt(0);
    return true;
}

bool RunHostF(TeskVar* args, TeskVar* result, int&, void*)
{
    result->SetValInt(args->GetValInt() + 1);
    return true;
}

// Asks to be called again once: the result variable, kept by the frame, marks the first call.
bool RunAgain(TeskVar* args, TeskVar* result, int&, void*)
{
    if (result->GetInit() == TeskUndefined)
    {
        result->SetValInt(0);
        return false;
    }
    // For an argument of 5 the first call stores 0 and returns false, and the second stores 6 and
    // returns true.
    result->SetValInt(args->GetValInt() + 1);
    return true;
}

// Function registration and g_result are shared by the whole process, so only one object of this
// class should exist at a time; the destructor undoes both.
class TeskInterpreter : public Interpreter
{
public:
    TeskInterpreter()
    {
        // Init comes before the functions are added, and both come before compiling, when calls
        // are matched to functions by name.
        TeskProgram::Init();
        TeskProgram::AddFunction("result", &RunResult, &CheckNumber);
        TeskProgram::AddFunction("hostf", &RunHostF, &CheckNumber);
        TeskProgram::AddFunction("again", &RunAgain, &CheckNumber);
        g_result = &m_result;
    }

    ~TeskInterpreter() override
    {
        // The program is destroyed while the language's shared state still exists; Free then
        // releases that state.
        m_program.reset();
        TeskProgram::Free();
        g_result = nullptr;
    }

    const char* Name() const override { return "tesk"; }

    bool Load(const std::string& source) override
    {
        m_program = std::make_unique<TeskProgram>();
        return Compiled(*m_program, source);
    }

    bool CompileOnly(const std::string& source) override
    {
        // A local program leaves the loaded one untouched, and its construction and destruction
        // count in the measured time.
        TeskProgram program;
        return Compiled(program, source);
    }

    bool CallMain(int budget) override
    {
        TeskProgram::SetTimer(budget > 0 ? budget : kUnlimited);
        m_steps = 0;
        if (!m_program->Start("main"))
            return Failed(*m_program);
        const TeskRunState& run = TeskShared().run;
        bool done = false;
        // Run returns false at a suspension and true once the program has ended, with or without
        // an error, which is why GetError is asked afterwards.
        while (!done)
        {
            done = m_program->Run();
            // Adds the steps of this slice before the next Run: a budget of 1000 with 250 left
            // adds 750.
            m_steps += run.initTimer - run.timer;
        }
        return m_program->GetError() == 0 || Failed(*m_program);
    }

    bool CanSuspend() const override { return true; }

    bool StartSuspended() override
    {
        // With a budget this large the suspension has to come from the program itself, not from
        // the budget running out.
        TeskProgram::SetTimer(kUnlimited);
        if (!m_program->Start("main"))
            return Failed(*m_program);
        if (m_program->Run())
        {
            m_error = "main did not suspend";
            return false;
        }
        return true;
    }

    // To memory and back, into the same compiled program, as loading a saved game does.
    bool SaveAndRestore() override
    {
        char* bytes = nullptr;
        size_t size = 0;
        FILE* file = open_memstream(&bytes, &size);
        // The program's state is written first and the static class state second; the restore
        // reads them in that same order.
        bool saved = file != nullptr && m_program->SaveState(file) && TeskClass::SaveStaticState(file);
        // Closing the stream brings bytes and size up to date, so it has to happen before the
        // buffer is opened for reading.
        if (file != nullptr)
            std::fclose(file);
        bool restored = false;
        if (saved && (file = fmemopen(bytes, size, "rb")) != nullptr)
        {
            restored = m_program->RestoreState(file) && TeskClass::RestoreStaticState(file);
            std::fclose(file);
        }
        // The buffer from open_memstream belongs to the caller. The reading stream works directly
        // on it and is therefore closed first; freeing null is harmless if no stream was opened.
        std::free(bytes);
        if (!restored)
            m_error = saved ? "restore failed" : "save failed";
        return restored;
    }

    // Goes on from the restored state and passes over any further suspensions.
    bool Finish() override
    {
        while (!m_program->Run())
        {
        }
        return m_program->GetError() == 0 || Failed(*m_program);
    }

private:
    bool Compiled(TeskProgram& program, const std::string& source)
    {
        TeskStringArray externs;
        return program.Compile(source.c_str(), externs) || Failed(program);
    }

    // Always returns false, so callers can write "success || Failed(program)" and have the message
    // filled in only on failure.
    bool Failed(TeskProgram& program)
    {
        int code = 0, start = 0, end = 0;
        program.GetError(code, start, end);
        m_error = "error " + std::to_string(code) + " at " + std::to_string(start);
        return false;
    }

    std::unique_ptr<TeskProgram> m_program; // the loaded text
};
} // namespace

std::unique_ptr<Interpreter> MakeTeskInterpreter()
{
    return std::make_unique<TeskInterpreter>();
}
