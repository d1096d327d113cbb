#pragma once

// The messages of pasting a table of numbers as a block, in one place.
namespace kletko::texts {

inline constexpr char kBlockTextRefused[] = "Из буфера обмена нельзя вставить таблицу чисел.";
inline constexpr char kBlockTextTooLong[] = "Текст в буфере обмена длиннее 16 МБ.";
inline constexpr char kBlockTextNotANumber[] = "Строка %1: «%2» — не число.";
inline constexpr char kBlockTextOutOfRange[] = "Строка %1: число %2 вне пределов от 0 до 255.";
inline constexpr char kBlockTextTooManyNumbers[] = "Строка %1: в строке больше 1000 чисел.";
inline constexpr char kBlockTextTooManyRows[] = "Строка %1: в таблице больше 1000 строк.";
// The count of numbers with its noun, then the first row's line and its count.
inline constexpr char kBlockTextRagged[] =
    "Строка %1: %2, а в первой строке таблицы (строке %3) их %4.";
inline constexpr char kBlockTextLineWithoutNumbers[] =
    "Строка %1: строка без чисел внутри таблицы.";
// The noun after a count: 1 число, 2 числа, 5 чисел.
inline constexpr char kNumberOne[] = "число";
inline constexpr char kNumberFew[] = "числа";
inline constexpr char kNumberMany[] = "чисел";

}  // namespace kletko::texts
