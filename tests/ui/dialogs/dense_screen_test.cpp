// On a screen with two device pixels to a pixel, the pictures that the program draws itself are
// drawn for that screen, not drawn at one pixel and scaled up.

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "document.h"
#include "form_about.h"
#include "picture_button.h"
#include "pixel_art.h"
#include "program_emblem.h"
#include "tool_edit.h"
#include "tool_edit_pictures.h"
#include "toolbar_pictures.h"

namespace kletko {

class DenseScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void RunsAtTwoDevicePixelsToAPixel();
  void ToolButtonsShowPicturesDrawnForTheScreen();
  void AboutBoxShowsTheEmblemDrawnForTheScreen();
  void ToolbarPicturesComeDrawnAtTwiceTheirSize();
};

namespace {

// Whether `picture` appears pixel for pixel somewhere inside `image`.
bool Contains(const QImage& image, const QImage& picture) {
  const QImage haystack = image.convertToFormat(QImage::Format_RGB32);
  const QImage needle = picture.convertToFormat(QImage::Format_RGB32);
  for (int top = 0; top + needle.height() <= haystack.height(); ++top) {
    for (int left = 0; left + needle.width() <= haystack.width(); ++left) {
      if (haystack.copy(left, top, needle.width(), needle.height()) == needle)
        return true;
    }
  }
  return false;
}

}  // namespace

void DenseScreenTest::RunsAtTwoDevicePixelsToAPixel() {
  QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void DenseScreenTest::ToolButtonsShowPicturesDrawnForTheScreen() {
  Document document;
  ToolEdit editor(
      document, [] {}, nullptr);
  for (int i = 0; i < 4; ++i) {
    auto* button = editor.findChild<PictureButton*>(QStringLiteral("Command1_%1").arg(i));
    QVERIFY(button);
    const QImage sharp = ToolPicture(i, 2.0);
    QCOMPARE(sharp.size(), QSize(154, 90));
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(77, 45));
    QImage face = button->grab().toImage();
    QCOMPARE(face.devicePixelRatio(), 2.0);
    face.setDevicePixelRatio(1.0);
    QVERIFY2(Contains(face, sharp), qPrintable(button->objectName()));
  }
  // The line drawn for the screen steps one device pixel at a time; scaled up, it would step two.
  const QImage scaled = ToolPicture(1).scaled(154, 90);
  QVERIFY(ToolPicture(1, 2.0) != scaled);
}

void DenseScreenTest::AboutBoxShowsTheEmblemDrawnForTheScreen() {
  FormAbout about;
  const auto* picture = about.findChild<QLabel*>(QStringLiteral("Picture1"));
  QVERIFY(picture);
  const QPixmap emblem = picture->pixmap();
  QCOMPARE(emblem.devicePixelRatio(), 2.0);
  QCOMPARE(emblem.size(), QSize(96, 96));
  QImage drawn = emblem.toImage();
  drawn.setDevicePixelRatio(1.0);
  QCOMPARE(drawn, ProgramEmblem().pixmap(QSize(96, 96), 1.0).toImage());
}

void DenseScreenTest::ToolbarPicturesComeDrawnAtTwiceTheirSize() {
  for (const char* key : {"New", "Open", "Save", "Cut", "Copy", "Paste"}) {
    const QIcon icon = ToolbarPicture(QString::fromLatin1(key));
    QImage twice = icon.pixmap(QSize(16, 16), 2.0).toImage();
    QCOMPARE(twice.size(), QSize(32, 32));
    twice.setDevicePixelRatio(1.0);
    const QImage once = icon.pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(twice.convertToFormat(QImage::Format_ARGB32), DoublePixelArt(once));
  }
}

}  // namespace kletko

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  kletko::DenseScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "dense_screen_test.moc"
