// The automation of the alien nest.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoNest : public CAuto
{
public:
    explicit CAutoNest(CObject* object);
    ~CAutoNest() override;
};
