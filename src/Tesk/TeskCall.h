// Functions and methods that the host registers: their compile checks and run functions.
#pragma once

#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskTypResult.h"

#include <cstdint>

class TeskCStack;
class TeskStack;
class TeskToken;
class TeskVar;

// Run function: answers false with exception 0 to be called again at the next run step.
using TeskRunFunction = bool (*)(TeskVar* args, TeskVar* result, int& exception, void* user);
// Compile check: the result type, or a type above 20 that is a compile error code.
using TeskCheckFunction = TeskTypResult (*)(TeskVar*& args, void* user);
using TeskRunMethod = bool (*)(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
using TeskCheckMethod = TeskTypResult (*)(TeskVar* object, TeskVar*& args);

class TeskCall
{
public:
    // alwaysFinishes: the function never asks to be called again (an error it may raise), so
    // nothing keeps its arguments past the call.
    static bool AddFunction(const char* name, TeskRunFunction run, TeskCheckFunction check,
                            bool alwaysFinishes = false);
    static TeskTypResult CompileCall(TeskToken*& token, TeskVar** args, TeskCStack* stack, int32_t& ident);
    static int DoCall(int32_t& ident, TeskToken* token, TeskVar** args, TeskStack* stack, TeskTypResult& type);
    static bool RestoreCall(int32_t& ident, TeskToken* token, TeskVar** args, TeskStack* stack);
    static void SetPUser(void* user);
    static void Free();

    bool Run(TeskStack* stack);
    // The function registered with that ident, or null. A call suspended by its function finds
    // it again when it resumes, and every call of a host function asks: the last one found is
    // kept, inline, as long as the registry stays as it was.
    static TeskCall* Find(int32_t ident)
    {
        if (ident == s_last.ident && s_last.generation == s_generation && ident != 0)
            return s_last.call;
        return FindInRegistry(ident);
    }
    // Changes whenever a function is registered or the registry freed: compiled code whose calls
    // were resolved under another generation may now reach other functions.
    static int Generation() { return s_generation; }
    // Whether a lookup by ident found no host function under the current generation: a call of
    // a program's own function, framed, passes the registry by without its table lookup.
    static bool KnownNotHost(int32_t ident)
    {
        const NotHost& slot = s_notHost[static_cast<uint32_t>(ident) % kNotHostSlots];
        return ident != 0 && slot.ident == ident && slot.generation == s_generation;
    }
    // The run function itself, with the user pointer of the program that runs.
    bool RunFunction(TeskVar* args, TeskVar* result, int& exception)
    {
        return m_run(args, result, exception, TeskShared().run.user);
    }
    const TeskString& GetName() const { return m_name; }
    TeskCall* Next() { return m_next; }
    bool AlwaysFinishes() const { return m_alwaysFinishes; }

    // A call of this function that a loop run directly made and that asked to be called again:
    // the loop hands its iteration back to the frames before anything else changed, and the run
    // with frames, reaching the call, takes what the function left in its arguments and result
    // (TakeWaiting) instead of calling it a second time. Keeps args and result (owned).
    static void KeepWaiting(TeskCall* call, TeskVar* args, TeskVar* result);
    // Where the call kept is one of this function: what it left copied into args and result
    // (made for the call as the frames make them), true; the call then waits as it did.
    bool TakeWaiting(TeskVar* args, TeskVar* result)
    {
        return s_waiting.call != nullptr && TakeKept(args, result);
    }
    // A kept call nothing took, dropped.
    static void DropWaiting();
    // Whether a call is kept.
    static bool IsWaiting() { return s_waiting.call != nullptr; }

private:
    TeskCall(const char* name, TeskRunFunction run, TeskCheckFunction check, bool alwaysFinishes);
    static TeskCall* FindByName(const char* name);
    static TeskCall* FindInRegistry(int32_t ident);

    static int s_generation;   // see Generation
    // Idents that are no host function's, each with the generation it was found in.
    struct NotHost
    {
        int32_t ident = 0;
        int generation = 0;
    };
    static constexpr uint32_t kNotHostSlots = 16;
    static NotHost s_notHost[kNotHostSlots];
    // The last function Find found, with its ident and the generation it was found in.
    struct LastFound
    {
        TeskCall* call = nullptr;
        int32_t ident = 0;
        int generation = 0;
    };
    static LastFound s_last;
    // The call KeepWaiting keeps, with its arguments and result.
    struct Waiting
    {
        TeskCall* call = nullptr;
        TeskVar* args = nullptr;
        TeskVar* result = nullptr;
    };
    static Waiting s_waiting;
    bool TakeKept(TeskVar* args, TeskVar* result);

    int32_t m_ident;           // from the shared counter at registration
    TeskString m_name;         // the name programs call it by
    TeskRunFunction m_run;     // does the work
    TeskCheckFunction m_check; // decides the result type from the argument types
    bool m_alwaysFinishes;     // never asks to be called again (AddFunction)
    TeskCall* m_next = nullptr; // the rest of the registry (owned)
};

class TeskCallMethode
{
public:
    TeskCallMethode(const char* name, TeskRunMethod run, TeskCheckMethod check);
    ~TeskCallMethode();
    TeskCallMethode(const TeskCallMethode&) = delete;
    TeskCallMethode& operator=(const TeskCallMethode&) = delete;

    void AddNext(TeskCallMethode* method);
    // Removes and deletes every method of that name from a chain.
    static void Remove(TeskCallMethode*& chain, const char* name);
    const TeskString& GetName() const { return m_name; }
    TeskCallMethode* Next() { return m_next; }
    TeskTypResult CompileCall(const char* name, TeskVar* object, TeskVar** args, TeskCStack* stack, int32_t& ident);
    int DoCall(int32_t& ident, const char* name, TeskVar* object, TeskVar** args, TeskVar*& result,
               TeskStack* stack, TeskToken* token);

private:
    TeskString m_name;                 // the method's name
    TeskRunMethod m_run;               // does the work
    TeskCheckMethod m_check;           // decides the result type
    TeskCallMethode* m_next = nullptr; // the class's further methods (owned)
    int32_t m_ident;                   // from the shared counter
};

// A list of new variables made from a null-ended array of variables; the caller deletes it.
TeskVar* MakeListVars(TeskVar** args, bool copy = false);
