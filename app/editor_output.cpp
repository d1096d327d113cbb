/*
 * Both functions write through stdio in UTF-8 and flush at once, so each message appears
 * immediately.
 */
#include "editor_output.h"

#include "editor_texts.h"

namespace kletko {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toUtf8().constData(), stream);
  std::fflush(stream);
}

void Complain(const QString& what) {
  Print(stderr, QString::fromUtf8(editor_texts::kProgram) + QLatin1String(": ") + what + u'\n');
}

}  // namespace kletko
