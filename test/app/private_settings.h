// The settings file of a test: in a folder of the test's own, never the player's.
#pragma once

#include "common/profile.h"

#include "app/temp_dir.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <string>

/**
 * The settings file in a folder of the test's own while the object lives, not the player's:
 * what the test set is written there as the object goes, so nothing is left to be written into
 * the player's folder when the application ends.
 */
class PrivateSettings
{
public:
    PrivateSettings()
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        m_hadPrevious = previous != nullptr;
        if (m_hadPrevious)
            m_previous = previous;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }

    ~PrivateSettings()
    {
        if (CProfile::IsCreated())
            CProfile::GetInstancePointer()->SaveCurrentDirectory();
        if (m_hadPrevious)
            setenv("XDG_CONFIG_HOME", m_previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        boost::filesystem::remove_all(m_folder);
    }

    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

private:
    const boost::filesystem::path m_folder = UniqueTempDir("settings");
    std::string m_previous;
    bool m_hadPrevious = false;
};
