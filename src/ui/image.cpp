// The picture.
#include "ui/image.h"

#include "common/stringutils.h"
#include "graphics/engine/engine.h"

namespace Ui
{

namespace
{

// Shows a picture file over the control's rectangle, with an optional frame behind it. The setter
// only stores the name and drops the old texture; loading waits until Draw, which asks the engine
// for the texture by that name. The name is thus the link to the engine's cache, and the
// destructor uses it to remove the last texture.
const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! The picture lies this far inside the rectangle, so that a frame shows around it
const float PICTURE_INSET_X = 0.0078125f;
const float PICTURE_INSET_Y = 0.010416667f;

} // namespace

CImage::CImage() = default;

CImage::~CImage()
{
    if (!m_filename.empty())
        m_engine->DeleteTexture(m_filename);
}

bool CImage::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    if (icon == -1)
        SetName(GetResourceName(m_eventType));
    return true;
}

bool CImage::EventProcess(const Event& /* event */)
{
    return true;
}

void CImage::SetFilenameImage(const char* name)
{
    // The old name is the only key to its texture, so the deletion must come before the name is
    // overwritten.
    if (!m_filename.empty())
        m_engine->DeleteTexture(m_filename);
    // Null becomes an empty name, which makes Draw stop after the frame.
    m_filename = StrUtils::Utf8Truncate(name != nullptr ? name : "", IMAGE_NAME_MAX);
}

const char* CImage::GetFilenameImage()
{
    return m_filename.c_str();
}

void CImage::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    if (m_icon == 0)
    {
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
        DrawIcon(m_pos, m_dim, Math::Point(0.626953125f, 0.751953125f), Math::Point(0.748046875f, 0.873046875f),
                 Math::Point(0.015625f, 0.020833334f), 0.03125f);
    }

    if (m_filename.empty())
        return;

    m_engine->LoadTexture(m_filename);
    m_engine->SetTexture(m_filename);
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    // The size shrinks by twice the inset, leaving equal margins on opposite sides.
    DrawIcon(Math::Point(m_pos.x + PICTURE_INSET_X, m_pos.y + PICTURE_INSET_Y),
             Math::Point(m_dim.x - PICTURE_INSET_X * 2.0f, m_dim.y - PICTURE_INSET_Y * 2.0f), Math::Point(0.0f, 0.0f),
             Math::Point(1.0f, 1.0f));
}

} // namespace Ui
