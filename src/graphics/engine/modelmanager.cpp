// The model manager: every model file read once and shared by the engine objects that draw it.
#include "graphics/engine/modelmanager.h"

#include "graphics/engine/engine.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "common/logger.h"
#include "common/relative_name.h"

#include <cmath>
#include <cstdio>

namespace Gfx
{

namespace
{

//! Dirt numbers whose texture darkens (modulates) the model, and those that lighten (add)
const int DIRT_MODULATE_FIRST = 1;
// Dirt numbers from 1 to 10 modulate and from 11 to 20 add; any other number selects neither state
// in LoadModel.
const int DIRT_MODULATE_LAST = 10;
const int DIRT_ADD_FIRST = 11;
const int DIRT_ADD_LAST = 20;
//! A corner this close to the position in x and in z gives the model's height there
const float HEIGHT_SEARCH_DISTANCE = 5.0f;

} // namespace

CModelManager::CModelManager(CEngine* engine) : m_engine(engine)
{
}

CModelManager::~CModelManager() = default;

bool CModelManager::LoadModel(const std::string& fileName, bool mirrored)
{
    GetLogger()->Debug("Loading model '%s'\n", fileName.c_str());

    CModelFile modelFile;
    if (CApplication::IsCreated() && CApplication::GetInstancePointer()->IsDebugModeActive(DEBUG_MODELS))
        modelFile.SetPrintDebugInfo(true);

    // The name comes from game data: it must stay in the models folder.
    std::string path = IsPlainRelativeName(fileName) ? GetGameData()->GetFilePath(DIR_MODELS, fileName) : "";
    if (path.empty() || !modelFile.ReadModel(path))
    {
        GetLogger()->Error("Loading model '%s' failed\n", path.empty() ? fileName.c_str() : path.c_str());
        return false;
    }

    ModelInfo info;
    // Created only once the file has been read, so a failed load leaves no empty base object in
    // the engine.
    info.baseObjRank = m_engine->CreateBaseObject();
    info.triangles = modelFile.GetTriangles();
    if (mirrored)
        Mirror(info.triangles);

    const int baseObjRank = info.baseObjRank;
    FileInfo key{ fileName, mirrored };
    // info is moved from here on, so the rest works through stored; a reference into a map stays
    // valid when other entries are added.
    ModelInfo& stored = m_models[key] = std::move(info);

    // The dirt number is taken now: a model keeps the dirt texture of its first load.
    const int dirt = m_engine->GetSecondTexture();
    char dirtName[32];
    // The precision pads to two digits: 3 gives dirty03.png and 12 gives dirty12.png.
    std::snprintf(dirtName, sizeof(dirtName), "dirty%.2d.png", dirt);

    for (const ModelTriangle& triangle : stored.triangles)
    {
        // The state and the name are copied, so the cached triangles keep what the file said. With
        // dirt 7 a variable triangle gets the modulate state and dirty07.png, with dirt 15 the add
        // state and dirty15.png; with dirt 0 it gets neither state but still dirty00.png instead
        // of its own name.
        int state = triangle.state;
        std::string tex2Name = triangle.tex2Name;
        if (triangle.variableTex2)
        {
            if (dirt >= DIRT_MODULATE_FIRST && dirt <= DIRT_MODULATE_LAST)
                state |= ENGINE_STATE_SECOND_MODULATE;
            if (dirt >= DIRT_ADD_FIRST && dirt <= DIRT_ADD_LAST)
                state |= ENGINE_STATE_SECOND_ADD;
            tex2Name = dirtName;
        }
        std::vector<VertexTex2> vertices = { triangle.p1, triangle.p2, triangle.p3 };
        m_engine->AddBaseObjTriangles(baseObjRank, vertices, ENGINE_TRIANGLES, triangle.material, state,
                                      triangle.tex1Name, tex2Name, triangle.lodLevel, false);
    }
    return true;
}

int CModelManager::FindOrLoad(const std::string& fileName, bool mirrored)
{
    // A failed load is not remembered: the next call for the pair tries the file again.
    auto it = m_models.find(FileInfo{ fileName, mirrored });
    if (it == m_models.end())
    {
        if (!LoadModel(fileName, mirrored))
            return -1;
        it = m_models.find(FileInfo{ fileName, mirrored });
    }
    return it->second.baseObjRank;
}

bool CModelManager::AddModelReference(const std::string& fileName, bool mirrored, int objRank)
{
    int baseObjRank = FindOrLoad(fileName, mirrored);
    if (baseObjRank == -1)
        return false;
    m_engine->SetObjectBaseRank(objRank, baseObjRank);
    return true;
}

bool CModelManager::AddModelCopy(const std::string& fileName, bool mirrored, int objRank)
{
    int baseObjRank = FindOrLoad(fileName, mirrored);
    if (baseObjRank == -1)
        return false;
    int copyRank = m_engine->CreateBaseObject();
    m_engine->CopyBaseObject(baseObjRank, copyRank);
    m_engine->SetObjectBaseRank(objRank, copyRank);
    // Recorded because the cache does not lead to the copy: UnloadModel and UnloadAllModels never
    // reach its rank.
    m_copies.push_back(copyRank);
    return true;
}

void CModelManager::DeleteAllModelCopies()
{
    for (int baseObjRank : m_copies)
        m_engine->DeleteBaseObject(baseObjRank);
    m_copies.clear();
}

bool CModelManager::IsModelLoaded(const std::string& fileName, bool mirrored)
{
    return m_models.count(FileInfo{ fileName, mirrored }) != 0;
}

int CModelManager::GetModelBaseObjRank(const std::string& fileName, bool mirrored)
{
    auto it = m_models.find(FileInfo{ fileName, mirrored });
    return it == m_models.end() ? -1 : it->second.baseObjRank;
}

void CModelManager::UnloadModel(const std::string& fileName, bool mirrored)
{
    auto it = m_models.find(FileInfo{ fileName, mirrored });
    if (it == m_models.end())
        return;
    // The rank is stored in the entry, so the engine is told before the entry is erased. A later
    // request reads the file again and takes the dirt number current then.
    m_engine->DeleteBaseObject(it->second.baseObjRank);
    m_models.erase(it);
}

void CModelManager::UnloadAllModels()
{
    for (const auto& entry : m_models)
        m_engine->DeleteBaseObject(entry.second.baseObjRank);
    m_models.clear();
}

void CModelManager::Mirror(std::vector<ModelTriangle>& triangles)
{
    for (ModelTriangle& triangle : triangles)
    {
        // Reflecting one axis reverses the winding of a triangle, and swapping two corners turns
        // it back. Whole vertices are swapped, so normals and texture coordinates stay with their
        // corners; a corner at (2, 3, 4) ends at (2, 3, -4).
        std::swap(triangle.p1, triangle.p2);
        for (VertexTex2* corner : { &triangle.p1, &triangle.p2, &triangle.p3 })
        {
            corner->coord.z = -corner->coord.z;
            corner->normal.z = -corner->normal.z;
        }
    }
}

float CModelManager::GetHeight(std::vector<ModelTriangle>& triangles, Math::Vector pos)
{
    for (const ModelTriangle& triangle : triangles)
    {
        for (const VertexTex2* corner : { &triangle.p1, &triangle.p2, &triangle.p3 })
        {
            // The first match in list order is taken, not the nearest. Both distances must be
            // below 5: with pos.x at 10, a corner at x 14.9 can match and one at 15 cannot.
            if (std::fabs(pos.x - corner->coord.x) < HEIGHT_SEARCH_DISTANCE &&
                std::fabs(pos.z - corner->coord.z) < HEIGHT_SEARCH_DISTANCE)
                return corner->coord.y;
        }
    }
    // A corner at height 0 gives the same result, so callers cannot tell it from no match.
    return 0.0f;
}

} // namespace Gfx
