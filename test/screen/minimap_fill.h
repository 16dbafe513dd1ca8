// The mini-map's marks of one frame, as the controller's frame fills them: emptied, then every
// registered object offered in registry order.
#pragma once

#include "common/instancemanager.h"
#include "object/object.h"
#include "ui/map.h"

inline void FillMiniMap(Ui::CMap* map)
{
    map->FlushObject();
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        auto* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            break;
        map->UpdateObject(object);
    }
}
