// The automation of the alien egg.
#pragma once

#include "object/auto/auto.h"

//! Runs from the moment it is attached; its cycle is still to come.
class CAutoEgg : public CAuto
{
public:
    explicit CAutoEgg(CObject* object);
    ~CAutoEgg() override;
};
