/*
 * Assembles the help text as one HTML string for Qt's rich-text engine. Small helpers turn a Type
 * into inline CSS, wrap text in spans or whole paragraphs, and supply the longer passages.
 * HelpDocumentHtml lists the paragraphs in reading order, joins them and wraps them in a body that
 * sets the base face, size and colour. Nothing is cached: each call builds the string anew.
 */
#include "help_document.h"

#include <QStringList>

#include "dialog_font.h"

namespace kletko {

namespace {

// Hex colours as written into the CSS; kBlack is also the body's base colour.
constexpr char kRed[] = "#ff0000";
constexpr char kBlue[] = "#0000ff";
constexpr char kBlack[] = "#000000";

// How a paragraph is laid out and typed.
enum class Align { Centre, Justify };

// Colour, weight and size of a run of text; one of the four constants below is passed wherever a
// type is needed.
struct Type {
  const char* color;
  bool bold;
  int points;
};

constexpr Type kTitle{kRed, true, 20};
constexpr Type kRegular{kBlack, false, 10};
constexpr Type kBold{kBlack, true, 10};
constexpr Type kHeading{kBlue, true, 10};

// Two chained arg calls: the first fills %1 and %2, the second the one placeholder left, %3. For
// kTitle this gives "color:#ff0000; font-weight:700; font-size:20pt;".
QString Css(Type type) {
  return QStringLiteral("color:%1; font-weight:%2; font-size:%3pt;")
      .arg(QString::fromUtf8(type.color), type.bold ? QStringLiteral("700") : QStringLiteral("400"))
      .arg(type.points);
}

// Paragraphs sit tight on each other, as in a plain rich-text file.
QString Paragraph(Align align, Type type, const QString& body) {
  const QString align_css =
      align == Align::Centre ? QStringLiteral("center") : QStringLiteral("justify");
  // An empty body is written as a <br /> and flagged with Qt's empty-paragraph property, so it
  // still takes a line; this is how the blank lines between sections are made.
  const QString empty_css =
      body.isEmpty() ? QStringLiteral(" -qt-paragraph-type:empty;") : QString();
  return QStringLiteral(
             "<p align=\"%1\" style=\"margin:0px; -qt-block-indent:0; text-indent:0px;%2 "
             "%3\">%4</p>")
      .arg(align_css, empty_css, Css(type), body.isEmpty() ? QStringLiteral("<br />") : body);
}

// Used inside a paragraph to change the type of part of its text, as in WhatIsAMatrix, whose
// question is set as a heading.
QString Span(Type type, const QString& text) {
  return QStringLiteral("<span style=\"%1\">%2</span>").arg(Css(type), text);
}

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

QString Introduction() {
  return Utf8(
      "Эта программа была задумана как универсальный редактор матричных карт для программистов, "
      "которые пишут игры: до неё автору приходилось писать новый редактор для каждой своей "
      "игры. Со временем оказалось, что с её помощью можно редактировать любую информацию, "
      "которая складывается в матрицу.");
}

QString WhatIsAMatrix() {
  return Span(kRegular, Utf8("И так, ")) +
         Span(kHeading, Utf8("что же собой представляют матрицы, созданные в этой программе?")) +
         Span(kRegular,
              Utf8(" Матрица — это таблица данных, в которой у каждого элемента есть своё место "
                   "по горизонтали и по вертикали (имеются в виду двумерные матрицы). Здесь "
                   "элементы матрицы — байты, то есть числа от 0 до 255. Каждому байту можно "
                   "назначить условное обозначение: рисунок, цвет, символ. Условные обозначения "
                   "редактируются и сохраняются как в одном файле с матрицей, так и отдельно, "
                   "чтобы потом загрузить их при создании другого файла. Саму матрицу можно "
                   "сохранить и как бинарный файл, в котором нет ни размеров, ни условных "
                   "обозначений."));
}

// The last word is tagged lang="en" inside a document declared Russian.
QString Coding() {
  return Utf8(
             "Кроме того, матрицу можно закодировать, например для вставки в исходный текст "
             "программы, в последовательность чисел, разделённых запятыми, или в "
             "последовательность символов, чтобы хранить данные в переменных типа ") +
         QStringLiteral("<span lang=\"en\">String</span>.");
}

}  // namespace

QString HelpDocumentHtml() {
  const QString title = Utf8("Клеткограф");
  // Each QString() entry becomes a blank line; the one under the history heading is typed bold,
  // like the entries that follow it.
  const QStringList paragraphs = {
      Paragraph(Align::Centre, kTitle, title),
      Paragraph(Align::Justify, kRegular, QString()),
      Paragraph(Align::Justify, kRegular, Introduction()),
      Paragraph(Align::Justify, kRegular, QString()),
      Paragraph(Align::Justify, kRegular, WhatIsAMatrix()),
      Paragraph(Align::Justify, kRegular, QString()),
      Paragraph(Align::Justify, kRegular, Coding()),
      Paragraph(Align::Justify, kRegular, QString()),
      Paragraph(Align::Justify, kHeading, Utf8("История версий.")),
      Paragraph(Align::Justify, kBold, QString()),
      Paragraph(Align::Justify, kBold, Utf8("Версия 1.0 от 25.11.2006")),
      Paragraph(Align::Justify, kRegular, Utf8("1. Вышла на свет")),
      Paragraph(Align::Justify, kRegular, QString()),
      Paragraph(Align::Justify, kBold, Utf8("Версия 1.1 от 04.03.2007")),
      Paragraph(Align::Justify, kRegular,
                Utf8("1. Исправлена ошибка при загрузке больших матриц.")),
      Paragraph(Align::Justify, kRegular,
                Utf8("2. Исправлена ошибка при ведении правой клавиши за границу видимой "
                     "области.")),
      Paragraph(Align::Justify, kRegular, Utf8("3. Написан этот хелп.")),
  };
  // The program's own dialog face, so the document reads the same on every machine.
  return QStringLiteral(
             "<html lang=\"ru\"><body style=\"font-family:'%1'; "
             "font-size:10pt; color:%2;\">%3</body></html>")
      .arg(DialogFontFamily(), QString::fromUtf8(kBlack), paragraphs.join(QString()));
}

}  // namespace kletko
