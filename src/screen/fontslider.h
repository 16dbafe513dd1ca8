// The font-size slider of the program editor and the help browser: the one scale both show.
#pragma once

namespace Ui
{

//! The slider spans the font sizes 9 to 21: smaller is unreadable, larger leaves too few lines a page
const float FONT_SLIDER_MIN = 9.0f;
const float FONT_SLIDER_SPAN = 12.0f;

//! The font size a slider's value (0 to 1) stands for
inline float FontSizeOfSlider(float value)
{
    return FONT_SLIDER_MIN + FONT_SLIDER_SPAN * value;
}

//! The slider's value (0 to 1) that shows a font size
inline float SliderOfFontSize(float size)
{
    return (size - FONT_SLIDER_MIN) / FONT_SLIDER_SPAN;
}

} // namespace Ui
