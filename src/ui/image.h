// The picture: a picture file shown over the control's rectangle, optionally framed.
#pragma once

#include "ui/control.h"

#include <string>

namespace Ui
{

//! The longest picture name kept, in bytes: the room of a save folder's picture path
const std::size_t IMAGE_NAME_MAX = 99;

class CImage : public CControl
{
public:
    CImage();
    //! The picture's texture leaves the engine's cache with the control
    ~CImage() override;

    //! Icon 0 asks for a frame; a text picture (icon -1) takes its event's name
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    //! Ignores every event
    bool EventProcess(const Event& event) override;
    void Draw() override;

    //! The texture of the picture shown so far leaves the cache; the new one is loaded when
    //! next drawn. A name longer than IMAGE_NAME_MAX bytes is cut between two characters.
    void SetFilenameImage(const char* name);
    const char* GetFilenameImage();

protected:
    std::string m_filename;   // the picture's name in the textures folder; empty none
};

} // namespace Ui
