// The label.
#include "ui/label.h"

#include "graphics/engine/engine.h"

namespace Ui
{

CLabel::CLabel() = default;

CLabel::~CLabel() = default;

bool CLabel::EventProcess(const Event& /* event */)
{
    return true;
}

void CLabel::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    // The text's own position is the middle of the label's height.
    Math::Point pos(m_pos.x, m_pos.y + m_dim.y / 2.0f);
    if (m_textAlign == Gfx::TEXT_ALIGN_CENTER)
        pos.x = m_pos.x + m_dim.x / 2.0f;
    else if (m_textAlign == Gfx::TEXT_ALIGN_RIGHT)
        pos.x = m_pos.x + m_dim.x;
    m_engine->GetText()->DrawText(m_name, m_fontType, m_fontSize, pos, m_dim.x, m_textAlign, 0,
                                  Gfx::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace Ui
