/*
 * Holds the single table of commands added to the described program and the captions of the menus
 * they go into. The table is built on the first call to AddedCommands and lives until the program
 * ends, so callers may keep the reference. Rows run menu by menu in menu order, and within a menu
 * by group. The page of additions walks the rows in this order and names each row's menu through
 * MenuCaption.
 */
#include "added_commands.h"

namespace kletko {

// Returns a function-local static. It is built once on the first call, and that start-up is
// thread-safe by the language, so every caller reads the same rows.
const std::vector<AddedCommand>& AddedCommands() {
  using C = MainCommand;
  using M = AddedMenu;
  // Every shortcut string here is later parsed by QKeySequence, and an empty string stands for no
  // key. Rows of one menu stay together, and within a menu the group number rises, so separators
  // fall between groups.
  static const std::vector<AddedCommand> table = {
      {"FileNewMatrix", M::File, 1, "Новая &матрица...", "Ctrl+Shift+N", "", C::NewMatrix, false,
       "пустая матрица заданных размеров: ширина, высота, слои и размер вида вводятся числами; "
       "сначала, как и «Новый», спрашивает о несохранённых изменениях"},
      {"FileImport", M::File, 1, "&Импорт...", "Ctrl+I", "", C::Import, false,
       "карта TMX или текст программы (всё, что читает вставка) становится новым безымянным "
       "документом размеров карты или таблицы"},
      {"FileExport", M::File, 1, "&Экспорт...", "Ctrl+E", "", C::Export, false,
       "карта TMX с рисунком символов, рисунок PNG текущего слоя или всех слоёв, новый текст "
       "программы; вид текста — по расширению имени: .h, .c, .js, .py, .rs, .lua, .csv "
       "(без расширения — заголовок C)"},
      {"FileWriteIntoSource", M::File, 1, "&Записать в текст программы...", "", "",
       C::WriteIntoSource, false,
       "клетки матрицы вписываются в таблицы уже написанного текста программы: меняются только "
       "их числа, остальной текст остаётся до байта"},

      {"EditUndo", M::Matrix, 1, "&Отменить", "Ctrl+Z", "", C::Undo, false,
       "отменяет последнее изменение клеток, символов или размеров"},
      {"EditRedo", M::Matrix, 1, "&Повторить", "Ctrl+Y", "Ctrl+Shift+Z", C::Redo, false,
       "возвращает отменённое изменение"},
      {"EditSelectAll", M::Matrix, 2, "Выделить &всё", "Ctrl+A", "", C::SelectAll, false,
       "выделяет весь слой"},
      {"EditCopyAllLayers", M::Matrix, 2, "Копировать все сло&и", "Ctrl+Shift+C", "",
       C::CopyAllLayers, false, "копирует выделенный блок со всех слоёв сразу"},
      {"EditPasteInPlace", M::Matrix, 2, "Вставить на &место", "Ctrl+Shift+V", "", C::PasteInPlace,
       false, "вставляет блок туда, откуда он был скопирован, или в левый верхний угол вида"},
      {"EditDelete", M::Matrix, 2, "&Удалить", "Del", "", C::DeleteSelection, false,
       "записывает 0 во все клетки выделения"},
      {"EditFindNext", M::Matrix, 3, "Найти &далее", "F3", "", C::FindNext, false,
       "находит следующую клетку с выбранным кодом"},
      {"EditFindPrevious", M::Matrix, 3, "Найти &ранее", "Shift+F3", "", C::FindPrevious, false,
       "находит предыдущую клетку с выбранным кодом"},
      {"EditGoToCell", M::Matrix, 3, "Перейти к &ячейке...", "Ctrl+G", "", C::GoToCell, false,
       "переходит к клетке по столбцу, строке и слою или по смещению в файле"},
      {"MatrixOverview", M::Matrix, 4, "&Обзор уровня", "F6", "", C::Overview, false,
       "весь слой в одном окне, по клетке на точку; нажатие переносит туда вид"},
      {"MatrixCodeCounts", M::Matrix, 4, "Ко&ды уровня", "F7", "", C::CodeCounts, false,
       "сколько клеток каждого кода на слое и во всей матрице; нажатие ищет код"},
      {"MatrixLayersBeneath", M::Matrix, 4, "&Нижние слои", "Ctrl+L", "", C::LayersBeneath, true,
       "показывает под клетками текущего слоя притушенные клетки нижних слоёв"},
      {"MatrixCodeNumbers", M::Matrix, 4, "Номер&а кодов", "Ctrl+K", "", C::CodeNumbers, true,
       "клетки, чей код не имеет обозначения, показывают номер кода на цвете этого кода, "
       "в поле и в обзоре"},

      {"MatrixRulesWhilePainting", M::Matrix, 5, "Правила при рисовании", "", "",
       C::RulesWhilePainting, true,
       "правила файла NAME.rules рядом с уровнем переделывают клетки вокруг каждого изменения, "
       "в том же шаге отмены"},
      {"MatrixApplyRules", M::Matrix, 5, "Применить правила ко всему уровню", "", "",
       C::ApplyRulesToLevel, false, "правила проходят по всему уровню одним шагом отмены"},
      {"MatrixOpenRules", M::Matrix, 5, "Открыть файл правил", "", "", C::OpenRulesFile, false,
       "открывает файл правил уровня в редакторе текстов, создав образец, если его нет"},

      {"ToolsLoadShapesOnly", M::Symbols, 1, "Загрузить &только символы...", "", "",
       C::LoadShapesOnly, false,
       "загружает обозначения из файла символов, не меняя размеров матрицы"},

      {"HelpAddedFeatures", M::Help, 1, "&Дополнительные возможности", "", "", C::AddedFeatures,
       false, "эта страница"},
  };
  return table;
}

// Gives the menu's title as it appears before the arrow in each row of the page of additions. None
// of these titles has an access key.
const char* MenuCaption(AddedMenu menu) {
  switch (menu) {
    case AddedMenu::File:
      return "Файл";
    case AddedMenu::Matrix:
      return "Матрица";
    case AddedMenu::Symbols:
      return "Условные обозначения";
    case AddedMenu::Help:
      return "Справка";
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer. The
  // empty caption then leaves nothing before the arrow on the page.
  return "";
}

}  // namespace kletko
