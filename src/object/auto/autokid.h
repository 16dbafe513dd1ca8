// The automation of the animated decorations.
#pragma once

#include "object/auto/auto.h"

//! Runs from the moment it is attached; its cycle is still to come.
class CAutoKid : public CAuto
{
public:
    explicit CAutoKid(CObject* object);
    ~CAutoKid() override;
};
