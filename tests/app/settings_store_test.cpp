// The settings store is opened only when its file is missing or a regular file; a FIFO or a
// link to a device gives the defaults and is left exactly as it was at closing.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document.h"
#include "form_main.h"
#include "scripted_dialogs.h"
#include "settings_store.h"
#include "texts.h"
#include "window_settings.h"

namespace kletko::testing {
namespace {

// A stored position of 3000 by 1500 units of 1/1440 inch, so a store that is read shows.
const QByteArray kStoredPlacement = "[Settings]\nMainLeft=3000\nMainTop=1500\n";
const QPoint kStoredPosition(200, 100);
const QPoint kDefaultPosition(67, 67);

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool MakeFifo(const QString& path) {
  return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// What a folder holds, with each entry's kind and link target, so any change shows.
QStringList Listing(const QString& folder) {
  QStringList entries;
  for (const QFileInfo& info : QDir(folder).entryInfoList(
           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    struct stat st {};
    lstat(QFile::encodeName(info.filePath()).constData(), &st);
    entries << QStringLiteral("%1 mode=%2 size=%3 link=%4")
                   .arg(info.fileName())
                   .arg(st.st_mode, 0, 8)
                   .arg(st.st_size)
                   .arg(info.symLinkTarget());
  }
  return entries;
}

struct DevNull {
  bool is_device;
  dev_t device;
  static DevNull Now() {
    struct stat st {};
    const bool ok = stat("/dev/null", &st) == 0;
    return {ok && S_ISCHR(st.st_mode), st.st_rdev};
  }
};

enum class Kind { Missing, Regular, LinkToRegular, Fifo, LinkToDevNull, LinkToFifo, Folder };

// Puts a store of the given kind at `path`; linked targets go beside it.
bool MakeStore(Kind kind, const QString& path) {
  const QString target = path + QStringLiteral(".target");
  switch (kind) {
    case Kind::Missing:
      return true;
    case Kind::Regular:
      return WriteFile(path, kStoredPlacement);
    case Kind::LinkToRegular:
      return WriteFile(target, kStoredPlacement) && QFile::link(target, path);
    case Kind::Fifo:
      return MakeFifo(path);
    case Kind::LinkToDevNull:
      return QFile::link(QStringLiteral("/dev/null"), path);
    case Kind::LinkToFifo:
      return MakeFifo(target) && QFile::link(target, path);
    case Kind::Folder:
      return QDir().mkpath(path);
  }
  return false;
}

class SettingsStoreTest : public QObject {
  Q_OBJECT

 public:
  explicit SettingsStoreTest(QString config_home) : config_home_(std::move(config_home)) {}

 private slots:
  void thePathIsWhereQtKeepsTheStore() {
    const QString title = QString::fromUtf8(texts::kProgramTitle);
    QCOMPARE(NativeStorePath(title, title),
             config_home_ + QStringLiteral("/Клеткограф/Клеткограф.conf"));
    const QString other = QStringLiteral("Проверка пути");
    QCOMPARE(NativeStorePath(other, other), QSettings(other, other).fileName());
  }

  void storeKinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("missing") << int(Kind::Missing) << true << kDefaultPosition;
    QTest::newRow("regular file") << int(Kind::Regular) << true << kStoredPosition;
    QTest::newRow("link to a regular file") << int(Kind::LinkToRegular) << true << kStoredPosition;
    QTest::newRow("fifo") << int(Kind::Fifo) << false << kDefaultPosition;
    QTest::newRow("link to /dev/null") << int(Kind::LinkToDevNull) << false << kDefaultPosition;
    QTest::newRow("link to a fifo") << int(Kind::LinkToFifo) << false << kDefaultPosition;
    QTest::newRow("folder") << int(Kind::Folder) << false << kDefaultPosition;
  }

  // The editor starts on the store, closes, and the store is written only when it is usable.
  void storeKinds() {
    QFETCH(int, kind);
    QFETCH(bool, usable);
    QFETCH(QPoint, position);
    const QString organization = QStringLiteral("Клеткограф-проверка");
    const QString folder = config_home_ + u'/' + organization;
    const QString application = QStringLiteral("kind-%1").arg(kind);
    const QString path = folder + u'/' + application + QStringLiteral(".conf");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(MakeStore(static_cast<Kind>(kind), path));
    QCOMPARE(NativeStorePath(organization, application), path);
    QCOMPARE(IsUsableStoreFile(path), usable);
    const QStringList before = Listing(folder);
    const DevNull dev_null = DevNull::Now();

    {
      SettingsStore store(organization, application);
      QCOMPARE(store.Warning().isEmpty(), usable);
      if (!usable)
        QVERIFY2(store.Warning().contains(path), qPrintable(store.Warning()));
      QCOMPARE(ReadWindowPosition(store.Settings()), position);

      Document document;
      ScriptedDialogs dialogs;
      FormMain window(document, store.Settings(), &dialogs);
      window.show();
      QVERIFY(window.close());
      QVERIFY(dialogs.unexpected.isEmpty());
    }

    const DevNull dev_null_after = DevNull::Now();
    QVERIFY(dev_null_after.is_device);
    QCOMPARE(dev_null_after.device, dev_null.device);
    if (usable) {
      // The closing wrote the placement, through a link into its target.
      QSettings written(QFileInfo(path).canonicalFilePath(), QSettings::IniFormat);
      QVERIFY(written.contains(QStringLiteral("Settings/MainWidth")));
      QCOMPARE(QFileInfo(path).isSymLink(), kind == int(Kind::LinkToRegular));
    } else {
      QCOMPARE(Listing(folder), before);
    }
  }

 private:
  QString config_home_;
};

}  // namespace
}  // namespace kletko::testing

// The store's folder is read from XDG_CONFIG_HOME, which Qt takes once; it is set to a
// temporary folder before the application exists.
int main(int argc, char* argv[]) {
  QTemporaryDir config_home;
  if (!config_home.isValid())
    return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_home.path()));
  QApplication app(argc, argv);
  kletko::testing::SettingsStoreTest test(config_home.path());
  return QTest::qExec(&test, argc, argv);
}

#include "settings_store_test.moc"
