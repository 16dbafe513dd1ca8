// The walk over every registered object that the controller's parts share.
#pragma once

#include "common/instancemanager.h"
#include "object/object.h"

//! Every registered object, in registry order
template<typename F>
void ForEachObject(F f)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        CObject* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            break;
        f(object);
    }
}
