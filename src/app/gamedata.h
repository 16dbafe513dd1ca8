// Data directories: the base directory overlaid by mods, and file lookup within them.
#pragma once

#include "common/singleton.h"

#include <functional>
#include <string>
#include <vector>

//! Folder kinds of the data directories
enum DataDir
{
    DIR_AI = 0,
    DIR_FONTS = 1,
    DIR_HELP = 2,
    DIR_ICONS = 3,
    DIR_LEVELS = 4,
    DIR_MODELS = 5,
    DIR_MUSIC = 6,
    DIR_SOUNDS = 7,
    DIR_TEXTURES = 8,
    DIR_MAX = 9,
};

class CGameData : public CSingleton<CGameData>
{
public:
    CGameData();
    ~CGameData() override;

    //! Appends a mod directory; later mods are searched first
    void AddMod(std::string dir);
    //! Puts the base directory in front of the mods; may be called once
    void SetDataDir(std::string dir);
    //! Logs the search order
    void Init();

    //! The path to open for a file of a folder kind: the newest directory that has it, else the
    //! base directory's. A name that would leave the data folders is refused (empty result).
    std::string GetFilePath(DataDir dir, const std::string& subpath);
    //! The same for a file directly under a data directory
    std::string GetDataPath(const std::string& subpath);

private:
    //! The first existing candidate, newest directory first; else the base directory's candidate
    std::string Search(const std::string& subpath,
                       const std::function<std::string(const std::string&)>& candidate) const;

    std::vector<std::string> m_dataDirs;   // base directory first, then the mods in order added
    bool m_dataDirSet = false;             // the base directory was set
    std::string m_folders[DIR_MAX];        // folder name of each DataDir
};

inline CGameData* GetGameData()
{
    return CGameData::GetInstancePointer();
}
