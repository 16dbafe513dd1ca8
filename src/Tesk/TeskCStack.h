// The compile-time stack: nested contexts with compile-time values, scopes and the first error.
#pragma once

#include "Tesk/TeskTypResult.h"

#include <cstddef>
#include <cstdint>

class TeskClass;
class TeskFunction;
class TeskInstr;
class TeskProgram;
class TeskToken;
class TeskVar;

class TeskCStack
{
public:
    explicit TeskCStack(TeskCStack* parent);
    ~TeskCStack();
    TeskCStack(const TeskCStack&) = delete;
    TeskCStack& operator=(const TeskCStack&) = delete;
    // Contexts are made and deleted for every part of every expression compiled: their memory
    // is the values'.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    TeskCStack* TokenStack(TeskToken* token = nullptr, bool block = false);
    // Whether a nested context is still open (one TokenStack would hand back).
    bool HasChild() const { return m_next != nullptr; }
    // A new nested context that takes this one's compile-time value: for a construct that finds
    // it needs a context of its own only after its first part was compiled in this one.
    TeskCStack* HandValueDown();
    // Deletes the nested contexts (an argument list's values, once the call is resolved).
    void DeleteChild();
    TeskInstr* Return(TeskInstr* instr, TeskCStack* child);
    TeskFunction* ReturnFunc(TeskFunction* function, TeskCStack* child);

    static bool IsOk();
    static int GetError();
    int GetError(int& start, int& end);
    void SetStartError(int pos);
    void SetError(int code, const TeskToken* token);
    static void SetError(int code, int endPos);
    void ResetError(int code, int start, int end);
    bool NextToken(TeskToken*& token);

    static void SetBotCall(TeskProgram* program);
    static TeskProgram* GetBotCall();
    static void SetRetType(const TeskTypResult& type);
    static TeskTypResult GetRetType();

    void SetVar(TeskVar* var);
    void SetCopyVar(TeskVar* var);
    TeskVar* GetVar() { return m_var; }
    int GetType(int mode = 0);
    TeskTypResult GetTypResult(int mode = 0);
    void SetType(const TeskTypResult& type);
    TeskClass* GetClass();

    void AddVar(TeskVar* var);
    TeskVar* FindVar(TeskToken* token);
    TeskVar* FindVar(const char* name);
    // The same for the first length characters of name (none of them the zero byte).
    TeskVar* FindVar(const char* name, int length);
    TeskVar* CopyVar(TeskToken* token);
    bool CheckVarLocal(TeskToken* token);

    TeskTypResult CompileCall(TeskToken*& token, TeskVar** args, int32_t& ident);
    bool CheckCall(TeskToken* token, class TeskDefParam* params);

private:
    TeskCStack* m_next = nullptr;  // context of the construct nested in this one (owned)
    TeskCStack* m_prev = nullptr;  // the enclosing context
    int m_start = 0;               // where the current construct begins; errors start there
    bool m_bBlock = false;         // this context opens a scope
    TeskVar* m_listVar = nullptr;  // variables declared in this scope (owned list)
    TeskVar* m_var = nullptr;      // compile-time value of the construct (owned)
};
