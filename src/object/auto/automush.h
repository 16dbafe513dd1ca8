// The automation of the second giant mushroom.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder, not started; its cycle is still to come.
class CAutoMush : public CAuto
{
public:
    explicit CAutoMush(CObject* object);
    ~CAutoMush() override;
};
