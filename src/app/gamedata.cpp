// Data directories and file lookup.
#include "app/gamedata.h"

#include "common/relative_name.h"

#include "app/app.h"
#include "app/system.h"
#include "common/logger.h"

#include <boost/algorithm/string.hpp>
#include <boost/filesystem.hpp>

#include <algorithm>

namespace fs = boost::filesystem;

namespace
{

const char* const FOLDER_NAMES[] = {
    "ai", "fonts", "help", "icons", "levels", "models", "music", "sounds", "textures",
};
static_assert(sizeof(FOLDER_NAMES) / sizeof(FOLDER_NAMES[0]) == DIR_MAX, "a folder per DataDir");

} // namespace

CGameData::CGameData()
{
    for (int i = 0; i < DIR_MAX; ++i)
        m_folders[i] = FOLDER_NAMES[i];
}

CGameData::~CGameData() = default;

void CGameData::AddMod(std::string dir)
{
    m_dataDirs.push_back(dir);
}

void CGameData::SetDataDir(std::string dir)
{
    MORVANE_ASSERT(!m_dataDirSet);
    m_dataDirSet = true;
    m_dataDirs.insert(m_dataDirs.begin(), dir);
}

void CGameData::Init()
{
    std::string order;
    for (auto it = m_dataDirs.rbegin(); it != m_dataDirs.rend(); ++it)
    {
        if (!order.empty())
            order += ", ";
        order += *it;
    }
    GetLogger()->Info("Using datadirs: %s\n", order.c_str());
}

std::string CGameData::Search(const std::string& subpath,
                              const std::function<std::string(const std::string&)>& candidate) const
{
    if (m_dataDirs.empty())
        return subpath;
    for (auto it = m_dataDirs.rbegin(); it != m_dataDirs.rend(); ++it)
    {
        std::string path = candidate(*it);
        boost::system::error_code ec;
        if (fs::exists(path, ec))
            return path;
    }
    return candidate(m_dataDirs.front());
}

std::string CGameData::GetFilePath(DataDir dir, const std::string& subpath)
{
    int index = static_cast<int>(dir);
    MORVANE_ASSERT(index >= 0 && index < DIR_MAX);

    // Saved games live outside the data directories, under the savegame folder. Any other name
    // that says "save" is an ordinary data name: taken as it stands it could reach any file.
    if (subpath.find("save") != std::string::npos)
    {
        std::vector<std::string> parts = PathComponents(subpath);
        if (std::find(parts.begin(), parts.end(), "..") == parts.end() &&
            LiesUnder(subpath, GetSystemUtils()->GetSavegameDirectoryLocation()))
            return subpath;
    }

    // Help pages show pictures of the icons folder under texture names "../icons/...": the one
    // way up out of a folder that stays in the data directories.
    const std::string iconsFromTextures = "../" + m_folders[DIR_ICONS] + "/";
    if (dir == DIR_TEXTURES && subpath.compare(0, iconsFromTextures.size(), iconsFromTextures) == 0)
        return GetFilePath(DIR_ICONS, subpath.substr(iconsFromTextures.size()));

    if (!subpath.empty() && !IsPlainRelativeName(subpath))
    {
        GetLogger()->Error("Refusing data file name '%s': it leaves the data folders\n", subpath.c_str());
        return "";
    }

    std::string folder = m_folders[index];
    if (dir == DIR_HELP)
        folder += std::string("/") + CApplication::GetInstancePointer()->GetLanguageChar();
    return Search(subpath, [&](const std::string& base) { return base + "/" + folder + "/" + subpath; });
}

std::string CGameData::GetDataPath(const std::string& subpath)
{
    return Search(subpath, [&](const std::string& base) { return base + "/" + subpath; });
}
