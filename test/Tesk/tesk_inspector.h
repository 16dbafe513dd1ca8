// Test access to the frames of a run: leaves a chain as a saved state gives it back, so that
// the restore walk has to find every node and variable again.
#pragma once

#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

class TeskStackInspector
{
public:
    // A number no declaration gets: a variable left with it is not found by compiled code.
    static constexpr int32_t kLostNumber = -99;

    // Drops what the frame records of a saved state do not hold: the links to nodes and host
    // functions, the function flags, and the unique numbers of the declared variables.
    static void ForgetLinks(TeskStack* frame)
    {
        while (frame != nullptr && frame != TeskStack::DoneMarker())
        {
            if (frame->m_next2 != nullptr)
                ForgetLinks(frame->m_next2);
            frame->m_instr = nullptr;
            frame->m_call = nullptr;
            frame->m_bFunc = false;
            for (TeskVar* v = frame->m_listVar; v != nullptr; v = v->GetNext())
                v->SetUniqNum(kLostNumber);
            frame = frame->m_next;
        }
    }
};
