// A settings folder of the test's own: whatever a test sets in the settings is written there
// when the application goes, never into the settings file of the user running the tests.
#pragma once

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <string>
#include <unistd.h>

/**
 * Points XDG_CONFIG_HOME at a fresh folder for its life and puts the variable back after. A
 * fixture holds it before its application, so that the settings written when the application
 * is deleted still land in the folder. A test that sets the variable itself for a while works
 * as before: it puts back this folder.
 */
class ScopedSettingsFolder
{
public:
    ScopedSettingsFolder()
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        m_hadPrevious = previous != nullptr;
        if (m_hadPrevious)
            m_previous = previous;
        m_root = boost::filesystem::path(::testing::TempDir()) /
                 boost::filesystem::unique_path("settings-" + std::to_string(getpid()) + "-%%%%-%%%%");
        boost::filesystem::create_directories(m_root);
        setenv("XDG_CONFIG_HOME", m_root.c_str(), 1);
    }

    ~ScopedSettingsFolder()
    {
        if (m_hadPrevious)
            setenv("XDG_CONFIG_HOME", m_previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        boost::system::error_code error;
        boost::filesystem::remove_all(m_root, error);
    }

    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;

private:
    boost::filesystem::path m_root;
    std::string m_previous;
    bool m_hadPrevious = false;
};
