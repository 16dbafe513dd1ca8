// The automation of the exchange post.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoInfo : public CAuto
{
public:
    explicit CAutoInfo(CObject* object);
    ~CAutoInfo() override;
};
