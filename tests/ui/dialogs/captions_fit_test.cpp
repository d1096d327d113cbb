// Every window with fixed places shows each caption whole, clear of its neighbours, in the
// program's own dialog face.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <memory>

#include "caption_room.h"
#include "dialog_font.h"
#include "document.h"
#include "form_about.h"
#include "form_coding.h"
#include "form_line.h"
#include "form_size.h"
#include "tool_edit.h"

namespace kletko {
using MakeWindow = std::function<std::unique_ptr<QWidget>(Document&)>;
}  // namespace kletko

// Lets QTest data columns and QFETCH carry MakeWindow, a std::function that is not a metatype by
// itself.
Q_DECLARE_METATYPE(kletko::MakeWindow)

namespace kletko {

class CaptionsFitTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryCaptionIsWholeAtItsPlace_data();
  void EveryCaptionIsWholeAtItsPlace();
};

namespace {

// Only these kinds are held to the dialog face and size in the loop below; other controls are
// skipped there.
bool IsCaptioned(const QWidget& widget) {
  return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QGroupBox*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

}  // namespace

void CaptionsFitTest::EveryCaptionIsWholeAtItsPlace_data() {
  QTest::addColumn<MakeWindow>("make");
  QTest::newRow("symbol editor") << MakeWindow([](Document& d) -> std::unique_ptr<QWidget> {
    return std::make_unique<ToolEdit>(
        d, [] {}, nullptr);
  });
  QTest::newRow("dimensions dialog") << MakeWindow(
      [](Document& d) -> std::unique_ptr<QWidget> { return std::make_unique<FormSize>(d); });
  QTest::newRow("About box") << MakeWindow(
      [](Document&) -> std::unique_ptr<QWidget> { return std::make_unique<FormAbout>(); });
  QTest::newRow("coding window") << MakeWindow(
      [](Document& d) -> std::unique_ptr<QWidget> { return std::make_unique<FormCoding>(d); });
  QTest::newRow("progress window") << MakeWindow(
      [](Document&) -> std::unique_ptr<QWidget> { return std::make_unique<FormLine>(nullptr); });
}

void CaptionsFitTest::EveryCaptionIsWholeAtItsPlace() {
  QFETCH(MakeWindow, make);
  // Each window is built from a document of 1000 x 1000 cells, set before make() runs, so any
  // caption filled from the document's size is measured with those values.
  Document document;
  document.Geometry().SetWidth(1000);
  document.Geometry().SetHeight(1000);
  std::unique_ptr<QWidget> window = make(document);

  // CaptionProblems gives one message per caption that does not fit; joined by line breaks they
  // form the failure message.
  const QStringList problems = CaptionProblems(*window);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

  // Every captioned control in the dialog face at its size, whatever the machine has installed.
  for (const QWidget* child : window->findChildren<QWidget*>()) {
    if (!IsCaptioned(*child))
      continue;
    // QFontInfo reports the family that was actually resolved, so a face replaced by a fallback on
    // this machine fails here.
    QVERIFY2(QFontInfo(child->font()).family() == DialogFontFamily(),
             qPrintable(child->objectName()));
    // pixelSize() is -1 for a font sized in points, so this also requires the size to have been
    // set in pixels.
    QCOMPARE(child->font().pixelSize(), kDialogFontPixelSize);
  }
}

}  // namespace kletko

// Creates the application object and runs each slot with each of its data rows.
QTEST_MAIN(kletko::CaptionsFitTest)
#include "captions_fit_test.moc"
