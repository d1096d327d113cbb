// Writes the program's emblem as PNG files for the icon theme:
//   kletko-emblem-icons DIR NAME SIZE...
// makes DIR/SIZExSIZE/apps/NAME.png for each size. A size the emblem is not drawn at is made
// from the largest drawing that divides it, each pixel widened to a square block, so the
// picture stays as crisp as its small drawings; failing that, it is scaled smoothly.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "program_emblem.h"

namespace {

QImage DrawnAt(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size)).toImage();
}

QImage EmblemOfSize(const QIcon& icon, int size) {
  QList<QSize> drawn = icon.availableSizes();
  std::sort(drawn.begin(), drawn.end(), [](QSize a, QSize b) { return a.width() > b.width(); });
  for (const QSize& source : drawn) {
    if (source.width() == size)
      return DrawnAt(icon, size);
  }
  for (const QSize& source : drawn) {
    if (size % source.width() == 0)
      return DrawnAt(icon, source.width())
          .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return DrawnAt(icon, drawn.front().width())
      .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int Fail(const QString& text) {
  std::fprintf(stderr, "kletko-emblem-icons: %s\n", qPrintable(text));
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() < 4)
    return Fail(QStringLiteral("usage: kletko-emblem-icons DIR NAME SIZE..."));
  const QString dir = arguments[1];
  const QString name = arguments[2];
  const QIcon icon = kletko::ProgramEmblem();
  for (const QString& text : arguments.mid(3)) {
    bool ok = false;
    const int size = text.toInt(&ok);
    if (!ok || size <= 0)
      return Fail(QStringLiteral("not a size: %1").arg(text));
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
    const QImage image = EmblemOfSize(icon, size);
    if (image.size() != QSize(size, size) || !QDir().mkpath(folder) || !image.save(file, "PNG"))
      return Fail(QStringLiteral("cannot write %1").arg(file));
  }
  return 0;
}
