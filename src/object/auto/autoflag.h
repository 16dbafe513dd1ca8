// The automation of a coloured flag.
#pragma once

#include "object/auto/auto.h"

//! Runs from the moment it is attached; its cycle is still to come.
class CAutoFlag : public CAuto
{
public:
    explicit CAutoFlag(CObject* object);
    ~CAutoFlag() override;
};
