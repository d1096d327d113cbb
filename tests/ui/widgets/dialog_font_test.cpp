// The dialog font comes from the program itself: it is there on a machine without any font
// installed, under its own family name, at the pixel sizes asked for.

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include "dialog_font.h"

namespace kletko {

class DialogFontTest : public QObject {
  Q_OBJECT

 private slots:
  void RegistersTheCarriedFaceOnce();
  void ResolvesToTheCarriedFaceAtEverySize();
  void HasTheHeightOfTheClassicDialogType();
};

void DialogFontTest::RegistersTheCarriedFaceOnce() {
  QVERIFY(RegisterDialogFont());
  QVERIFY(RegisterDialogFont());
  QCOMPARE(DialogFontFamily(), QStringLiteral("Liberation Sans"));
  // This process's font configuration holds no font at all: the family is the program's own.
  QVERIFY(QFontDatabase::families().contains(DialogFontFamily()));
  QVERIFY(QFontDatabase::isSmoothlyScalable(DialogFontFamily()));
}

void DialogFontTest::ResolvesToTheCarriedFaceAtEverySize() {
  for (int pixels : {kDialogFontPixelSize, 18}) {
    const QFont font = DialogFont(pixels);
    const QFontInfo info(font);
    QCOMPARE(info.family(), DialogFontFamily());
    QCOMPARE(info.pixelSize(), pixels);
    QVERIFY(!info.bold());
    QFont bold = font;
    bold.setBold(true);
    QCOMPARE(QFontInfo(bold).family(), DialogFontFamily());
    QVERIFY(QFontInfo(bold).bold());
    // Every Cyrillic letter is drawn by the face itself.
    const QFontMetrics metrics(font);
    for (char16_t letter = u'А'; letter <= u'я'; ++letter)
      QVERIFY2(metrics.inFont(QChar(letter)), qPrintable(QString(QChar(letter))));
    QVERIFY(metrics.inFont(QChar(u'ё')));
  }
}

// The places were measured for a type with lines 13 pixels apart and capitals 8 pixels high
// (the classic 8-point dialog type); the face is no taller, and its advances do not depend on
// the machine's hinting settings.
void DialogFontTest::HasTheHeightOfTheClassicDialogType() {
  const QFontMetrics metrics(DialogFont());
  QVERIFY(metrics.lineSpacing() <= 13);
  QCOMPARE(metrics.capHeight(), 8);
  QCOMPARE(DialogFont().hintingPreference(), QFont::PreferVerticalHinting);
}

}  // namespace kletko

// Runs with a font configuration that names no font, so only the program's own face exists.
int main(int argc, char** argv) {
  QTemporaryDir fonts;
  QFile conf(fonts.filePath(QStringLiteral("fonts.conf")));
  if (!fonts.isValid() || !conf.open(QIODevice::WriteOnly))
    return 1;
  conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                            "<cachedir>%1/cache</cachedir></fontconfig>\n")
                 .arg(fonts.path() + QStringLiteral("/none"))
                 .toUtf8());
  conf.close();
  qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
  QApplication app(argc, argv);
  kletko::DialogFontTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "dialog_font_test.moc"
