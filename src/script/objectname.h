// The script names of object types: the constants programs name kinds of objects by.
#pragma once

#include "object/object_type.h"

//! The script name of a type, or an empty string for a type programs have no constant for
const char* GetObjectName(ObjectType type);
//! The second script name of a type (five types have one), or an empty string
const char* GetObjectAlias(ObjectType type);
