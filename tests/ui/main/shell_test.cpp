// The main window as a whole: start-up, named controls, design places, layout and position.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

class ShellTests : public QObject {
  Q_OBJECT

 private:
  // Resizes the window so that its client area below the menu bar is `client`.
  static void ResizeClient(FormMain& window, QSize client) {
    const QSize extra = window.size() - window.centralWidget()->size();
    window.resize(client + extra);
    QCoreApplication::processEvents();
    QCOMPARE(window.centralWidget()->size(), client);
  }

 private slots:
  void startUpShowsAnUntitledClearedDocument() {
    MainWindowFixture f;
    QCOMPARE(f.window->objectName(), QStringLiteral("FormMain"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Клеткограф"));
    for (const char* name : {"Tool", "Tools", "Field"})
      QVERIFY2(f.Find<SurfaceView>(name) != nullptr, name);
    for (const char* name : {"VScroll", "LScroll", "HScroll"})
      QVERIFY2(f.ScrollBar(name) != nullptr, name);
    QVERIFY(f.Find<QWidget>("StatusBar") != nullptr);
    QVERIFY(f.Find<QToolBar>("tbToolBar") != nullptr);
    auto* timer = f.Find<QTimer>("Timer1");
    QVERIFY(timer != nullptr);
    QCOMPARE(timer->interval(), 50);
    QVERIFY(timer->isActive());
    // New ran with the caption and the preview first, the palette last, and asked nothing.
    const QStringList calls = f.dialogs.CallsWithoutProgressValues();
    QCOMPARE(calls.first(), QStringLiteral("UpdateCaption"));
    QCOMPARE(calls.at(1), QStringLiteral("SelectTool"));
    QVERIFY(calls.contains(QStringLiteral("ProgressMaximum|10")));
    QCOMPARE(calls.last(), QStringLiteral("PaintTools"));
    QVERIFY(f.dialogs.unexpected.isEmpty());
    QCOMPARE(f.window->StatusText(), QString());
    // The scroll bars show the start-up geometry.
    for (const char* name : {"HScroll", "VScroll"}) {
      QCOMPARE(f.ScrollBar(name)->minimum(), 1);
      QCOMPARE(f.ScrollBar(name)->maximum(), 10);
      QCOMPARE(f.ScrollBar(name)->pageStep(), 10);
      QCOMPARE(f.ScrollBar(name)->value(), 1);
    }
    QCOMPARE(f.ScrollBar("LScroll")->maximum(), 1);
  }

  void controlsSitAtTheirDesignPlaces() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.window->centralWidget()->size(), QSize(792, 703));
    QCOMPARE(f.Field()->geometry(), QRect(144, 24, 630, 644));
    QCOMPARE(f.Field()->contentsRect().size(), QSize(626, 640));
    QCOMPARE(f.Tool()->geometry(), QRect(0, 24, 144, 144));
    QCOMPARE(f.Tool()->contentsRect().size(), QSize(140, 140));
    QCOMPARE(f.Tools()->geometry(), QRect(0, 168, 144, 518));
    QCOMPARE(f.Tools()->contentsRect().size(), QSize(140, 514));
    QCOMPARE(f.ScrollBar("VScroll")->geometry(), QRect(775, 24, 17, 571));
    QCOMPARE(f.ScrollBar("LScroll")->geometry(), QRect(775, 595, 17, 73));
    QCOMPARE(f.ScrollBar("HScroll")->geometry(), QRect(144, 669, 631, 17));
    QCOMPARE(f.Find<QWidget>("StatusBar")->geometry(), QRect(0, 686, 792, 17));
    QVERIFY(f.Find<QWidget>("StatusBar")->autoFillBackground());
    QCOMPARE(f.Find<QWidget>("StatusPanel")->width(), 772);
    QCOMPARE(f.Find<QToolBar>("tbToolBar")->geometry(), QRect(0, 0, 792, 24));
  }

  void layoutStopsSilentlyWhenTheWindowIsTooSmall() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    ResizeClient(*f.window, QSize(300, 100));
    // Heights 59 to 131: the field's size and VScroll's left edge change, nothing else.
    QCOMPARE(f.Field()->geometry(), QRect(144, 24, 138, 41));
    QCOMPARE(f.ScrollBar("VScroll")->geometry(), QRect(283, 24, 17, 571));
    QCOMPARE(f.ScrollBar("HScroll")->geometry(), QRect(144, 669, 631, 17));
    QCOMPARE(f.ScrollBar("LScroll")->geometry(), QRect(775, 595, 17, 73));
    // Narrower than 162: nothing moves, the bars still follow the width.
    ResizeClient(*f.window, QSize(150, 400));
    QCOMPARE(f.Field()->geometry(), QRect(144, 24, 138, 41));
    QCOMPARE(f.Find<QToolBar>("tbToolBar")->width(), 150);
    // Back to a roomy size: everything follows again and the field is repainted to fit.
    ResizeClient(*f.window, QSize(1000, 800));
    QCOMPARE(f.Field()->geometry(), QRect(144, 24, 838, 741));
    QCOMPARE(f.ScrollBar("LScroll")->geometry(), QRect(983, 692, 17, 73));
    // The window's own tick may have come first on a slow machine; either way the surface fits.
    f.window->Tick();
    QCOMPARE(f.Field()->Surface().Image().width(), 834);
  }

  // The palette's last row and the strip below it lie above the status bar at the design size.
  void thePaletteShowsWholeAboveTheStatusBar() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QWidget* status = f.Find<QWidget>("StatusBar");
    QVERIFY(status);
    QVERIFY(status->isVisible());
    QCOMPARE(f.Tools()->geometry().bottom() + 1, status->geometry().top());
    QCOMPARE(status->geometry().bottom() + 1, f.window->centralWidget()->height());
    // Moving over the strip below row 32 reads out numbers from 256 on.
    SendMove(f.Tools(), f.PalettePoint(4, 32 * 16 + 4), Qt::NoButton);
    QCOMPARE(f.window->StatusText(), QStringLiteral("Код символа:  256  Слой 1 из 1"));
  }

  // On a screen smaller than the design size the window starts as large as the screen allows.
  void aWindowLargerThanItsScreenStartsAtTheSizeThatFits() {
    MainWindowFixture f;
    QScreen* small = QGuiApplication::screens().value(1);
    QVERIFY(small);
    f.window->move(small->geometry().topLeft() + QPoint(10, 0));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.window->screen(), small);
    QCOMPARE(f.window->frameGeometry().height(), 600);
    QCOMPARE(f.window->width(), 792);
    QCOMPARE(f.window->pos(), small->geometry().topLeft() + QPoint(10, 0));
  }

  void positionComesFromTheStoreAndSizeFromTheDesign() {
    MainWindowFixture f;
    QCOMPARE(f.window->pos(), QPoint(67, 67));  // 1000 / 15 on a first start
    f.settings.setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("1500"));
    f.settings.setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("-3000"));
    f.settings.setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("30000"));
    f.Restart();
    QCOMPARE(f.window->pos(), QPoint(100, -200));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.window->centralWidget()->size(), QSize(792, 703));
  }

  // Whatever another program or a hand edit left in the store, the window starts, shows and
  // writes its place back as numbers.
  void wildStoredPositionsStartShowAndCloseTheWindow() {
    const char* const stored[][2] = {{"99999999999999999999", "-99999999999999999999"},
                                     {"2147483647", "-2147483648"},
                                     {"-45000", "abc"},
                                     {"1e9", ""}};
    for (const auto& values : stored) {
      MainWindowFixture f;
      f.settings.setValue(QStringLiteral("Settings/MainLeft"), QLatin1String(values[0]));
      f.settings.setValue(QStringLiteral("Settings/MainTop"), QLatin1String(values[1]));
      f.Restart();
      f.window->show();
      QApplication::processEvents();
      QVERIFY(f.window->close());
      bool left_ok = false;
      bool top_ok = false;
      f.settings.value(QStringLiteral("Settings/MainLeft")).toString().toLongLong(&left_ok);
      f.settings.value(QStringLiteral("Settings/MainTop")).toString().toLongLong(&top_ok);
      QVERIFY2(left_ok && top_ok, values[0]);
    }
    MainWindowFixture f;
    f.settings.setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("-45000"));
    f.Restart();
    QCOMPARE(f.window->pos().x(), -3000);  // negative numbers are applied as they stand
  }
};

}  // namespace

std::unique_ptr<QObject> MakeShellTests() {
  return std::make_unique<ShellTests>();
}

}  // namespace kletko::testing

#include "shell_test.moc"
