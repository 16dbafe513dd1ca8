// The automation of the space ship: landing and take-off.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoBase : public CAuto
{
public:
    explicit CAutoBase(CObject* object);
    ~CAutoBase() override;
};
