#include "map_xml_stream.h"

#include <algorithm>

namespace kletko::interop {

namespace {

// The pieces a plain text comes in, so that it is never held whole.
constexpr qint64 kPieceBytes = 64 * 1024;

}  // namespace

PlainTextHidingDevice::PlainTextHidingDevice(QIODevice& source, QList<PlainText> texts)
    : source_(source), texts_(std::move(texts)) {
  // Unbuffered, so that what the reader asks for is what is read from the source.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool PlainTextHidingDevice::AtPlainText() const {
  return next_text_ < texts_.size() && offset_ >= texts_[next_text_].begin;
}

QByteArray PlainTextHidingDevice::TakePlainText(qint64 max_bytes) {
  if (!AtPlainText())
    return {};
  const PlainText& text = texts_[next_text_];
  if (offset_ == text.end) {
    hidden_lines_ += text.lines;
    ++next_text_;
    return {};
  }
  QByteArray piece = source_.read(std::min(max_bytes, text.end - offset_));
  if (piece.isEmpty()) {
    // The file ends early or cannot be read: the reader finds it so after the text.
    hidden_lines_ += text.lines;
    ++next_text_;
    return {};
  }
  offset_ += piece.size();
  return piece;
}

qint64 PlainTextHidingDevice::readData(char* data, qint64 max_size) {
  qint64 size = max_size;
  if (next_text_ < texts_.size())
    size = std::min(size, texts_[next_text_].begin - offset_);
  if (size <= 0)
    return 0;
  const qint64 got = source_.read(data, size);
  if (got > 0)
    offset_ += got;
  return got;
}

MapXmlStream::MapXmlStream(QIODevice& device, const MarkupScan& scan)
    : device_(device, scan.plain_texts), xml_(&device_) {}

QXmlStreamReader::TokenType MapXmlStream::ReadNext() {
  for (;;) {
    if (in_plain_text_) {
      const QByteArray piece = device_.TakePlainText(kPieceBytes);
      if (!piece.isEmpty()) {
        piece_ = QString::fromLatin1(piece);
        return QXmlStreamReader::Characters;
      }
      // The text is over: the reader goes on after it, from where it stopped.
      in_plain_text_ = false;
    }
    const QXmlStreamReader::TokenType token = xml_.readNext();
    // The device stops at a plain text as at the end of the file; the reader can go on later.
    if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && device_.AtPlainText()) {
      in_plain_text_ = true;
      continue;
    }
    piece_.clear();
    return token;
  }
}

QStringView MapXmlStream::Text() const {
  return in_plain_text_ ? QStringView(piece_) : xml_.text();
}

void MapXmlStream::SkipCurrentElement() {
  int depth = 1;
  while (depth > 0 && !AtEnd()) {
    const QXmlStreamReader::TokenType token = ReadNext();
    if (token == QXmlStreamReader::StartElement)
      ++depth;
    else if (token == QXmlStreamReader::EndElement)
      --depth;
  }
}

}  // namespace kletko::interop
