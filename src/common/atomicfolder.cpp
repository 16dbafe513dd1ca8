// Writing a folder of game files whole or not at all.
#include "common/atomicfolder.h"

#include "common/logger.h"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

//! Removes the folder \a path and what it holds: the names listed once and unlinked where they
//! are, without a look at each first (a save holds files only; a folder in it is gone into);
//! false when anything is left
bool RemoveFolderAt(int parent, const char* path)
{
    const int folder = openat(parent, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    DIR* listing = fdopendir(folder);
    if (listing == nullptr)
    {
        close(folder);
        return false;
    }
    bool removed = true;
    for (dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (entry->d_type == DT_DIR || unlinkat(folder, name, 0) != 0)
        {
            // A folder (or a kind the listing does not tell, which unlink refuses as a folder)
            removed = (errno == EISDIR || errno == EPERM || entry->d_type == DT_DIR) && RemoveFolderAt(folder, name) &&
                      removed;
        }
    }
    closedir(listing);
    return removed && unlinkat(parent, path, AT_REMOVEDIR) == 0;
}

//! Removes the folder \a path whole, with the file system's own walk when the quick one leaves
//! anything; true when it is gone
bool RemoveFolder(const std::string& path, boost::system::error_code& error)
{
    if (RemoveFolderAt(AT_FDCWD, path.c_str()))
        return true;
    fs::remove_all(path, error);
    return !error;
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

    error.clear();
    if (Fails(STEP_MAKE, error))
        return Fail("the temporary folder cannot be made", error.message());
    if (mkdir(m_temporary.c_str(), 0777) != 0)
    {
        // What an earlier write left half made, or the old folder a commit took the place of
        if (errno == EEXIST)
            RemoveFolder(m_temporary, error);
        if (mkdir(m_temporary.c_str(), 0777) != 0)
            return Fail("the temporary folder cannot be made", std::strerror(errno));
    }
    m_open = true;
    return true;
}

bool CAtomicFolder::Commit()
{
    if (!m_open)
        return false;
    boost::system::error_code error;
    if (Fails(STEP_PLACE, error) || (g_failingStep == STEP_SET_ASIDE && fs::exists(m_path) && Fails(STEP_SET_ASIDE, error)))
        return Fail(g_failingStep == STEP_PLACE ? "the new folder cannot take its place" : "the old folder cannot be moved aside",
                    error.message());

    // One rename swaps the new folder and the old one, so the folder's name holds one of them
    // whole at every moment; the old one then lies at the temporary name, where a write cut
    // short before its removal leaves it for the next write's Open.
    if (renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_path.c_str(), RENAME_EXCHANGE) == 0)
    {
        m_open = false;
        if (Fails(STEP_REMOVE, error) || !RemoveFolder(m_temporary, error))
        {
            // Aside, where the next write removes it (a folder at the temporary name it would
            // take for its own half-made one)
            boost::system::error_code aside;
            fs::rename(m_temporary, m_aside, aside);
            GetLogger()->Error("The old folder \"%.300s\" cannot be removed (%s); the next write removes it\n",
                               (aside ? m_temporary : m_aside).c_str(), error.message().c_str());
        }
        return true;
    }
    const int swapError = errno;
    if (swapError == ENOENT && !fs::exists(m_path, error))
    {
        // No old folder: the new one takes the free name.
        if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
            return Fail("the new folder cannot take its place", std::strerror(errno));
        m_open = false;
        return true;
    }
    if (swapError != EINVAL && swapError != ENOSYS && swapError != ENOTSUP)
        return Fail("the new folder cannot take its place", std::strerror(swapError));

    // A file system that cannot swap two names: the old folder is moved aside first.
    error.clear();
    const bool hadOld = fs::exists(m_path, error);
    if (hadOld)
    {
        fs::rename(m_path, m_aside, error);
        if (error)
            return Fail("the old folder cannot be moved aside", error.message());
    }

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
            RemoveFolder(m_aside, error);
        if (error)
            GetLogger()->Error("The old folder \"%.300s\" cannot be removed (%s); the next write removes it\n",
                               m_aside.c_str(), error.message().c_str());
    }
    return true;
}
