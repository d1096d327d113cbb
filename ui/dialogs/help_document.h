#pragma once

#include <QString>

namespace kletko {

// The help document as Qt rich text: what the program is for and its version history, one
// paragraph per block, each with its alignment and type.
QString HelpDocumentHtml();

// The document's one tab stop, in pixels (three quarters of an inch).
inline constexpr int kHelpTabStopPx = 72;

}  // namespace kletko
