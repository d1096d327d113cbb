// Open and Save file dialogs: their set-up, and the name they hand back.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "modal_driver.h"
#include "qt_user_dialogs.h"

namespace kletko {

namespace {

// What a file dialog looked like while it was open.
struct SeenDialog {
  bool seen = false;
  QString title;
  QStringList filters;
  QFileDialog::AcceptMode accept_mode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode file_mode = QFileDialog::AnyFile;
  bool confirms_overwrite = true;
  QString default_suffix;
  QWidget* parent = nullptr;
  QString directory;
  // Counts the modal windows that the catcher rejected while accept ran; the test expects none, so
  // accepting must not raise an overwrite question or any other question.
  int nested_questions = 0;
};

// Inspects the next file dialog; then goes to `folder` (unless empty), types `name` and
// accepts, or cancels when `name` is empty.
void WhenFileDialogOpens(SeenDialog& seen, const QString& name, const QString& folder = {}) {
  // Runs later, inside the dialog's event loop: name and folder are copied because callers may
  // pass temporaries, while seen must outlive the dialog call.
  testing::WhenModalOpens([&seen, name, folder](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    // A modal window that is not a file dialog is left as it is here; the driver then dismisses
    // it, and seen.seen stays false.
    if (!dialog)
      return;
    seen.seen = true;
    seen.title = dialog->windowTitle();
    seen.filters = dialog->nameFilters();
    seen.accept_mode = dialog->acceptMode();
    seen.file_mode = dialog->fileMode();
    seen.confirms_overwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    seen.default_suffix = dialog->defaultSuffix();
    seen.parent = dialog->parentWidget();
    // Read before any setDirectory below, so it records the folder the dialog opened in.
    seen.directory = dialog->directory().absolutePath();
    if (name.isEmpty()) {
      dialog->reject();
      return;
    }
    // Set up before accept: if accept opens a question with its own event loop, the catcher's
    // timer fires inside that loop, counts the question and rejects it.
    testing::NestedModalCatcher catcher(dialog);
    if (!folder.isEmpty())
      dialog->setDirectory(folder);
    dialog->selectFile(name);
    static_cast<QDialog*>(dialog)->accept();  // what the dialog's own button does
    seen.nested_questions = catcher.Caught();
  });
}

// Creates an empty file, or empties an existing one, so that an Open in ExistingFile mode has a
// file to accept.
void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void ChoosesTheNameAsTyped_data();
  void ChoosesTheNameAsTyped();
  void OpensWhereTheLastChoiceEnded();
};

void FileDialogsTest::ChoosesTheNameAsTyped_data() {
  QTest::addColumn<bool>("to_open");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");

  const QString matrix = QStringLiteral("Файл матрицы (*.mtx)");
  const QString symbols = QStringLiteral("Условные обозначения (*.tls)");
  const QString binary = QStringLiteral("Бинарный файл (*.bin)");
  // level.mtx exists in each row's folder, so Open can accept it, and the Save over it checks that
  // no overwrite question is asked.
  QTest::newRow("open an existing file") << true << "Open" << matrix << "level.mtx"
                                         << "level.mtx";
  QTest::newRow("open cancelled") << true << "Open" << symbols << ""
                                  << "";
  // With no default suffix the name stays bare, even though the filter names *.mtx.
  QTest::newRow("save a new name, no extension added") << false << "Save" << matrix << "plain"
                                                       << "plain";
  QTest::newRow("save over an existing file, no question")
      << false << "Save" << binary << "level.mtx"
      << "level.mtx";
  QTest::newRow("save with another extension kept") << false << "Save" << symbols << "set.txt"
                                                    << "set.txt";
  QTest::newRow("save cancelled") << false << "Save" << matrix << ""
                                  << "";
}

void FileDialogsTest::ChoosesTheNameAsTyped() {
  QFETCH(bool, to_open);
  QFETCH(QString, title);
  QFETCH(QString, filter);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  Touch(folder.filePath(QStringLiteral("level.mtx")));
  QWidget owner;
  QtUserDialogs dialogs(&owner, {});

  SeenDialog seen;
  // Queued before the call, because the call blocks in the dialog's event loop until the hook ends
  // the dialog.
  WhenFileDialogOpens(seen, typed, folder.path());
  const QString chosen =
      to_open ? dialogs.ChooseFileToOpen(title, filter) : dialogs.ChooseFileToSave(title, filter);

  QVERIFY(seen.seen);
  QCOMPARE(seen.title, title);
  QCOMPARE(seen.filters, QStringList{filter});
  QCOMPARE(seen.accept_mode, to_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (to_open)
    QCOMPARE(seen.file_mode, QFileDialog::ExistingFile);
  QVERIFY2(!seen.confirms_overwrite, "the commands ask their own replace question");
  QCOMPARE(seen.nested_questions, 0);
  QCOMPARE(seen.default_suffix, QString());
  QCOMPARE(seen.parent, &owner);
  // A cancel gives a null string; otherwise the result is the full path in the folder the hook
  // moved to.
  QCOMPARE(chosen, expected.isEmpty() ? QString() : folder.filePath(expected));
}

void FileDialogsTest::OpensWhereTheLastChoiceEnded() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("maps")));
  const QString maps = folder.filePath(QStringLiteral("maps"));
  QWidget owner;
  QtUserDialogs dialogs(&owner, {});

  SeenDialog first;
  // An absolute name moves the dialog to maps without a folder argument.
  WhenFileDialogOpens(first, maps + QStringLiteral("/one.mtx"));
  QCOMPARE(dialogs.ChooseFileToSave(QStringLiteral("Save"), QStringLiteral("Файл матрицы (*.mtx)")),
           maps + QStringLiteral("/one.mtx"));

  // A cancelled dialog leaves the folder as the last choice left it.
  for (const char* pass : {"cancelled", "after the cancel"}) {
    // The second pass checks that the first cancel did not reset the folder either.
    SeenDialog next;
    WhenFileDialogOpens(next, QString());
    QCOMPARE(
        dialogs.ChooseFileToOpen(QStringLiteral("Open"), QStringLiteral("Файл матрицы (*.mtx)")),
        QString());
    QVERIFY2(next.seen, pass);
    QCOMPARE(next.directory, maps);
  }
}

}  // namespace kletko

QTEST_MAIN(kletko::FileDialogsTest)
#include "file_dialogs_test.moc"
