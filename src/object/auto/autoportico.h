// The automation of the portico that launches the space ship.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoPortico : public CAuto
{
public:
    explicit CAutoPortico(CObject* object);
    ~CAutoPortico() override;
};
