// Closing the main window: the question about unsaved work, the other windows, the store.
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

class ClosingTests : public QObject {
  Q_OBJECT

 private:
  // QVERIFY in a helper only returns from the helper when it fails, so the calling test goes on
  // after a window that was never exposed.
  static void Show(MainWindowFixture& f) {
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
  }

  // Reads a key under the "Settings/" group; a key that was never written comes back as an empty
  // string, which the tests take to mean nothing was stored.
  static QString Stored(MainWindowFixture& f, const char* key) {
    return f.settings.value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
  }

 private slots:
  void anUnmodifiedDocumentClosesWithoutAQuestionAndStoresThePlace() {
    MainWindowFixture f;
    Show(f);
    f.window->move(30, 45);
    const QRect frame = f.window->frameGeometry();
    f.dialogs.calls.clear();
    QVERIFY(f.window->close());
    QVERIFY(f.dialogs.calls.isEmpty());
    // The place is stored as frame geometry in pixels times 15, so a frame left of 30 would be
    // stored as "450".
    QCOMPARE(Stored(f, "MainLeft"), QString::number(frame.left() * 15));
    QCOMPARE(Stored(f, "MainTop"), QString::number(frame.top() * 15));
    QCOMPARE(Stored(f, "MainWidth"), QString::number(frame.width() * 15));
    QCOMPARE(Stored(f, "MainHeight"), QString::number(frame.height() * 15));
    // The next start puts the window where it was.
    f.Restart();
    // move() and pos() both work on the frame position, so the restored pos() is compared with the
    // frame's top-left and not with the client area.
    QCOMPARE(f.window->pos(), frame.topLeft());
  }

  void unsavedWorkIsOfferedForSaving() {
    struct Case {
      const char* name;
      Answer answer;
      const char* save_name;  // null: no save dialog expected; "" cancels it
      bool closes;
    };
    const Case cases[] = {
        {"Cancel keeps the program running", Answer::Cancel, nullptr, false},
        {"No closes without saving", Answer::No, nullptr, true},
        {"Yes with a cancelled save keeps it running", Answer::Yes, "", false},
        {"Yes with a completed save closes", Answer::Yes, "closing.mtx", true},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      Show(f);
      // Paste after a cell change leaves the document modified, so close() has unsaved work to ask
      // about.
      f.document.SetCell(1, 1, 1, 5);
      f.window->RunCommand(MainCommand::Paste);
      f.dialogs.calls.clear();
      // One answer is queued for the single question that close() is expected to ask.
      f.dialogs.answers.push_back(c.answer);
      const QString path =
          c.save_name && *c.save_name ? f.dir.filePath(QString::fromUtf8(c.save_name)) : QString();
      if (c.save_name)
        f.dialogs.save_names.push_back(path);
      QCOMPARE(f.window->close(), c.closes);
      QVERIFY2(f.dialogs.calls.first() == QStringLiteral("Ask|Сохранить изменения?|YesNoCancel|"),
               c.name);
      QVERIFY2(f.dialogs.unexpected.isEmpty(), c.name);
      QVERIFY2(f.window->isVisible() != c.closes, c.name);
      // The place is written only when the window really closes; a cancelled close must leave
      // MainLeft empty.
      QVERIFY2(Stored(f, "MainLeft").isEmpty() == !c.closes, c.name);
      if (!path.isEmpty())
        QVERIFY2(QFileInfo(path).size() == 14 + 100 + 51200, c.name);
    }
  }

  void aMinimisedWindowStoresNothing() {
    MainWindowFixture f;
    // A value stored beforehand must survive, which shows a close while minimised writes none of
    // the place keys.
    f.settings.setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("4500"));
    Show(f);
    f.window->showMinimized();
    QVERIFY(f.window->close());
    QCOMPARE(Stored(f, "MainLeft"), QStringLiteral("4500"));
    QVERIFY(Stored(f, "MainWidth").isEmpty());
  }

  void closingTakesEveryOtherWindowWithIt() {
    MainWindowFixture f;
    Show(f);
    f.window->RunCommand(MainCommand::Help);
    // The QPointer turns null only when the help window is destroyed, so the later check tells
    // destruction apart from hiding.
    QPointer<QWidget> help = f.window->HelpWindow();
    QCOMPARE(help->objectName(), QStringLiteral("FormHelp"));
    QVERIFY(help && help->isVisible());
    QVERIFY(f.window->close());
    QVERIFY(help.isNull());
    const QList<QWidget*> children = f.window->findChildren<QWidget*>();
    // Menus are top-level popup widgets in Qt, so they are left out; any other child that is still
    // its own window counts as left behind.
    QVERIFY(std::none_of(children.begin(), children.end(), [](QWidget* w) {
      return w->isWindow() && qobject_cast<QMenu*>(w) == nullptr;
    }));
  }

  void closingWithTheRealWindowsDestroysTheHiddenProgressWindow() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
    Document document;
    // The real FormMain is built here instead of the fixture, so its own progress window and
    // dialogs are the ones created.
    FormMain window(document, settings);  // message boxes, file dialogs, progress window
    QPointer<QWidget> progress = window.findChild<QWidget*>(QStringLiteral("FormLine"));
    QVERIFY(progress != nullptr);  // start-up cleared the document behind it
    QVERIFY(!progress->isVisible());
    // No redraw tick runs while a long command shows its progress.
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    // ShowProgress stops Timer1 and HideProgress starts it again, so the tick never runs behind a
    // progress window.
    window.Dialogs().ShowProgress();
    QVERIFY(!timer->isActive());
    window.Dialogs().HideProgress();
    QVERIFY(timer->isActive());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());
    // The hidden progress window must be destroyed with the main window and not just stay hidden.
    QVERIFY(progress.isNull());
  }
};

}  // namespace

std::unique_ptr<QObject> MakeClosingTests() {
  return std::make_unique<ClosingTests>();
}

}  // namespace kletko::testing

#include "closing_test.moc"
