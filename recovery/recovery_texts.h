#pragma once

// What the recovery copies say to the user, in one place.
namespace kletko::recovery_texts {

// %1: the document's path or kUntitled; %2: when the copy was taken.
inline constexpr char kOffer[] = "Найдена несохранённая работа (%1, %2).\nВосстановить её?";
inline constexpr char kUntitled[] = "без имени";
inline constexpr char kTimeFormat[] = "dd.MM.yyyy HH:mm";

}  // namespace kletko::recovery_texts
