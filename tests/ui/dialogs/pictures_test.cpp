// The program emblem and the toolbar pictures, checked pixel by pixel.

#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>

#include "pixel_art.h"
#include "program_emblem.h"
#include "toolbar_pictures.h"

namespace kletko {

namespace {

QImage ImageOf(const QIcon& icon, int side) {
  return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool IsPurple(QColor color) {
  return color.alpha() == 255 && color.red() > color.green() + 60 &&
         color.blue() > color.green() + 60;
}

// The 16 colours of the classic palette, silver included.
bool IsClassicColor(QColor color) {
  auto level = [](int channel) { return channel == 0 || channel == 128 || channel == 255; };
  const QColor silver(192, 192, 192);
  if (color == silver)
    return true;
  if (!level(color.red()) || !level(color.green()) || !level(color.blue()))
    return false;
  const bool bright = color.red() == 255 || color.green() == 255 || color.blue() == 255;
  const bool dark = color.red() == 128 || color.green() == 128 || color.blue() == 128;
  return !(bright && dark) || color == QColor(128, 128, 128);
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void EmblemComesInThreeSizesOnAPurpleGround();
  void ToolbarPicturesAreClassicSixteenColourPictures_data();
  void ToolbarPicturesAreClassicSixteenColourPictures();
  void ToolbarPicturesDifferFromEachOther();
  void DoublingKeepsDiagonalsSharp_data();
  void DoublingKeepsDiagonalsSharp();
  void UnknownToolbarKeyGivesAnEmptyIcon();

 private:
  static void CheckClassicPicture(const QImage& image, QColor must_show);
};

void PicturesTest::EmblemComesInThreeSizesOnAPurpleGround() {
  const QIcon emblem = ProgramEmblem();
  QCOMPARE(
      emblem.availableSizes(),
      QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}, {96, 96}, {128, 128}, {256, 256}}));

  for (int side : {16, 32, 48, 96, 256}) {
    const QImage image = ImageOf(emblem, side);
    QCOMPARE(image.size(), QSize(side, side));
    int purple = 0;
    int white = 0;
    QSet<QRgb> colors;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const QColor color = image.pixelColor(x, y);
        colors.insert(color.rgba());
        purple += IsPurple(color);
        white += color == QColor(Qt::white);
      }
    }
    const QString where = QStringLiteral("%1 px").arg(side);
    // The ground is purple and covers most of the picture...
    QVERIFY2(purple * 2 > side * side, qPrintable(where));
    // ...and carries the digits and the pen: 3 x 5 dots per digit at least.
    QVERIFY2(white >= 3 * 7, qPrintable(where));
    QVERIFY2(colors.size() >= 5, qPrintable(where));
  }
}

void PicturesTest::ToolbarPicturesAreClassicSixteenColourPictures_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QColor>("must_show");
  QTest::newRow("New") << "New" << QColor(Qt::white);
  QTest::newRow("Open") << "Open" << QColor(255, 255, 0);
  QTest::newRow("Save") << "Save" << QColor(Qt::white);
  QTest::newRow("Cut") << "Cut" << QColor(Qt::black);
  QTest::newRow("Copy") << "Copy" << QColor(Qt::white);
  QTest::newRow("Paste") << "Paste" << QColor(Qt::white);
}

void PicturesTest::ToolbarPicturesAreClassicSixteenColourPictures() {
  QFETCH(QString, key);
  QFETCH(QColor, must_show);
  const QIcon icon = ToolbarPicture(key);
  QVERIFY(!icon.isNull());
  // Drawn at its own 16 pixels and, for dense screens, at twice and four times that.
  QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {64, 64}}));
  for (int side : {16, 32, 64})
    CheckClassicPicture(ImageOf(icon, side), must_show);
}

void PicturesTest::CheckClassicPicture(const QImage& image, QColor must_show) {
  const int side = image.width();
  const int area = side * side;
  QCOMPARE(image.height(), side);
  int opaque = 0;
  int transparent = 0;
  bool shows_color = false;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const QColor color = image.pixelColor(x, y);
      if (color.alpha() == 0) {
        ++transparent;
        continue;
      }
      QCOMPARE(color.alpha(), 255);
      QVERIFY2(IsClassicColor(color), qPrintable(color.name()));
      // Silver is the image list's transparent colour, so no picture may use it.
      QVERIFY(color != QColor(192, 192, 192));
      ++opaque;
      shows_color |= color == must_show;
    }
  }
  QVERIFY2(opaque * 256 >= 40 * area, "a picture, not a few stray pixels");
  QVERIFY2(transparent * 256 >= 16 * area, "drawn on a transparent ground");
  QVERIFY(shows_color);
}

void PicturesTest::ToolbarPicturesDifferFromEachOther() {
  const QStringList keys = {"New", "Open", "Save", "Cut", "Copy", "Paste"};
  for (int i = 0; i < keys.size(); ++i) {
    for (int j = i + 1; j < keys.size(); ++j) {
      QVERIFY2(ImageOf(ToolbarPicture(keys[i]), 16) != ImageOf(ToolbarPicture(keys[j]), 16),
               qPrintable(keys[i] + " and " + keys[j]));
    }
  }
}

namespace {

// A small drawing from rows of letters: '#' black, 'w' white, '.' transparent.
QImage Drawing(const QStringList& rows) {
  QImage image(rows[0].size(), rows.size(), QImage::Format_ARGB32);
  for (int y = 0; y < rows.size(); ++y) {
    for (int x = 0; x < rows[y].size(); ++x) {
      const QChar c = rows[y][x];
      image.setPixelColor(x, y,
                          c == '#'   ? QColor(Qt::black)
                          : c == 'w' ? QColor(Qt::white)
                                     : QColor(Qt::transparent));
    }
  }
  return image;
}

}  // namespace

void PicturesTest::DoublingKeepsDiagonalsSharp_data() {
  QTest::addColumn<QStringList>("drawing");
  QTest::addColumn<QStringList>("doubled");
  // A diagonal becomes a band that steps one device pixel at a time, not a staircase of 2 x 2
  // blocks; the line's ends are trimmed where nothing continues them.
  QTest::newRow("diagonal") << QStringList{"#..", ".#.", "..#"}
                            << QStringList{"##....", "#.#...", ".###..",
                                           "..###.", "...#.#", "....##"};
  // Straight edges stay straight; outer corners of a block are cut by one device pixel.
  QTest::newRow("block") << QStringList{"....", ".##.", ".##.", "...."}
                         << QStringList{"........", "........", "...##...", "..####..",
                                        "..####..", "...##...", "........", "........"};
  QTest::newRow("square and dot") << QStringList{"##.", "##.", "..w"}
                                  << QStringList{"####..", "####..", "####..",
                                                 "###...", ".....w", "....ww"};
  QTest::newRow("one pixel") << QStringList{"#"} << QStringList{"##", "##"};
}

void PicturesTest::DoublingKeepsDiagonalsSharp() {
  QFETCH(QStringList, drawing);
  QFETCH(QStringList, doubled);
  QCOMPARE(DoublePixelArt(Drawing(drawing)), Drawing(doubled));
}

void PicturesTest::UnknownToolbarKeyGivesAnEmptyIcon() {
  for (const char* key : {"", "new", "Delete", "Open "})
    QVERIFY2(ToolbarPicture(QString::fromLatin1(key)).isNull(), key);
}

}  // namespace kletko

QTEST_MAIN(kletko::PicturesTest)
#include "pictures_test.moc"
