#pragma once

// Every text that the document flows show to the user, in one place.
namespace kletko::texts {

inline constexpr char kProgramTitle[] = "Клеткограф";
inline constexpr char kUntitledPath[] = "*";
inline constexpr char kCaptionSeparator[] = " - ";
inline constexpr char kModifiedMark[] = "*";

inline constexpr char kSaveChanges[] = "Сохранить изменения?";
inline constexpr char kNewTitle[] = "Создание нового    ";
inline constexpr char kReplaceFile[] = "Файл с таким именем существует, заменить?";
inline constexpr char kClearAllSymbols[] =
    "Вы уверены, что хотите полностью очистить все условные обозначения?";

inline constexpr char kUnknownFormat[] = "Неизвестный формат файла";
inline constexpr char kOpenError[] = "Произошла ошибка при открытии файла";
inline constexpr char kSaveError[] = "Произошла ошибка при сохранении";

inline constexpr char kPreparingField[] = "Подготовка поля. Пожалуйста подождите...";
inline constexpr char kSavingFile[] = "Сохранение файла. Пожалуйста подождите...";
inline constexpr char kLoadingFile[] = "Загрузка файла. Пожалуйста подождите...";

inline constexpr char kSaveDialogTitle[] = "Save";
inline constexpr char kOpenDialogTitle[] = "Open";
inline constexpr char kMatrixFilter[] = "Файл матрицы (*.mtx)";
inline constexpr char kSymbolFilter[] = "Условные обозначения (*.tls)";
inline constexpr char kBinaryFilter[] = "Бинарный файл (*.bin)";

inline constexpr char kPointerReadout[] = "Координаты указателя: ";
inline constexpr char kViewReadout[] = "Координаты экрана:";
inline constexpr char kCodeReadout[] = "Код символа: ";
// Follows the read-out while there is a selection: "  Выделено: W x H".
inline constexpr char kSelectionReadout[] = "  Выделено: %1 x %2";
// Ends the read-out after F3 or Shift+F3: the found cell's place among the cells of its code on
// the layer, or that the layer holds none.
inline constexpr char kFoundNote[] = "  Найдено: %1 из %2";
inline constexpr char kNotFoundNote[] = "  Не найдено";
// Follows them when a placed block lay partly outside the matrix: the part written, then the
// whole block ("  Вставлено: 3 x 2 из 5 x 4"); with layers when the block has several.
inline constexpr char kPlacedPartReadout[] = "  Вставлено: %1 x %2 из %3 x %4";
inline constexpr char kPlacedPartLayersReadout[] = "  Вставлено: %1 x %2 x %3 из %4 x %5 x %6";

}  // namespace kletko::texts
