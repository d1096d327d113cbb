#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include "xml_markup_scan.h"

namespace kletko::interop {

// A map's bytes for the XML reader without the plain texts that the markup scan found: at the
// first byte of one the device has nothing more to give, until the text is taken (TakePlainText),
// after which it goes on after the text. Reads `source` from where it stood at the scan.
class PlainTextHidingDevice : public QIODevice {
 public:
  PlainTextHidingDevice(QIODevice& source, QList<PlainText> texts);

  bool isSequential() const override { return true; }
  // Whether the next byte is the first of a plain text, or one in it.
  bool AtPlainText() const;
  // Up to `max_bytes` of the plain text, read straight from the source; empty once it is read,
  // and the device then goes on after it.
  QByteArray TakePlainText(qint64 max_bytes);
  // The line breaks of the plain texts taken so far.
  qint64 HiddenLines() const { return hidden_lines_; }

 protected:
  qint64 readData(char* data, qint64 max_size) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& source_;
  QList<PlainText> texts_;
  qsizetype next_text_ = 0;
  qint64 offset_ = 0;  // of the next byte, from where the scan began
  qint64 hidden_lines_ = 0;
};

// The XML tokens of a map as QXmlStreamReader reads them, except that the plain texts of its
// <data> elements come as Characters tokens read straight from the file, piece by piece: the
// reader would otherwise build each one up character by character. As the plain texts hold only
// digits, commas and blanks right after a start tag, the reader sees all markup and finds every
// fault it would find in the whole map, and no token changes but for the pieces of text.
class MapXmlStream {
 public:
  MapXmlStream(QIODevice& device, const MarkupScan& scan);

  QXmlStreamReader::TokenType ReadNext();
  // At the end of the map, or at an error.
  bool AtEnd() const { return !in_plain_text_ && xml_.atEnd(); }
  // The text of a Characters token.
  QStringView Text() const;
  // Skips to the end of the current element, as QXmlStreamReader::skipCurrentElement does.
  void SkipCurrentElement();
  // The current line, counted as the reader counts lines.
  qint64 LineNumber() const { return xml_.lineNumber() + device_.HiddenLines(); }
  // Everything else of the current token.
  const QXmlStreamReader& Reader() const { return xml_; }

 private:
  PlainTextHidingDevice device_;
  QXmlStreamReader xml_;
  bool in_plain_text_ = false;
  QString piece_;
};

}  // namespace kletko::interop
