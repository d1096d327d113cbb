/*
 * Builds a dialog font that tries the listed families in order and falls back to any sans serif,
 * always at a fixed 11-pixel size.
 */
#include "classic_font.h"

#include <QStringList>

namespace kletko {

namespace {
constexpr int kClassicPixelSize = 11;
}

QFont ClassicDialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
  font.setStyleHint(QFont::SansSerif);
  // A pixel size, unlike a point size, does not scale with the screen's DPI, so captions keep the
  // measured widths.
  font.setPixelSize(kClassicPixelSize);
  return font;
}

}  // namespace kletko
