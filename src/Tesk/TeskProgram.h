// The program interface: compile a text, start a function, run it step by step, stop, errors.
#pragma once

#include "Tesk/TeskCall.h"
#include "Tesk/TeskString.h"

#include <cstdint>
#include <cstdio>

class TeskClass;
class TeskFunction;
class TeskStack;
class TeskVar;

class TeskProgram
{
public:
    TeskProgram();
    explicit TeskProgram(TeskVar* thisVar);
    ~TeskProgram();
    TeskProgram(const TeskProgram&) = delete;
    TeskProgram& operator=(const TeskProgram&) = delete;

    bool Compile(const char* text, TeskStringArray& externs, void* user = nullptr);
    //! The same with the text's tokens already made (TeskToken::CompileTokens of \a text), which
    //! it takes and deletes; nullptr: it makes them
    bool Compile(const char* text, TeskStringArray& externs, void* user, TeskToken* tokens);
    bool Start(const char* name);
    bool Run(void* user = nullptr, int timer = -1);
    void Stop();
    bool GetRunPos(const char*& name, int& start, int& end);
    TeskVar* GetStackVars(const char*& name, int level);
    int GetError() const { return m_errorCode; }
    bool GetError(int& code, int& start, int& end) const;
    bool GetError(int& code, int& start, int& end, TeskProgram*& program);
    static TeskString GetErrorText(int code);
    bool GetPosition(const char* name, int& start, int& end, int from, int to);
    void SetIdent(int32_t ident) { m_ident = ident; }
    int32_t GetIdent() const { return m_ident; }
    TeskFunction* GetFunctions() { return m_functions; }
    bool IsDebug() const { return m_debug; }
    void SetDebug(bool debug) { m_debug = debug; }
    bool IsCompilingClass() const { return m_compileClass; }
    TeskVar* GetThisVar() { return m_thisVar; }
    TeskStack* GetStack() { return m_stack; }

    // The running state: written in the current version (or in version 104, which keeps only
    // 16 bits of integers and string lengths), read in either.
    bool SaveState(FILE* file);
    bool SaveState(FILE* file, int version);
    bool RestoreState(FILE* file);

    // The version of the saved running state that SaveState writes.
    static int GetVersion();
    static void SetTimer(int n);
    static bool DefineNum(const char* name, int32_t value);
    static bool AddFunction(const char* name, TeskRunFunction run, TeskCheckFunction check);
    static void Init();
    static void Free();
    // The class registry is being freed: no program refers to its classes any more.
    static void ForgetClasses();
    // The text "TESKDEBUGDD()" answers; the library itself never changes it.
    static TeskString m_DebugVarStr;

private:
    // Stops every other program whose frames run code of this one (a public function, a
    // method of one of its classes), before that code is freed.
    void StopUsersOfTree();
    // Drops the compiled text: classes purged, functions deleted.
    void DropTree();
    void Register();
    void Unregister();

    TeskFunction* m_functions = nullptr; // every function of the text, in source order (owned)
    TeskFunction* m_entry = nullptr;     // the function Start started; null when none runs
    TeskStack* m_stack = nullptr;        // bottom frame of the current run (owned)
    TeskVar* m_thisVar = nullptr;        // the game object's variable (not owned)
    int m_errorCode = 0;                 // the last compile or run-time error
    int m_errorStart = 0;                // its first character
    int m_errorEnd = 0;                  // the character after it
    int32_t m_ident = 0;                 // a number the owner may attach
    bool m_debug = false;                // set by "STARTDEBUGDD"
    bool m_compileClass = false;         // the second pass compiles a class body
    TeskClass* m_classes = nullptr;      // the script classes of the text (owned by the class registry)
    TeskProgram* m_nextLive = nullptr;   // next program of the registry of live programs
    TeskProgram* m_prevLive = nullptr;   // previous program of that registry
};
