// The editor's start with copies left behind: the offer and its answers, broken and foreign
// copies, the order against a file named on the command line, and the commands after which
// the copy goes or stays.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor_session.h"
#include "form_main.h"
#include "matrix_file.h"
#include "random_edits.h"
#include "recovery_copy.h"
#include "recovery_texts.h"
#include "scripted_dialogs.h"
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
  static QString OfferText(const QString& name, const QString& copy_path) {
    const QDateTime time = ReadRecoveryCopy(copy_path)->time.toLocalTime();
    return QStringLiteral("Ask|%1|YesNo|")
        .arg(Text(recovery_texts::kOffer)
                 .arg(name, time.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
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
    const QString offer = OfferText(QStringLiteral("/levels/older.mtx"), good);

    auto next = Start();
    next->dialogs.answers = {Answer::No};
    next->session.StartUp({});
    QCOMPARE(next->dialogs.calls, (QStringList{"Error|" + Text(texts::kOpenError), offer}));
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
