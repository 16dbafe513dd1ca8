// Script class declarations: the two compile passes of a class and its members.
#include "Tesk/TeskClass.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

namespace
{
// Whether a field's initialiser gives a value the field can take.
bool InitialiserFits(const TeskTypResult& field, TeskVar* value)
{
    // An expression that left no value on the compile stack fits no field, so it is refused before
    // its type is read.
    if (value == nullptr)
        return false;
    int f = field.GetType();
    int v = value->GetType();
    // A field held by value takes a pointer or an object of exactly its own class; one of a
    // descendant class is refused here, though a pointer field below accepts it.
    if (f == TeskTypIntrinsic)
        return (v == TeskTypPointer || v == TeskTypClass) && value->GetClass() == field.GetClass();
    if (f == TeskTypPointer)
        return v == TeskTypNullPointer ||
               (v == TeskTypPointer && value->GetClass() != nullptr && value->GetClass()->IsChildOf(field.GetClass()));
    // Type numbers up to TeskTypDouble are taken as numbers that convert into each other: an int
    // field accepts a double value. Beyond that range the two types must be equal.
    if (f <= TeskTypDouble)
        return v <= TeskTypDouble;
    return f == v;
}
} // namespace

// Adds the names to the given compile frame in the order "this", "super", own fields, then each
// ancestor's fields. The caller must hand over a frame it drops afterwards, or the names would
// stay visible to the next member.
void TeskClass::DeclareScope(TeskCStack* pile, bool withSuper, bool constructor)
{
    TeskVar* self = TeskVar::Create("this", TeskTypPointer, this);
    self->SetInit(TeskDefinedWithInstances);
    self->SetUniqNum(-2);
    pile->AddVar(self);
    if (withSuper && m_parent != nullptr)
    {
        TeskVar* super = TeskVar::Create("super", TeskTypPointer, m_parent);
        super->SetInit(TeskDefinedWithInstances);
        super->SetUniqNum(-3);
        pile->AddVar(super);
    }
    for (TeskClass* level = this; level != nullptr; level = level->m_parent)
        for (TeskVar* field = level->m_fields; field != nullptr; field = field->GetNext())
        {
            // The frame gets a copy with the field's number, access and static flag, so marking it
            // undefined for a constructor leaves the class's own declaration untouched.
            TeskVar* var = TeskVar::Create(field);
            var->SetUniqNum(field->GetUniqNum());
            var->SetPrivate(field->GetPrivate());
            var->SetStatic(field->IsStatic());
            // A constructor gives the fields their first values.
            var->SetInit(!constructor || field->IsStatic() ? TeskDefined : TeskUndefined);
            pile->AddVar(var);
        }
}

// First pass: registers the class, makes its fields and collects the headers of its methods, so
// that bodies compiled in the second pass can name members declared further down. On success p
// stands after the closing brace.
TeskClass* TeskClass::Compile1(TeskToken*& p, TeskCStack* stack)
{
    if (!IsOfType(p, ID_PUBLIC))
    {
        stack->SetError(TeskErrNoPublic, p);
        return nullptr;
    }
    IsOfType(p, ID_CLASS);
    TeskToken* name = p;
    // A class can be registered without being defined, for instance after a text that failed
    // below: it was purged but not deleted. Such a class is filled anew instead of being refused.
    TeskClass* pClass = Find(name->GetString());
    if (pClass != nullptr && pClass->m_defined)
    {
        stack->SetError(TeskErrRedefClass, name);
        return nullptr;
    }
    if (name->GetType() != TokenTypVar)
    {
        stack->SetError(TeskErrNoTerminator, p);
        return nullptr;
    }
    p = p->GetNext();
    TeskClass* parent = nullptr;
    if (IsOfType(p, ID_EXTENDS))
    {
        // The search must succeed, and the parent must not descend from this class: DeclareScope
        // follows m_parent until null and would not end on a ring such as A extends B, B extends
        // A.
        parent = p->GetType() == TokenTypVar ? Find(p->GetString()) : nullptr;
        // A class cannot be its own ancestor.
        if (parent == nullptr || (pClass != nullptr && parent->IsChildOf(pClass)))
        {
            stack->SetError(TeskErrNoClass, p);
            return nullptr;
        }
        p = p->GetNext();
    }
    if (pClass == nullptr)
        pClass = new TeskClass(name->GetString(), parent, false);
    // Set here for a class found in the registry, since only a new one got its parent from the
    // constructor.
    pClass->m_parent = parent;
    MethodsChanged();
    pClass->Purge();
    // Must precede the members: CompileDefItem hands m_program to each method header and runs
    // static initialisers in it.
    pClass->m_program = TeskCStack::GetBotCall();
    if (!IsOfType(p, ID_OPBLK))
        stack->SetError(TeskErrOpenBlock, p->GetStart());
    while (stack->IsOk() && !IsOfType(p, ID_CLBLK))
        pClass->CompileDefItem(p, stack, false);
    if (!stack->IsOk())
    {
        // The failed text keeps no class: what it declared so far would outlive it in the
        // registry, its initialisers run in a program that is gone.
        pClass->Purge();
        return nullptr;
    }
    // Declared by this text: the name is taken for every other one.
    pClass->m_defined = true;
    return pClass;
}

// Second pass over the same text, for method bodies. Keywords, parent and opening brace are merely
// skipped, as the first pass has already checked them.
TeskClass* TeskClass::Compile(TeskToken*& p, TeskCStack* stack)
{
    IsOfType(p, ID_PUBLIC);
    IsOfType(p, ID_CLASS);
    TeskClass* pClass = p->GetType() == TokenTypVar ? Find(p->GetString()) : nullptr;
    if (pClass == nullptr)
    {
        stack->SetError(TeskErrNoTerminator, p);
        return nullptr;
    }
    p = p->GetNext();
    if (IsOfType(p, ID_EXTENDS))
        p = p->GetNext();
    IsOfType(p, ID_OPBLK);
    // Headers are matched to definitions by position and not by name, so methods of one name need
    // no comparison of their parameters.
    pClass->m_nextHeader = pClass->m_methods;
    while (stack->IsOk() && !IsOfType(p, ID_CLBLK))
        pClass->CompileDefItem(p, stack, true);
    pClass->m_defined = true;
    return stack->IsOk() ? pClass : nullptr;
}

// Reads one method, or one comma list of fields. Stray separators are skipped first, and meeting
// the closing brace is a success that leaves the brace for the caller's loop.
bool TeskClass::CompileDefItem(TeskToken*& p, TeskCStack* stack, bool second)
{
    while (IsOfType(p, ID_SEP))
    {
    }
    if (p->GetType() == ID_CLBLK)
        return true;
    bool synchro = IsOfType(p, ID_SYNCHO);
    TeskToken* start = p;
    // "static" is accepted before or after the access word, so "static private" and "private
    // static" give the same field. Without an access word the member is public.
    bool isStatic = IsOfType(p, ID_STATIC);
    int level = TeskPublic;
    if (IsOfType(p, ID_PUBLIC))
        level = TeskPublic;
    if (IsOfType(p, ID_PRIVATE))
        level = TeskPrivate;
    if (IsOfType(p, ID_PROTECTED))
        level = TeskProtected;
    if (IsOfType(p, ID_STATIC))
        isStatic = true;
    TeskTypResult type = TypeParam(p, stack);
    if (type.GetType() < 0)
    {
        stack->SetError(TeskErrNoType, p);
        return false;
    }
    while (stack->IsOk())
    {
        TeskToken* name = p;
        if (p->GetType() == ID_NOT)
            p = p->GetNext();
        if (p->GetType() != TokenTypVar)
        {
            stack->SetError(TeskErrNoTerminator, p);
            return false;
        }
        if (p->GetNext() != nullptr && p->GetNext()->GetType() == ID_OPENPAR)
        {
            // A method: its header is read again from just after "synchronized".
            p = start;
            if (!second)
            {
                TeskFunction* header = TeskFunction::Compile1(p, stack, this);
                if (header == nullptr)
                    return false;
                header->SetSynchro(synchro);
                header->SetProgram(m_program);
                // Headers are appended, never put in front: the second pass walks this list in the
                // order of the text.
                if (m_methods == nullptr)
                    m_methods = header;
                else
                    m_methods->AddNext(header);
                MethodsChanged();
                return stack->IsOk();
            }
            // Definitions come in the same order in both passes.
            TeskFunction* header = m_nextHeader;
            if (header == nullptr)
            {
                stack->SetError(TeskErrNoFunc, name);
                return false;
            }
            m_nextHeader = header->Next();
            // The method gets a scope of its own for "this", "super" and the fields. It is given
            // back right after the compile, before the result is tested, so a failure returns it
            // too.
            TeskCStack* scope = stack->TokenStack(nullptr, true);
            DeclareScope(scope, true, header->GetName() == m_name);
            TeskFunction* method = TeskFunction::Compile(p, scope, header, true);
            stack->Return(nullptr, scope);
            if (method == nullptr)
                return false;
            method->SetProgram(TeskCStack::GetBotCall());
            method->SetSynchro(synchro);
            return stack->IsOk();
        }
        p = p->GetNext();

        // A field, with its dimensions.
        TeskInstr* dims = nullptr;
        while (IsOfType(p, ID_OPBRK))
        {
            // Empty brackets still add a node, which keeps the list in step with the dimensions:
            // "a[][4]" gives an empty limit, then 4.
            TeskInstr* dim = p->GetType() == ID_CLBRK ? new TeskEmpty() : TeskExpression::Compile(p, stack);
            if (dim != nullptr)
            {
                if (dims == nullptr)
                    dims = dim;
                else
                    dims->AddNext3(dim);
            }
            type = TeskTypResult(TeskTypArrayPointer, type);
            if (!stack->IsOk() || !IsOfType(p, ID_CLBRK))
            {
                stack->SetError(TeskErrCloseIndex, p->GetStart());
                TeskInstr::DeleteNode(dims);
                return false;
            }
        }
        // Methods have returned above, so a void type here belongs to a field, which could hold no
        // value.
        if (type.GetType() == TeskTypVoid)
        {
            stack->SetError(TeskErrNoTerminator, p);
            TeskInstr::DeleteNode(dims);
            return false;
        }
        TeskInstr* init = nullptr;
        if (IsOfType(p, ID_ASS))
        {
            TeskCStack* pile = stack->TokenStack(p);
            bool array = type.Eq(TeskTypArrayPointer);
            init = array ? TeskListArray::Compile(p, pile, type.GetTypElem()) : TeskTwoOpExpr::Compile(p, pile);
            if (pile->IsOk() && (init == nullptr || (!array && !InitialiserFits(type, pile->GetVar()))))
                pile->SetError(init == nullptr ? TeskErrNoTerminator : TeskErrBadType1, p->GetStart());
            stack->Return(nullptr, pile);
        }
        // The second pass compiles the initialiser and dimensions again just to move p past them,
        // then drops the nodes.
        if (!stack->IsOk() || second)
        {
            // Fields are made in the first pass only.
            TeskInstr::DeleteNode(init);
            TeskInstr::DeleteNode(dims);
        }
        else
        {
            TeskVar* var = TeskVar::Create(name, type);
            var->SetStatic(isStatic);
            var->SetPrivate(level);
            // The class owns the variable from here on, before its initialiser runs, so the
            // failure path below has nothing to delete.
            AddItem(var);
            var->SetInitExpr(init);
            var->SetLimExpr(dims);
            if (isStatic && init != nullptr && !TeskEvaluateInto(init, var, m_program))
            {
                // The static value comes from running code now: its failure is this text's.
                int errStart = 0, errEnd = 0;
                int code = TeskStack::GetError(errStart, errEnd);
                // Cleared once read, so that the run error does not remain after it has been moved
                // to the compile stack.
                TeskStack::SetError(0);
                stack->ResetError(code, errStart, errEnd);
                return false;
            }
        }
        if (!stack->IsOk())
            return false;
        if (IsOfType(p, ID_COMMA))
            continue;
        if (!IsOfType(p, ID_SEP))
        {
            stack->SetError(TeskErrNoTerminator, p->GetStart());
            return false;
        }
        return true;
    }
    // Reached only where the stack already holds an error before a name is read.
    return false;
}
