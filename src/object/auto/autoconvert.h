// The automation of the converter that makes titanium from ore.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoConvert : public CAuto
{
public:
    explicit CAutoConvert(CObject* object);
    ~CAutoConvert() override;
};
