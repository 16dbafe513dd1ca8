// The automation of the mission control centre.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoHuston : public CAuto
{
public:
    explicit CAutoHuston(CObject* object);
    ~CAutoHuston() override;
};
