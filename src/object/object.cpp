// The game object.
#include "object/object.h"

CObject::CObject() = default;

CObject::~CObject() = default;

void CObject::SetType(ObjectType type)
{
    // The script name, the capacity and the camera type that the kind also chooses arrive
    // with the fields that hold them.
    m_type = type;
}

ObjectType CObject::GetType()
{
    return m_type;
}
