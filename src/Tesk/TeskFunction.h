// Functions: definitions and their parameters, the choice among functions of one name,
// calls and return.
#pragma once

#include "Tesk/TeskDirect.h"
#include "Tesk/TeskInstr.h"

#include <cstdint>
#include <memory>
#include <vector>

class TeskClass;
class TeskProgram;

// Selectors of GetPosition.
enum TeskGet
{
    GetPosExtern = 1, // the word "extern"
    GetPosNom = 2,    // the name
    GetPosParam = 3,  // the parameter list, "(" to ")"
    GetPosBloc = 4,   // the body, "{" to "}"
};

class TeskDefParam
{
    friend class TeskDirectFunction;

public:
    TeskDefParam() = default;
    ~TeskDefParam();
    TeskDefParam(const TeskDefParam&) = delete;
    TeskDefParam& operator=(const TeskDefParam&) = delete;

    static TeskDefParam* Compile(TeskToken*& p, TeskCStack* stack);
    static bool Execute(TeskDefParam* list, TeskVar** args, TeskStack*& pj);
    // Gives the parameter variables their numbers back; with required set, a missing one means
    // that the frames do not fit the function.
    static void RestoreState(TeskDefParam* list, TeskStack*& pj, bool required);
    int GetType() const { return m_type.GetType(); }
    int32_t GetVarId() const { return m_varId; }
    const TeskTypResult& GetTypResult() const { return m_type; }
    TeskDefParam* GetNext() { return m_nextParam; }

private:
    TeskToken m_token;                   // the name
    TeskString m_typeName;               // the text of the type's first token
    TeskTypResult m_type;                // the type
    TeskDefParam* m_nextParam = nullptr; // the next parameter (owned)
    int32_t m_varId = 0;                 // unique number of the parameter variable
};

class TeskFunction : public TeskInstr
{
    friend class TeskDirectFunction;

public:
    TeskFunction();
    ~TeskFunction() override;

    static TeskFunction* Compile1(TeskToken*& p, TeskCStack* stack, TeskClass* pClass);
    // The second pass. Methods of a class get "this" and the fields from the class's own
    // compile stack; a function defined for a class with "::" declares them itself.
    static TeskFunction* Compile(TeskToken*& p, TeskCStack* stack, TeskFunction* header, bool local = true);
    // The best function of the name for the arguments, from a list and (with the public flag)
    // from the public functions of all programs; type receives its return type or an error.
    static TeskFunction* FindLocalOrPublic(TeskFunction* list, int32_t& ident, const char* name, TeskVar** args,
                                           TeskTypResult& type, bool withPublic = true);
    // A method of a class's own list, by identity, else by name and arguments.
    static TeskFunction* FindMethod(TeskFunction* list, int32_t ident, const char* name, TeskVar** args);
    // A public function of any program, by identity.
    static TeskFunction* FindPublic(int32_t ident);
    static TeskTypResult CompileCall(TeskFunction* list, const char* name, TeskVar** args, int32_t& ident);
    bool CheckParam(TeskDefParam* params);

    // Calls of script functions: -1 when no such function exists, 0 when suspended or stopped,
    // 1 when finished.
    static int DoCall(TeskFunction* list, int32_t& ident, const char* name, TeskVar** args, TeskStack* stack,
                      TeskToken* token);
    static void RestoreCall(TeskFunction* list, int32_t& ident, const char* name, TeskVar** args, TeskStack* stack);
    // The call of this method on an object of the class.
    int DoCallMethod(TeskVar* object, TeskVar** args, TeskStack* stack, TeskToken* token, TeskClass* pClass);
    // The call of this destructor on the object, already the "this" its frames reach (see
    // TeskClass::CallDestructor).
    int DoCallDestructor(TeskVar* object, TeskStack* stack, TeskClass* pClass);
    void RestoreCallMethod(TeskStack* stack, TeskClass* pClass);
    bool Execute(TeskVar** args, TeskStack*& pj, TeskVar* instance);
    void RestoreState(TeskVar** args, TeskStack*& pj, TeskVar* instance);

    bool GetPosition(int& start, int& stop, TeskGet from, TeskGet to);
    const TeskString& GetName() const { return m_token.GetString(); }
    TeskFunction* Next() { return m_nextFunc; }
    void AddNext(TeskFunction* function);
    bool IsExtern() const { return m_extern; }
    bool IsPublic() const { return m_public; }
    void SetProgram(TeskProgram* program) { m_program = program; }
    TeskProgram* GetProgram() { return m_program; }
    void SetSynchro(bool synchro) { m_synchro = synchro; }
    bool IsSynchro() const { return m_synchro; }
    const TeskString& GetOwnerClass() const { return m_ownerClass; }
    const TeskTypResult& GetReturnType() const { return m_retType; }
    int32_t GetIdent() const { return m_funcId; }
    // For a method without parameters, not synchronized, whose body is only a return (see
    // FindReturnedValue): the returned value, which its call can run without frames; else null.
    TeskInstr* GetReturnedValue() const { return m_synchro || m_params != nullptr ? nullptr : m_returned; }
    // For a method, not synchronized, whose parameters are numbers, booleans or strings: its
    // body, which a call can run on one scope frame holding "this" and the parameters where the
    // body runs without frames as a whole (see TeskNew::RunWithoutFrames); else null.
    TeskInstr* BodyOnOneScope() const
    {
        if (m_synchro || m_block == nullptr)
            return nullptr;
        for (TeskDefParam* p = m_params; p != nullptr; p = p->GetNext())
            if (!TeskIsScalarType(p->GetType()))
                return nullptr;
        return m_block;
    }
    TeskDefParam* GetParams() { return m_params; }
    static TeskFunction* GetPublicList();
    TeskFunction* NextPublic() { return m_nextPublic; }
    // The function translated for calls run directly (see TeskDirectFunction), made the first
    // time it is asked for: null where it is of another kind. While it is being made, the one in
    // the making (for a function that calls itself).
    TeskDirectFunction* Direct()
    {
        if (m_directState == 0)
        {
            m_directState = 1;
            std::unique_ptr<TeskDirectFunction> direct = TeskDirectFunction::Build(this);
            m_direct = std::move(direct);
            m_directState = 2;
        }
        return m_direct.get();
    }
    bool IsDirectBuilt() const { return m_directState == 2; }

private:
    static void AddPublic(TeskFunction* function);
    // Reads the modifiers and the return type; false without a type.
    bool ReadHeader(TeskToken*& p, TeskCStack* pile);
    // Reads the name ("~" and a name for a destructor) and an optional "class ::" before it;
    // false with an error set when there is none.
    bool ReadName(TeskToken*& p, TeskCStack* pile, TeskToken*& name);
    // The run of the body shared by all calls; 0 suspended or stopped, 1 finished. Method calls
    // (returnsFast set) run a body that is only a return without its frames where they can
    // (see FindReturnedValue); calls of functions, the deep recursions, do without that test.
    [[gnu::always_inline]] inline int RunBody(TeskStack* frame, TeskStack* params, TeskStack* stack,
                                              TeskToken* token, TeskProgram* caller, TeskClass* lockClass,
                                              bool returnsFast);
    // Notes a body that is only "return value;" whose value can run without frames and cannot
    // suspend (m_returned).
    void FindReturnedValue();
    // Runs such a body on params where it runs without frames: the value goes to params as the
    // return hands it on; true when it did.
    bool ReturnWithoutFrames(TeskStack* params);
    // The two calls of a method: with objectInScope set the method uses the object as its "this".
    [[gnu::always_inline]] inline int RunMethod(TeskVar* object, TeskVar** args, TeskStack* stack,
                                                TeskToken* token, TeskClass* pClass, bool objectInScope);

    TeskFunction* m_nextPublic = nullptr; // next in the list of public functions
    TeskFunction* m_prevPublic = nullptr; // previous in the list of public functions
    int32_t m_funcId = 0;                 // identity, from the shared counter
    bool m_synchro = false;               // a "synchronized" method
    TeskDefParam* m_params = nullptr;     // the parameters (owned), null without
    TeskInstr* m_block = nullptr;         // the body (owned), null until the second pass
    TeskFunction* m_nextFunc = nullptr;   // next function of the program or class (owned)
    TeskToken m_retTypeToken;             // first token of the return type
    TeskTypResult m_retType;              // the return type (0 for void)
    bool m_public = false;                // callable from every program
    bool m_extern = false;                // can be started by the game
    bool m_inPublicList = false;          // linked into the list of public functions
    TeskString m_ownerClass;              // class of a method, empty otherwise
    TeskProgram* m_program = nullptr;     // the program that defines it
    TeskToken m_externToken;              // the word "extern", for the editor's positions
    TeskToken m_openParToken;             // "("
    TeskToken m_closeParToken;            // ")"
    TeskToken m_openBlockToken;           // "{"
    TeskToken m_closeBlockToken;          // "}"
    TeskInstr* m_returned = nullptr;      // see FindReturnedValue (a node of the body), else null
    std::unique_ptr<TeskDirectFunction> m_direct; // see Direct
    int8_t m_directState = 0;             // 0 not made yet, 1 being made, 2 made
};

class TeskReturn : public TeskInstr
{
public:
    TeskReturn();
    ~TeskReturn() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    TeskInstr* GetValue() { return m_value; }

private:
    TeskInstr* m_value = nullptr; // the returned value, null for "return;"
};

// A call of a function by name.
class TeskInstrCall : public TeskInstr
{
    friend class TeskDirectBuilder;

public:
    TeskInstrCall();
    ~TeskInstrCall() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    // The call of the name with arguments already compiled (their values in args, owned by
    // the stack's nested contexts); the node takes the arguments, or deletes them on error.
    static TeskInstr* Resolve(TeskToken* name, TeskInstr* argNodes, std::vector<TeskVar*>& args, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    // A call of a host function whose arguments and result are numbers, booleans or strings.
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    // Its value is always the caller's: Evaluate, without a second dispatch.
    bool EvaluateRead(TeskStack* pj, int depth, TeskVar*& value, bool& owned) override
    {
        owned = true;
        return TeskInstrCall::Evaluate(pj, depth, value);
    }
    // A call of a host function resumed on its frames, whose function asked to be called again
    // and has finished since, at the start of this run step: with its arguments' frames done,
    // all the call does on its frames is hand the value on. What Execute answers then (1 or 0),
    // -1 where the call is not at that point.
    int HandFinishedHostCall(TeskStack* pj);
    // The frame that holds the value of such a call on pj, with the error position set at the
    // call, as HandFinishedHostCall finds it; null where the call is not at that point.
    TeskStack* FinishedHostCall(TeskStack* pj);

private:
    // The node's own variable for argument index of a function that always finishes, holding
    // the value of var (a copy of its own for other kinds), and the list of such arguments
    // taken apart after the call, every variable but the node's deleted.
    TeskVar* ScratchCopy(int index, TeskVar* var);
    void DropArgList(TeskVar* list, int count);

    static constexpr int kScratchArgs = 4;
    TeskVar* m_scratch[kScratchArgs] = {};
    TeskInstr* m_args = nullptr; // the first argument; the others follow through m_next
    TeskTypResult m_typRes;      // the result type
    int32_t m_funcId = 0;        // identity found at compile time (a cache refreshed by calls)
    // The arguments (bit i: the i-th of the first 32) that are variables of the frames read
    // without a chain, which no later argument changes: the call copies them for the function
    // and, where it waits, for its frames, without a copy of its own first.
    uint32_t m_readArgs = 0;
    TeskDirectCall m_direct; // the call run directly
    // The host function Evaluate last found for m_funcId, and the registry's generation then: a
    // loop that calls several host functions finds each one without the registry.
    TeskCall* m_host = nullptr;
    int32_t m_hostIdent = 0;
    int m_hostFoundGeneration = 0;
};

// "this" of a function defined for a class: a reference to the program's own object when it
// has one, else a new instance of the class.
TeskVar* TeskMakeThis(const TeskString& className, TeskVar* programObject);

// Reads a type: a keyword type or a class name, with array brackets; -1 when none.
TeskTypResult TypeParam(TeskToken*& p, TeskCStack* stack);
TeskTypResult ArrayType(TeskToken*& p, TeskCStack* stack, TeskTypResult type);
