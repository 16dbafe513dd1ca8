// The automation of the power captor that draws lightning.
#pragma once

#include "object/auto/auto.h"

//! Attached by the builder and started by the object manager; its cycle is still to come.
class CAutoPara : public CAuto
{
public:
    explicit CAutoPara(CObject* object);
    ~CAutoPara() override;
};
