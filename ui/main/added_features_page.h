#pragma once

#include <QString>

namespace kletko {

// The page "Дополнительные возможности" as rich text: every added command from the table of
// added commands with its menu, item and keys, every key of the main window's menus, and what the
// program adds beyond its menus: gestures on the field, clipboard forms, the forms of program
// source that Paste and Import read, and the command-line tool.
QString AddedFeaturesHtml();

}  // namespace kletko
