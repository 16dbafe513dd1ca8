// The automation of the research center.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoResearch : public CAuto
{
public:
    explicit CAutoResearch(CObject* object);
    ~CAutoResearch() override;
};
