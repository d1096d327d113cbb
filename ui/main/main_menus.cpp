#include "main_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kletko {

const std::vector<MenuEntry>& MainMenuTree() {
  using C = MainCommand;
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
           {"EditUndo", "&Отменить", "Ctrl+Z", C::Undo},
           {"EditRedo", "&Повторить", "Ctrl+Y", C::Redo, "Ctrl+Shift+Z"},
           {"mnuEditBar0", "-", "", {}},
           {"EditSelectAll", "Выделить &всё", "Ctrl+A", C::SelectAll},
           {"EditCopyAllLayers", "Копировать все сло&и", "Ctrl+Shift+C", C::CopyAllLayers},
           {"EditPasteInPlace", "Вставить на &место", "Ctrl+Shift+V", C::PasteInPlace},
           {"EditDelete", "&Удалить", "Del", C::DeleteSelection},
           {"mnuEditBar1", "-", "", {}},
           {"EditFindNext", "Найти &далее", "F3", C::FindNext},
           {"EditFindPrevious", "Найти &ранее", "Shift+F3", C::FindPrevious},
           {"EditGoToCell", "Перейти к &ячейке...", "Ctrl+G", C::GoToCell},
       }},
      {"MatrixMenu",
       "&Матрица",
       true,
       {
           {"OptionsSizeMap", "&Размеры матрицы", "", C::MatrixDimensions},
           {"t4", "-", "", {}},
           {"MatrixSaveToBinFile", "Сохранить в &бинарный файл", "", C::SaveToBinaryFile},
           {"MatrixCoding", "&Кодировать в текст", "F5", C::CodeIntoText},
           {"mnuMatrixBar1", "-", "", {}},
           {"MatrixOverview", "&Обзор уровня", "F6", C::Overview},
           {"MatrixLayersBeneath", "&Нижние слои", "Ctrl+L", C::LayersBeneath, "", true},
           {"MatrixCodeCounts", "Ко&ды уровня", "F7", C::CodeCounts},
           {"mnuMatrixBar2", "-", "", {}},
           {"MatrixRulesWhilePainting", "Правила при рисовании", "", C::RulesWhilePainting, "",
            true},
           {"MatrixApplyRules", "Применить правила ко всему уровню", "", C::ApplyRulesToLevel},
           {"MatrixOpenRules", "Открыть файл правил", "", C::OpenRulesFile},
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
  QAction* action = caption == QLatin1String("-") ? menu.addSeparator() : menu.addAction(caption);
  action->setObjectName(QString::fromUtf8(item.name));
  action->setCheckable(item.checkable);
  QList<QKeySequence> shortcuts;
  for (const char* shortcut : {item.shortcut, item.second_shortcut}) {
    if (*shortcut != '\0')
      shortcuts << QKeySequence(QString::fromUtf8(shortcut));
  }
  action->setShortcuts(shortcuts);
  if (item.command) {
    const MainCommand command = *item.command;
    QObject::connect(action, &QAction::triggered, &window, [run, command] { run(command); });
    window.addAction(action);
  }
  return action;
}

}  // namespace

void BuildMainMenus(QMenuBar& bar, QWidget& window, const std::function<void(MainCommand)>& run) {
  for (const MenuEntry& entry : MainMenuTree()) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(entry.caption));
    menu->setObjectName(QString::fromUtf8(entry.name));
    menu->menuAction()->setVisible(entry.shown);
    for (const MenuItemEntry& item : entry.items)
      MakeItem(*menu, window, item, run);
  }
}

}  // namespace kletko
