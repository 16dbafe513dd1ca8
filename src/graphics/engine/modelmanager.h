// The model manager: every model file read once and shared by the engine objects that draw it.
#pragma once

#include "graphics/engine/modelfile.h"

#include "common/singleton.h"

#include "math/vector.h"

#include <map>
#include <string>
#include <vector>

namespace Gfx
{

class CEngine;

/**
 * The single cache of loaded models: each (file name, mirrored) pair is read once from the
 * models folder into one engine base object that any number of engine objects draw. Parts
 * whose texture coordinates an object changes get private copies, deleted all at once when a
 * scene is left. Models stay loaded: the dirt texture a model got at its first load is the one
 * it keeps.
 */
class CModelManager : public CSingleton<CModelManager>
{
public:
    //! The engine is not owned
    explicit CModelManager(CEngine* engine);
    ~CModelManager() override;

    //! Reads the model into a new base object; false when the file cannot be read
    bool LoadModel(const std::string& fileName, bool mirrored);
    //! The engine object draws the shared base object of the model
    bool AddModelReference(const std::string& fileName, bool mirrored, int objRank);
    //! The engine object draws a new private copy of the model's base object
    bool AddModelCopy(const std::string& fileName, bool mirrored, int objRank);
    //! Deletes every private copy from the engine
    void DeleteAllModelCopies();

    bool IsModelLoaded(const std::string& fileName, bool mirrored);
    //! -1 when the pair is not loaded
    int GetModelBaseObjRank(const std::string& fileName, bool mirrored);
    void UnloadModel(const std::string& fileName, bool mirrored);
    //! Deletes every cached base object; the copies stay
    void UnloadAllModels();

    //! Reflects the triangles in z, keeping their facing
    void Mirror(std::vector<ModelTriangle>& triangles);
    //! y of the first corner within 5 units of the position in x and in z; 0 when none
    float GetHeight(std::vector<ModelTriangle>& triangles, Math::Vector pos);

private:
    //! The cache key
    struct FileInfo
    {
        std::string fileName;   //!< as the caller named it, relative to the models folder
        bool mirrored = false;  //!< reflected in z

        bool operator<(const FileInfo& other) const
        {
            if (fileName != other.fileName)
                return fileName < other.fileName;
            return !mirrored && other.mirrored;
        }
    };

    //! The cache value
    struct ModelInfo
    {
        std::vector<ModelTriangle> triangles;  //!< as read, mirrored for a mirrored key
        int baseObjRank = -1;                  //!< the engine base object holding the geometry
    };

    //! The cached base object of the pair, loading it when needed; -1 when it cannot be had
    int FindOrLoad(const std::string& fileName, bool mirrored);

    std::map<FileInfo, ModelInfo> m_models;  // the cache
    std::vector<int> m_copies;               // base objects made by AddModelCopy, in order
    CEngine* m_engine;                       // the engine that draws the models
};

} // namespace Gfx
