// The dimensions dialog: what it loads from the geometry, what its read-outs show while bars move
// (also in the middle of a thumb drag), what OK writes back and when it marks the document as
// modified, and that every other way out leaves the document as it was.

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "caption_room.h"
#include "document.h"
#include "form_size.h"
#include "modal_driver.h"

namespace kletko {

namespace {

// Width, height, view width, view height, layer count: the bars' order.
using Dims = QList<int>;

// Writes the five values in the bars' order, so `dims` needs at least five entries. It does no
// range check: the foreign-geometry test relies on the geometry keeping values the bars cannot
// show.
void SetDims(Document& document, const Dims& dims) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(dims[0]);
  geometry.SetHeight(dims[1]);
  geometry.SetViewWidth(dims[2]);
  geometry.SetViewHeight(dims[3]);
  geometry.SetLayerCount(dims[4]);
}

// Reads the geometry back in the same order as SetDims and BarsOf, so the three lists can be
// compared directly.
Dims DimsOf(const Document& document) {
  const MatrixGeometry& g = document.Geometry();
  return {g.Width(), g.Height(), g.ViewWidth(), g.ViewHeight(), g.LayerCount()};
}

// Bars are found by object name "Scroll_<index>", with the index in Dims order: 0 is width and 4
// is the layer count.
QScrollBar* Bar(const QWidget* dialog, int index) {
  return dialog->findChild<QScrollBar*>(QStringLiteral("Scroll_%1").arg(index));
}

// Collects every bar's current value in index order, for comparison with a Dims list.
Dims BarsOf(const QWidget* dialog) {
  Dims values;
  for (int i = 0; i < FormSize::kBarCount; ++i)
    values << Bar(dialog, i)->value();
  return values;
}

// A missing label yields the text "<no name>" instead of a null dereference, so a failed
// comparison shows which label was absent.
QString LabelText(const QWidget* dialog, const QString& name) {
  const auto* label = dialog->findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// The value read-outs are named "Label2_<i>", one per bar. Each reads as the number with a leading
// space, as in " 10".
QStringList ValueLabels(const QWidget* dialog) {
  QStringList texts;
  for (int i = 0; i < FormSize::kBarCount; ++i)
    texts << LabelText(dialog, QStringLiteral("Label2_%1").arg(i));
  return texts;
}

// "Label4" shows width × height × layer count. The view bars take no part in it.
QString ByteSize(const QWidget* dialog) {
  return LabelText(dialog, QStringLiteral("Label4"));
}

QPushButton* Button(const QWidget* dialog, const char* name) {
  return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Opens the dialog modally as the main window does, runs `act` on it while it is open and
// returns exec's result; checks that the dialog is gone afterwards.
int RunModal(Document& document, const std::function<void(FormSize&)>& act) {
  // The dialog is created on the heap and watched through a QPointer. After exec returns, the
  // pointer must be null, so the dialog is expected to delete itself when it closes.
  QPointer<FormSize> dialog = new FormSize(document);
  // The callback runs once the modal window is up, inside exec's event loop. A failed QCOMPARE
  // there returns from the lambda and skips `act`.
  testing::WhenModalOpens([&](QWidget* window) {
    QCOMPARE(window, dialog.data());
    act(*dialog);
  });
  const int result = dialog->exec();
  // qFail records the failure under this file and line. The exec result is still returned so the
  // caller's checks can run.
  if (!dialog.isNull())
    QTest::qFail("the dialog outlived its closing", __FILE__, __LINE__);
  return result;
}

}  // namespace

// Each private slot is one test. A slot ending in "_data" supplies the rows for the slot of the
// same name without that suffix.
class FormSizeTest : public QObject {
  Q_OBJECT

 private slots:
  void IsAFixedDialogAtItsOwnPlaceOnTheScreen();
  void TextsAreInPlaceAndFitTheirControls();
  void LoadsEachGeometryValueIntoItsBar_data();
  void LoadsEachGeometryValueIntoItsBar();
  void BarsStopAtTheirEndsAndMoveByOne_data();
  void BarsStopAtTheirEndsAndMoveByOne();
  void FocusedBarFollowsTheKeys_data();
  void FocusedBarFollowsTheKeys();
  void ViewBarsLeaveTheByteSize();
  void ThumbDragUpdatesTheReadOutsAtEveryStep_data();
  void ThumbDragUpdatesTheReadOutsAtEveryStep();
  void ClosingWithoutOkChangesNothing_data();
  void ClosingWithoutOkChangesNothing();
  void EnterPressesOnlyTheFocusedButton_data();
  void EnterPressesOnlyTheFocusedButton();
  void OkStoresTheBarsAndPullsPositionsIntoRange_data();
  void OkStoresTheBarsAndPullsPositionsIntoRange();
  void OkKeepsCellsOutsideTheNewDimensions();
  void OkMarksModifiedOnlyWhenDimensionsChange_data();
  void OkMarksModifiedOnlyWhenDimensionsChange();
  void ForeignGeometryIsShownAndStoredWithinTheRanges_data();
  void ForeignGeometryIsShownAndStoredWithinTheRanges();
};

// An owner is passed so that placement can be seen to ignore it. The dialog must keep the fixed
// 415 × 257 size at 444, 363 from the owner's screen corner, whatever the owner's position.
void FormSizeTest::IsAFixedDialogAtItsOwnPlaceOnTheScreen() {
  Document document;
  QWidget owner;
  QPointer<FormSize> dialog = new FormSize(document, &owner);
  dialog->show();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));

  QCOMPARE(dialog->objectName(), QStringLiteral("FormSize"));
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Размеры матрицы"));
  QCOMPARE(dialog->windowType(), Qt::Dialog);
  const Qt::WindowFlags flags = dialog->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(dialog->minimumSize(), QSize(415, 257));
  QCOMPARE(dialog->maximumSize(), QSize(415, 257));
  // Not centred on the owner: the client area's corner sits at a fixed place on the screen.
  const QPoint screen_origin = owner.screen()->geometry().topLeft();
  // geometry() is the client area without the frame, so the expected corner is the client corner.
  QCOMPARE(dialog->geometry(), QRect(screen_origin + QPoint(444, 363), QSize(415, 257)));

  // No button is the default one, not even after showing.
  for (const char* name : {"cmdOK", "cmdCancel"}) {
    QVERIFY2(!Button(dialog, name)->isDefault(), name);
    QVERIFY2(!Button(dialog, name)->autoDefault(), name);
  }

  // close() is expected to schedule the dialog's deletion. Flushing the DeferredDelete events lets
  // the QPointer become null before it is checked.
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(dialog.isNull());
}

// Every caption reads as it should and no text is cut off by its control.
void FormSizeTest::TextsAreInPlaceAndFitTheirControls() {
  Document document;
  // 1000 × 1000 with three layers makes the read-outs show their longest texts (" 1000" and "
  // 3000000"). Fit is therefore checked with the widest values.
  document.Geometry().SetWidth(1000);
  document.Geometry().SetHeight(1000);
  document.Geometry().SetLayerCount(3);
  FormSize dialog(document);

  const QList<std::pair<const char*, const char*>> captions = {
      {"Label1_0", "Ширина"},
      {"Label1_1", "Высота"},
      {"Label1_2", "Видимая в редакторе ширина"},
      {"Label1_3", "Видимая в редакторе высота"},
      {"Label1_6", "Количество слоёв"},
      {"Label3", "Размер полученной матрицы в байтах:"},
  };
  for (const auto& [name, text] : captions)
    QCOMPARE(LabelText(&dialog, QString::fromLatin1(name)), QString::fromUtf8(text));
  QCOMPARE(Button(&dialog, "cmdOK")->text(), QStringLiteral("OK"));
  QCOMPARE(Button(&dialog, "cmdCancel")->text(), QStringLiteral("Отмена"));

  // CaptionProblems returns one line per caption that does not fit, and an empty list means a
  // pass. The lines are joined into the failure message.
  const QStringList problems = CaptionProblems(dialog);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The byte size is width × height × layers, for example 7 × 9 × 2 = 126 and 1000 × 1000 × 3 =
// 3000000.
void FormSizeTest::LoadsEachGeometryValueIntoItsBar_data() {
  QTest::addColumn<Dims>("geometry");
  QTest::addColumn<QStringList>("labels");
  QTest::addColumn<QString>("bytes");
  QTest::newRow("start-up") << Dims{10, 10, 10, 10, 1}
                            << QStringList{" 10", " 10", " 10", " 10", " 1"} << " 100";
  QTest::newRow("every value its own")
      << Dims{7, 9, 3, 4, 2} << QStringList{" 7", " 9", " 3", " 4", " 2"} << " 126";
  QTest::newRow("all maxima") << Dims{1000, 1000, 40, 30, 3}
                              << QStringList{" 1000", " 1000", " 40", " 30", " 3"} << " 3000000";
  QTest::newRow("all minima") << Dims{2, 2, 1, 1, 1} << QStringList{" 2", " 2", " 1", " 1", " 1"}
                              << " 4";
}

void FormSizeTest::LoadsEachGeometryValueIntoItsBar() {
  QFETCH(Dims, geometry);
  QFETCH(QStringList, labels);
  QFETCH(QString, bytes);
  Document document;
  SetDims(document, geometry);
  FormSize dialog(document);
  // The bars must take the geometry as it is, and the read-outs and byte size must already be
  // filled before the dialog is shown.
  QCOMPARE(BarsOf(&dialog), geometry);
  QCOMPARE(ValueLabels(&dialog), labels);
  QCOMPARE(ByteSize(&dialog), bytes);
}

void FormSizeTest::BarsStopAtTheirEndsAndMoveByOne_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::newRow("width") << 0 << 2 << 1000;
  QTest::newRow("height") << 1 << 2 << 1000;
  QTest::newRow("view width") << 2 << 1 << 40;
  QTest::newRow("view height") << 3 << 1 << 30;
  QTest::newRow("layers") << 4 << 1 << 3;
}

// Starting one step inside each end means a page step larger than one would overshoot. The bar
// must clamp to the end exactly, and the read-out must follow the clamped value.
void FormSizeTest::BarsStopAtTheirEndsAndMoveByOne() {
  QFETCH(int, index);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  Document document;
  FormSize dialog(document);
  QScrollBar* bar = Bar(&dialog, index);
  QCOMPARE(bar->orientation(), Qt::Horizontal);
  const QString label_name = QStringLiteral("Label2_%1").arg(index);

  bar->setValue(minimum + 1);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);  // a click in the trough
  QCOMPARE(bar->value(), minimum);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the left arrow
  QCOMPARE(bar->value(), minimum);
  QCOMPARE(LabelText(&dialog, label_name), QStringLiteral(" %1").arg(minimum));

  bar->setValue(maximum - 1);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QCOMPARE(bar->value(), maximum);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QCOMPARE(bar->value(), maximum);
  QCOMPARE(LabelText(&dialog, label_name), QStringLiteral(" %1").arg(maximum));
}

// A bar takes the focus and its keys move it as on a classic scroll bar: left and up lower it.
void FormSizeTest::FocusedBarFollowsTheKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("expected");  // from 5, on a bar of 1..40
  QTest::newRow("left") << int(Qt::Key_Left) << 4;
  QTest::newRow("up") << int(Qt::Key_Up) << 4;
  QTest::newRow("right") << int(Qt::Key_Right) << 6;
  QTest::newRow("down") << int(Qt::Key_Down) << 6;
  QTest::newRow("page up") << int(Qt::Key_PageUp) << 4;
  QTest::newRow("page down") << int(Qt::Key_PageDown) << 6;
  QTest::newRow("home") << int(Qt::Key_Home) << 1;
  QTest::newRow("end") << int(Qt::Key_End) << 40;
}

void FormSizeTest::FocusedBarFollowsTheKeys() {
  QFETCH(int, key);
  QFETCH(int, expected);
  Document document;
  FormSize dialog(document);
  dialog.show();
  // Key events need an active window, so the dialog is shown and the test waits for activation
  // before checking focus.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QCOMPARE(dialog.focusWidget(), Bar(&dialog, 0));  // the first bar has the focus at first

  QScrollBar* view_width = Bar(&dialog, 2);
  view_width->setValue(5);
  // Two Tabs from the width bar must land on the view-width bar, so the tab order runs width,
  // height, view width.
  QTest::keyClick(&dialog, Qt::Key_Tab);
  QTest::keyClick(&dialog, Qt::Key_Tab);
  QCOMPARE(dialog.focusWidget(), view_width);
  QTest::keyClick(view_width, Qt::Key(key));
  QCOMPARE(view_width->value(), expected);
  QCOMPARE(LabelText(&dialog, QStringLiteral("Label2_2")), QStringLiteral(" %1").arg(expected));
}

// Moving both view bars to their ends leaves 10 × 10 × 1 = 100. Width 20 with three layers then
// gives 20 × 10 × 3 = 600.
void FormSizeTest::ViewBarsLeaveTheByteSize() {
  Document document;
  FormSize dialog(document);
  Bar(&dialog, 2)->setValue(40);
  Bar(&dialog, 3)->setValue(1);
  QCOMPARE(ValueLabels(&dialog), (QStringList{" 10", " 10", " 40", " 1", " 1"}));
  QCOMPARE(ByteSize(&dialog), QStringLiteral(" 100"));

  Bar(&dialog, 0)->setValue(20);
  Bar(&dialog, 4)->setValue(3);
  QCOMPARE(ByteSize(&dialog), QStringLiteral(" 600"));
}

// A drag reports each step of the thumb; with tracking off the value itself would change only at
// the end, and the read-outs must follow the thumb all the same.
void FormSizeTest::ThumbDragUpdatesTheReadOutsAtEveryStep_data() {
  QTest::addColumn<bool>("tracking");
  QTest::newRow("value follows the thumb") << true;
  QTest::newRow("value only at the end") << false;
}

// setSliderDown(true) stands for pressing the thumb, and setSliderPosition stands for dragging it.
// With tracking off, value() stays put during the drag, so the read-outs must be driven by the
// slider position. Each step shows step × 10, because height is 10 and there is one layer.
void FormSizeTest::ThumbDragUpdatesTheReadOutsAtEveryStep() {
  QFETCH(bool, tracking);
  Document document;
  FormSize dialog(document);
  QScrollBar* width = Bar(&dialog, 0);
  width->setTracking(tracking);

  width->setSliderDown(true);
  for (const int step : {11, 25, 500, 1000}) {
    width->setSliderPosition(step);
    QCOMPARE(LabelText(&dialog, QStringLiteral("Label2_0")), QStringLiteral(" %1").arg(step));
    QCOMPARE(ByteSize(&dialog), QStringLiteral(" %1").arg(step * 10));
  }
  // Releasing the thumb commits the last position, so value() becomes 1000 and the byte size
  // becomes 1000 × 10 = 10000.
  width->setSliderDown(false);
  QCOMPARE(width->value(), 1000);
  QCOMPARE(ByteSize(&dialog), QStringLiteral(" 10000"));
}

// Three exits are tested: the Cancel button, Escape pressed on a bar, and close(), which stands
// for the window's close box. close() must return true, meaning the close was not refused.
void FormSizeTest::ClosingWithoutOkChangesNothing_data() {
  QTest::addColumn<std::function<void(FormSize&)>>("leave");
  QTest::newRow("Cancel") << std::function<void(FormSize&)>(
      [](FormSize& dialog) { QTest::mouseClick(Button(&dialog, "cmdCancel"), Qt::LeftButton); });
  QTest::newRow("Esc") << std::function<void(FormSize&)>(
      [](FormSize& dialog) { QTest::keyClick(Bar(&dialog, 0), Qt::Key_Escape); });
  QTest::newRow("close box") << std::function<void(FormSize&)>(
      [](FormSize& dialog) { QVERIFY(dialog.close()); });
}

void FormSizeTest::ClosingWithoutOkChangesNothing() {
  QFETCH(std::function<void(FormSize&)>, leave);
  Document document;
  // First column 8 and layer 1 are set before the bars drop to 2. OK would have pulled the first
  // column back to 2, so finding 8 afterwards proves that nothing was applied.
  document.Geometry().SetFirstColumn(8);
  document.Geometry().SetCurrentLayer(1);
  const Dims before = DimsOf(document);

  const int result = RunModal(document, [&](FormSize& dialog) {
    // 2 lies inside every bar's range: width and height start at 2, and the layer count goes up to
    // 3.
    for (int i = 0; i < FormSize::kBarCount; ++i)
      Bar(&dialog, i)->setValue(2);
    leave(dialog);
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(result, int(QDialog::Rejected));
  QCOMPARE(DimsOf(document), before);
  QCOMPARE(document.Geometry().FirstColumn(), 8);
  QVERIFY(!document.Modified());

  // The next opening shows the geometry again, not the abandoned values.
  FormSize again(document);
  QCOMPARE(BarsOf(&again), before);
  QCOMPARE(ValueLabels(&again), (QStringList{" 10", " 10", " 10", " 10", " 1"}));
}

void FormSizeTest::EnterPressesOnlyTheFocusedButton_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("result");
  QTest::addColumn<int>("stored_width");
  QTest::newRow("on OK") << "cmdOK" << int(QDialog::Accepted) << 2;
  QTest::newRow("on Cancel") << "cmdCancel" << int(QDialog::Rejected) << 10;
  // Nothing happens; the test then rejects the dialog itself.
  QTest::newRow("on a bar") << "Scroll_0" << int(QDialog::Rejected) << 10;
}

// Width is moved to 2 first, so the stored width tells whether OK ran (2) or not (10).
void FormSizeTest::EnterPressesOnlyTheFocusedButton() {
  QFETCH(QString, focus);
  QFETCH(int, result);
  QFETCH(int, stored_width);
  Document document;
  bool open_after_enter = false;
  const int answer = RunModal(document, [&](FormSize& dialog) {
    Bar(&dialog, 0)->setValue(2);
    QWidget* target = dialog.findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    open_after_enter = dialog.isVisible();
  });
  QCOMPARE(answer, result);
  // Only Enter on a bar leaves the dialog open. On either button it must close the dialog.
  QCOMPARE(open_after_enter, focus == QLatin1String("Scroll_0"));
  QCOMPARE(document.Geometry().Width(), stored_width);
}

// OK writes the five values; a position beyond a smaller dimension is pulled back to it.
void FormSizeTest::OkStoresTheBarsAndPullsPositionsIntoRange_data() {
  QTest::addColumn<Dims>("chosen");
  QTest::addColumn<QList<int>>("position_before");  // first column, first row, current layer
  QTest::addColumn<QList<int>>("position_after");
  QTest::newRow("narrower than the first column")
      << Dims{5, 10, 10, 10, 1} << QList<int>{8, 1, 1} << QList<int>{5, 1, 1};
  QTest::newRow("lower than the first row")
      << Dims{10, 3, 10, 10, 1} << QList<int>{1, 9, 1} << QList<int>{1, 3, 1};
  QTest::newRow("one layer while the third is current")
      << Dims{10, 10, 10, 10, 1} << QList<int>{1, 1, 3} << QList<int>{1, 1, 1};
  QTest::newRow("larger keeps the position")
      << Dims{1000, 1000, 40, 30, 3} << QList<int>{8, 9, 2} << QList<int>{8, 9, 2};
  QTest::newRow("view wider and taller than the matrix")
      << Dims{2, 2, 40, 30, 1} << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
}

void FormSizeTest::OkStoresTheBarsAndPullsPositionsIntoRange() {
  QFETCH(Dims, chosen);
  QFETCH(QList<int>, position_before);
  QFETCH(QList<int>, position_after);
  Document document;
  // Three layers at the start make current layer 3 a valid position before OK shrinks the count.
  SetDims(document, {10, 10, 10, 10, 3});
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetFirstColumn(position_before[0]);
  geometry.SetFirstRow(position_before[1]);
  geometry.SetCurrentLayer(position_before[2]);

  const int result = RunModal(document, [&](FormSize& dialog) {
    for (int i = 0; i < FormSize::kBarCount; ++i)
      Bar(&dialog, i)->setValue(chosen[i]);
    QTest::mouseClick(Button(&dialog, "cmdOK"), Qt::LeftButton);
  });
  QCOMPARE(result, int(QDialog::Accepted));
  QCOMPARE(DimsOf(document), chosen);
  QCOMPARE((QList<int>{geometry.FirstColumn(), geometry.FirstRow(), geometry.CurrentLayer()}),
           position_after);
}

// Shrinking to 2 × 2 × 1 and growing back must leave the cells at 10, 10 on layers 3 and 1 with
// their values 7 and 5. OK changes the dimensions but not the cell storage.
void FormSizeTest::OkKeepsCellsOutsideTheNewDimensions() {
  Document document;
  SetDims(document, {10, 10, 10, 10, 3});
  document.SetCell(10, 10, 3, 7);
  document.SetCell(10, 10, 1, 5);
  document.Geometry().SetCurrentLayer(3);

  auto choose = [&](const Dims& dims) {
    RunModal(document, [&](FormSize& dialog) {
      for (int i = 0; i < FormSize::kBarCount; ++i)
        Bar(&dialog, i)->setValue(dims[i]);
      QTest::mouseClick(Button(&dialog, "cmdOK"), Qt::LeftButton);
    });
  };
  choose({2, 2, 10, 10, 1});
  // Shrinking to one layer must also pull the current layer from 3 back to 1.
  QCOMPARE(document.Geometry().CurrentLayer(), 1);
  choose({10, 10, 10, 10, 3});
  QCOMPARE(document.Cells().At(10, 10, 3), uint8_t(7));
  QCOMPARE(document.Cells().At(10, 10, 1), uint8_t(5));
}

// A new width, height or layer count changes what a save writes; a new view size does not.
void FormSizeTest::OkMarksModifiedOnlyWhenDimensionsChange_data() {
  // A detour of 500 followed by a return to 10 shows that OK compares the final values with the
  // geometry, not whether a bar was moved. The "already modified" row shows that OK never clears
  // the flag.
  QTest::addColumn<int>("detour_width");  // a width the bar passes before its final value
  QTest::addColumn<Dims>("chosen");
  QTest::addColumn<bool>("modified_before");
  QTest::addColumn<bool>("modified_after");
  QTest::newRow("width") << 0 << Dims{11, 10, 10, 10, 1} << false << true;
  QTest::newRow("height") << 0 << Dims{10, 2, 10, 10, 1} << false << true;
  QTest::newRow("layers") << 0 << Dims{10, 10, 10, 10, 3} << false << true;
  QTest::newRow("view size only") << 0 << Dims{10, 10, 40, 1, 1} << false << false;
  QTest::newRow("nothing") << 0 << Dims{10, 10, 10, 10, 1} << false << false;
  QTest::newRow("nothing, already modified") << 0 << Dims{10, 10, 10, 10, 1} << true << true;
  QTest::newRow("moved and moved back") << 500 << Dims{10, 10, 10, 10, 1} << false << false;
}

void FormSizeTest::OkMarksModifiedOnlyWhenDimensionsChange() {
  QFETCH(int, detour_width);
  QFETCH(Dims, chosen);
  QFETCH(bool, modified_before);
  QFETCH(bool, modified_after);
  Document document;
  document.SetModified(modified_before);
  RunModal(document, [&](FormSize& dialog) {
    if (detour_width > 0)
      Bar(&dialog, 0)->setValue(detour_width);
    for (int i = 0; i < FormSize::kBarCount; ++i)
      Bar(&dialog, i)->setValue(chosen[i]);
    QTest::mouseClick(Button(&dialog, "cmdOK"), Qt::LeftButton);
  });
  QCOMPARE(DimsOf(document), chosen);
  QCOMPARE(document.Modified(), modified_after);
}

// Only a foreign file brings values outside the bars' ranges; the bars show them pulled into
// range, and OK stores what the bars show.
void FormSizeTest::ForeignGeometryIsShownAndStoredWithinTheRanges_data() {
  QTest::addColumn<Dims>("foreign");
  QTest::addColumn<Dims>("shown");
  QTest::newRow("empty file") << Dims{0, 0, 10, 10, 0} << Dims{2, 2, 10, 10, 1};
  QTest::newRow("one cell") << Dims{1, 1, 1, 1, 1} << Dims{2, 2, 1, 1, 1};
  QTest::newRow("view beyond its range") << Dims{10, 10, 50, 0, 1} << Dims{10, 10, 40, 1, 1};
}

void FormSizeTest::ForeignGeometryIsShownAndStoredWithinTheRanges() {
  QFETCH(Dims, foreign);
  QFETCH(Dims, shown);
  Document document;
  SetDims(document, foreign);
  // The geometry itself keeps the out-of-range values, so any pulling into range is the dialog's
  // doing.
  QCOMPARE(DimsOf(document), foreign);

  RunModal(document, [&](FormSize& dialog) {
    QCOMPARE(BarsOf(&dialog), shown);
    // The byte size uses the shown values, for example 2 × 2 × 1 = 4 for the empty file.
    QCOMPARE(ByteSize(&dialog), QStringLiteral(" %1").arg(shown[0] * shown[1] * shown[4]));
    QTest::mouseClick(Button(&dialog, "cmdOK"), Qt::LeftButton);
  });
  QCOMPARE(DimsOf(document), shown);
  QCOMPARE(document.Geometry().FirstColumn(), 1);
  QCOMPARE(document.Geometry().CurrentLayer(), 1);
}

}  // namespace kletko

// QTEST_MAIN supplies main(), which creates the application and runs every slot. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(kletko::FormSizeTest)
#include "form_size_test.moc"
