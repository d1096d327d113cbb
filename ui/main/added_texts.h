#pragma once

// The texts of the main window's added commands and read-outs, in one place.
namespace kletko::texts {

// The status bar after the read-out: the layer, and the code under the pointer on the field.
inline constexpr char kLayerNote[] = "  Слой %1 из %2";
inline constexpr char kCodeNote[] = "  Код %1";
inline constexpr char kCodeLabelNote[] = "  Код %1: %2";
// After an open, paste or import that brings cells of codes without shapes, while their numbers
// are not shown.
inline constexpr char kCodesWithoutShapesNote[] =
    "  Есть клетки с кодами без обозначений: номера кодов — Ctrl+K";

inline constexpr char kImportFilter[] =
    "Карта TMX или текст программы (*.tmx *.h *.hpp *.c *.cpp *.cs *.java *.go *.rs *.js *.ts "
    "*.py *.lua *.csv *.txt)";
inline constexpr char kExportFilter[] =
    "Карта TMX, рисунок PNG или текст программы (*.tmx *.png *.h *.c *.js *.py *.rs *.lua *.csv)";
inline constexpr char kSourceFilter[] =
    "Текст программы (*.h *.hpp *.c *.cpp *.cs *.java *.go *.rs *.js *.ts *.py *.lua *.csv "
    "*.txt)";

inline constexpr char kFileCannotBeRead[] = "Файл %1 не удаётся прочитать.";
inline constexpr char kFileTooLarge[] = "Файл %1 больше 64 МБ.";
inline constexpr char kFileCannotBeWritten[] = "Файл %1 не удаётся записать.";
inline constexpr char kNotRegularFile[] = "%1 - не обычный файл.";
inline constexpr char kMapRefused[] = "Карту %1 нельзя открыть: %2.";
inline constexpr char kTextRefused[] = "Из файла %1 нельзя прочитать таблицу чисел.";
inline constexpr char kNoTable[] = "В файле %1 нет таблицы чисел.";
inline constexpr char kAllLayersQuestion[] =
    "Нарисовать все слои, один под другим? (Нет - только текущий слой.)";
inline constexpr char kPictureTooLarge[] =
    "Рисунок в %1 x %2 точек слишком велик: не больше 16384 точек по стороне и 512 МБ.";
inline constexpr char kOtherSize[] =
    "В тексте %1 таблица %2 x %3, слоёв: %4, а матрица %5 x %6, слоёв: %7. Текст не изменён.";
inline constexpr char kTextUnchanged[] = "  Текст программы уже содержит эту матрицу";
inline constexpr char kTextWritten[] = "  Матрица записана в текст программы";

}  // namespace kletko::texts
