// The main dialog's state: construction, the services it reaches, folders and options.
#include "screen/maindialog.h"

#include "app/app.h"
#include "app/system.h"
#include "common/profile.h"
#include "graphics/engine/engine.h"
#include "level/player_name.h"
#include "level/robotmain.h"
#include "sound/sound.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <boost/filesystem/path.hpp>

namespace Ui
{

namespace
{

//! The programs' files folder: "files" beside the savegame folder
std::string FilesDirBeside(const std::string& savegameDir)
{
    boost::filesystem::path savegame(savegameDir);
    if (savegame.filename() == "." || savegame.filename().empty())
        savegame = savegame.parent_path();  // "savegame/" names the same folder as "savegame"
    return (savegame.parent_path() / "files").generic_string();
}

//! The menus' refusal: an invalid name, a failed deletion, nothing selected
const Sound SOUND_REFUSED = static_cast<Sound>(22);

} // namespace

CMainDialog::CMainDialog(CRobotMain* main)
    : m_main(main),
      m_savegameDir(GetSystemUtils()->GetSavegameDirectoryLocation()),
      m_filesDir(FilesDirBeside(m_savegameDir)),
      m_fullScreen(CApplication::GetInstancePointer()->GetVideoConfig().fullScreen)
{
    DefPerso();
}

CMainDialog::~CMainDialog() = default;

// Services ------------------------------------------------------------------------------------

Gfx::CEngine* CMainDialog::Engine()
{
    return Gfx::CEngine::GetInstancePointer();
}

CInterface* CMainDialog::Interface()
{
    return m_main->GetInterface();
}

Gfx::CCamera* CMainDialog::Camera()
{
    return m_main->GetCamera();
}

CSoundInterface* CMainDialog::Sound()
{
    return CApplication::GetInstancePointer()->GetSound();
}

void CMainDialog::PlayRefusal()
{
    if (Sound() != nullptr)
        Sound()->Play(SOUND_REFUSED, 1.0f, 1.0f, false);
}

CWindow* CMainDialog::PageWindow()
{
    return static_cast<CWindow*>(Interface()->SearchControl(EVENT_WINDOW5));
}

// Folders -------------------------------------------------------------------------------------

const std::string& CMainDialog::GetSavegameDir()
{
    return m_savegameDir;
}

const std::string& CMainDialog::GetPublicDir()
{
    return m_publicDir;
}

const std::string& CMainDialog::GetFilesDir()
{
    return m_filesDir;
}

std::string CMainDialog::GamerDir()
{
    return m_main->GetGamerDir();
}

std::string CMainDialog::GamerFile(const char* name, const char* file)
{
    // The same rule as the current player's folder: a name it refuses names no file at all.
    const std::string player = name != nullptr ? name : "";
    if (!IsValidPlayerName(player))
        return "";
    return m_savegameDir + "/" + player + "/" + file;
}

// Options -------------------------------------------------------------------------------------

bool CMainDialog::GetTooltip() { return m_tooltip; }
void CMainDialog::SetGlint(bool glint) { m_glint = glint; }
bool CMainDialog::GetGlint() { return m_glint; }
bool CMainDialog::GetSoluce4() { return m_soluce4; }
bool CMainDialog::GetMovies() { return m_movies; }
void CMainDialog::SetNiceReset(bool nice) { m_niceReset = nice; }
bool CMainDialog::GetNiceReset() { return m_niceReset; }
void CMainDialog::SetHimselfDamage(bool damage) { m_himselfDamage = damage; }
bool CMainDialog::GetHimselfDamage() { return m_himselfDamage; }

} // namespace Ui
