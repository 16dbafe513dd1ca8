// Classes known to programs: the class registry, fields, methods, the update callback and the
// lock of synchronized methods; script class declarations.
#pragma once

#include "Tesk/TeskCall.h"
#include "Tesk/TeskFieldPlan.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskTypResult.h"

#include <cstdint>
#include <cstdio>

class TeskCStack;
class TeskDefParam;
class TeskFunction;
class TeskInstr;
class TeskProgram;
class TeskStack;
class TeskToken;
class TeskVar;
class TeskFieldLayout;

// Refreshes an instance from the game object bound to it before a program reads it.
using TeskUpdateFunction = void (*)(TeskVar* instance, void* user);

// A class found by name, kept by compiled code that looks its class up at every run: valid
// while no class was made or deleted since.
struct TeskClassByName
{
    TeskClass* found = nullptr; // the class, or null
    int generation = 0;         // the registry's generation when it was found, 0: never
};

class TeskClass
{
public:
    // The lock queue holds the holder and at most four programs waiting behind it.
    static constexpr int kLockQueue = 5;

    TeskClass(const char* name, TeskClass* parent, bool intrinsic = false);
    ~TeskClass();
    TeskClass(const TeskClass&) = delete;
    TeskClass& operator=(const TeskClass&) = delete;

    static void Free();
    static TeskClass* Find(const char* name);
    static TeskClass* Find(TeskToken*& token);
    // Find, through what a node kept of the last search.
    static TeskClass* Find(const TeskString& name, TeskClassByName& kept)
    {
        return kept.generation == s_generation ? kept.found : FindAgain(name, kept);
    }

    const TeskString& GetName() const { return m_name; }
    TeskClass* GetParent() { return m_parent; }
    bool IsIntrinsic() const { return m_intrinsic; }
    TeskVar* GetVar() { return m_fields; }
    bool IsChildOf(const TeskClass* other) const;
    void AddNext(TeskClass* next);
    TeskProgram* GetProgram() { return m_program; }
    bool HasMethodNamed(const char* name);
    // Whether the class or an ancestor has methods of the host.
    bool HasHostMethods() const;
    // The method of that identity that a call on the class runs, where the class has neither
    // methods of the host nor a parent (the call then needs no "super" either); else null.
    TeskFunction* OwnMethod(int32_t ident);
    // "~" and the class's name: the destructor's, which every release of an instance asks for.
    const TeskString& GetDestructorName() const { return m_destructorName; }
    // The identity of the destructor as its last call found it (0: not yet), so that a release
    // finds it without its name; a stale one is found again by name.
    int32_t& DestructorIdent() { return m_destructorIdent; }
    // Whether the class has its destructor: the method of that identity, else one of its name.
    bool HasDestructor();
    // To be called whenever methods are added or removed or a parent changes: HasDestructor,
    // asked at every release, keeps its answer until then.
    static void MethodsChanged();
    // Calls the destructor on the object, the "this" of a scope the call's frames reach in a run
    // to its end that is never saved: a destructor of the program found by its identity uses it
    // instead of a copy.
    bool CallDestructor(TeskVar* object, TeskStack*& stack);
    // The destructor's run on the instance as its plan (TeskFieldPlan), with the steps its run
    // of its own would count against the budget, where the destructor is made of such and the
    // run could not stop inside it: true where it ran so (else nothing is done).
    bool RunDestructorPlan(TeskVarClass* instance);
    // The steps RunDestructorPlan counts where it runs the plan: 0 without a destructor, -1
    // where the destructor has no plan ready.
    int DestructorSteps();
    // Compile-time "this" (and "super") and the fields of the class and its ancestors, for the
    // code of a method or of a function defined for the class; inside a constructor only the
    // static fields count as defined.
    void DeclareScope(TeskCStack* pile, bool withSuper, bool constructor);

    TeskVar* GetItem(const char* name);
    TeskVar* GetItemRef(int ident, const TeskString& name, const TeskClass* owner);
    // The class, this one or an ancestor, that declares the field of this number and name.
    const TeskClass* FieldOwner(int ident, const TeskString& name) const;
    bool AddItem(const char* name, const TeskTypResult& type, int level = 0);
    bool AddItem(TeskVar* var);
    // The layout of the class's own fields for its instances (TeskFieldLayout), made at the
    // first instance after the fields changed; null where they do not fit one.
    TeskFieldLayout* FieldLayout()
    {
        if (!m_layoutKnown)
            MakeFieldLayout();
        return m_layout;
    }
    bool AddFunction(const char* name, TeskRunMethod run, TeskCheckMethod check);
    bool AddUpdateFunc(TeskUpdateFunction update);
    void Update(TeskVar* instance, void* user);
    // Whether Update does something (the game refreshes instances of its classes).
    bool Refreshes() const { return m_update != nullptr; }
    void Purge();

    TeskTypResult CompileMethode(const char* name, TeskVar* object, TeskVar** args, TeskCStack* stack,
                                 int32_t& ident);
    bool ExecuteMethode(int32_t& ident, const char* name, TeskVar* object, TeskVar** args, TeskVar*& result,
                        TeskStack*& stack, TeskToken* token)
    {
        return ExecuteMethode(ident, name, object, args, result, TeskTypResult(), stack, token);
    }
    // The same for a call whose result variable is made only where a method needs it: a method
    // of the host fills it, and a method found by name is checked against its type.
    bool ExecuteMethode(int32_t& ident, const char* name, TeskVar* object, TeskVar** args, TeskVar*& result,
                        const TeskTypResult& resultType, TeskStack*& stack, TeskToken* token);
    void RestoreMethode(int32_t& ident, const char* name, TeskVar* object, TeskVar** args, TeskStack*& stack);
    bool CheckCall(TeskToken* token, TeskDefParam* params);

    bool Lock(TeskProgram* program);
    void Unlock();
    bool HoldsLock(TeskProgram* program) const;
    // Before the program asks for the lock: the first place of the queue is given up by a
    // program that is no longer inside a synchronized method of the class.
    void ReleaseAbandoned(TeskProgram* program);
    static void FreeLock(TeskProgram* program);

    static bool SaveStaticState(FILE* file);
    static bool SaveStaticState(FILE* file, int version);
    static bool RestoreStaticState(FILE* file);

    static TeskClass* Compile1(TeskToken*& p, TeskCStack* stack);
    static TeskClass* Compile(TeskToken*& p, TeskCStack* stack);
    bool CompileDefItem(TeskToken*& p, TeskCStack* stack, bool second);

    // The registry, most recently made first.
    static TeskClass* GetFirst();
    TeskClass* GetNext() { return m_exNext; }

private:
    static TeskClass* FindAgain(const TeskString& name, TeskClassByName& kept);
    static int s_generation; // changes whenever a class is made or deleted

    // Drops fields and methods (Purge without the chain).
    void Empty();
    void MakeFieldLayout();
    // Forgets the layout of the fields, which changed.
    void DropFieldLayout();
    void ReleaseQueueHead();
    // Whether the program is inside a synchronized method of the class, or waits to enter one.
    bool IsInsideMethod(TeskProgram* program) const;
    void FreeLockAll();

    TeskClass* m_exNext = nullptr;         // next class of the registry
    TeskClass* m_exPrev = nullptr;         // previous class of the registry
    TeskClass* m_parent = nullptr;         // the parent class, or null
    TeskString m_name;                     // the name programs know it by
    TeskString m_destructorName;           // "~" and the name
    int32_t m_destructorIdent = 0;         // see DestructorIdent
    TeskFieldPlan m_destructorPlan;        // the destructor's stores, where it is made of such
    // Whether the plan fits the destructor RunDestructorPlan finds, as found at the methods'
    // generation and with the identity kept here (0: to be found again).
    int m_destructorPlanAt = 0;
    int32_t m_destructorPlanIdent = 0;
    bool m_destructorPlanFits = false;
    int m_destructorKnownAt = 0;           // the methods' generation HasDestructor last answered at
    bool m_hasDestructor = false;          // and its answer then
    int m_fieldCount = 0;                  // fields including the ancestors'
    TeskVar* m_fields = nullptr;           // this class's field declarations (owned list)
    TeskFieldLayout* m_layout = nullptr;   // their layout (counted), where m_layoutKnown
    bool m_layoutKnown = false;
    bool m_intrinsic = false;              // instances are held by value
    TeskClass* m_nextProgClass = nullptr;  // next class declared by the same program
    TeskCallMethode* m_external = nullptr; // methods of the host (owned chain)
    TeskFunction* m_methods = nullptr;     // script methods (owned list)
    TeskUpdateFunction m_update = nullptr; // refreshes instances from the game, or none
    int m_lockCount = 0;                   // programs in the lock queue
    int m_lockReentry = 0;                 // how often the holder has entered
    TeskProgram* m_lockQueue[kLockQueue] = {}; // the holder first, then the waiting programs
    bool m_defined = false;                // declared and compiled (script classes), or made by the host
    TeskProgram* m_program = nullptr;      // the program that declares it; null for the host's classes
    TeskFunction* m_nextHeader = nullptr;  // the second pass: the method header the next definition fills
};

// Runs an expression of a class (a field's initialiser or array limit, a static initialiser)
// to its end on a temporary stack of the class's program; the value is left in var.
bool TeskEvaluateInto(TeskInstr* expr, TeskVar* var, TeskProgram* program);
