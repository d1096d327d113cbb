#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

namespace kletko::interop {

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
  Declaration,        // "<!" that opens no comment, CDATA section or document type declaration
  DoctypeOutOfPlace,  // a document type declaration after an element, or a second one
  DoctypeSubset,      // a document type declaration with an internal subset "[...]"
  DoctypeForm,        // any other document type declaration than those ScanXmlMarkup reads
  Entity,             // a reference to an entity other than the five predefined ones
  TooManyAttributes,  // an element with more than kMaxAttributesPerElement attributes
  TooDeep,            // elements nested more than kMaxNestingDepth deep
  TooManyNamespaces,  // more than kMaxNamespaceDeclarations xmlns attributes in the document
};

// Enough bytes for 81 characters of UTF-8, so a message can show 80 and know there are more.
inline constexpr int kQuotedNameBytes = 4 * 81;

// A stretch of text right after a <data> start tag that holds nothing but digits, commas and
// blanks, up to the "<" or "&" after it: nothing in it can be markup or a fault of XML, so the
// XML reader may be spared it. Offsets count from where the scan began.
struct PlainText {
  qint64 begin = 0;
  qint64 end = 0;
  qint64 lines = 0;  // its line breaks as the XML reader counts them: "\r\n" is one
};

// Shorter texts cost the reader too little to be worth noting.
inline constexpr qint64 kMinPlainTextBytes = 4096;

struct MarkupScan {
  MarkupFault fault = MarkupFault::None;
  qint64 line = 0;        // where the fault was found, counted from 1
  QByteArray name;        // the element or entity at fault, at most kQuotedNameBytes bytes of it
  bool name_cut = false;  // the element's or entity's name is longer than `name`
  // Every plain text of at least kMinPlainTextBytes, in order; none after a fault, nor in a
  // document that is not valid UTF-8.
  QList<PlainText> plain_texts;
};

// Looks over the raw bytes of an XML document in one pass, in time proportional to its size,
// for markup that would cost Qt's reader more than that: it counts the attributes of every
// start tag (a "=" outside quoted values), the nesting depth and the namespace declarations,
// skipping comments, CDATA sections and processing instructions. It also refuses whatever
// would have the reader declare, expand or fetch an entity: a document type declaration is taken
// only before the first element, once, and only as <!DOCTYPE NAME>, <!DOCTYPE NAME SYSTEM "URI"> or
// <!DOCTYPE NAME PUBLIC "ID" "URI"> (the DTD it names is never read), and a reference "&NAME;"
// in text or in an attribute's value only to amp, lt, gt, quot or apos, or to a character
// ("&#...;"). A "&" not followed by a name and ";" is left for the reader to refuse. The bytes
// are taken as an ASCII-compatible encoding, so the reader must be held to one (UTF-8). Stops
// at the first fault. Reads the device from where it stands to its end. On the way it notes the
// plain texts of the <data> elements, which hold a map's tiles.
MarkupScan ScanXmlMarkup(QIODevice& device);

}  // namespace kletko::interop
