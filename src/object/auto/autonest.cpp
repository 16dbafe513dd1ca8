// The automation of the alien nest.
#include "object/auto/autonest.h"

CAutoNest::CAutoNest(CObject* object) : CAuto(object)
{
}

CAutoNest::~CAutoNest() = default;
