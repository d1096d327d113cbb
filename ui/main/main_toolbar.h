#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "main_commands.h"

class QToolBar;

namespace kletko {

// The command of a toolbar button's key: compared exactly, with case, against "New", "Open",
// "Save", "Cut", "Copy" and "Paste" in this order; a key that matches none runs nothing.
std::optional<MainCommand> ToolbarCommandOfKey(const QString& key);

// Fills `toolbar` with its buttons, pictures only, each with its tooltip; a click passes the
// button's key to `dispatch`.
void BuildMainToolbar(QToolBar& toolbar, const std::function<void(const QString& key)>& dispatch);

}  // namespace kletko
