/*
 * Makes input values fit for a one-line message. It counts characters with a surrogate pair as
 * one, and cuts the value at kMaxQuotedCharacters with an ellipsis. It puts U+FFFD in place of C0
 * and C1 controls and lone surrogates.
 */
#include "message_value.h"

namespace kletko::interop {
namespace {

bool IsControl(QChar c) {
  return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

}  // namespace

QString ValueForMessage(QStringView value) {
  QString shown;
  qsizetype k = 0;
  for (int count = 0; k < value.size(); ++count) {
    if (count == kMaxQuotedCharacters)
      return shown + QChar(0x2026);
    // A surrogate pair is one character.
    const qsizetype length =
        value[k].isHighSurrogate() && k + 1 < value.size() && value[k + 1].isLowSurrogate() ? 2 : 1;
    if (IsControl(value[k]) || (length == 1 && value[k].isSurrogate()))
      shown += QChar(QChar::ReplacementCharacter);
    else
      shown += value.mid(k, length);
    k += length;
  }
  return shown;
}

}  // namespace kletko::interop
