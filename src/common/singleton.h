// Single instances reached from anywhere: the class template CSingleton.
#pragma once

#include "common/assertion.h"

// T derives from CSingleton<T>. Owners still create and delete the instance explicitly;
// the template only registers it and checks its use.
template<class T>
class CSingleton
{
protected:
    // Kept as the base: T is not constructed yet when the base constructor registers it.
    static CSingleton<T>* m_instance;

public:
    static T& GetInstance()
    {
        MORVANE_ASSERT(m_instance != nullptr);
        return *static_cast<T*>(m_instance);
    }

    static T* GetInstancePointer()
    {
        MORVANE_ASSERT(m_instance != nullptr);
        return static_cast<T*>(m_instance);
    }

    static bool IsCreated()
    {
        return m_instance != nullptr;
    }

    CSingleton()
    {
        MORVANE_ASSERT(m_instance == nullptr);
        m_instance = this;
    }

    virtual ~CSingleton()
    {
        m_instance = nullptr;
    }

    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;
};

template<class T>
CSingleton<T>* CSingleton<T>::m_instance = nullptr;
