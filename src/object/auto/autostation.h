// The automation of the power station that recharges robots.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoStation : public CAuto
{
public:
    explicit CAutoStation(CObject* object);
    ~CAutoStation() override;
};
