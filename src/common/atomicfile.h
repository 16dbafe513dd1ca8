// Writing a game file whole or not at all: into a temporary sibling, flushed, closed and renamed
// over the file, so that a crash or a full disk half way leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

/**
 * One write of one file. Open gives the stream of the temporary sibling; Commit flushes, syncs
 * and closes it and renames it over the file, checking every result; anything short of a
 * successful Commit (a failed step, an early return, the destructor) removes the temporary and
 * leaves the old file untouched. Every failure is logged with its step and the file's name.
 */
class CAtomicFile
{
public:
    //! The steps of a write, in their order; the tests make one of them fail
    enum Step
    {
        STEP_NONE,    //!< no step fails
        STEP_OPEN,    //!< the temporary sibling cannot be made
        STEP_WRITE,   //!< a write into it fails (a full disk)
        STEP_FLUSH,   //!< the buffered bytes or the disk sync fail
        STEP_CLOSE,   //!< closing it fails
        STEP_RENAME,  //!< it cannot replace the file
    };

    explicit CAtomicFile(const std::string& path);
    ~CAtomicFile();

    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    //! Opens the temporary sibling, binary; false when it cannot be made
    bool Open();
    //! The stream to write into; null unless open
    FILE* GetFile() { return m_file; }
    //! Writes the bytes; false, and the write is lost, when they could not all be written
    bool Write(const void* bytes, std::size_t size);
    //! Completes the write: true only when the file now holds every byte written
    bool Commit();

    //! The temporary sibling of a file
    static std::string TemporaryPath(const std::string& path);

    //! Tests: every following write fails at \a step, until STEP_NONE is given; with a \a name,
    //! only the writes of files of that name (the path's last part) fail
    static void SetFailingStep(Step step, const std::string& name = std::string());

private:
    //! Logs the failed step, closes and removes the temporary; false
    bool Fail(const char* what);
    //! The tests' failing step is this one, for this file
    bool Fails(Step step) const;

    std::string m_path;       // the file written
    std::string m_temporary;  // its temporary sibling
    FILE* m_file = nullptr;   // the open temporary; null before Open and after Commit
    bool m_failed = false;    // a write failed: Commit refuses
};

//! The whole text into the file, atomically; false (logged) when the old file stays
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
