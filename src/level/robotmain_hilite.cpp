// The mission controller: the highlight of the object under the mouse and the tooltip of what
// the mouse rests on.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "app/app.h"
#include "common/stringutils.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "level/mainmovie.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"
#include "screen/mainshort.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/window.h"

namespace
{

//! Seconds the mouse must rest before its tooltip shows
const float TOOLTIP_DELAY = 0.2f;
//! The tooltip's text size, and where its text starts below and right of the mouse
const float TOOLTIP_FONT_SIZE = 12.0f;
const Math::Point TOOLTIP_OFFSET(0.022f, -0.052f);
//! The frame around the text: left and right, below, above (interface units)
const float TOOLTIP_MARGIN_X = 0.01f;
const float TOOLTIP_MARGIN_BELOW = 0.006f;
const float TOOLTIP_MARGIN_ABOVE = 0.008f;
//! The tooltip's frame style
const int TOOLTIP_ICON = 1;

} // namespace

void CRobotMain::HiliteObject(Math::Point pos)
{
    // A fixed scene, a movie and the loading cursor show nothing to point at.
    if ((m_fixScene && m_phase != PHASE_PERSO) || m_movieLock || m_movie->IsExist() ||
        m_app->GetMouseMode() == MOUSE_MODE_NONE)
        return;

    ClearInterface();

    CObject* object = m_short->DetectShort(pos);
    std::string text;
    if (m_dialog->GetTooltip() && m_interface->GetTooltip(pos, text))
    {
        m_tooltipPos = pos;
        m_tooltipName = text;
        m_tooltipTime = 0.0f;
        m_tooltipOfControl = true;
        // A shortcut button's object is still highlighted under its tooltip.
        if (object == nullptr || m_suspended)
            return;
    }
    if (m_suspended)
        return;

    if (object == nullptr)
    {
        bool inMap = false;
        object = m_map->DetectMap(pos, inMap);
        if (object == nullptr)
        {
            if (inMap)
                return;
            object = DetectObject(pos);
            // On board, the robot itself fills the view: it is not what the player points at.
            if (m_camera->GetType() == Gfx::CAM_TYPE_ONBOARD && object == m_camera->GetControllingObject())
                object = nullptr;
        }
    }
    if (object == nullptr)
        return;

    if (m_dialog->GetTooltip() && object->GetTooltipName(text))
    {
        m_tooltipPos = pos;
        m_tooltipName = text;
        m_tooltipTime = 0.0f;
        m_tooltipOfControl = false;
    }
    if (IsSelectable(object))
    {
        object->SetHilite(true);
        m_map->SetHighlight(object);
        m_short->SetHighlight(object);
        m_hiliteActive = true;
    }
}

void CRobotMain::HiliteClear()
{
    m_interface->DeleteControl(EVENT_TOOLTIP);
    m_tooltipName.clear();
    if (!m_hiliteActive)
        return;

    int none = -1;
    m_engine->SetHighlightRank(&none);
    ForEachObject([](CObject* object) { object->SetHilite(false); });
    m_map->SetHighlight(nullptr);
    m_short->SetHighlight(nullptr);
    m_hiliteActive = false;
}

void CRobotMain::ClearInterface()
{
    HiliteClear();
    m_tooltipName.clear();
}

void CRobotMain::HiliteFrame(float rTime)
{
    if ((m_fixScene && m_phase != PHASE_PERSO) || m_movieLock || m_movie->IsExist())
        return;

    // The window is made again every frame, so it always shows the latest text.
    m_tooltipTime += rTime;
    m_interface->DeleteControl(EVENT_TOOLTIP);
    if (m_tooltipOfControl && !m_tooltipName.empty() && !ControlStillShows(m_tooltipPos, m_tooltipName))
        m_tooltipName.clear();
    if (m_tooltipTime >= TOOLTIP_DELAY && !m_tooltipName.empty())
        CreateTooltip(m_tooltipPos, m_tooltipName);
}

bool CRobotMain::ControlStillShows(Math::Point pos, const std::string& text)
{
    // A control's tooltip goes with it: the mouse rests, but the dialog or the editor under it
    // may have closed, or the control may have been hidden or disabled. Nothing is kept of the
    // control but the place it was found at, so no control is reached after it was deleted.
    std::string now;
    return m_interface->GetTooltip(pos, now) && now == text;
}

void CRobotMain::CreateTooltip(Math::Point pos, const std::string& text)
{
    Gfx::CText* fonts = m_engine->GetText();
    Math::Point start(pos.x + TOOLTIP_OFFSET.x, pos.y + TOOLTIP_OFFSET.y);
    Math::Point corner1;
    Math::Point corner2;
    fonts->SizeText(text, Gfx::FONT_SANS, TOOLTIP_FONT_SIZE, start, Gfx::TEXT_ALIGN_LEFT, corner1, corner2);

    corner1.x -= TOOLTIP_MARGIN_X;
    corner2.x += TOOLTIP_MARGIN_X;
    corner1.y -= TOOLTIP_MARGIN_BELOW;
    corner2.y += TOOLTIP_MARGIN_ABOVE;

    // Kept on the screen: pushed left at the right edge, up at the bottom.
    if (corner2.x > 1.0f)
    {
        const float excess = corner2.x - 1.0f;
        corner1.x -= excess;
        corner2.x -= excess;
    }
    if (corner1.y < 0.0f)
    {
        const float excess = -corner1.y;
        corner1.y += excess;
        corner2.y += excess;
    }

    const Math::Point dim(corner2.x - corner1.x, corner2.y - corner1.y);
    Ui::CWindow* window = m_interface->CreateWindows(corner1, dim, TOOLTIP_ICON, EVENT_TOOLTIP);
    if (window == nullptr)
        return;
    window->SetState(Ui::STATE_SHADOW);
    window->SetTrashEvent(false);  // a click goes through the tooltip to what lies under it

    const float height = fonts->GetHeight(Gfx::FONT_SANS, TOOLTIP_FONT_SIZE);
    const Math::Point labelPos(corner1.x, corner1.y - height / 2.0f);
    window->CreateLabel(labelPos, dim, -1, EVENT_LABEL2, text);
}

void CRobotMain::UpdateInfoText()
{
    if (!m_showPos)
        return;
    CObject* selected = GetSelect();
    if (selected == nullptr)
        return;
    const Math::Vector pos = selected->GetPosition(0);
    const float unit = GetUnitScale();
    m_infoText = StrUtils::Format("Pos = %.2f ; %.2f", pos.x / unit, pos.z / unit);
}

const std::string& CRobotMain::GetInfoText()
{
    return m_infoText;
}
