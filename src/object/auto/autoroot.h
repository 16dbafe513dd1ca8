// The automation of the largest mega stalk.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder, not started; its cycle is still to come.
class CAutoRoot : public CAuto
{
public:
    explicit CAutoRoot(CObject* object);
    ~CAutoRoot() override;
};
