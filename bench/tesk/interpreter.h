// The embedded interpreters of the benchmark behind one interface, each driven by its host the
// same way: a text loaded once, then its function "main" called and run to its end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Interpreter
{
public:
    virtual ~Interpreter() = default;

    virtual const char* Name() const = 0;
    // Compiles the text and defines its functions; false with Error() when it does not compile.
    virtual bool Load(const std::string& source) = 0;
    // Compiles the text into a program that is thrown away (the compile row).
    virtual bool CompileOnly(const std::string& source) = 0;
    // Runs "main" to its end, suspending it every `budget` steps (0: never) and resuming it at
    // once, as a game does from frame to frame; false with Error() on a run-time error.
    virtual bool CallMain(int budget) = 0;
    // Whether the interpreter can suspend a running function: by a step budget, or when a
    // host function asks to be called again.
    virtual bool CanSuspend() const = 0;

    // Saving a running program: "main" run to its first suspension, its running state saved
    // to memory and restored, the program run on to its end. Only Tesk can.
    virtual bool StartSuspended() { return Cannot(); }
    virtual bool SaveAndRestore() { return Cannot(); }
    virtual bool Finish() { return Cannot(); }

    // What the program handed to the host function "result" last.
    int64_t Result() const { return m_result; }
    // Language steps taken by the last CallMain, where the interpreter counts them (else 0).
    int64_t Steps() const { return m_steps; }
    const std::string& Error() const { return m_error; }

protected:
    bool Cannot()
    {
        m_error = "cannot save a running function";
        return false;
    }

    int64_t m_result = 0;  // the value of the last result(v)
    int64_t m_steps = 0;   // steps of the last run
    std::string m_error;   // the last error, empty when none
};

std::unique_ptr<Interpreter> MakeTeskInterpreter();
std::unique_ptr<Interpreter> MakeLuaInterpreter();
std::unique_ptr<Interpreter> MakePythonInterpreter();
