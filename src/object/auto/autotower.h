// The automation of the defense tower.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoTower : public CAuto
{
public:
    explicit CAutoTower(CObject* object);
    ~CAutoTower() override;
};
