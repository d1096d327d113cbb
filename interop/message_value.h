#pragma once

#include <QString>
#include <QStringView>

namespace kletko::interop {

// Values from the input quoted in a message are cut to this many characters.
inline constexpr int kMaxQuotedCharacters = 80;

// A name or value from the input as a message quotes it: at most kMaxQuotedCharacters
// characters, then "…" when there were more, so a ten-million-character layer name still makes
// a one-line reason; control characters, which would break the line or the terminal, and
// halves of surrogate pairs shown as U+FFFD. Never cuts a character in two.
QString ValueForMessage(QStringView value);

}  // namespace kletko::interop
