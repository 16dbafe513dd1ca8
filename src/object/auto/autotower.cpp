// The automation of the defense tower.
#include "object/auto/autotower.h"

CAutoTower::CAutoTower(CObject* object) : CAuto(object)
{
}

CAutoTower::~CAutoTower() = default;
