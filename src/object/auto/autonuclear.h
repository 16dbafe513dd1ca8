// The automation of the nuclear plant.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoNuclear : public CAuto
{
public:
    explicit CAutoNuclear(CObject* object);
    ~CAutoNuclear() override;
};
