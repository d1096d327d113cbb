/*
 * Builds the font from a list of families, so Qt uses the first one installed; the sans-serif hint
 * picks a face when none of them is.
 */
#include "form_size_font.h"

#include <QStringList>

namespace kletko {

QFont SmallDialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("Helvetica")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace kletko
