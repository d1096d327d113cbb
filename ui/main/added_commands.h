#pragma once

#include <vector>

#include "main_commands.h"

namespace kletko {

// The menus of the menu bar that take added commands.
enum class AddedMenu { File, Matrix, Symbols, Help };

// One command that the program adds to the described ones: where it stands, its keys and the
// line that the page of additions tells of it. The menus, the shortcuts and that page are all
// made from the one table, so none can miss a command that another shows.
struct AddedCommand {
  const char* name;  // the menu item's object name
  AddedMenu menu;
  // Items of one group stand together; a separator line parts two groups and the described
  // items before the first one.
  int group;
  const char* caption;
  const char* shortcut;  // empty for none
  const char* second_shortcut;
  MainCommand command;
  bool checkable;  // an option that the item turns on and off
  const char* help;
};

// Every added command, in the order of its menu, menu by menu. A new command is one more row.
const std::vector<AddedCommand>& AddedCommands();

// The caption of an item as the page of additions names it: without the access key's "&".
const char* MenuCaption(AddedMenu menu);

}  // namespace kletko
