// Nodes of objects: declarations of class-type variables, "new", field links and method calls.
#pragma once

#include "Tesk/TeskClass.h"
#include "Tesk/TeskFieldPlan.h"
#include "Tesk/TeskInstr.h"
#include "Tesk/TeskVar.h"

#include <cstdint>
#include <vector>

class TeskClass;
class TeskLeftExprVar;

// Fields of classes are numbered from 1 to this; unique numbers of variables start above.
constexpr int32_t TeskMaxFieldNumber = 8999;
// Whether a unique number found by the compiler is a field of the class being compiled.
bool TeskIsFieldNumber(int32_t ident);

// A declaration of variables of a class type.
class TeskClassInst : public TeskInstr
{
    friend struct TeskDirectObjects;

public:
    TeskClassInst();
    ~TeskClassInst() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, TeskClass* pClass = nullptr);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    // Execute of a declaration of one reference initialised by a creation that can run without
    // frames (TeskNew::MethodWithoutFrames), started afresh on pj: the variable goes into the
    // scope the frame would put it in, and the frame is made only where the budget stops the
    // declaration after the creation. 1 done, 0 stopped, -1 where it cannot run so.
    int DeclareWithoutFrame(TeskStack* pj);

    TeskLeftExprVar* m_var = nullptr; // the declared name
    TeskInstr* m_args = nullptr;      // the constructor's arguments; the others follow through m_next
    TeskInstr* m_initValue = nullptr; // the initial value, or null
    bool m_hasParams = false;         // the name is followed by parentheses
    bool m_createsNew = false;        // the initial value is a "new" (TeskNew)
    int32_t m_methodId = 0;           // the constructor's identity (a cache refreshed by calls)
    TeskClassByName m_class;          // the class, as last found by its name
};

// "new" and a class name, with the constructor's arguments.
class TeskNew : public TeskInstr
{
    friend struct TeskDirectObjects;

public:
    TeskNew();
    ~TeskNew() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    // The initialiser the host's classes give a field of class type.
    static TeskInstr* MakeFor(TeskClass* pClass);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

    // The whole creation with its constructor's call run without frames, as Execute runs it
    // started afresh on the frame below frames after pj (0: pj itself), where nothing inside can
    // stop. MethodWithoutFrames gives the constructor where it can run so (and its class and
    // body), without doing anything, else null; RunWithoutFrames runs it: 1 done, with the
    // value Execute hands on (owned by the caller), 0 failed. With into given, that empty
    // reference of the class takes the instance and is the value.
    TeskFunction* MethodWithoutFrames(TeskStack* pj, int below, TeskClass*& pClass, TeskInstr*& body);
    // Whether the creation calls a constructor the compiler found.
    bool CallsConstructor() const { return m_methodId != 0; }
    int RunWithoutFrames(TeskStack* pj, int below, TeskClass* pClass, TeskFunction* method, TeskInstr* body,
                         TeskVar*& result, TeskVarPointer* into = nullptr);
    // The steps of the constructor's plan made for method, -1 where there is none yet.
    int PlanSteps(const TeskFunction* method) const { return m_plan.Fits(method) ? m_plan.Steps() : -1; }

private:
    TeskInstr* m_args = nullptr; // the constructor's arguments; the others follow through m_next
    int32_t m_methodId = 0;      // the constructor's identity, 0 when the class has none
    TeskToken m_classToken;      // the class name
    TeskClassByName m_class;     // the class, as last found by its name
    TeskFieldPlan m_plan;        // the constructor's stores, where it is made of such
};

// A link "." and a field name of an access chain.
class TeskFieldExpr : public TeskInstr
{
public:
    TeskFieldExpr();
    bool ExecuteVar(TeskVar*& var, TeskCStack*& pile) override;
    bool ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step, bool extend) override;
    void RestoreStateVar(TeskStack*& pile, bool main) override;
    bool ResolveFast(TeskVar*& var, TeskStack* pj, TeskToken*& prevToken, bool extend, TeskVar*& index,
                     bool& ownsIndex) override;
    // ResolveFast's field of the object var holds: null with the error set when there is none.
    TeskVar* FieldOf(TeskVar* var, TeskToken* prevToken);

    int32_t m_fieldId = 0;      // the field's number within its class
    TeskString m_fieldName;     // and its name, which the number alone does not keep (see GetItemRef)
    const TeskClass* m_fieldOwner = nullptr; // and the class that declares it (only compared)
    TeskTypResult m_fieldType;  // the field's type when the code was compiled
    int m_fieldTypeId = 0;      // its id, for the quick test
};

// A link "." and a method call: the end of an access chain.
class TeskInstrMethode : public TeskInstr
{
    friend struct TeskDirectObjects;

public:
    TeskInstrMethode();
    ~TeskInstrMethode() override;
    // A call of a method of the object's class; the arguments are compiled once and, when the
    // class has no fitting method, serve the call of a function of that name (fallback).
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, TeskVar* object, bool fallback = false);
    bool ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step, bool extend) override;
    void RestoreStateVar(TeskStack*& pile, bool main) override;
    bool TakesArguments() const { return m_args != nullptr; }
    // A call without arguments on the object variable whose whole run cannot stop inside it
    // (a method whose body is only a return, see TeskFunction::GetReturnedValue): the method,
    // where its frames, from depth frames after pj on (the call's own frame first), are there
    // and free; else null.
    TeskFunction* MethodWithoutFrames(TeskVar* object, TeskStack* pj, int depth);
    // Runs that method on the object as ExecuteVar would with its frames at that depth, with
    // the same steps and errors, for a run by the budget outside protected blocks (where a
    // failure ends the program and what the call left does not count): true with its value
    // (owned by the caller where owned is set; else a value of the node that the caller only
    // reads before anything else runs).
    bool CallWithoutFrames(TeskFunction* method, TeskVar* object, TeskStack* pj, int depth, TeskVar*& value,
                           bool& owned);

private:
    TeskInstr* m_args = nullptr; // the first argument; the others follow through m_next
    TeskTypResult m_typRes;      // the method's result type
    TeskString m_methodName;     // the method's name
    int32_t m_methodId = 0;      // the method's identity found at compile time
    TeskString m_className;      // the class of the object as known at compile time
    TeskClassByName m_class;     // that class, as last found by its name
    // The "this" of CallWithoutFrames, made once and holding no instance between calls (owned).
    TeskVar* m_self = nullptr;
    TeskFieldPlan m_plan; // CallWithoutFrames's method, where its value is made of such
    TeskVarInt* m_planValue = nullptr; // the value the plan gives (owned), made once
};

// A new empty reference to instances of the class, as TeskVar::Create makes it, in one go.
inline TeskVar* TeskNewReference(const TeskVarName& name, TeskClass* pClass)
{
    return new TeskVarPointer(name, TeskTypResult(TeskTypPointer, pClass));
}

// The result variable a method fills: a reference for a class instance; null for none.
TeskVar* TeskMethodResult(const TeskTypResult& type);

// A variable of a call's frame that refers to the object a method runs on: a copy of the
// object's variable under another name and number (a reference shares the instance).
TeskVar* TeskObjectVariable(TeskVar* object, const TeskString& name, int32_t ident);

// Compiles the access chain after a variable's name (indexes, fields, and with methods set a
// method call that ends it), appended to the head node; var becomes the compile-time value the
// chain designates. Fields of a protection level from the given one on are refused outside the
// code of a class. False with an error set when the chain is wrong.
bool TeskCompileChain(TeskToken*& p, TeskCStack* pile, TeskInstr* head, TeskVar*& var, int protection, bool methods,
                      bool& endsInMethod);
// The link of a field reached through an object of the class object (null when not known), or
// of a field of the class used without "this."; null with an error set when the field is
// refused there.
TeskInstr* TeskFieldOfThis(TeskToken* name, TeskVar* field, int protection, TeskCStack* pile, TeskClass* object);

// The values of a call's arguments, ended by null, as the called function reads them. Calls have
// few arguments: up to kInline of them are kept without the heap.
class TeskArgValues
{
public:
    static constexpr int kInline = 8;

    void clear()
    {
        m_size = 0;
        m_more.clear();
    }
    void push_back(TeskVar* value)
    {
        if (m_size < kInline)
            m_inline[m_size] = value;
        else
        {
            if (m_size == kInline)
                m_more.assign(m_inline, m_inline + kInline);
            m_more.push_back(value);
        }
        m_size++;
    }
    TeskVar** data() { return m_size <= kInline ? m_inline : m_more.data(); }

private:
    TeskVar* m_inline[kInline];      // the first values (only those pushed are read)
    std::vector<TeskVar*> m_more;    // all of them, once there are more
    int m_size = 0;                  // values held, the final null included
};

// Runs the arguments of a call, each on a frame stacked on the previous one, so that an
// argument done in an earlier run step is not run again; pile ends on the last argument's
// frame and values holds the values, null-terminated. With tested set a budget overdraft
// stops after an argument.
// Inline: every call of a function or a method runs it.
inline bool TeskExecuteArgs(TeskInstr* args, TeskStack*& pile, TeskArgValues& values, bool tested)
{
    values.clear();
    for (TeskInstr* p = args; p != nullptr; p = p->GetNext())
    {
        pile = pile->AddStack();
        if (pile->GetState() == 0)
        {
            if (!p->Execute(pile))
                return false;
            if (!pile->SetState(1, -10) && tested)
                return false;
        }
        values.push_back(pile->GetVar());
    }
    values.push_back(nullptr);
    return true;
}
// The restore walk of the same frames: true when every argument was done (pile then ends on
// the last argument's frame).
bool TeskRestoreArgs(TeskInstr* args, TeskStack*& pile, TeskArgValues& values);
