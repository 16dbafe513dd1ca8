// The automation of the power plant that makes power cells.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoEnergy : public CAuto
{
public:
    explicit CAutoEnergy(CObject* object);
    ~CAutoEnergy() override;
};
