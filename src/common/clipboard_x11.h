// The X11 CLIPBOARD selection behind the clipboard functions: owning it, serving it, reading it.
#pragma once

#include <string>

namespace ClipboardX11
{

//! A window of an X11 display has been attached
bool IsAttached();

//! Takes ownership of the CLIPBOARD selection with the UTF-8 text (line feeds only); false
//! when the X server gave the selection to nobody
bool SetText(const std::string& text);

//! The selection's text as UTF-8, as its owner gives it (line ends untouched); false when
//! nobody owns it, the owner refuses both text targets or does not answer within the timeout
bool GetText(std::string& text);

} // namespace ClipboardX11
