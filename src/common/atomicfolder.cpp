// Writing a folder of game files whole or not at all.
#include "common/atomicfolder.h"

#include "common/logger.h"

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace
{

CAtomicFolder::Step g_failingStep = CAtomicFolder::STEP_NONE;

//! The tests' failing step is this one: the error the file system would give
bool Fails(CAtomicFolder::Step step, boost::system::error_code& error)
{
    if (g_failingStep != step)
        return false;
    error = boost::system::errc::make_error_code(boost::system::errc::io_error);
    return true;
}

bool IsEmptyFolder(const std::string& path)
{
    boost::system::error_code error;
    return fs::is_directory(path, error) && fs::is_empty(path, error) && !error;
}

} // namespace

CAtomicFolder::CAtomicFolder(const std::string& path)
    : m_path(path), m_temporary(path + ".tmp"), m_aside(path + ".old.tmp")
{
}

CAtomicFolder::~CAtomicFolder()
{
    if (m_open)
    {
        boost::system::error_code error;
        fs::remove_all(m_temporary, error);
    }
}

void CAtomicFolder::SetFailingStep(Step step)
{
    g_failingStep = step;
}

bool CAtomicFolder::Fail(const char* what, const std::string& reason)
{
    GetLogger()->Error("Cannot write the folder \"%.300s\": %s (%s); the folder is left as it was\n", m_path.c_str(),
                       what, reason.c_str());
    boost::system::error_code error;
    fs::remove_all(m_temporary, error);
    m_open = false;
    return false;
}

bool CAtomicFolder::Open()
{
    boost::system::error_code error;
    if (fs::exists(m_aside, error))
    {
        // An earlier write stopped between its renames: the folder aside is the last complete
        // one, unless the new one made it into place.
        if (!fs::exists(m_path, error) || IsEmptyFolder(m_path))
        {
            fs::remove(m_path, error);
            fs::rename(m_aside, m_path, error);
            if (error)
                return Fail("the folder left aside by an earlier write cannot be put back", error.message());
            GetLogger()->Info("The folder \"%.300s\" left aside by an earlier write is back in place\n",
                              m_path.c_str());
        }
        else
        {
            fs::remove_all(m_aside, error);
        }
    }

    fs::remove_all(m_temporary, error);  // what an earlier write left half made
    error.clear();
    if (Fails(STEP_MAKE, error) || !fs::create_directory(m_temporary, error) || error)
        return Fail("the temporary folder cannot be made", error ? error.message() : "it exists");
    m_open = true;
    return true;
}

bool CAtomicFolder::Commit()
{
    if (!m_open)
        return false;
    boost::system::error_code error;
    const bool hadOld = fs::exists(m_path, error);
    if (hadOld)
    {
        if (Fails(STEP_SET_ASIDE, error))
            return Fail("the old folder cannot be moved aside", error.message());
        fs::rename(m_path, m_aside, error);
        if (error)
            return Fail("the old folder cannot be moved aside", error.message());
    }

    if (!Fails(STEP_PLACE, error))
        fs::rename(m_temporary, m_path, error);
    if (error)
    {
        const std::string reason = error.message();
        if (hadOld)
        {
            boost::system::error_code back;
            fs::rename(m_aside, m_path, back);
            if (back)
                GetLogger()->Error("The old folder \"%.300s\" stays aside: %s; the next write puts it back\n",
                                   m_aside.c_str(), back.message().c_str());
        }
        return Fail("the new folder cannot take its place", reason);
    }
    m_open = false;

    if (hadOld)
    {
        if (!Fails(STEP_REMOVE, error))
            fs::remove_all(m_aside, error);
        if (error)
            GetLogger()->Error("The old folder \"%.300s\" cannot be removed (%s); the next write removes it\n",
                               m_aside.c_str(), error.message().c_str());
    }
    return true;
}
