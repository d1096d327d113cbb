// The editor's start with copies left behind: the offer and its answers, several copies at one
// start, broken and foreign copies, files planted in the folder, a file named on the command
// line after restored work, the warning when copies cannot be kept, and the commands after
// which the copy goes or stays.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "editor_session.h"
#include "form_main.h"
#include "matrix_file.h"
#include "random_edits.h"
#include "recovery_copy.h"
#include "recovery_slot.h"
#include "recovery_texts.h"
#include "scripted_dialogs.h"
#include "special_files.h"
#include "texts.h"

namespace kletko::testing {
namespace {

constexpr RecoveryTiming kAtOnce{10, 0, 0};

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// One run of the editor: a document, its window with scripted dialogs, and its session.
struct Editor {
  Editor(const QString& folder, const QString& settings_path)
      : settings(settings_path, QSettings::IniFormat),
        window(document, settings, &dialogs),
        session(document, window, settings, folder, kAtOnce) {
    dialogs.calls.clear();  // the window's own start-up
  }

  // A look of the keeper's timer, and the worker done.
  void Settle() {
    session.Keeper().Poll();
    session.Keeper().Writer().WaitUntilIdle();
  }
  QString Offer() const { return dialogs.calls.isEmpty() ? QString() : dialogs.calls.front(); }

  Document document;
  QSettings settings;
  ScriptedDialogs dialogs;
  FormMain window;
  EditorSession session;
};

class RecoveryStartTest : public QObject {
  Q_OBJECT

 private:
  QString Folder() const { return dir_->filePath("data/recovery"); }
  std::unique_ptr<Editor> Start() {
    return std::make_unique<Editor>(Folder(), dir_->filePath("settings.ini"));
  }
  QStringList Copies(const char* pattern = "*.recovery") const {
    return QDir(Folder()).entryList({QLatin1String(pattern)}, QDir::Files);
  }
  // An editor that made random edits on `path` and ended without closing, as a killed one.
  RecoveryCopy LeaveCopy(const QString& path, quint32 seed) {
    auto editor = Start();
    editor->session.StartUp({});
    PrepareRandomDocument(editor->document);
    editor->document.SetFilePath(path);
    QRandomGenerator random(seed);
    for (int i = 0; i < 50; ++i)
      ApplyRandomEdit(editor->document, random);
    editor->Settle();
    return SnapshotOf(editor->document);
  }
  // The question for a copy; `count` when several were found at one start.
  static QString OfferText(const QString& name, const QString& copy_path, int number = 1,
                           int count = 1) {
    const QDateTime time = ReadRecoveryCopy(copy_path)->time.toLocalTime();
    QString text = Text(recovery_texts::kOffer)
                       .arg(name, time.toString(QStringLiteral("dd.MM.yyyy")) + QChar(0x00A0) +
                                      time.toString(QStringLiteral("HH:mm")));
    if (count > 1)
      text += QStringLiteral(" (%1 из %2)").arg(number).arg(count);
    return QStringLiteral("Ask|%1|YesNo|").arg(text);
  }
  // A copy left by an ended editor, made older by its file time; no start runs on the way, so
  // the copies left before stay.
  QString LeaveCopyAt(const QString& path, quint32 seed, int seconds_ago) {
    Document document;
    PrepareRandomDocument(document);
    document.SetFilePath(path);
    QRandomGenerator random(seed);
    for (int i = 0; i < 50; ++i)
      ApplyRandomEdit(document, random);
    QString copy;
    {
      RecoveryKeeper keeper(document, Folder(), kAtOnce);
      keeper.Poll();
      keeper.Writer().WaitUntilIdle();
      copy = keeper.CopyPath();
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds_ago),
                          QFile::FileModificationTime))
      return {};
    return copy;
  }

  std::unique_ptr<QTemporaryDir> dir_;

 private slots:
  void init() { dir_ = std::make_unique<QTemporaryDir>(); }
  void cleanup() { dir_.reset(); }

  void yesRestoresTheWork_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const QString titled = QStringLiteral("/levels/замок.mtx");
    QTest::newRow("titled") << titled << titled << "Клеткограф - " + titled + "*";
    QTest::newRow("untitled") << "*" << Text(recovery_texts::kUntitled) << "Клеткограф";
  }
  void yesRestoresTheWork() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const RecoveryCopy left = LeaveCopy(path, 21);
    const QString orphan = Folder() + u'/' + Copies().value(0);
    const QString offer = OfferText(name, orphan);

    auto next = Start();
    next->dialogs.answers = {Answer::Yes};
    next->session.StartUp({});
    QCOMPARE(next->dialogs.calls.value(0), offer);
    QVERIFY(next->dialogs.unexpected.isEmpty());
    const RecoveryCopy restored = SnapshotOf(next->document, left.time);
    QVERIFY(restored.matrix == left.matrix);
    QVERIFY(restored.labels == left.labels);
    QCOMPARE(next->document.FilePath(), path);
    QVERIFY(next->document.Modified());
    QCOMPARE(next->window.windowTitle(), caption);
    // The copy stays, now this editor's, until the work is saved.
    next->Settle();
    QCOMPARE(Copies(), QStringList{QFileInfo(next->session.Keeper().CopyPath()).fileName()});
    next->dialogs.save_names = {dir_->filePath("saved.mtx")};
    next->window.RunCommand(MainCommand::SaveAs);
    next->Settle();
    QVERIFY(Copies().isEmpty());
  }

  void noRemovesTheCopy() {
    LeaveCopy(QStringLiteral("/levels/a.mtx"), 22);
    auto next = Start();
    next->dialogs.answers = {Answer::No};
    next->session.StartUp({});
    QCOMPARE(next->dialogs.calls.size(), 1);
    QVERIFY(!next->document.Modified());
    QCOMPARE(next->document.FilePath(), QStringLiteral("*"));
    next->Settle();
    QVERIFY(Copies().isEmpty());
    next.reset();
    auto third = Start();
    third->session.StartUp({});
    QVERIFY(third->dialogs.calls.isEmpty());
  }

  void unreadableCopiesAreReportedOnceAndMovedAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    Document document;
    QByteArray matrix;
    {
      QBuffer buffer(&matrix);
      buffer.open(QIODevice::WriteOnly);
      WriteMatrixTo(buffer, document);
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("это не копия\n");
    QTest::newRow("a matrix file, not a copy") << matrix;
  }
  void unreadableCopiesAreReportedOnceAndMovedAside() {
    QFETCH(QByteArray, bytes);
    LeaveCopy(QStringLiteral("/levels/older.mtx"), 23);
    const QString good = Folder() + u'/' + Copies().value(0);
    QFile foreign(Folder() + QLatin1String("/4242-beef.recovery"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write(bytes);
    QVERIFY(foreign.flush());
    // The newest copy: the time can be set only while the file is open.
    QVERIFY(
        foreign.setFileTime(QDateTime::currentDateTime().addSecs(60), QFile::FileModificationTime));
    foreign.close();
    const QString offer = OfferText(QStringLiteral("/levels/older.mtx"), good, 2, 2);

    auto next = Start();
    next->dialogs.answers = {Answer::No};
    next->session.StartUp({});
    const QString broken =
        Text(recovery_texts::kBrokenCopy).arg(foreign.fileName(), foreign.fileName() + ".broken");
    QCOMPARE(next->dialogs.calls, (QStringList{"Error|" + broken, offer}));
    QCOMPARE(QDir(Folder()).entryList({"*.broken"}, QDir::Files),
             QStringList{"4242-beef.recovery.broken"});
    QFile aside(Folder() + QLatin1String("/4242-beef.recovery.broken"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    next.reset();
    auto third = Start();
    third->session.StartUp({});
    QVERIFY(third->dialogs.calls.isEmpty());
  }

  void commandLineFileOpensAfterTheQuestion() {
    Document saved;
    PrepareRandomDocument(saved);
    const QString file = dir_->filePath("level.mtx");
    QVERIFY(WriteMatrixFile(file, saved));
    LeaveCopy(QStringLiteral("*"), 24);
    auto next = Start();
    next->dialogs.answers = {Answer::No};
    next->session.StartUp(file);
    QVERIFY2(next->dialogs.calls.value(0).startsWith(QStringLiteral("Ask|Найдена")),
             qPrintable(next->dialogs.calls.join(u'\n')));
    QVERIFY(next->dialogs.calls.contains("ProgressCaption|" + Text(texts::kLoadingFile)));
    QCOMPARE(next->document.FilePath(), file);
  }

  // Restored work is not replaced by a file named on the command line without Open's question;
  // the copy goes only once the work is saved or the user lets it go.
  void commandLineFileAfterRestoredWork_data() {
    QTest::addColumn<QString>("answers");  // to the offer, then to "Сохранить изменения?"
    QTest::addColumn<bool>("save_chosen");
    QTest::addColumn<bool>("file_opened");
    QTest::addColumn<bool>("copy_stays");
    QTest::newRow("no restore") << "n" << false << true << false;
    QTest::newRow("restore, keep it") << "yc" << false << false << true;
    QTest::newRow("restore, let it go") << "yn" << false << true << false;
    QTest::newRow("restore, save it") << "yy" << true << true << false;
    QTest::newRow("restore, save cancelled") << "yy" << false << false << true;
  }
  void commandLineFileAfterRestoredWork() {
    QFETCH(QString, answers);
    QFETCH(bool, save_chosen);
    QFETCH(bool, file_opened);
    QFETCH(bool, copy_stays);
    Document saved;
    PrepareRandomDocument(saved);
    saved.SetCell(2, 3, 1, 77);
    const QString file = dir_->filePath("B.mtx");
    QVERIFY(WriteMatrixFile(file, saved));
    const RecoveryCopy left = LeaveCopy(QStringLiteral("*"), 25);

    auto next = Start();
    for (const QChar answer : answers)
      next->dialogs.answers.push_back(answer == u'y'   ? Answer::Yes
                                      : answer == u'n' ? Answer::No
                                                       : Answer::Cancel);
    const QString work = dir_->filePath("restored.mtx");
    if (answers == QLatin1String("yy"))
      next->dialogs.save_names = {save_chosen ? work : QString()};  // empty: cancelled
    next->session.StartUp(file);
    QVERIFY(next->dialogs.unexpected.isEmpty());
    QVERIFY(next->dialogs.answers.empty());
    if (answers.size() > 1)
      QVERIFY(next->dialogs.calls.contains("Ask|" + Text(texts::kSaveChanges) + "|YesNoCancel|"));
    QCOMPARE(next->document.FilePath(), file_opened ? file : QStringLiteral("*"));
    if (file_opened)
      QCOMPARE(int(next->document.Cells().At(2, 3, 1)), 77);
    else
      QVERIFY(SnapshotOf(next->document, left.time).matrix == left.matrix);
    if (save_chosen) {
      QFile saved_work(work);
      QVERIFY(saved_work.open(QIODevice::ReadOnly));
      QVERIFY(saved_work.readAll() == left.matrix);
    }
    next->Settle();
    QCOMPARE(Copies().size(), copy_stays ? 1 : 0);
  }

  // Several ended editors: one start offers their copies one after another, newest first; No
  // removes that one, Yes restores and leaves the rest for the next start.
  void severalCopiesAreOfferedAtOneStart() {
    const QString newest = LeaveCopyAt(QStringLiteral("/levels/c.mtx"), 31, 10);
    const QString middle = LeaveCopyAt(QStringLiteral("/levels/b.mtx"), 32, 20);
    const QString oldest = LeaveCopyAt(QStringLiteral("/levels/a.mtx"), 33, 30);
    QVERIFY(!newest.isEmpty() && !middle.isEmpty() && !oldest.isEmpty());
    const QStringList offers{OfferText(QStringLiteral("/levels/c.mtx"), newest, 1, 3),
                             OfferText(QStringLiteral("/levels/b.mtx"), middle, 2, 3),
                             OfferText(QStringLiteral("/levels/a.mtx"), oldest, 3, 3)};
    {
      auto next = Start();
      next->dialogs.answers = {Answer::No, Answer::Yes};
      next->session.StartUp({});
      QCOMPARE(next->dialogs.calls.filter(QStringLiteral("Ask|")), offers.mid(0, 2));
      QCOMPARE(next->document.FilePath(), QStringLiteral("/levels/b.mtx"));
      next->Settle();
      QCOMPARE(Copies().size(), 2);  // the one restored, now this editor's, and the oldest
    }
    auto third = Start();
    third->dialogs.answers = {Answer::No, Answer::No};
    third->session.StartUp({});
    // The restoring editor ended without closing: its copy is the newest now.
    const QStringList asked = third->dialogs.calls.filter(QStringLiteral("Ask|"));
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked[0].contains(QStringLiteral("/levels/b.mtx")) && asked[0].contains(" (1 из 2)"),
             qPrintable(asked[0]));
    QVERIFY2(asked[1].contains(QStringLiteral("/levels/a.mtx")) && asked[1].contains(" (2 из 2)"),
             qPrintable(asked[1]));
    third->Settle();  // the copies are removed by the keeper's writer, in the background
    QVERIFY(Copies().isEmpty());
  }

  // What another program put in the folder in place of a lock or a copy is left alone, and the
  // start neither hangs nor offers a copy beside it.
  void plantedNodesAreLeftAlone_data() {
    QTest::addColumn<QString>("planted");  // "lock" or "copy"
    QTest::addColumn<QString>("kind");     // "fifo" or "link"
    QTest::newRow("FIFO as the lock") << "lock"
                                      << "fifo";
    QTest::newRow("link as the lock") << "lock"
                                      << "link";
    QTest::newRow("FIFO as the copy") << "copy"
                                      << "fifo";
    QTest::newRow("link as the copy") << "copy"
                                      << "link";
  }
  void plantedNodesAreLeftAlone() {
    QFETCH(QString, planted);
    QFETCH(QString, kind);
    LeaveCopy(QStringLiteral("/levels/a.mtx"), 41);
    const QString copy = Folder() + u'/' + Copies().value(0);
    const QString lock = LockPathOf(copy);
    QFile copy_file(copy);
    QVERIFY(copy_file.open(QIODevice::ReadOnly));
    const QByteArray copy_bytes = copy_file.readAll();
    copy_file.close();
    const QString node = planted == QLatin1String("lock") ? lock : copy;
    QFile::remove(node);
    // A link to a copy (or a free lock) elsewhere, or a FIFO that holds one and never blocks.
    const QString elsewhere = dir_->filePath(QStringLiteral("elsewhere"));
    {
      QFile target(elsewhere);
      QVERIFY(target.open(QIODevice::WriteOnly));
      target.write(planted == QLatin1String("copy") ? copy_bytes : QByteArray());
    }
    std::unique_ptr<FilledFifo> fifo;
    if (kind == QLatin1String("fifo")) {
      fifo = std::make_unique<FilledFifo>(
          node, planted == QLatin1String("copy") ? copy_bytes : QByteArray("lock"));
      QVERIFY(fifo->Ready());
    } else {
      QVERIFY(QFile::link(elsewhere, node));
    }
    const QString node_before = NodeOf(node);

    auto next = Start();
    next->dialogs.answers = {Answer::Yes};
    next->session.StartUp({});
    QVERIFY2(next->dialogs.calls.isEmpty(), qPrintable(next->dialogs.calls.join(u'\n')));
    QCOMPARE(next->document.FilePath(), QStringLiteral("*"));
    QCOMPARE(NodeOf(node), node_before);
    QVERIFY(QFileInfo::exists(elsewhere));
  }

  // A folder where no copy can be kept: the user hears of it once, and the work goes on.
  void copiesThatCannotBeKeptAreReportedOnce() {
    QVERIFY(QDir().mkpath(QFileInfo(Folder()).absolutePath()));
    {
      QFile in_the_way(Folder());
      QVERIFY(in_the_way.open(QIODevice::WriteOnly));
    }
    auto editor = Start();
    editor->session.StartUp({});
    QRandomGenerator random(51);
    for (int i = 0; i < 3; ++i) {
      ApplyRandomEdit(editor->document, random);
      editor->Settle();
    }
    const QString warning =
        QStringLiteral("Warning|") +
        Text(recovery_texts::kCopiesFailing).arg(Folder(), Text(recovery_texts::kNotAFolder));
    QCOMPARE(editor->dialogs.calls.filter(QStringLiteral("Warning|")), QStringList{warning});
    QCOMPARE(editor->session.Keeper().FailedAttempts(), 1);  // the next waits a few seconds
    QVERIFY(editor->document.Modified());
    QVERIFY(QFileInfo(Folder()).isFile());
  }

  // The date and the time of the offer stay on one line however the box wraps its text.
  void offerKeepsDateAndTimeTogether() {
    LeaveCopy(QStringLiteral("/levels/a very long folder name/of a level/уровень.mtx"), 61);
    auto next = Start();
    next->dialogs.answers = {Answer::No};
    next->session.StartUp({});
    const QString offer = next->dialogs.calls.value(0).section(u'|', 1, 1);
    const qsizetype date = offer.indexOf(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.")));
    QVERIFY(date > 0);
    const qsizetype time_end = offer.indexOf(u')', date);
    QFont font = QApplication::font();
    for (int width = 60; width <= 600; width += 7) {
      QTextLayout layout(offer, font);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
      layout.endLayout();
      QCOMPARE(layout.lineForTextPosition(int(date)).lineNumber(),
               layout.lineForTextPosition(int(time_end - 1)).lineNumber());
    }
  }

  void aRunningEditorsCopyIsNotOffered() {
    auto running = Start();
    running->session.StartUp({});
    running->document.SetModified(true);
    running->Settle();
    QCOMPARE(Copies().size(), 1);
    auto next = Start();
    next->session.StartUp({});
    QVERIFY(next->dialogs.calls.isEmpty());
    QCOMPARE(Copies().size(), 1);
  }

  // Each command ends with the document unmodified, so the copy goes; a cancelled close keeps
  // the editor and its copy.
  void copyGoesWithTheWork_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("answer");  // to "Сохранить изменения?"
    QTest::addColumn<bool>("copy_stays");
    const int save = int(MainCommand::Save), exit = int(MainCommand::Exit);
    QTest::newRow("save") << save << int(Answer::No) << false;
    QTest::newRow("new, not saved") << int(MainCommand::New) << int(Answer::No) << false;
    QTest::newRow("open, not saved") << int(MainCommand::Open) << int(Answer::No) << false;
    QTest::newRow("close, saved") << exit << int(Answer::Yes) << false;
    QTest::newRow("close, not saved") << exit << int(Answer::No) << false;
    QTest::newRow("close cancelled") << exit << int(Answer::Cancel) << true;
  }
  void copyGoesWithTheWork() {
    QFETCH(int, command);
    QFETCH(int, answer);
    QFETCH(bool, copy_stays);
    const QString file = dir_->filePath("level.mtx");
    {
      Document saved;
      QVERIFY(WriteMatrixFile(file, saved));
    }
    auto editor = Start();
    editor->session.StartUp({});
    editor->window.show();
    editor->document.SetFilePath(file);
    editor->document.SetModified(true);
    editor->Settle();
    QCOMPARE(Copies().size(), 1);
    editor->dialogs.answers = {Answer(answer)};
    editor->dialogs.open_names = {file};
    editor->window.RunCommand(MainCommand(command));
    editor->Settle();
    const bool closed = !editor->window.isVisible();
    QCOMPARE(closed, command == int(MainCommand::Exit) && answer != int(Answer::Cancel));
    if (closed)
      editor->session.Finish(0);  // the event loop ends here
    QCOMPARE(Copies().size(), copy_stays ? 1 : 0);
    // The lock goes at the end.
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), (closed ? 0 : 1) + (copy_stays ? 1 : 0));
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_MAIN(kletko::testing::RecoveryStartTest)
#include "recovery_start_test.moc"
