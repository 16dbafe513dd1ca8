// The automation of the destroyer.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoDestroyer : public CAuto
{
public:
    explicit CAutoDestroyer(CObject* object);
    ~CAutoDestroyer() override;
};
