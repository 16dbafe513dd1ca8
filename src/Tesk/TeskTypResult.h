// Type ids and the type descriptor of every Tesk value.
#pragma once

#include "Tesk/TeskAssert.h"

class TeskClass;

// Type ids.
enum TeskType
{
    TeskTypVoid = 0,
    TeskTypByte = 1,   // no keyword; only in operand masks
    TeskTypShort = 2,  // made as an integer
    TeskTypChar = 3,   // no keyword
    TeskTypInt = 4,    // 32-bit signed integer
    TeskTypLong = 5,   // no keyword
    TeskTypFloat = 6,  // 32-bit float
    TeskTypDouble = 7, // no keyword
    TeskTypBoolean = 8,
    TeskTypString = 9,
    TeskTypArrayPointer = 10, // an array variable (refers to an array body)
    TeskTypArrayBody = 11,    // the body of an array (holds the elements)
    TeskTypPointer = 12,      // a reference to an instance of a class
    TeskTypNullPointer = 13,  // the type of the literal null
    TeskTypClass = 15,        // an instance of a class (reached through a reference)
    TeskTypIntrinsic = 16,    // an instance of an intrinsic class, held by value
};

// The compile-time stack's answer for "no value".
constexpr int TeskTypNoValue = 99;

class TeskTypResult
{
public:
    TeskTypResult() = default;
    explicit TeskTypResult(int type) : m_type(type) {}
    // For a reference or an instance: the class, found by name in the class registry; an
    // instance of an intrinsic class becomes an instance held by value.
    // An instance of an intrinsic class is of TeskTypIntrinsic.
    TeskTypResult(int type, TeskClass* pClass) : m_type(type), m_class(pClass)
    {
        if (type == TeskTypClass && pClass != nullptr)
            TakeIntrinsic();
    }
    TeskTypResult(int type, const char* className);
    TeskTypResult(int type, const TeskTypResult& elem);
    // Copies and deletions happen for every value made at run time: scalar types, which have no
    // element chain, take the inline path.
    TeskTypResult(const TeskTypResult& other)
        : m_type(other.m_type), m_class(other.m_class), m_limite(other.m_limite)
    {
        if (other.m_next != nullptr)
            CopyElem(other);
    }
    TeskTypResult& operator=(const TeskTypResult& other)
    {
        if (m_next == nullptr && other.m_next == nullptr)
        {
            m_type = other.m_type;
            m_class = other.m_class;
            m_limite = other.m_limite;
            return *this;
        }
        return Assign(other);
    }
    ~TeskTypResult()
    {
        if (m_next != nullptr)
            FreeElem();
    }

    int GetType(int mode = 0) const { return mode == 3 && m_type == TeskTypNullPointer ? TeskTypPointer : m_type; }
    void SetType(int type) { m_type = type; }
    TeskClass* GetClass() const { return m_class; }
    TeskTypResult& GetTypElem() const
    {
        TESK_ASSERT(m_next != nullptr);
        return *m_next;
    }
    int GetLimite() const { return m_limite; }
    void SetLimite(int n) { m_limite = n; }
    void SetArray(const int* sizes);
    bool Compare(const TeskTypResult& other) const;
    // Whether values of the two types are of one kind, level by level: the operations of one
    // apply to the other. Classes and array limits do not count.
    bool SameKind(const TeskTypResult& other) const;
    bool Eq(int type) const { return m_type == type; }

private:
    void CopyElem(const TeskTypResult& other);
    TeskTypResult& Assign(const TeskTypResult& other);
    void TakeIntrinsic();
    void FreeElem();

    int m_type = TeskTypVoid;       // the type id
    TeskTypResult* m_next = nullptr; // element type of an array (owned)
    TeskClass* m_class = nullptr;    // class of a reference or instance (not owned)
    int m_limite = -1;               // declared size of an array dimension, -1 when none
};
