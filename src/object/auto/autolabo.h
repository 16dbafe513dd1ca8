// The automation of the automatic laboratory.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoLabo : public CAuto
{
public:
    explicit CAutoLabo(CObject* object);
    ~CAutoLabo() override;
};
