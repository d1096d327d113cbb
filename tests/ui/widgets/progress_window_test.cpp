// The progress window: its shape, synchronous painting while the caller keeps the event loop
// waiting, and how QtUserDialogs drives it and tells the main window that it is busy.

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "form_line.h"
#include "qt_user_dialogs.h"

namespace kletko {

namespace {

// Counts the paint events of a bar and remembers the value that the last one drew, starting
// from the value that the bar shows when the recorder is attached.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QProgressBar* bar) : painted_value(bar->value()), bar_(bar) {
    bar->installEventFilter(this);
  }
  int painted_value;
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == bar_ && event->type() == QEvent::Paint) {
      ++paints;
      painted_value = bar_->value();
    }
    return false;
  }

 private:
  QProgressBar* bar_;
};

// The length in pixels that the bar draws for `value`.
int Length(int value, int maximum, int width) {
  return maximum > 0 ? static_cast<int>(qint64(value) * width / maximum) : 0;
}

QProgressBar* BarOf(const QWidget* window) {
  return window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
}

}  // namespace

class ProgressWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void IsASmallFixedToolWindowFilledByItsBar();
  void FirstShowIsPaintedBeforeTheWorkStarts();
  void BarIsRepaintedOncePerPixelWithoutTheEventLoop_data();
  void BarIsRepaintedOncePerPixelWithoutTheEventLoop();
  void MaximumOfZeroShowsAnEmptyBar();
  void DialogsCreateOnceThenHideAndReuse();
  void BusyBracketsEachShownSpell();
  void RedrawRequestsReachTheMainWindow();
};

void ProgressWindowTest::IsASmallFixedToolWindowFilledByItsBar() {
  QWidget owner;
  FormLine line(&owner);
  line.ShowAndPaint();

  QCOMPARE(line.objectName(), QStringLiteral("FormLine"));
  QCOMPARE(line.parentWidget(), &owner);
  QVERIFY(line.isWindow());
  QCOMPARE(line.windowType(), Qt::Tool);
  const Qt::WindowFlags flags = line.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(line.size(), QSize(433, 25));
  QCOMPARE(line.minimumSize(), QSize(433, 25));
  QCOMPARE(line.maximumSize(), QSize(433, 25));
  QCOMPARE(line.windowTitle(), QString());
  const QPoint off_centre =
      line.frameGeometry().center() - owner.screen()->availableGeometry().center();
  QVERIFY2(off_centre.manhattanLength() <= 2,
           qPrintable(QStringLiteral("off by %1, %2").arg(off_centre.x()).arg(off_centre.y())));

  QProgressBar* bar = BarOf(&line);
  QVERIFY(bar);
  QCOMPARE(bar, line.Bar());
  QCOMPARE(bar->geometry(), line.rect());
  QCOMPARE(bar->orientation(), Qt::Horizontal);
  QCOMPARE(bar->minimum(), 0);
  QVERIFY(!bar->isTextVisible());
}

void ProgressWindowTest::FirstShowIsPaintedBeforeTheWorkStarts() {
  QWidget owner;
  FormLine line(&owner);
  PaintRecorder recorder(line.Bar());

  line.ShowAndPaint();

  // No event loop runs after the call: what is on screen now is what the user sees.
  QVERIFY(line.isVisible());
  QVERIFY(line.windowHandle()->isExposed());
  QVERIFY(recorder.paints >= 1);
}

void ProgressWindowTest::BarIsRepaintedOncePerPixelWithoutTheEventLoop_data() {
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("ms_per_step");
  // A slow caller: every pixel of length is painted, and none is ever behind.
  QTest::newRow("more steps than pixels, slow") << 3000 << 20;
  QTest::newRow("fewer steps than pixels, slow") << 255 << 20;
  QTest::newRow("one step, slow") << 1 << 20;
  // A fast caller: at most one paint per 16-ms frame, and the full bar at the end.
  QTest::newRow("more steps than pixels, fast") << 3000 << 1;
  QTest::newRow("instant") << 3000 << 0;
}

void ProgressWindowTest::BarIsRepaintedOncePerPixelWithoutTheEventLoop() {
  QFETCH(int, maximum);
  QFETCH(int, ms_per_step);
  QWidget owner;
  FormLine line(&owner);
  qint64 now = 1000;
  line.SetClock([&now] { return now; });
  line.ShowAndPaint();
  line.SetCaption(QStringLiteral("Загрузка файла. Пожалуйста подождите..."));
  PaintRecorder recorder(line.Bar());
  line.SetMaximum(maximum);
  QCOMPARE(line.windowTitle(), QStringLiteral("Загрузка файла. Пожалуйста подождите..."));
  QCOMPARE(line.Bar()->maximum(), maximum);
  const int width = line.Bar()->width();
  const qint64 frame = qint64(1000 / line.screen()->refreshRate());
  const bool slow = ms_per_step >= frame;

  for (int value = 0; value <= maximum; ++value) {
    now += ms_per_step;
    line.SetValue(value);
    QCOMPARE(line.Bar()->value(), value);
    // What was last painted is never a pixel behind the value set, or a frame behind the clock.
    if (slow)
      QCOMPARE(Length(recorder.painted_value, maximum, width), Length(value, maximum, width));
  }
  QCOMPARE(recorder.painted_value, maximum);
  const int lengths = Length(maximum, maximum, width);
  const qint64 frames = qint64(maximum + 1) * ms_per_step / frame;
  QVERIFY2(recorder.paints <= std::min<qint64>(lengths, frames) + 2,
           qPrintable(QStringLiteral("%1 paints for %2 pixel lengths in %3 frames")
                          .arg(recorder.paints)
                          .arg(lengths)
                          .arg(frames)));

  // Values outside the range are pulled into it; the empty bar is painted at once.
  line.SetValue(maximum + 10);
  QCOMPARE(line.Bar()->value(), maximum);
  line.SetValue(-5);
  QCOMPARE(line.Bar()->value(), 0);
  QCOMPARE(recorder.painted_value, 0);
}

void ProgressWindowTest::MaximumOfZeroShowsAnEmptyBar() {
  QWidget owner;
  FormLine line(&owner);
  line.ShowAndPaint();
  line.SetMaximum(100);
  line.SetValue(100);
  PaintRecorder recorder(line.Bar());

  for (int maximum : {0, -3}) {
    line.SetMaximum(maximum);
    line.SetValue(0);
    line.SetValue(7);
    // An empty range would make Qt draw an animated busy indicator instead of a bar.
    QVERIFY(line.Bar()->maximum() > line.Bar()->minimum());
    QCOMPARE(line.Bar()->value(), 0);
  }
  QCOMPARE(recorder.painted_value, 0);
}

void ProgressWindowTest::DialogsCreateOnceThenHideAndReuse() {
  QWidget owner;
  QtUserDialogs dialogs(&owner, {});
  QCOMPARE(dialogs.ProgressWindow(), nullptr);

  dialogs.ShowProgress();
  FormLine* first = dialogs.ProgressWindow();
  QVERIFY(first);
  QCOMPARE(first->parentWidget(), &owner);
  QCOMPARE(owner.findChild<FormLine*>(QStringLiteral("FormLine")), first);
  QVERIFY(first->isVisible());
  dialogs.SetProgressCaption(QStringLiteral("Сохранение файла. Пожалуйста подождите..."));
  dialogs.SetProgressMaximum(455);
  dialogs.SetProgressValue(200);
  QCOMPARE(first->windowTitle(), QStringLiteral("Сохранение файла. Пожалуйста подождите..."));
  QCOMPARE(BarOf(first)->maximum(), 455);
  QCOMPARE(BarOf(first)->value(), 200);

  dialogs.HideProgress();
  QCOMPARE(dialogs.ProgressWindow(), first);
  QVERIFY(!first->isVisible());

  dialogs.ShowProgress();
  QCOMPARE(dialogs.ProgressWindow(), first);
  QVERIFY(first->isVisible());
  QCOMPARE(owner.findChildren<FormLine*>().size(), 1);
  dialogs.HideProgress();

  // Closing the main window may destroy the hidden window; a later show makes a new one.
  delete first;
  QCOMPARE(dialogs.ProgressWindow(), nullptr);
  dialogs.ShowProgress();
  QVERIFY(dialogs.ProgressWindow());
  QVERIFY(dialogs.ProgressWindow()->isVisible());
  dialogs.HideProgress();
}

void ProgressWindowTest::BusyBracketsEachShownSpell() {
  QWidget owner;
  QStringList log;
  QtUserDialogs* dialogs_ptr = nullptr;
  MainWindowRequests requests;
  requests.busy = [&](bool busy) {
    const FormLine* line = dialogs_ptr->ProgressWindow();
    const bool shown = line && line->isVisible();
    log << QStringLiteral("busy %1, window %2").arg(busy ? "on" : "off", shown ? "up" : "down");
  };
  QtUserDialogs dialogs(&owner, requests);
  dialogs_ptr = &dialogs;

  dialogs.HideProgress();  // a failure path before anything was shown
  dialogs.ShowProgress();
  dialogs.ShowProgress();  // showing again changes nothing
  dialogs.SetProgressValue(0);
  dialogs.HideProgress();
  dialogs.HideProgress();
  dialogs.ShowProgress();
  dialogs.HideProgress();

  // The main window stops its timer before the window appears and restarts it once it is gone.
  const QStringList expected = {
      "busy on, window down",
      "busy off, window down",
      "busy on, window down",
      "busy off, window down",
  };
  QCOMPARE(log, expected);
}

void ProgressWindowTest::RedrawRequestsReachTheMainWindow() {
  QStringList log;
  MainWindowRequests requests;
  requests.paint_tools = [&] { log << "paint tools"; };
  requests.select_tool = [&] { log << "select tool"; };
  requests.update_caption = [&] { log << "update caption"; };
  QtUserDialogs dialogs(nullptr, requests);
  dialogs.UpdateCaption();
  dialogs.SelectTool();
  dialogs.PaintTools();
  QCOMPARE(log, QStringList({"update caption", "select tool", "paint tools"}));

  // Requests that the main window did not set are skipped.
  QtUserDialogs bare(nullptr, {});
  bare.PaintTools();
  bare.SelectTool();
  bare.UpdateCaption();
  bare.ShowProgress();
  bare.HideProgress();
}

}  // namespace kletko

QTEST_MAIN(kletko::ProgressWindowTest)
#include "progress_window_test.moc"
