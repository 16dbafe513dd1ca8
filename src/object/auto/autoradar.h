// The automation of the radar station.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoRadar : public CAuto
{
public:
    explicit CAutoRadar(CObject* object);
    ~CAutoRadar() override;
};
