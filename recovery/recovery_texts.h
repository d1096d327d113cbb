#pragma once

// What the recovery copies say to the user, in one place.
namespace kletko::recovery_texts {

// %1: the document's path or kUntitled; %2: when the copy was taken.
inline constexpr char kOffer[] = "Найдена несохранённая работа (%1, %2).\nВосстановить её?";
inline constexpr char kUntitled[] = "без имени";
// Date and time are joined by a no-break space, so a wrapped line never parts them.
inline constexpr char kTimeFormat[] = "dd.MM.yyyy\u00A0HH:mm";
// After the offer when several copies are found at one start: %1 of %2.
inline constexpr char kOfferCount[] = " (%1 из %2)";

// %1: the copy as it was found; %2: the name it was set aside under.
inline constexpr char kBrokenCopy[] =
    "Не удалось прочитать копию несохранённой работы «%1».\nОна отложена как «%2».";
inline constexpr char kBrokenCopyKept[] =
    "Не удалось прочитать копию несохранённой работы «%1».\nОна оставлена на месте.";

// %1: the recovery folder; %2: the reason.
inline constexpr char kCopiesFailing[] =
    "Не удаётся сохранить копию несохранённой работы в папке «%1»: %2.\n"
    "Работа продолжается, но после сбоя её не восстановить: сохраняйте файл почаще.";
inline constexpr char kCopiesFailingLine[] =
    "копия несохранённой работы не записана в папку «%1»: %2";

// Why a copy could not be written.
inline constexpr char kNoSpace[] = "на диске нет места";
inline constexpr char kNoRights[] = "нет прав на запись";
inline constexpr char kReadOnly[] = "диск доступен только для чтения";
inline constexpr char kNotAFolder[] = "это не папка";
inline constexpr char kOtherError[] = "ошибка записи: %1";

}  // namespace kletko::recovery_texts
