#include "dialog_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

namespace kletko {

namespace {

// The faces embedded at build time (see this folder's CMakeLists.txt).
const char* const kFontFiles[] = {":/fonts/LiberationSans-Regular.ttf",
                                  ":/fonts/LiberationSans-Bold.ttf"};

// Registers the faces once and keeps the family that the regular face reported.
const QString& RegisteredFamily() {
  static const QString family = [] {
    QString name;
    for (const char* file : kFontFiles) {
      const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "kletkograf: the dialog font %s could not be loaded\n", file);
        continue;
      }
      if (name.isEmpty())
        name = families.first();
    }
    return name;
  }();
  return family;
}

}  // namespace

bool RegisterDialogFont() {
  return !RegisteredFamily().isEmpty();
}

QString DialogFontFamily() {
  return RegisteredFamily();
}

QFont DialogFont(int pixel_size) {
  QFont font(DialogFontFamily());
  font.setPixelSize(pixel_size);
  // Light, vertical-only hinting keeps the advances of the face's design, so a caption takes
  // the same width whatever hinting the machine's font settings ask for.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

}  // namespace kletko
