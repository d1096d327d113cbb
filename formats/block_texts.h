#pragma once

// The messages of pasting a table of numbers as a block, in one place.
namespace kletko::texts {

inline constexpr char kBlockTextRefused[] = "Из буфера обмена нельзя вставить таблицу чисел.";
inline constexpr char kBlockTextTooLong[] = "Текст в буфере обмена длиннее 16 МБ.";
inline constexpr char kBlockTextTooManyTokens[] =
    "Строка %1: в тексте больше 4 000 000 чисел, имён и знаков.";
inline constexpr char kBlockTextNotANumber[] = "Строка %1: «%2» — не число.";
inline constexpr char kBlockTextForeignDigit[] =
    "Строка %1: «%2» — не число: цифры берутся только от 0 до 9.";
inline constexpr char kBlockTextOutOfRange[] = "Строка %1: число %2 вне пределов от 0 до 255.";
inline constexpr char kBlockTextNameNotDefined[] =
    "Строка %1: «%2» — не число, и в тексте нет #define %2.";
inline constexpr char kBlockTextNameWithoutValue[] =
    "Строка %1: у имени %2 нет числа: #define в строке %3 не даёт его.";
// The name, the line of its #define and the name in it that has no value.
inline constexpr char kBlockTextNameOfUnknown[] =
    "Строка %1: у имени %2 нет числа: в #define в строке %3 не определено %4.";
inline constexpr char kBlockTextNameOutOfRange[] =
    "Строка %1: имя %2 равно %3, это вне пределов от 0 до 255.";
inline constexpr char kBlockTextEmptyField[] = "Строка %1: пустое поле.";
inline constexpr char kBlockTextTooManyNumbers[] = "Строка %1: в строке больше 1000 чисел.";
inline constexpr char kBlockTextTooManyRows[] = "Строка %1: в таблице больше 1000 строк.";
// The count of numbers with its noun, then the first row's line and its count.
inline constexpr char kBlockTextRagged[] =
    "Строка %1: %2, а в первой строке таблицы (строке %3) их %4.";
inline constexpr char kBlockTextCellOutsideRows[] =
    "Строка %1: «%2» стоит вне скобок строк таблицы.";
// This table's width and height, then the first table's line, width and height.
inline constexpr char kBlockTextLayerSize[] =
    "Строка %1: таблица %2 x %3, а первая таблица (строка %4) — %5 x %6.";
inline constexpr char kBlockTextTooManyLayers[] =
    "Строка %1: четвёртая таблица, а слоёв в блоке не больше трёх.";
inline constexpr char kBlockTextUnmatchedBracket[] = "Строка %1: скобка «%2» ничего не закрывает.";
// The closing bracket, then the opening one and its line.
inline constexpr char kBlockTextWrongBracket[] =
    "Строка %1: скобка «%2» не закрывает «%3» из строки %4.";
inline constexpr char kBlockTextUnclosedBracket[] = "Строка %1: скобка «%2» не закрыта.";
inline constexpr char kBlockTextBadOctal[] =
    "Строка %1: «%2» начинается с 0, значит, это восьмеричное число, а цифр 8 и 9 в нём быть "
    "не может.";
// The name, then the line of its #define.
inline constexpr char kBlockTextNameCycle[] =
    "Строка %1: у имени %2 нет числа: #define в строке %3 через другие имена возвращается к "
    "нему самому.";
inline constexpr char kBlockTextUtf16[] =
    "Текст записан в UTF-16. Сохраните его в кодировке UTF-8 и скопируйте снова.";
inline constexpr char kBlockTextNotUtf8[] =
    "Строка %1: текст не в кодировке UTF-8. Сохраните его в UTF-8 и скопируйте снова.";
// The string (shortened), the count of its characters with their noun, then the line of the
// longest string and its count.
inline constexpr char kBlockTextRaggedString[] =
    "Строка %1: строка «%2» короче самой длинной: в ней %3, а в строке %4 их %5.";
inline constexpr char kBlockTextNotAscii[] =
    "Строка %1: «%2» — не знак ASCII, а клетки строк уровня — коды знаков ASCII.";
// The noun after a count: 1 знак, 2 знака, 5 знаков.
inline constexpr char kCharacterOne[] = "знак";
inline constexpr char kCharacterFew[] = "знака";
inline constexpr char kCharacterMany[] = "знаков";
// The noun after a count: 1 число, 2 числа, 5 чисел.
inline constexpr char kNumberOne[] = "число";
inline constexpr char kNumberFew[] = "числа";
inline constexpr char kNumberMany[] = "чисел";

}  // namespace kletko::texts
