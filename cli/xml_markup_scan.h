#pragma once

#include <QByteArray>
#include <QIODevice>

namespace kletko::cli {

// Limits of the markup that a map may hold. Qt's XML reader takes time that grows with the
// square of an element's attributes (it compares each with all before it), of the namespace
// declarations in scope, and of the attribute declarations in a document type declaration; its
// memory grows with the depth of nesting. No valid map comes near these limits.
inline constexpr int kMaxAttributesPerElement = 64;
inline constexpr int kMaxNestingDepth = 256;
inline constexpr int kMaxNamespaceDeclarations = 64;

enum class MarkupFault {
  None,
  ZeroByte,           // a byte 0: no UTF-8 XML holds one, UTF-16 and UTF-32 text does
  Declaration,        // "<!" that opens neither a comment nor CDATA: a document type declaration
  TooManyAttributes,  // an element with more than kMaxAttributesPerElement attributes
  TooDeep,            // elements nested more than kMaxNestingDepth deep
  TooManyNamespaces,  // more than kMaxNamespaceDeclarations xmlns attributes in the document
};

struct MarkupScan {
  MarkupFault fault = MarkupFault::None;
  qint64 line = 0;           // where the fault was found, counted from 1
  QByteArray element;        // the element at fault, at most its first kElementNameBytes bytes
  bool element_cut = false;  // the element's name is longer than `element`
};

// Enough bytes for 81 characters of UTF-8, so a message can show 80 and know there are more.
inline constexpr int kElementNameBytes = 4 * 81;

// Looks over the raw bytes of an XML document in one pass, in time proportional to its size,
// for markup that would cost Qt's reader more than that: it counts the attributes of every
// start tag (a "=" outside quoted values), the nesting depth and the namespace declarations,
// skipping comments, CDATA sections and processing instructions. The bytes are taken as an
// ASCII-compatible encoding, so the reader must be held to one (UTF-8). Stops at the first
// fault. Reads the device from where it stands to its end.
MarkupScan ScanXmlMarkup(QIODevice& device);

}  // namespace kletko::cli
