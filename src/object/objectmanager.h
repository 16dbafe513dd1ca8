// The registry of live game objects by their id, and the factory that builds an object of a
// type.
#pragma once

#include "common/singleton.h"
#include "math/vector.h"
#include "object/object_type.h"

#include <map>
#include <vector>

class CObject;

/**
 * Lists the objects by id; it does not own them. Objects register themselves when they are
 * constructed and unregister when they are deleted.
 *
 * Objects are deleted through DeleteObject: while the object's own event processing, or the
 * controller's frame loop over all objects, is under way the memory is freed only when it ends
 * (see DESIGN.md).
 */
class CObjectManager : public CSingleton<CObjectManager>
{
public:
    //! The most objects a scene holds: the instance registry lists no more, and an object it
    //! does not list would get no frames, no save and no deletion with the scene
    static constexpr int MAX_OBJECTS = 500;

    CObjectManager();
    ~CObjectManager() override;

    //! Lists the object under its id; a different object already there is replaced (logged)
    bool AddInstance(CObject* object);
    //! Removes every entry of the object
    bool DeleteInstance(CObject* object);
    //! The object with that id, or null
    CObject* SearchInstance(int id);
    //! Forgets every entry without deleting the objects
    void Flush();
    //! The object's id changed: it moves to the entry of its new id
    void ChangeID(CObject* object);

    //! Constructs an object and builds it with its family's builder; null for a type no builder
    //! takes, and when the builder refuses it (the registry is full)
    CObject* CreateObject(Math::Vector pos, float angle, ObjectType type, float power = -1.0f, float zoom = 1.0f,
                          float height = 0.0f, bool trainer = false, bool toy = false, int option = 0);

    //! Releases the object (CObject::DeleteObject) and deletes it, or marks it to be deleted when
    //! its own event processing or a frame loop ends
    void DeleteObject(CObject* object);
    //! Deletes the objects marked by DeleteObject whose event processing has ended, unless a
    //! frame loop is under way
    void FreePendingObjects();
    //! The controller's loop over all objects begins and ends: deletions wait for the end
    void BeginFrameLoop();
    void EndFrameLoop();

private:
    std::map<int, CObject*> m_table;        // id -> object
    std::vector<CObject*> m_pending;        // released, waiting to be deleted
    int m_frameLoopDepth = 0;               // frame loops under way
};
