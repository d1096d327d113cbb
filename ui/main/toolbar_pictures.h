#pragma once

#include <QIcon>
#include <QString>

namespace kletko {

// The 16 x 16 picture of a toolbar button by its key ("New", "Open", "Save", "Cut", "Copy",
// "Paste"), in the classic 16 colours on a transparent ground. An unknown key gives an empty
// icon.
QIcon ToolbarPicture(const QString& key);

}  // namespace kletko
