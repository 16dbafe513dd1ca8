// The walk of an automation over every object in play, in the registry's order.
#pragma once

#include "object/auto/autosearch.h"

namespace AutoWalk
{

//! Calls \a visit with every object in play (not those deleted and waiting to be freed);
//! \a visit must delete none
template <class Visit>
void ForEach(Visit visit)
{
    AutoSearch::FindObject([&visit](CObject* object) {
        visit(object);
        return false;
    });
}

} // namespace AutoWalk
