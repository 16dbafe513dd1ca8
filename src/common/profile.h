// The settings file: an INI tree in memory, typed reads and writes, and user-file paths.
#pragma once

#include "common/singleton.h"

#include <boost/property_tree/ptree.hpp>

#include <string>
#include <vector>

//! Read once at start-up; written back (only when a value was set) when the defaults have been
//! stored at the first start and when the instance is destroyed at the end of the program.
class CProfile : public CSingleton<CProfile>
{
public:
    CProfile();
    //! Writes the file when a value was set during the run
    ~CProfile() override;

    //! Reads the file at the platform's settings location; false (logged) when it cannot be read
    bool InitCurrentDirectory();
    //! Writes the whole tree when a value was set; the old file is replaced only by a complete one,
    //! and one that could not be read is first kept as "morvane.ini.bad"
    bool SaveCurrentDirectory();

    bool GetLocalProfileString(std::string section, std::string key, std::string& value);
    bool GetLocalProfileInt(std::string section, std::string key, int& value);
    bool GetLocalProfileFloat(std::string section, std::string key, float& value);

    bool SetLocalProfileString(std::string section, std::string key, std::string value);
    bool SetLocalProfileInt(std::string section, std::string key, int value);
    bool SetLocalProfileFloat(std::string section, std::string key, float value);

    //! The values of the keys whose names contain \a keyPrefix followed by digits, in file order
    std::vector<std::string> GetLocalProfileSection(std::string section, std::string keyPrefix);

    //! The folder of the user level being played; empty outside user levels
    void SetUserDir(std::string dir);
    //! The path of a file name from settings or scene files: a bare name goes into
    //! \a defaultDir, "%user%" becomes the user folder. Empty (and logged) for a name whose part
    //! after "%user%" would leave that folder.
    std::string GetUserBasedPath(std::string name, std::string defaultDir);
    //! Copies a user file (a name with "%user%") into the same place under the "temp" folder
    bool CopyFileToTemp(std::string name);

private:
    template<typename T> bool Get(const std::string& section, const std::string& key, T& value);
    template<typename T> bool Set(const std::string& section, const std::string& key, const T& value);

    boost::property_tree::ptree m_tree;   // one child per section, one grandchild per key
    bool m_dirty = false;                 // a value was set since the file was read or last written
    bool m_unreadableFile = false;        // the file exists but could not be read: keep it before writing
    std::string m_userDir;                // replaces "%user%"; empty outside user levels
};

inline CProfile* GetProfile()
{
    return CProfile::GetInstancePointer();
}
