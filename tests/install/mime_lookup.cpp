// Run by check_mime_types.cmake with XDG_DATA_DIRS naming a folder compiled from our file-type
// package, alone and then before the system's types: Qt must name our types for real matrix and
// symbol files, by name and by content; the package must be well-formed XML declaring what the
// desktop entry lists.
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "file_bytes.h"

namespace kletko::testing {
namespace {

const QString kMatrixType = QStringLiteral("application/x-kletkograf-matrix");
const QString kSymbolsType = QStringLiteral("application/x-kletkograf-symbols");

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray MatrixFile() {
  return MatrixFileBytes(10, 10, 1, QByteArray(100, 0), PatternBytes(51200, 1));
}

QByteArray SymbolFile() {
  return SymbolFileBytes(300, 200, 2, PatternBytes(51200, 2));
}

class MimeLookupTest : public QObject {
  Q_OBJECT

 private slots:
  void packageIsWellFormedAndDeclaresTheEntrysTypes() {
    QFile package(qEnvironmentVariable("KLETKO_MIME_PACKAGE"));
    QVERIFY(package.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&package);
    QStringList declared;
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"mime-type")
        declared << xml.attributes().value(QLatin1String("type")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(declared, (QStringList{kMatrixType, kSymbolsType}));

    QFile entry(qEnvironmentVariable("KLETKO_DESKTOP_ENTRY"));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList listed;
    for (const QByteArray& line : entry.readAll().split('\n')) {
      if (line.startsWith("MimeType="))
        listed = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    }
    QCOMPARE(listed, declared);
  }

  void typesAreKnownWithTheirGlobs() {
    QMimeDatabase db;
    QCOMPARE(db.mimeTypeForName(kMatrixType).globPatterns(), QStringList{"*.mtx"});
    QCOMPARE(db.mimeTypeForName(kSymbolsType).globPatterns(), QStringList{"*.tls"});
  }

  void filesAreNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");  // empty: none of ours
    QTest::newRow("matrix file") << "level.mtx" << MatrixFile() << kMatrixType;
    QTest::newRow("matrix file, upper-case suffix") << "LEVEL.MTX" << MatrixFile() << kMatrixType;
    QTest::newRow("matrix file without suffix") << "level" << MatrixFile() << kMatrixType;
    QTest::newRow("matrix file, other suffix") << "level.dat" << MatrixFile() << kMatrixType;
    QTest::newRow("empty .mtx") << "new.mtx" << QByteArray() << kMatrixType;
    QTest::newRow("symbol file") << "set.tls" << SymbolFile() << kSymbolsType;
    // The signature is all that a name-less file shows, and it is the matrix file's as well.
    QTest::newRow("symbol file without suffix") << "set" << SymbolFile() << kMatrixType;
    QByteArray foreign = MatrixFile();
    foreign[8] = '1';
    QTest::newRow("foreign signature without suffix") << "other" << foreign << QString();
  }

  void filesAreNamed() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteFile(path, bytes));
    const QString found = QMimeDatabase().mimeTypeForFile(path).name();
    if (type.isEmpty())
      QVERIFY2(found != kMatrixType && found != kSymbolsType, qPrintable(found));
    else
      QCOMPARE(found, type);
    // The content alone, as a file manager sees a stream.
    if (!bytes.isEmpty() && !type.isEmpty())
      QCOMPARE(QMimeDatabase().mimeTypeForData(bytes).name(), kMatrixType);
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_GUILESS_MAIN(kletko::testing::MimeLookupTest)
#include "mime_lookup.moc"
