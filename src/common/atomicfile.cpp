// Writing a game file whole or not at all.
#include "common/atomicfile.h"

#include "common/logger.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

CAtomicFile::Step g_failingStep = CAtomicFile::STEP_NONE;
std::string g_failingName;  // empty: every file fails

} // namespace

CAtomicFile::CAtomicFile(const std::string& path) : m_path(path), m_temporary(TemporaryPath(path))
{
}

CAtomicFile::~CAtomicFile()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        std::remove(m_temporary.c_str());
    }
}

std::string CAtomicFile::TemporaryPath(const std::string& path)
{
    // Beside the file, in the same folder: a rename across file systems would copy.
    return path + ".tmp";
}

void CAtomicFile::SetFailingStep(Step step, const std::string& name)
{
    g_failingStep = step;
    g_failingName = name;
}

bool CAtomicFile::Fails(Step step) const
{
    if (g_failingStep != step)
        return false;
    if (!g_failingName.empty())
    {
        const std::size_t slash = m_path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
        if (name != g_failingName)
            return false;
    }
    errno = EIO;
    return true;
}

bool CAtomicFile::Fail(const char* what)
{
    GetLogger()->Error("Cannot write \"%.300s\": %s (%s); the file is left as it was\n", m_path.c_str(), what,
                       std::strerror(errno));
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    std::remove(m_temporary.c_str());
    return false;
}

bool CAtomicFile::Open()
{
    m_failed = false;
    m_file = Fails(STEP_OPEN) ? nullptr : std::fopen(m_temporary.c_str(), "wb");
    if (m_file == nullptr)
        return Fail("the temporary file cannot be made");
    return true;
}

bool CAtomicFile::Write(const void* bytes, std::size_t size)
{
    if (m_file == nullptr || m_failed)
        return false;
    if (size == 0)
        return true;
    if (Fails(STEP_WRITE) || std::fwrite(bytes, 1, size, m_file) != size)
    {
        m_failed = true;
        return false;
    }
    return true;
}

bool CAtomicFile::Commit()
{
    if (m_file == nullptr)
        return false;
    // Writers that print into the stream themselves are checked here, by its error flag (and
    // the tests' full disk reaches them here).
    if (m_failed || Fails(STEP_WRITE) || std::ferror(m_file) != 0)
        return Fail("writing failed");
    if (Fails(STEP_FLUSH) || std::fflush(m_file) != 0 || fsync(fileno(m_file)) != 0)
        return Fail("the written bytes cannot be flushed to the disk");
    FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0 || Fails(STEP_CLOSE))
        return Fail("the temporary file cannot be closed");
    if (Fails(STEP_RENAME) || std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return Fail("the temporary file cannot replace it");
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    CAtomicFile file(path);
    if (!file.Open())
        return false;
    file.Write(bytes.data(), bytes.size());  // a failed write is refused and logged by Commit
    return file.Commit();
}
