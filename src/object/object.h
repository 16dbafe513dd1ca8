// The game object: every thing that stands in the world.
#pragma once

#include "object/object_type.h"

//! For now only its kind, which the water asks for; the parts, components, state and script
//! view come with the game objects themselves.
class CObject
{
public:
    CObject();
    ~CObject();

    //! Stores the kind; the builders set the real kind right after construction
    void SetType(ObjectType type);
    ObjectType GetType();

private:
    ObjectType m_type = OBJECT_TYPE1;  // kind of the object; a new object is of type 1
};
