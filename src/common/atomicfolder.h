// Writing a folder of game files whole or not at all: into a temporary sibling, which then
// takes the folder's place, so that a save cut short leaves the previous one as it was and no
// file of a new save is ever paired with a file of the old one.
#pragma once

#include <string>

/**
 * One write of one folder. Open makes the empty temporary sibling (the folder's name and
 * ".tmp") that the writer fills; Commit swaps it with the old folder in one rename and removes
 * the old one from the temporary name (a file system that cannot swap moves the old folder
 * aside, name and ".old.tmp", renames the new one into place and removes the old one). An old
 * folder that cannot be removed waits at ".old.tmp" until the next write. Anything short of a
 * successful Commit (a failed step, the destructor) removes the temporary sibling and leaves the
 * old folder where it was. Both temporary names end in ".tmp", which the saves list skips. Every
 * failure is logged with its step and the folder's name.
 *
 * A folder found moved aside by an earlier write that stopped between its two renames is put
 * back by Open, so that the save it holds is not lost.
 */
class CAtomicFolder
{
public:
    //! The steps of a write, in their order; the tests make one of them fail
    enum Step
    {
        STEP_NONE,       //!< no step fails
        STEP_MAKE,       //!< the temporary sibling cannot be made
        STEP_SET_ASIDE,  //!< the old folder cannot be moved aside
        STEP_PLACE,      //!< the new folder cannot take its place
        STEP_REMOVE,     //!< the old folder cannot be removed (the new one is in place)
    };

    explicit CAtomicFolder(const std::string& path);
    ~CAtomicFolder();

    CAtomicFolder(const CAtomicFolder&) = delete;
    CAtomicFolder& operator=(const CAtomicFolder&) = delete;

    //! Makes the empty temporary sibling; false when it cannot be made
    bool Open();
    //! The folder to write the files into: the temporary sibling
    const std::string& GetPath() const { return m_temporary; }
    //! Puts the written folder in place of the old one: true when the folder now holds the new
    //! files (an old folder that cannot be removed stays aside, logged, until the next write)
    bool Commit();

    //! Tests: every following write fails at \a step, until STEP_NONE is given
    static void SetFailingStep(Step step);

private:
    //! Logs the failed step and removes the temporary sibling; false
    bool Fail(const char* what, const std::string& reason);

    std::string m_path;       // the folder written
    std::string m_temporary;  // its temporary sibling
    std::string m_aside;      // where the old folder waits while the new one moves in
    bool m_open = false;      // the temporary sibling exists and is ours
};
