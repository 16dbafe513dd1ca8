// The settings file.
#include "common/profile.h"

#include "common/relative_name.h"

#include "app/system.h"
#include "common/logger.h"
#include "common/stringutils.h"

#include <boost/algorithm/string.hpp>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/regex.hpp>

#include <algorithm>
#include <fstream>
#include <locale>

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace
{

//! The placeholder of the user folder in file names
const std::string USER_PLACEHOLDER = "%user%";

std::string TreePath(const std::string& section, const std::string& key)
{
    return section + "." + key;
}

} // namespace

CProfile::CProfile() = default;

CProfile::~CProfile()
{
    SaveCurrentDirectory();
}

bool CProfile::InitCurrentDirectory()
{
    const std::string location = GetSystemUtils()->GetProfileFileLocation();
    try
    {
        pt::read_ini(location, m_tree, std::locale());
    }
    catch (const pt::ptree_error& e)
    {
        GetLogger()->Error("Error on parsing profile: %s\n", e.what());
        boost::system::error_code ec;
        m_unreadableFile = fs::exists(location, ec);
        return false;
    }
    m_unreadableFile = false;

    // Every setting lives in a section. A line above the first section reads as a value of the
    // whole file, which nothing asks for and which would block a section of the same name from
    // ever being written: it is dropped.
    for (auto it = m_tree.begin(); it != m_tree.end();)
    {
        if (it->second.data().empty())
        {
            ++it;
            continue;
        }
        GetLogger()->Warn("Settings line outside any section ignored: %.100s\n", it->first.c_str());
        it = m_tree.erase(it);
    }
    return true;
}

bool CProfile::SaveCurrentDirectory()
{
    if (!m_dirty)
        return true;

    const std::string location = GetSystemUtils()->GetProfileFileLocation();
    // The whole tree goes into a file beside the old one, which is replaced only once the new one
    // is complete: an interrupted write never leaves a broken settings file.
    const std::string temporary = location + ".tmp";
    try
    {
        fs::path folder = fs::path(location).parent_path();
        boost::system::error_code ec;
        if (!folder.empty())
            fs::create_directories(folder, ec);   // a failure shows when the file is opened

        std::ofstream out(temporary, std::ios::out | std::ios::trunc);
        if (!out)
            throw pt::ini_parser_error("cannot open file", temporary, 0);
        out.imbue(std::locale());
        pt::write_ini(out, m_tree, 0);
        out.close();
        if (out.fail())
            throw pt::ini_parser_error("write error", temporary, 0);

        // A file that existed but could not be read holds the player's settings all the same:
        // it is kept beside the new one rather than overwritten.
        if (m_unreadableFile)
        {
            const std::string kept = location + ".bad";
            fs::rename(location, kept, ec);
            if (ec)
                throw pt::ini_parser_error("cannot keep the unreadable file: " + ec.message(), kept, 0);
            GetLogger()->Warn("The settings file that could not be read is kept as %s\n", kept.c_str());
            m_unreadableFile = false;
        }
        fs::rename(temporary, location, ec);
        if (ec)
            throw pt::ini_parser_error("cannot replace the file: " + ec.message(), location, 0);
        // Written: the end of the program has nothing left to write unless a value changes again.
        m_dirty = false;
    }
    catch (const pt::ptree_error& e)
    {
        boost::system::error_code ignored;
        fs::remove(temporary, ignored);
        GetLogger()->Error("Error on storing profile: %s\n", e.what());
        return false;
    }
    return true;
}

template<typename T>
bool CProfile::Get(const std::string& section, const std::string& key, T& value)
{
    try
    {
        value = m_tree.get<T>(TreePath(section, key));
    }
    catch (const pt::ptree_error& e)
    {
        GetLogger()->Info("Error on parsing profile: %s\n", e.what());
        return false;
    }
    return true;
}

template<typename T>
bool CProfile::Set(const std::string& section, const std::string& key, const T& value)
{
    try
    {
        m_tree.put(TreePath(section, key), value);
    }
    catch (const pt::ptree_error& e)
    {
        GetLogger()->Info("Error on parsing profile: %s\n", e.what());
        return false;
    }
    m_dirty = true;
    return true;
}

bool CProfile::GetLocalProfileString(std::string section, std::string key, std::string& value)
{
    return Get(section, key, value);
}

bool CProfile::GetLocalProfileInt(std::string section, std::string key, int& value)
{
    return Get(section, key, value);
}

bool CProfile::GetLocalProfileFloat(std::string section, std::string key, float& value)
{
    return Get(section, key, value);
}

bool CProfile::SetLocalProfileString(std::string section, std::string key, std::string value)
{
    // A line break would end the value in the file and make the whole file unreadable at the
    // next start, which then replaces every setting by its default.
    if (value.find_first_of("\r\n") != std::string::npos)
    {
        GetLogger()->Error("Refusing setting %s.%s: its value holds a line break\n", section.c_str(), key.c_str());
        return false;
    }
    return Set(section, key, value);
}

bool CProfile::SetLocalProfileInt(std::string section, std::string key, int value)
{
    return Set(section, key, value);
}

bool CProfile::SetLocalProfileFloat(std::string section, std::string key, float value)
{
    return Set(section, key, value);
}

std::vector<std::string> CProfile::GetLocalProfileSection(std::string section, std::string keyPrefix)
{
    std::vector<std::string> values;
    boost::regex pattern(keyPrefix + "[0-9]*");
    try
    {
        for (const auto& child : m_tree.get_child(section))
        {
            if (boost::regex_search(child.first, pattern))
                values.push_back(child.second.data());
        }
    }
    catch (const pt::ptree_error& e)
    {
        GetLogger()->Info("Error on parsing profile: %s\n", e.what());
    }
    return values;
}

void CProfile::SetUserDir(std::string dir)
{
    m_userDir = dir;
}

std::string CProfile::GetUserBasedPath(std::string name, std::string defaultDir)
{
    std::string path = StrUtils::Replace(name, "\\", "/");
    if (name.find('/') == std::string::npos)
        path = StrUtils::Replace(defaultDir + "/" + name, "\\", "/");

    std::size_t user = path.find(USER_PLACEHOLDER);
    if (user != std::string::npos)
    {
        // Names with "%user%" come from user levels: what follows must stay in the user folder.
        std::string rest = path.substr(user + USER_PLACEHOLDER.size());
        if (!rest.empty() && rest[0] == '/')
            rest.erase(0, 1);
        if (!rest.empty() && !IsPlainRelativeName(rest))
        {
            GetLogger()->Error("Refusing file name '%s': it leaves the user folder\n", name.c_str());
            return "";
        }
    }
    path = StrUtils::Replace(path, USER_PLACEHOLDER, m_userDir.empty() ? defaultDir : m_userDir);
    // "/" is this platform's separator, also in names written for another one.
    return StrUtils::Replace(path, "\\", "/");
}

bool CProfile::CopyFileToTemp(std::string name)
{
    const std::string defaultDir = "textures";
    const std::string tempDir = "temp";

    std::string userDir = m_userDir;
    std::string source = GetUserBasedPath(name, defaultDir);
    m_userDir = tempDir;
    std::string target = GetUserBasedPath(name, defaultDir);
    m_userDir = userDir;

    if (source.empty() || target.empty())
        return false;   // refused and logged by GetUserBasedPath

    if (!LiesUnder(source, userDir.empty() ? defaultDir : userDir) || !LiesUnder(target, tempDir))
    {
        GetLogger()->Error("Refusing to copy '%s': it is not a file of the user folder\n", name.c_str());
        return false;
    }
    boost::system::error_code ec;
    if (PathComponents(source) == PathComponents(target) || fs::equivalent(source, target, ec))
    {
        GetLogger()->Error("Refusing to copy '%s' onto itself\n", name.c_str());
        return false;
    }

    fs::create_directory(fs::path(target).parent_path(), ec);
    ec.clear();
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec)
    {
        GetLogger()->Error("Could not copy '%s' to '%s': %s\n", source.c_str(), target.c_str(),
                           ec.message().c_str());
        return false;
    }
    return fs::exists(target, ec);
}
