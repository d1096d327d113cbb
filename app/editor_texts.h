/*
 * Russian messages and help that the editor prints on the terminal, kept as UTF-8 byte strings
 * that callers convert with QString::fromUtf8.
 */
#pragma once

// What the editor itself prints on the terminal, in one place.
namespace kletko::editor_texts {

// Also set as the application name in run_editor.cpp, which names the data folder, and used as the
// prefix of each Complain line.
inline constexpr char kProgram[] = "kletkograf";

inline constexpr char kUsage[] = "Использование: kletkograf [ФАЙЛ.mtx | ФАЙЛ.tls]\n";
inline constexpr char kHelp[] =
    "Клеткограф — редактор байтовых матриц.\n"
    "\n"
    "  ФАЙЛ.mtx       открыть файл матрицы при запуске\n"
    "  ФАЙЛ.tls       загрузить условные обозначения при запуске\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n"
    "\n"
    "Без дисплея редактор можно запустить так: xvfb-run -a kletkograf\n";
inline constexpr char kMoreHelp[] = "Подробнее: kletkograf --help\n";

// Each %1 and %2 is filled by QString::arg in command_line.cpp with the arguments as the user
// typed them.
inline constexpr char kUnknownOption[] = "неизвестный параметр «%1»";
inline constexpr char kMissingValue[] = "у параметра «%1» нет значения";
inline constexpr char kTwoFiles[] = "можно открыть только один файл, а названы «%1» и «%2»";
inline constexpr char kEmptyName[] = "пустое имя файла";

inline constexpr char kNoDisplay[] =
    "нет графического дисплея (не заданы ни DISPLAY, ни WAYLAND_DISPLAY): запустите редактор в "
    "графическом сеансе или под виртуальным дисплеем: xvfb-run -a kletkograf";

// %1 is the store's path, printed when SettingsStore falls back to a store that cannot be written.
inline constexpr char kUnusableStore[] =
    "файл настроек «%1» — не обычный файл; редактор начинает с настройками по умолчанию и не "
    "сохранит их при закрытии";

}  // namespace kletko::editor_texts
