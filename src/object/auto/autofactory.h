// The automation of the bot factory.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoFactory : public CAuto
{
public:
    explicit CAutoFactory(CObject* object);
    ~CAutoFactory() override;
};
