// A fresh temporary folder per test, so tests that ctest runs side by side never share one.
#pragma once

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <string>

inline boost::filesystem::path UniqueTempDir(const std::string& stem)
{
    boost::filesystem::path dir = boost::filesystem::path(::testing::TempDir()) /
                                  boost::filesystem::unique_path(stem + "-%%%%-%%%%-%%%%");
    boost::filesystem::create_directories(dir);
    return dir;
}
