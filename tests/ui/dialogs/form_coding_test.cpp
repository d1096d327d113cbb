// The text coding window: its shape, the codings it shows and copies, switching between them,
// and how its text box follows the window's outer size.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "document.h"
#include "form_coding.h"
#include "program_emblem.h"
#include "text_coding.h"

namespace kletko {

namespace {

QComboBox* ComboOf(const QWidget* window) {
  return window->findChild<QComboBox*>(QStringLiteral("Combo1"));
}

QPlainTextEdit* TextOf(const QWidget* window) {
  return window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

// The text box's whole text as the user gets it: selected and copied to the clipboard.
QString CopyAll(QPlainTextEdit* text) {
  QGuiApplication::clipboard()->clear();
  text->selectAll();
  text->copy();
  return QGuiApplication::clipboard()->text();
}

// A window owned by the test: closing would delete it, so it is deleted here instead.
std::unique_ptr<FormCoding> OpenWindow(const Document& document) {
  auto window = std::make_unique<FormCoding>(document);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get()))
    return nullptr;
  return window;
}

Label LabelOfBytes(std::initializer_list<uint8_t> bytes) {
  Label label{};
  std::copy(bytes.begin(), bytes.end(), label.begin());
  return label;
}

// The start-up matrix's digit line: ten zeros.
const QString kZeroLine = QStringLiteral(" 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");

}  // namespace

class FormCodingTest : public QObject {
  Q_OBJECT

 private slots:
  void IsASizableDialogCentredWithItsControls();
  void ClosingDeletesTheWindow();
  void OpensOnTheDigitCodingOfTheStartUpMatrix();
  void ShowsAndCopiesEachCoding_data();
  void ShowsAndCopiesEachCoding();
  void CopiesPartialSelectionsWithCrLf_data();
  void CopiesPartialSelectionsWithCrLf();
  void ChangingTheCodingDiscardsTypingAndLeavesNoUndo();
  void TextBoxFollowsTheOuterSize_data();
  void TextBoxFollowsTheOuterSize();
  void MaximisingGrowsTheTextBox();
};

void FormCodingTest::IsASizableDialogCentredWithItsControls() {
  Document document;
  FormCoding window(document);
  QCOMPARE(window.size(), QSize(515, 470));  // 7725 x 7050 twips

  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QCOMPARE(window.objectName(), QStringLiteral("FormCoding"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Кодирование матрицы в текст"));
  QCOMPARE(window.windowIcon().pixmap(32).toImage(), ProgramEmblem().pixmap(32).toImage());
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QCOMPARE(window.minimumSize(), QSize(0, 0));
  QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  const QPoint screen_centre = window.screen()->availableGeometry().center();
  const QPoint window_centre = window.frameGeometry().center();
  QVERIFY2((screen_centre - window_centre).manhattanLength() <= 1,
           qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                          .arg(window_centre.x())
                          .arg(window_centre.y())
                          .arg(screen_centre.x())
                          .arg(screen_centre.y())));

  auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
  QVERIFY(label);
  QCOMPARE(label->text(), QStringLiteral("Кодирование в"));
  QComboBox* combo = ComboOf(&window);
  QVERIFY(combo);
  QVERIFY(!combo->isEditable());
  // The design's places (120, 120) and (1320, 75) twips, whatever font the machine has: the
  // label's text ends before the list begins.
  QCOMPARE(label->geometry(), QRect(8, 8, 89, 17));
  QVERIFY(label->x() + label->fontMetrics().horizontalAdvance(label->text()) < combo->x());
  QCOMPARE(combo->x(), 88);
  QCOMPARE(combo->y(), 5);
  QCOMPARE(combo->size(), QSize(289, 21));
  QCOMPARE(combo->count(), 2);
  QCOMPARE(combo->itemText(0), QStringLiteral("Цифровую последовательность"));
  QCOMPARE(combo->itemText(1), QStringLiteral("Символьную последовательность"));

  QPlainTextEdit* text = TextOf(&window);
  QVERIFY(text);
  QCOMPARE(text->pos(), QPoint(8, 32));
  QVERIFY(!text->isReadOnly());
  QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void FormCodingTest::ClosingDeletesTheWindow() {
  Document document;
  QPointer<FormCoding> window = new FormCoding(document);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(window.isNull());
}

void FormCodingTest::OpensOnTheDigitCodingOfTheStartUpMatrix() {
  Document document;  // 10 x 10 cells, one layer, all 0
  const auto window = OpenWindow(document);
  QVERIFY(window);
  QCOMPARE(ComboOf(window.get())->currentIndex(), 0);

  // CR LF ends each line in the box; the last line end leaves an empty last line.
  QPlainTextEdit* text = TextOf(window.get());
  QCOMPARE(text->blockCount(), 11);
  for (int line = 0; line < 10; ++line)
    QCOMPARE(text->document()->findBlockByNumber(line).text(), kZeroLine);
  QCOMPARE(text->document()->findBlockByNumber(10).text(), QString());

  // What the user pastes is the coding itself, line ends included.
  QCOMPARE(CopyAll(text), QString(kZeroLine + QStringLiteral("\r\n")).repeated(10));
}

void FormCodingTest::ShowsAndCopiesEachCoding_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("layers");
  QTest::addColumn<QList<int>>("cells");  // layer by layer, row by row
  QTest::addColumn<QString>("expected");

  QTest::newRow("digits of one row")
      << 0 << 3 << 1 << 1 << QList<int>{12, 0, 255} << QStringLiteral(" 12, 0, 255\r\n");
  QTest::newRow("digits, one column, no commas")
      << 0 << 1 << 3 << 1 << QList<int>{7, 80, 0} << QStringLiteral(" 7\r\n 80\r\n 0\r\n");
  QTest::newRow("digits, two layers follow each other")
      << 0 << 2 << 1 << 2 << QList<int>{1, 2, 3, 4} << QStringLiteral(" 1, 2\r\n 3, 4\r\n");
  // Code 1: "a", a zero byte, "b". Code 2: Cyrillic Ж (0xC6). Code 0 and 3: no label.
  QTest::newRow("labels, zero bytes skipped, Windows-1251")
      << 1 << 3 << 2 << 1 << QList<int>{1, 2, 1, 0, 3, 2} << QStringLiteral("abЖab\r\nЖ\r\n");
  QTest::newRow("no labels: only line ends")
      << 1 << 2 << 2 << 2 << QList<int>{0, 3, 3, 0, 0, 0, 3, 3}
      << QStringLiteral("\r\n\r\n\r\n\r\n");
}

void FormCodingTest::ShowsAndCopiesEachCoding() {
  QFETCH(int, mode);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, layers);
  QFETCH(QList<int>, cells);
  QFETCH(QString, expected);

  Document document;
  document.Geometry().SetWidth(width);
  document.Geometry().SetHeight(height);
  document.Geometry().SetLayerCount(layers);
  qsizetype next = 0;
  for (int layer = 1; layer <= layers; ++layer)
    for (int row = 1; row <= height; ++row)
      for (int column = 1; column <= width; ++column)
        document.SetCell(column, row, layer, static_cast<uint8_t>(cells[next++]));
  document.SetLabel(1, LabelOfBytes({97, 0, 98}));
  document.SetLabel(2, LabelOfBytes({0xC6}));

  const auto window = OpenWindow(document);
  QVERIFY(window);
  ComboOf(window.get())->setCurrentIndex(mode);
  QPlainTextEdit* text = TextOf(window.get());

  QCOMPARE(CopyAll(text), expected);
  QCOMPARE(text->toPlainText(), QString(expected).replace(QStringLiteral("\r\n"), "\n"));
}

void FormCodingTest::CopiesPartialSelectionsWithCrLf_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<QString>("expected");

  // The box holds " 1, 2" and " 3, 4", one line each; positions count a line end as one.
  QTest::newRow("inside a line") << 1 << 5 << QStringLiteral("1, 2");
  QTest::newRow("across a line end") << 3 << 9 << QStringLiteral(" 2\r\n 3,");
  QTest::newRow("a whole line with its end") << 0 << 6 << QStringLiteral(" 1, 2\r\n");
  QTest::newRow("backwards") << 9 << 3 << QStringLiteral(" 2\r\n 3,");
}

void FormCodingTest::CopiesPartialSelectionsWithCrLf() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QString, expected);

  Document document;
  document.Geometry().SetWidth(2);
  document.Geometry().SetHeight(2);
  document.SetCell(1, 1, 1, 1);
  document.SetCell(2, 1, 1, 2);
  document.SetCell(1, 2, 1, 3);
  document.SetCell(2, 2, 1, 4);
  const auto window = OpenWindow(document);
  QVERIFY(window);
  QPlainTextEdit* text = TextOf(window.get());

  QTextCursor cursor = text->textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  text->setTextCursor(cursor);
  QGuiApplication::clipboard()->clear();
  text->copy();
  QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void FormCodingTest::ChangingTheCodingDiscardsTypingAndLeavesNoUndo() {
  Document document;
  document.SetLabel(0, LabelOfBytes({'x'}));
  const auto window = OpenWindow(document);
  QVERIFY(window);
  QComboBox* combo = ComboOf(window.get());
  QPlainTextEdit* text = TextOf(window.get());
  const QString digits = text->toPlainText();
  const QString characters = QStringLiteral("xxxxxxxxxx\n").repeated(10);

  // The coding set on opening cannot be undone away.
  QVERIFY(!text->document()->isUndoAvailable());

  text->setFocus();
  QTest::keyClicks(text, QStringLiteral("typed"));
  QVERIFY(text->toPlainText().startsWith(QStringLiteral("typed")));

  // The user picks the other coding from the list with the keyboard.
  QTest::keyClick(combo, Qt::Key_Down);
  QCOMPARE(combo->currentIndex(), 1);
  QCOMPARE(text->toPlainText(), characters);
  QVERIFY(!text->document()->isUndoAvailable());

  QTest::keyClicks(text, QStringLiteral("more"));
  QTest::keyClick(combo, Qt::Key_Up);
  QCOMPARE(combo->currentIndex(), 0);
  QCOMPARE(text->toPlainText(), digits);
  QVERIFY(!text->document()->isUndoAvailable());
  QCOMPARE(text->textCursor().position(), 0);

  // Undo after a rebuild cannot take the coding away.
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(text->toPlainText(), digits);
}

void FormCodingTest::TextBoxFollowsTheOuterSize_data() {
  QTest::addColumn<QList<QSize>>("outer_sizes");  // the window's outer sizes, in turn
  QTest::addColumn<QSize>("expected");            // Text1 after the last of them

  // Text1 = outer size less 380 x 1000 twips, i.e. 25.3 x 66.7 pixels, rounded.
  QTest::newRow("larger") << QList<QSize>{{800, 600}} << QSize(775, 533);
  QTest::newRow("smaller") << QList<QSize>{{300, 200}} << QSize(275, 133);
  // Height 67 px is 1005 twips: 5 twips left, which rounds to an empty box.
  QTest::newRow("just tall enough") << QList<QSize>{{300, 200}, {300, 67}} << QSize(275, 0);
  // 66 px is 990 twips: the height would be below 0 and is left as it was.
  QTest::newRow("too short: width only") << QList<QSize>{{300, 200}, {400, 66}} << QSize(375, 133);
  QTest::newRow("very short: width only") << QList<QSize>{{300, 200}, {400, 10}} << QSize(375, 133);
  // 25 px is 375 twips: the width fails, and the height is not tried either.
  QTest::newRow("too narrow: nothing") << QList<QSize>{{300, 200}, {25, 500}} << QSize(275, 133);
  QTest::newRow("just wide enough") << QList<QSize>{{300, 200}, {26, 500}} << QSize(1, 433);
}

void FormCodingTest::TextBoxFollowsTheOuterSize() {
  QFETCH(QList<QSize>, outer_sizes);
  QFETCH(QSize, expected);

  Document document;
  const auto window = OpenWindow(document);
  QVERIFY(window);
  // The frame the window system adds, if any (none offscreen).
  const QSize frame = window->frameGeometry().size() - window->size();
  for (const QSize& outer : outer_sizes) {
    const QSize client = outer - frame;
    if (client.width() < 1 || client.height() < 1)
      QSKIP("the window system's frame is larger than the outer size under test");
    window->resize(client);
    QTRY_COMPARE(window->frameGeometry().size(), outer);
  }
  QPlainTextEdit* text = TextOf(window.get());
  QCOMPARE(text->size(), expected);
  QCOMPARE(text->pos(), QPoint(8, 32));
}

void FormCodingTest::MaximisingGrowsTheTextBox() {
  Document document;
  const auto window = OpenWindow(document);
  QVERIFY(window);
  QPlainTextEdit* text = TextOf(window.get());
  // At creation: the outer size of a 515 x 470 client.
  const QSize frame = window->frameGeometry().size() - window->size();
  QCOMPARE(text->size(), QSize(515, 470) + frame - QSize(25, 67));

  window->showMaximized();
  QTRY_VERIFY(window->isMaximized());
  QTRY_COMPARE(window->frameGeometry().size(), window->screen()->availableGeometry().size());
  QCOMPARE(text->size(), window->frameGeometry().size() - QSize(25, 67));
  QCOMPARE(text->pos(), QPoint(8, 32));

  window->showNormal();
  QTRY_COMPARE(window->size(), QSize(515, 470));
  QCOMPARE(text->size(), QSize(515, 470) + frame - QSize(25, 67));
}

}  // namespace kletko

QTEST_MAIN(kletko::FormCodingTest)
#include "form_coding_test.moc"
