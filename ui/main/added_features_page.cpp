/*
 * Builds the rich-text page of additions. It holds a table with one row per added command, the
 * shortcuts of the described menus in one sentence, and two fixed HTML sections on gestures,
 * clipboard and source text. The command rows come from AddedCommands and the described keys from
 * MainMenuTree. So a command or shortcut added to those tables shows on the page without a change
 * here. Text taken from those tables is HTML-escaped, while the two fixed sections are literal
 * markup and go in unchanged.
 */
#include "added_features_page.h"

#include <QKeySequence>
#include <QStringList>

#include "added_commands.h"
#include "main_menus.h"

namespace kletko {

namespace {

// What no menu item carries: the gestures on the field and the keys of the field and the
// overview, the clipboard, program source and the command-line tool.
constexpr char kGestures[] = R"(
<h3>Поле: мышь и клавиши</h3>
<table border="1" cellpadding="3" cellspacing="0">
<tr><td>Shift + протягивание</td><td>заполняет прямоугольник кодом (левая кнопка — выбранным, правая — 0)</td></tr>
<tr><td>Ctrl + щелчок</td><td>заливка: клетка и все соседние с тем же кодом получают код</td></tr>
<tr><td>Ctrl + Shift + щелчок</td><td>замена: все клетки слоя с кодом этой клетки получают код</td></tr>
<tr><td>средняя кнопка</td><td>выбирает код клетки, как нажатие на палитру</td></tr>
<tr><td>колесо, Shift + колесо</td><td>прокрутка по строкам, с Shift — по столбцам</td></tr>
<tr><td>Ctrl + колесо, Ctrl++, Ctrl+-</td><td>масштаб: больше или меньше клеток в виде</td></tr>
<tr><td>S</td><td>переключает рисование и выделение; протягивание левой кнопкой выделяет прямоугольник</td></tr>
<tr><td>протягивание выделения (с Ctrl — копия)</td><td>переносит или копирует клетки на слое</td></tr>
<tr><td>Esc, правый щелчок</td><td>снимает выделение, бросает плавающий блок</td></tr>
<tr><td>X, Y, Z, Shift+Z</td><td>отражают и поворачивают плавающий блок</td></tr>
<tr><td>H (в окне обзора)</td><td>подсвечивает клетки выбранного кода</td></tr>
</table>
<p>Строка состояния после описанного показания называет слой («Слой 2 из 3») и, пока указатель над полем, код клетки под ним с его подписью.</p>
<p>Каждое изменение клеток, символов и размеров — один шаг отмены. Несохранённая работа
сохраняется в копию для восстановления и предлагается при следующем запуске.</p>
)";

// Inserted as markup with no escaping, so any tag typed here must be valid HTML, and a literal "<"
// or "&" must be written as an entity.
constexpr char kClipboardAndSource[] = R"(
<h3>Буфер обмена</h3>
<p>Копирование кладёт блок в трёх видах: собственный тип редактора
(application/x-kletkograf-block), текст из чисел с запятой после каждого (в скобках { } или [ ]
это массив C, C++, C#, Java, Go, Rust, JavaScript, Python и Lua) и рисунок PNG.</p>
<h3>Тексты программ</h3>
<p>Вставка и импорт читают таблицу чисел так, как её пишет программа: объявления C, C++, C#,
Java, Go, Rust, JavaScript, TypeScript, Python и Lua, комментарии, #define и #if, числа
десятичные, 0x, 0b, 0o, с суффиксами и разделителями, CSV; две или три таблицы одного размера
становятся слоями. Копирование того же места возвращает вставленный текст, меняя только числа
изменённых клеток.</p>
<h3>Программа командной строки kletkograf-cli</h3>
<p>info, code, bin, tls, new, import, png, tmx, from-tmx, stats, from-text, into-text;
kletkograf-cli --help выводит всё. Импорт, экспорт и запись в текст программы в меню «Файл»
делают то же, что from-tmx, from-text, tmx, png и into-text.</p>
)";

// Escapes &, <, > and quotes, so a help line containing them shows as text and not as markup.
QString Escaped(const char* text) {
  return QString::fromUtf8(text).toHtmlEscaped();
}

// A caption as the menu shows it: the access key's "&" is not seen.
QString Shown(const char* caption) {
  return QString::fromUtf8(caption).remove(QLatin1Char('&'));
}

// Joins the one or two shortcuts with ", " and skips empty ones. Each is parsed and written back
// in the portable form, so the spelling does not depend on the system's language. Two empty
// strings give an empty cell.
QString Keys(const char* shortcut, const char* second_shortcut) {
  QString keys;
  for (const char* one : {shortcut, second_shortcut}) {
    // Both pointers are dereferenced, so neither may be null; the tables use "" for no key.
    if (*one == '\0')
      continue;
    if (!keys.isEmpty())
      keys += QStringLiteral(", ");
    keys += QKeySequence(QString::fromUtf8(one)).toString(QKeySequence::PortableText);
  }
  return keys.toHtmlEscaped();
}

// One row per command, in table order: the menu and item, then the keys, then the help line. The
// caption loses its "&" before escaping, so "Новая &матрица..." shows as "Новая матрица...".
QString AddedCommandRows() {
  QString rows;
  for (const AddedCommand& command : AddedCommands()) {
    rows += QStringLiteral("<tr><td>%1 → %2</td><td>%3</td><td>%4</td></tr>\n")
                .arg(Escaped(MenuCaption(command.menu)), Shown(command.caption).toHtmlEscaped(),
                     Keys(command.shortcut, command.second_shortcut), Escaped(command.help));
  }
  return rows;
}

// The keys of the described items, so the page names every key of the window.
QString DescribedKeys() {
  QStringList keys;
  for (const MenuEntry& menu : MainMenuTree()) {
    for (const MenuItemEntry& item : menu.items) {
      // Only the first shortcut is tested, so an item with only a second shortcut is left out.
      if (*item.shortcut != '\0')
        keys << QStringLiteral("%1 — %2").arg(Keys(item.shortcut, item.second_shortcut),
                                              Shown(item.caption).toHtmlEscaped());
    }
  }
  // Joined by semicolons into one sentence. With no keyed item at all the sentence is left with
  // nothing before its full stop.
  return keys.join(QStringLiteral("; "));
}

}  // namespace

QString AddedFeaturesHtml() {
  QString html = QStringLiteral("<h2>Дополнительные возможности</h2>\n");
  html += QStringLiteral(
      "<p>Всё, что добавлено к описанной программе, стоит в конце своего меню после "
      "черты.</p>\n<h3>Команды меню</h3>\n"
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
      "<tr><th>Меню → пункт</th><th>Клавиши</th><th>Что делает</th></tr>\n");
  html += AddedCommandRows();
  // The result of DescribedKeys is already escaped, so it goes into the sentence as it is.
  html += QStringLiteral("</table>\n<p>Клавиши описанных команд: %1.</p>\n").arg(DescribedKeys());
  html += QString::fromUtf8(kGestures);
  html += QString::fromUtf8(kClipboardAndSource);
  return html;
}

}  // namespace kletko
