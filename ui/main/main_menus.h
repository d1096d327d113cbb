#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "main_commands.h"

class QMenuBar;
class QWidget;

namespace kletko {

// One item of a menu; a caption of "-" is a separator line.
struct MenuItemEntry {
  const char* name;
  const char* caption;
  const char* shortcut;  // empty for none
  std::optional<MainCommand> command;
  const char* second_shortcut = "";  // empty for none
  bool checkable = false;            // an option that the item turns on and off
};

struct MenuEntry {
  const char* name;
  const char* caption;
  bool shown;
  std::vector<MenuItemEntry> items;
};

// The menu bar, left to right, each menu's items top to bottom.
const std::vector<MenuEntry>& MainMenuTree();

// Fills `bar` with the menu tree; every menu and item carries its name as its object name.
// The items' actions are also added to `window`, so their shortcuts act even in a hidden menu.
void BuildMainMenus(QMenuBar& bar, QWidget& window, const std::function<void(MainCommand)>& run);

}  // namespace kletko
