// The registry of live game objects by their id.
#pragma once

#include "common/singleton.h"

class CObject;

//! Lists the objects, it does not own them. Objects register themselves by id once game
//! objects exist; until then every slot stays empty.
class CObjectManager : public CSingleton<CObjectManager>
{
public:
    //! Ids 0 to 499: a scene holds at most 500 objects, as the instance registry does
    static const int MAX_OBJECTS = 500;

    //! All slots empty
    CObjectManager();
    ~CObjectManager() override;

private:
    CObject* m_table[MAX_OBJECTS] = {};   // slot i: the object whose id is i, or none
    int m_usedCount = 0;                  // number of registered objects
};
