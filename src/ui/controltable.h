// The fixed table of controls held by the interface container and by windows.
#pragma once

#include "ui/control.h"

#include <memory>

namespace Ui
{

//! Controls a container or a window holds: enough for the largest menu page
const int MAXCONTROL = 100;

//! The controls of a container or window, by slot; it owns them
class CControlTable
{
public:
    CControlTable() = default;
    ~CControlTable() { Flush(); }
    CControlTable(const CControlTable&) = delete;
    CControlTable& operator=(const CControlTable&) = delete;

    CControl* operator[](int slot) const { return m_table[slot]; }

    //! The first empty slot of first..last, -1 when they are all taken
    int FreeSlot(int first, int last) const
    {
        for (int i = first; i <= last; ++i)
        {
            if (m_table[i] == nullptr)
                return i;
        }
        return -1;
    }

    //! A new control in the slot, whose control, if any, is deleted, made by its Create with
    //! the rectangle, icon, event type and what else its kind takes (a list's line height)
    template<class T, class... Extra>
    T* CreateAt(int slot, Math::Point pos, Math::Point dim, int icon, EventType eventType, Extra... extra)
    {
        T* control = new T();
        Delete(slot);
        m_table[slot] = control;
        control->Create(pos, dim, icon, eventType, extra...);
        return control;
    }

    //! The same in the first empty slot of first..last, with a fresh event type for 0; null when
    //! they are all taken
    template<class T, class... Extra>
    T* CreateIn(int first, int last, Math::Point pos, Math::Point dim, int icon, EventType eventType, Extra... extra)
    {
        if (eventType == EVENT_NULL)
            eventType = GetUniqueEventType();
        int slot = FreeSlot(first, last);
        if (slot == -1)
            return nullptr;
        return CreateAt<T>(slot, pos, dim, icon, eventType, extra...);
    }

    void Delete(int slot)
    {
        delete m_table[slot];
        m_table[slot] = nullptr;
    }

    //! The first control of the event type in slot order, or null
    CControl* Search(EventType eventType) const
    {
        int slot = SlotOf(eventType);
        return slot == -1 ? nullptr : m_table[slot];
    }

    //! Deletes the first control of the event type; false when there is none
    bool Delete(EventType eventType)
    {
        int slot = SlotOf(eventType);
        if (slot == -1)
            return false;
        Delete(slot);
        return true;
    }

    void Flush()
    {
        for (int i = 0; i < MAXCONTROL; ++i)
            Delete(i);
    }

private:
    int SlotOf(EventType eventType) const
    {
        for (int i = 0; i < MAXCONTROL; ++i)
        {
            if (m_table[i] != nullptr && m_table[i]->GetEventType() == eventType)
                return i;
        }
        return -1;
    }

    CControl* m_table[MAXCONTROL] = {};
};

} // namespace Ui
