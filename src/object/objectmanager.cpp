// The registry of live game objects by their id.
#include "object/objectmanager.h"

CObjectManager::CObjectManager() = default;

CObjectManager::~CObjectManager() = default;
