// A constructor, method or destructor run as a short program on integers (see TeskFieldPlan).
#pragma once

#include <cstdint>
#include <vector>

class TeskClass;
class TeskFieldLayout;
class TeskFunction;
class TeskInstr;
class TeskVar;
class TeskVarClass;

// A method whose parameters are integers, run as a short program of its own on the values of its
// arguments and of the integer fields of "this", without the variables and nodes of its body: a
// constructor or a destructor whose body only stores into those fields integers made of parameters, fields and
// integer literals with "+", "-" and "*", or a method that only returns such an operation. Each
// value is what the nodes would make of it, stored as their store leaves it (no constant name).
// Such a body counts the same steps every time: they are those its nodes counted when it first
// ran with them (NoteSteps), and the plan is only run once they are known. The plans of
// constructors, methods and destructors are kept with their calls (TeskNew, TeskInstrMethode,
// TeskClass); they are made and run in TeskObjectInstr.cpp.
class TeskFieldPlan
{
public:
    static constexpr int kDepth = 8;   // values a plan holds at once, and parameters, at most
    static constexpr int kFields = 16; // the places of the fields it reaches, below this

    // Whether the plan was made for the method as it is now.
    bool Fits(const TeskFunction* method) const;
    // The plan of a constructor's body, or of the value a method returns (none where they are of
    // other kinds).
    void BuildStores(TeskFunction* method, TeskClass* pClass);
    void BuildValue(TeskFunction* method, TeskClass* pClass, TeskInstr* value);
    // The body's steps as its nodes counted them, where they completed.
    void NoteSteps(int steps)
    {
        if (!m_ops.empty())
            m_steps = steps;
    }
    bool Ready() const { return m_steps >= 0; }
    int Steps() const { return m_steps; }
    // Runs the plan on the instance with the arguments' values (count of them), result the
    // last value: false, with nothing done, where an argument is no integer, or a field is not
    // the one the plan was made for or has no value where it is read first. The fields of an
    // instance made by a layout the plan has met are where that layout put them, of its kinds:
    // only their values are looked at (TeskFieldLayout).
    bool Run(TeskVarClass* instance, TeskVar** args, int count, int32_t& result);

private:
    struct Op
    {
        enum Kind : int8_t
        {
            kLiteral,   // pushes value
            kParameter, // pushes the parameter of index value
            kField,     // pushes the field of place value in the instance's list
            kOperator,  // replaces the two last values by the operation value (a keyword id) on them
            kStore,     // stores the last value into the field of place value
            // A push followed by an operator or a store, in one: the operation value on the last
            // value and the literal, parameter or field operand, or the store into the field of
            // place value of that operand.
            kOperatorLiteral,
            kOperatorParameter,
            kOperatorField,
            kStoreLiteral,
            kStoreParameter,
            kStoreField,
        };
        Kind kind;
        int32_t value;
        int32_t operand = 0; // of the kinds that join a push
    };
    // AddJoined finds a joined kind by the push it takes in.
    static_assert(Op::kOperatorParameter - Op::kOperatorLiteral == Op::kParameter - Op::kLiteral &&
                      Op::kOperatorField - Op::kOperatorLiteral == Op::kField - Op::kLiteral &&
                      Op::kStoreParameter - Op::kStoreLiteral == Op::kParameter - Op::kLiteral &&
                      Op::kStoreField - Op::kStoreLiteral == Op::kField - Op::kLiteral && Op::kLiteral == 0,
                  "joined kinds follow the order of the pushes");
    // Adds an operator or a store, joined to the push before it where there is one.
    void AddJoined(Op::Kind kind, int32_t value);
    struct Field
    {
        int32_t ident = 0;   // the field's number, 0 for a place the plan does not reach
        bool stored = false; // stored into by the plan (while it is made: so far)
        bool read = false;   // read before the plan stores into it
    };
    // The fields of the instance by place, where they are those the plan was made for (the
    // instance's layout then noted).
    bool FindFields(TeskVarClass* instance, TeskVar** fields);
    // m_read from m_fields, once the plan is made.
    void NoteReadFields();
    void Reset(TeskFunction* method);
    // Reset, and whether the method's parameters and class fit a plan.
    bool Start(TeskFunction* method, TeskClass* pClass);
    // The place of the field of "this" the link reaches, -1 where it is of another kind.
    int FieldPlace(TeskInstr* link, TeskClass* pClass);
    // The operations that push the node's value; false where it is of another kind.
    bool Value(TeskInstr* node, TeskClass* pClass, int& depth);

    TeskFunction* m_method = nullptr; // the method the plan was made for, and its identity
    int32_t m_ident = 0;
    std::vector<Op> m_ops;      // empty: no plan
    std::vector<Field> m_fields; // by place
    std::vector<int8_t> m_read;  // the places of the fields read before the plan stores into them
    const TeskFieldLayout* m_layout = nullptr; // a layout whose fields FindFields found fitting
    uint32_t m_layoutSerial = 0; // and its serial number, since another may take its address
    int m_params = 0;
    int m_steps = -1;           // the body's steps, -1 until its first run
};
