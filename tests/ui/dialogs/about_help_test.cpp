// The About box and the help window: their frames and places, their fixed texts, the etched rule,
// every way to close the box, and the help document's paragraphs with their alignment and type.

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>
#include <functional>

#include "dialog_font.h"
#include "form_about.h"
#include "form_help.h"
#include "modal_driver.h"
#include "program_emblem.h"

namespace kletko {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

QString LabelText(const QWidget* window, const char* name) {
  const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
  return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// A window that the test shows under an owner far from the screen's centre, so that centring on
// the owner and centring on the screen differ.
struct OwnedWindow {
  QWidget owner;
  OwnedWindow() {
    owner.setGeometry(10, 10, 120, 80);
    owner.show();
  }
  QPoint ScreenCentre() const { return owner.screen()->availableGeometry().center(); }
};

void CheckFixedFrame(const QWidget& window, const QSize& client) {
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(window.size(), client);
  QCOMPARE(window.minimumSize(), client);
  QCOMPARE(window.maximumSize(), client);
  QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
}

// One paragraph of the help document: the text it holds (exactly, or words it must contain when
// the wording is free), and how it is laid out and typed.
struct ParagraphCase {
  const char* text;
  bool exact;
  Qt::Alignment alignment;
  QColor color;  // none for a paragraph of mixed type
  bool bold;
  int points;
};

QList<QTextBlock> Blocks(const QTextDocument* document) {
  QList<QTextBlock> blocks;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    blocks << block;
  return blocks;
}

// The character formats of a block's fragments, or the block's own format when it is empty.
QList<std::pair<QString, QTextCharFormat>> Runs(const QTextBlock& block) {
  QList<std::pair<QString, QTextCharFormat>> runs;
  for (auto it = block.begin(); !it.atEnd(); ++it)
    runs.append({it.fragment().text(), it.fragment().charFormat()});
  if (runs.isEmpty())
    runs.append({QString(), block.charFormat()});
  return runs;
}

}  // namespace

class AboutHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void AboutIsAFixedBoxCentredOnTheScreen();
  void AboutShowsTheTitleVersionAndMakers();
  void AboutDrawsAnEtchedRuleAcrossTheBox();
  void AboutClosesAndIsDestroyedEveryWay_data();
  void AboutClosesAndIsDestroyedEveryWay();
  void HelpIsAFixedTaskBarWindowCentredOnTheScreen();
  void HelpViewCoversTheWindowInTheWindowColour();
  void HelpDocumentParagraphs();
  void HelpMatrixParagraphMixesItsType();
};

void AboutHelpTest::AboutIsAFixedBoxCentredOnTheScreen() {
  OwnedWindow f;
  QPointer<FormAbout> about = new FormAbout(&f.owner);
  about->show();
  QVERIFY(QTest::qWaitForWindowExposed(about));

  QCOMPARE(about->objectName(), QStringLiteral("FormAbout"));
  QCOMPARE(about->windowTitle(), QStringLiteral("О программе..."));
  QCOMPARE(about->windowType(), Qt::Dialog);
  CheckFixedFrame(*about, QSize(346, 152));
  QVERIFY((about->geometry().center() - f.ScreenCentre()).manhattanLength() <= 1);

  about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(about.isNull());
}

void AboutHelpTest::AboutShowsTheTitleVersionAndMakers() {
  FormAbout about;
  QCOMPARE(LabelText(&about, "namep"), QStringLiteral("Клеткограф"));
  QCOMPARE(LabelText(&about, "lblVersion"), QStringLiteral("Версия 1.1"));
  QCOMPARE(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));

  // Three lines about the program's makers, in black, each whole within its 259 pixels.
  for (const char* name : {"namep", "lblDescription_0", "lblDescription_1", "lblDescription_2"}) {
    const auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
    QVERIFY2(label != nullptr, name);
    QVERIFY2(!label->text().trimmed().isEmpty(), name);
    QCOMPARE(label->palette().color(QPalette::WindowText), kBlack);
    QCOMPARE(label->width(), 259);
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
             qPrintable(label->text()));
  }
  for (const QLabel* label : about.findChildren<QLabel*>()) {
    if (!label->text().isEmpty())
      QVERIFY2(label->fontMetrics().height() <= label->height() + 2, qPrintable(label->text()));
  }

  // The emblem at 48 pixels inside its 50-pixel box.
  const auto* picture = about.findChild<QLabel*>(QStringLiteral("Picture1"));
  QVERIFY(picture != nullptr);
  QCOMPARE(picture->geometry(), QRect(8, 16, 50, 50));
  const QPixmap emblem = picture->pixmap();
  QCOMPARE(emblem.deviceIndependentSize().toSize(), QSize(48, 48));
  QCOMPARE(emblem.toImage(), ProgramEmblem().pixmap(48).toImage());
}

// A grey line at y = 107 over a white line two pixels wide, from one side of the box to the other.
void AboutHelpTest::AboutDrawsAnEtchedRuleAcrossTheBox() {
  FormAbout about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  const QImage image = about.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  auto pixel = [&](int x, int y) { return image.pixelColor(QPoint(x, y) * ratio); };

  const QColor background = about.palette().color(QPalette::Window);
  for (const int x : {0, 100, 345}) {
    QCOMPARE(pixel(x, 106), background);
    QCOMPARE(pixel(x, 107), QColor(128, 128, 128));
    QCOMPARE(pixel(x, 108), QColor(Qt::white));
    QCOMPARE(pixel(x, 109), QColor(Qt::white));
    QCOMPARE(pixel(x, 110), background);
  }
}

void AboutHelpTest::AboutClosesAndIsDestroyedEveryWay_data() {
  QTest::addColumn<std::function<void(FormAbout&)>>("leave");
  QTest::addColumn<int>("result");
  QTest::newRow("Enter") << std::function<void(FormAbout&)>([](FormAbout& about) {
    QTest::keyClick(&about, Qt::Key_Return);
  }) << int(QDialog::Accepted);
  QTest::newRow("Esc") << std::function<void(FormAbout&)>([](FormAbout& about) {
    QTest::keyClick(&about, Qt::Key_Escape);
  }) << int(QDialog::Rejected);
  QTest::newRow("click") << std::function<void(FormAbout&)>([](FormAbout& about) {
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  }) << int(QDialog::Accepted);
  QTest::newRow("close box") << std::function<void(FormAbout&)>([](FormAbout& about) {
    QVERIFY(about.close());
  }) << int(QDialog::Rejected);
}

void AboutHelpTest::AboutClosesAndIsDestroyedEveryWay() {
  QFETCH(std::function<void(FormAbout&)>, leave);
  QFETCH(int, result);
  QWidget owner;
  QPointer<FormAbout> about = new FormAbout(&owner);
  bool closed_by_key = false;
  testing::WhenModalOpens([&](QWidget* window) {
    QCOMPARE(window, about.data());
    leave(*about);
    closed_by_key = !about->isVisible();
  });
  QCOMPARE(about->exec(), result);
  QVERIFY(closed_by_key);
  QVERIFY(about.isNull());
}

void AboutHelpTest::HelpIsAFixedTaskBarWindowCentredOnTheScreen() {
  QPointer<FormHelp> help = new FormHelp;
  // The caption is in place before the window is shown.
  QCOMPARE(help->windowTitle(), QStringLiteral("Клеткограф - справка"));
  QCOMPARE(help->objectName(), QStringLiteral("FormHelp"));
  // Asked for at the screen's centre (a screen no larger than the window may shift its frame).
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  QVERIFY((help->geometry().center() - centre).manhattanLength() <= 1);
  help->show();
  QVERIFY(QTest::qWaitForWindowExposed(help));

  QCOMPARE(help->windowType(), Qt::Window);
  CheckFixedFrame(*help, QSize(800, 600));
  // A window of its own, not tied above another one, so the task bar lists it.
  QVERIFY(help->windowHandle() != nullptr);
  QCOMPARE(help->windowHandle()->transientParent(), nullptr);
  QVERIFY(!help->windowIcon().availableSizes().isEmpty());

  QVERIFY(help->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(help.isNull());
}

void AboutHelpTest::HelpViewCoversTheWindowInTheWindowColour() {
  FormHelp help;
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  auto* view = help.findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"));
  QVERIFY(view != nullptr);
  QCOMPARE(view->geometry(), QRect(0, 0, 801, 601));
  QVERIFY(view->isReadOnly());
  QCOMPARE(view->tabStopDistance(), 72.0);

  // Below the last paragraph the view shows the system's colour for the inside of windows.
  const QColor window_colour = QGuiApplication::palette().color(QPalette::Base);
  const QImage image = help.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  for (const QPoint& at : {QPoint(400, 560), QPoint(780, 580), QPoint(20, 590)})
    QCOMPARE(image.pixelColor(at * ratio), window_colour);
}

void AboutHelpTest::HelpDocumentParagraphs() {
  const Qt::Alignment centre = Qt::AlignHCenter;
  const Qt::Alignment justify = Qt::AlignJustify;
  const QList<ParagraphCase> expected = {
      {"Клеткограф", true, centre, kRed, true, 20},
      {"", true, justify, kBlack, false, 10},
      {"игр", false, justify, kBlack, false, 10},
      {"", true, justify, kBlack, false, 10},
      {"255", false, justify, QColor(), false, 10},  // mixed type: checked on its own
      {"", true, justify, kBlack, false, 10},
      {"String", false, justify, kBlack, false, 10},
      {"", true, justify, kBlack, false, 10},
      {"История версий.", true, justify, kBlue, true, 10},
      {"", true, justify, kBlack, true, 10},
      {"Версия 1.0 от 25.11.2006", true, justify, kBlack, true, 10},
      {"1. Вышла на свет", true, justify, kBlack, false, 10},
      {"", true, justify, kBlack, false, 10},
      {"Версия 1.1 от 04.03.2007", true, justify, kBlack, true, 10},
      {"1. Исправлена ошибка при загрузке больших матриц.", true, justify, kBlack, false, 10},
      {"2. Исправлена ошибка при ведении правой клавиши за границу видимой области.", true, justify,
       kBlack, false, 10},
      {"3. Написан этот хелп.", true, justify, kBlack, false, 10},
  };

  FormHelp help;
  const auto* view = help.findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"));
  const QList<QTextBlock> blocks = Blocks(view->document());
  QCOMPARE(blocks.size(), expected.size());
  for (int i = 0; i < blocks.size(); ++i) {
    const ParagraphCase& want = expected[i];
    const QTextBlock& block = blocks[i];
    const QString where = QStringLiteral("paragraph %1").arg(i + 1);
    const QString text = QString::fromUtf8(want.text);
    if (want.exact)
      QVERIFY2(block.text() == text, qPrintable(where + ": " + block.text()));
    else
      QVERIFY2(block.text().contains(text), qPrintable(where + ": " + block.text()));
    QVERIFY2(block.blockFormat().alignment() == want.alignment, qPrintable(where));
    for (const auto& [run, format] : Runs(block)) {
      const QString what = where + " '" + run + "'";
      if (want.color.isValid()) {
        QVERIFY2(format.foreground().color() == want.color, qPrintable(what));
        QVERIFY2((format.fontWeight() >= QFont::Bold) == want.bold, qPrintable(what));
      }
      QVERIFY2(format.fontPointSize() == want.points, qPrintable(what));
      const QStringList families = format.fontFamilies().toStringList();
      QVERIFY2(!families.isEmpty() && families.first() == DialogFontFamily(), qPrintable(what));
    }
  }
}

// "И так, " in black, the question in blue bold, the answer in black regular type again.
void AboutHelpTest::HelpMatrixParagraphMixesItsType() {
  FormHelp help;
  const auto* view = help.findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"));
  const auto runs = Runs(Blocks(view->document()).value(4));
  QCOMPARE(runs.size(), 3);

  QCOMPARE(runs[0].first, QStringLiteral("И так, "));
  QCOMPARE(runs[0].second.foreground().color(), kBlack);
  QVERIFY(runs[0].second.fontWeight() < QFont::Bold);

  QCOMPARE(runs[1].first,
           QStringLiteral("что же собой представляют матрицы, созданные в этой программе?"));
  QCOMPARE(runs[1].second.foreground().color(), kBlue);
  QVERIFY(runs[1].second.fontWeight() >= QFont::Bold);

  QVERIFY(runs[2].first.startsWith(QLatin1Char(' ')));
  QVERIFY(runs[2].first.contains(QStringLiteral("0 до 255")));
  QCOMPARE(runs[2].second.foreground().color(), kBlack);
  QVERIFY(runs[2].second.fontWeight() < QFont::Bold);
}

}  // namespace kletko

QTEST_MAIN(kletko::AboutHelpTest)
#include "about_help_test.moc"
