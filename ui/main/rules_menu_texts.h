#pragma once

// The texts of the main window's rules: status bar notes and messages of our own.
namespace kletko::rules_menu_texts {

inline constexpr char kRulesInForce[] = "Правила: %1";
inline constexpr char kRulesRefusedAt[] = "Правила: строка %1: %2";
inline constexpr char kRulesRefused[] = "Правила: %1";
inline constexpr char kCellsChanged[] = "Изменено ячеек: %1";
inline constexpr char kRefusedMessageAt[] =
    "Файл правил %1 не принят: строка %2: %3.\nДействуют прежние правила.";
inline constexpr char kRefusedMessage[] =
    "Файл правил %1 не принят: %2.\nДействуют прежние правила.";
inline constexpr char kExampleNotWritten[] = "Не удалось создать файл правил %1.";
inline constexpr char kUntitledLevel[] =
    "У уровня ещё нет файла. Сохраните уровень: файл правил лежит рядом с ним под тем же "
    "именем.";

}  // namespace kletko::rules_menu_texts
