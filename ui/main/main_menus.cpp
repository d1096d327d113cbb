/*
 * Builds the main menu bar from a static tree whose order is the bar's order, then appends the
 * added commands to the menus that take them. Each item becomes a QAction named after its entry,
 * with up to two shortcuts. An item that has a command is wired to the shared run callback and
 * also added to the window.
 */
#include "main_menus.h"

#include "added_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kletko {

const std::vector<MenuEntry>& MainMenuTree() {
  using C = MainCommand;
  // Built once on first call and returned by reference. The bool decides whether the menu shows;
  // Edit and Options are built but hidden. Separators have the caption "-" and no command.
  static const std::vector<MenuEntry> tree = {
      {"FileMenu",
       "&Файл",
       true,
       {
           {"FileNew", "&Новый", "Ctrl+N", C::New},
           {"FileOpen", "&Открыть...", "Ctrl+O", C::Open},
           {"mnuFileBar0", "-", "", {}},
           {"FileSave", "&Сохранить", "Ctrl+S", C::Save},
           {"FileSaveAs", "Сохранить &как...", "", C::SaveAs},
           {"t9", "-", "", {}},
           {"FileExit", "&Выход", "", C::Exit},
       }},
      {"EditMenu",
       "&Правка",
       false,
       {
           {"EditCut", "&Вырезать", "Ctrl+X", C::Cut},
           {"EditCopy", "&Копировать", "Ctrl+C", C::Copy},
           {"EditPaste", "Вст&авить", "Ctrl+V", C::Paste},
       }},
      {"MatrixMenu",
       "&Матрица",
       true,
       {
           {"OptionsSizeMap", "&Размеры матрицы", "", C::MatrixDimensions},
           {"t4", "-", "", {}},
           {"MatrixSaveToBinFile", "Сохранить в &бинарный файл", "", C::SaveToBinaryFile},
           {"MatrixCoding", "&Кодировать в текст", "F5", C::CodeIntoText},
       }},
      {"ToolsMenu",
       "&Условные обозначения",
       true,
       {
           {"ToolsCallEditor", "Вызвать &редактор", "", C::SymbolEditor},
           {"t5", "-", "", {}},
           {"ToolsNew", "О&чистить все обозначения", "", C::ClearAllSymbols},
           {"ToolsLoad", "&Загрузить из файла", "", C::LoadSymbols},
           {"ToolsSave", "&Сохранить в файл", "", C::SaveSymbols},
       }},
      {"Options", "&Параметры", false, {}},
      {"HelpMenu",
       "&Справка",
       true,
       {
           {"Help", "&Содержание", "F1", C::Help},
           {"mnuHelpBar0", "-", "", {}},
           {"HelpAbout", "&О программе...", "", C::About},
       }},
  };
  return tree;
}

namespace {

QAction* MakeItem(QMenu& menu, QWidget& window, const MenuItemEntry& item,
                  const std::function<void(MainCommand)>& run) {
  const QString caption = QString::fromUtf8(item.caption);
  // Separators are named and given an empty shortcut list like any other item.
  QAction* action = caption == QLatin1String("-") ? menu.addSeparator() : menu.addAction(caption);
  action->setObjectName(QString::fromUtf8(item.name));
  action->setCheckable(item.checkable);
  QList<QKeySequence> shortcuts;
  for (const char* shortcut : {item.shortcut, item.second_shortcut}) {
    // An empty string means no shortcut, so an item can end up with none, one or two.
    if (*shortcut != '\0')
      shortcuts << QKeySequence(QString::fromUtf8(shortcut));
  }
  action->setShortcuts(shortcuts);
  if (item.command) {
    const MainCommand command = *item.command;
    // run and command are captured by value, so the connection does not depend on the caller's
    // reference staying alive.
    QObject::connect(action, &QAction::triggered, &window, [run, command] { run(command); });
    // Adding the action to the window keeps its shortcut working even when its menu is hidden.
    window.addAction(action);
  }
  return action;
}

// The menu of the bar that takes a group of added commands.
std::optional<AddedMenu> AddedMenuOf(const char* menu_name) {
  // Menus not named here, such as Edit and Options, take no added commands.
  const QLatin1String name(menu_name);
  if (name == QLatin1String("FileMenu"))
    return AddedMenu::File;
  if (name == QLatin1String("MatrixMenu"))
    return AddedMenu::Matrix;
  if (name == QLatin1String("ToolsMenu"))
    return AddedMenu::Symbols;
  if (name == QLatin1String("HelpMenu"))
    return AddedMenu::Help;
  return std::nullopt;
}

// The added commands of one menu after its described items, a separator before each group.
void AddCommands(QMenu& menu, AddedMenu which, QWidget& window,
                 const std::function<void(MainCommand)>& run) {
  // The group starts empty, so the first matching command always gets a separator, and each change
  // of group adds another. Groups 1, 1, 2 give separators before the first and third commands,
  // named with the menu's name plus "Added1" and "Added2". A group that comes back after another
  // would get a second separator.
  std::optional<int> group;
  for (const AddedCommand& command : AddedCommands()) {
    if (command.menu != which)
      continue;
    if (group != command.group) {
      menu.addSeparator()->setObjectName(
          QStringLiteral("%1Added%2").arg(menu.objectName()).arg(command.group));
      group = command.group;
    }
    MakeItem(menu, window,
             {command.name, command.caption, command.shortcut, command.command,
              command.second_shortcut, command.checkable},
             run);
  }
}

}  // namespace

void BuildMainMenus(QMenuBar& bar, QWidget& window, const std::function<void(MainCommand)>& run) {
  for (const MenuEntry& entry : MainMenuTree()) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(entry.caption));
    menu->setObjectName(QString::fromUtf8(entry.name));
    // Hidden menus are still filled, so their actions exist for findChild and their shortcuts stay
    // live.
    menu->menuAction()->setVisible(entry.shown);
    for (const MenuItemEntry& item : entry.items)
      MakeItem(*menu, window, item, run);
    if (const std::optional<AddedMenu> which = AddedMenuOf(entry.name))
      AddCommands(*menu, *which, window, run);
  }
}

}  // namespace kletko
