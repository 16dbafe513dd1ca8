// The automation of the repair center.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoRepair : public CAuto
{
public:
    explicit CAutoRepair(CObject* object);
    ~CAutoRepair() override;
};
