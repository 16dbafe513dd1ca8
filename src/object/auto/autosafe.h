// The automation of the vault.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoSafe : public CAuto
{
public:
    explicit CAutoSafe(CObject* object);
    ~CAutoSafe() override;
};
