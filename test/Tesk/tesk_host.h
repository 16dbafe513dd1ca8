// A test-only host for Tesk programs: print, waitn, fail and flag, and a runner that takes a
// text to its end and reports the output and the error with its source slice.
#pragma once

#include "Tesk/TeskClass.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <functional>
#include <memory>
#include <string>

struct TeskRunResult
{
    bool compiled = false; // the text compiled
    std::string output;    // what print wrote, one line per call
    int error = 0;         // the compile or run-time error, 0 when none
    std::string slice;     // the source characters the error points at
    int runSteps = 0;      // number of calls of Run until the end
    bool finished = false; // the program ended within the allowed run steps
};

class TeskTestHost
{
public:
    // Runs of a program are cut after this many run steps: a test must never hang.
    static constexpr int kMaxRunSteps = 2000000;

    //! \a withPoint: the game's intrinsic class "point"; a host beside the game's own runtime
    //! leaves it to the game
    explicit TeskTestHost(bool withPoint = true)
    {
        TeskProgram::Free();
        TeskShared().Reset();
        TeskProgram::Init();
        Output().clear();
        Flag() = false;
        TeskProgram::AddFunction("print", &RunPrint, &CheckOne);
        TeskProgram::AddFunction("waitn", &RunWait, &CheckNumber);
        TeskProgram::AddFunction("fail", &RunFail, &CheckNumber);
        TeskProgram::AddFunction("flag", &RunFlag, &CheckNone);
        if (!withPoint)
            return;
        // The game's intrinsic class, held by value, with its constructor.
        TeskClass* point = new TeskClass("point", nullptr, true);
        for (const char* field : {"x", "y", "z"})
            point->AddItem(field, TeskTypResult(TeskTypFloat), TeskPublic);
        point->AddFunction("point", &RunPoint, &CheckPoint);
    }

    ~TeskTestHost()
    {
        TeskProgram::Free();
        TeskShared().Reset();
    }

    static std::string& Output()
    {
        static std::string output;
        return output;
    }

    static bool& Flag()
    {
        static bool flag;
        return flag;
    }

    // Called after every run step that did not end the program; it may put another program
    // object in its place (one restored from a saved state).
    using Suspension = std::function<void(std::unique_ptr<TeskProgram>&, const std::string& source)>;

    // Compiles the text, starts its first extern function (else its first function) and runs it
    // with the budget until it ends.
    static TeskRunResult Run(const std::string& source, int budget, const Suspension& onSuspend = nullptr,
                             int maxRunSteps = kMaxRunSteps)
    {
        TeskRunResult result;
        Output().clear();
        std::unique_ptr<TeskProgram> program(new TeskProgram());
        TeskStringArray externs;
        result.compiled = program->Compile(source.c_str(), externs);
        if (!result.compiled)
        {
            Report(*program, source, result);
            return result;
        }
        const char* entry = externs.GetSize() > 0 ? externs[0].CStr() : nullptr;
        std::string first = entry != nullptr ? entry : FirstFunction(*program);
        TeskProgram::SetTimer(budget);
        if (!program->Start(first.c_str()))
        {
            Report(*program, source, result);
            return result;
        }
        while (result.runSteps < maxRunSteps)
        {
            result.runSteps++;
            if (program->Run())
            {
                result.finished = true;
                break;
            }
            if (onSuspend)
                onSuspend(program, source);
        }
        Report(*program, source, result);
        result.output = Output();
        TeskProgram::SetTimer(100);
        return result;
    }

private:
    static std::string FirstFunction(TeskProgram& program);

    static void Report(TeskProgram& program, const std::string& source, TeskRunResult& result)
    {
        int code = 0, start = 0, end = 0;
        program.GetError(code, start, end);
        result.error = code;
        if (code != 0 && start >= 0 && end >= start && static_cast<size_t>(end) <= source.size())
            result.slice = source.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }

    static TeskTypResult CheckOne(TeskVar*& args, void*)
    {
        if (args == nullptr)
            return TeskTypResult(TeskErrLowParam);
        if (args->GetNext() != nullptr)
        {
            args = args->GetNext();
            return TeskTypResult(TeskErrOverParam);
        }
        return TeskTypResult(TeskTypVoid);
    }

    static TeskTypResult CheckNumber(TeskVar*& args, void*)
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

    static TeskTypResult CheckNone(TeskVar*& args, void*)
    {
        if (args != nullptr)
            return TeskTypResult(TeskErrOverParam);
        return TeskTypResult(TeskTypBoolean);
    }

    static bool RunPrint(TeskVar* args, TeskVar*, int&, void*)
    {
        Output() += args != nullptr ? args->GetValString().CStr() : "(no value)";
        Output() += "\n";
        return true;
    }

    // Asks to be called again n times; the count lives in the result variable, which the
    // frames keep (and a saved state carries) between the calls.
    static bool RunWait(TeskVar* args, TeskVar* result, int&, void*)
    {
        if (result->GetInit() == TeskUndefined)
            result->SetValInt(args->GetValInt());
        if (result->GetValInt() <= 0)
        {
            result->SetValInt(0);
            return true;
        }
        result->SetValInt(result->GetValInt() - 1);
        return false;
    }

    static bool RunFail(TeskVar* args, TeskVar* result, int& exception, void*)
    {
        exception = args->GetValInt();
        result->SetValInt(0);
        return exception == 0;
    }

    static bool RunFlag(TeskVar*, TeskVar* result, int&, void*)
    {
        result->SetValInt(Flag() ? 1 : 0);
        return true;
    }

    // point() or point(x, y, z).
    static TeskTypResult CheckPoint(TeskVar*, TeskVar*& args)
    {
        int count = 0;
        for (TeskVar* p = args; p != nullptr; p = p->GetNext(), ++count)
            if (p->GetType() > TeskTypDouble)
                return TeskTypResult(TeskErrBadNum);
        return TeskTypResult(count == 0 || count == 3 ? static_cast<int>(TeskTypVoid) : static_cast<int>(TeskErrNbParam));
    }

    static bool RunPoint(TeskVar* object, TeskVar* args, TeskVar*, int&)
    {
        for (const char* field : {"x", "y", "z"})
        {
            if (args == nullptr)
                break;
            object->GetItem(field)->SetValFloat(args->GetValFloat());
            args = args->GetNext();
        }
        return true;
    }
};

#include "Tesk/TeskFunction.h"

inline std::string TeskTestHost::FirstFunction(TeskProgram& program)
{
    return program.GetFunctions() != nullptr ? program.GetFunctions()->GetName().CStr() : "";
}
