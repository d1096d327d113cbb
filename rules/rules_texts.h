/*
 * The message templates for each refused-rules-file problem, shown in the editor; %1 and %2 are
 * filled from the values of a RulesError.
 */
#pragma once

// The reasons of a refused rules file as the editor shows them, in Russian.
namespace kletko::rules_texts {

// The reasons, by problem.
inline constexpr char kCannotRead[] = "файл не читается";
inline constexpr char kFileTooLarge[] = "файл длиннее %1 байт";
inline constexpr char kNotUtf8[] = "строка не в кодировке UTF-8";
inline constexpr char kUnknownWord[] = "непонятное слово «%1»";
inline constexpr char kBadNumber[] = "«%1» не число";
inline constexpr char kCodeTooLarge[] = "код %1 больше 255";
inline constexpr char kBadRange[] = "в диапазоне «%1» начало больше конца";
inline constexpr char kUnknownName[] = "нет множества «%1»";
inline constexpr char kNameTwice[] = "множество «%1» уже определено";
inline constexpr char kBadName[] = "«%1» не годится в имена";
inline constexpr char kCircularSets[] = "множество «%1» по кругу называет само себя";
inline constexpr char kSetTooLarge[] = "в множестве больше %1 частей";
inline constexpr char kEmptySet[] = "множество «%1» пусто";
inline constexpr char kTooManyRules[] = "правил больше %1";
inline constexpr char kTooManyPasses[] = "проходов больше %1";
inline constexpr char kTooManySets[] = "множеств больше %1";
inline constexpr char kBadLayer[] = "слой «%1»: нужен слой от 1 до 3";
// %1 and %2 take a pattern's width and height.
inline constexpr char kEvenPattern[] = "образец %1 x %2: ширина и высота должны быть нечётными";
inline constexpr char kLargePattern[] = "образец %1 x %2 больше 9 x 9";
inline constexpr char kRowWidths[] = "в строке образца %1 клеток, а в первой %2";
inline constexpr char kNoPattern[] = "у правила нет образца";
// %1 takes the rule's name, or "rule" when it has none, as the reader passes it.
inline constexpr char kNoOutput[] = "правило «%1» не закончено строкой «->»";
inline constexpr char kMissingOutput[] = "после «->» нет кода";
inline constexpr char kBadWeight[] = "вес в «%1»: нужно целое от 1 до 1000000";
inline constexpr char kBadChance[] = "вероятность «%1»: нужно от 0% до 100%";
inline constexpr char kExtraWords[] = "лишнее слово «%1»";
inline constexpr char kMissingWords[] = "за «%1» не хватает слов";
// %1 is the FIRST word as written and %2 the last code the run would reach, matching the two
// values the reader sets for FormsPastLastCode.
inline constexpr char kFormsPastLastCode[] =
    "формы от %1 дошли бы до кода %2, а коды кончаются на 255";
inline constexpr char kBadPatternCell[] =
    "клетка образца «%1»: нужен код, диапазон, множество, ! или *";
inline constexpr char kStrayOutput[] = "«->» вне правила";

}  // namespace kletko::rules_texts
