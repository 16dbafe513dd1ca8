// The automation of the derrick that extracts ore and keys.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoDerrick : public CAuto
{
public:
    explicit CAutoDerrick(CObject* object);
    ~CAutoDerrick() override;
};
