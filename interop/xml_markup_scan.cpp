#include "xml_markup_scan.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "xml_doctype_scan.h"

namespace kletko::interop {
namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

// 16 bytes looked at at once, as a layer's text is megabytes long: a vector type that GCC and
// Clang both know, whose comparisons give 0xFF in each lane where they hold.
using Block = unsigned char __attribute__((vector_size(16)));

// The line feeds in [bytes, end), counted in the lanes of a block up to 255 at a time.
qint64 CountLineFeeds(const char* bytes, const char* end) {
  qint64 count = 0;
  while (end - bytes >= 16) {
    const char* const stop = bytes + std::min<qint64>((end - bytes) / 16, 255) * 16;
    Block counts{};
    for (; bytes != stop; bytes += 16) {
      Block c;
      std::memcpy(&c, bytes, sizeof c);
      counts -= (Block)(c == '\n');
    }
    for (int lane = 0; lane < 16; ++lane)
      count += counts[lane];
  }
  return count + std::count(bytes, end, '\n');
}

// Whether [bytes, end) holds only digits, commas and blanks.
bool AllPlain(const char* bytes, const char* end) {
  Block other{};
  for (; end - bytes >= 16; bytes += 16) {
    Block c;
    std::memcpy(&c, bytes, sizeof c);
    const Block plain = (Block)((Block)(c - '0') < 10) | (Block)(c == ',') | (Block)(c == ' ') |
                        (Block)(c == '\t') | (Block)(c == '\n') | (Block)(c == '\r');
    other |= ~plain;
  }
  unsigned char any_other = 0;
  for (int lane = 0; lane < 16; ++lane)
    any_other |= other[lane];
  for (; bytes != end; ++bytes) {
    const char c = *bytes;
    any_other |=
        !((c >= '0' && c <= '9') || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r');
  }
  return any_other == 0;
}

// Whether [bytes, end) is ASCII, which needs no look as UTF-8.
bool AllAscii(const char* bytes, qint64 size) {
  unsigned char any = 0;
  for (qint64 k = 0; k < size; ++k)
    any |= static_cast<unsigned char>(bytes[k]);
  return any < 0x80;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A byte that goes on a name: anything but blanks, quotes and the tag's own punctuation.
bool IsNameByte(char c) {
  return !IsBlank(c) && c != '=' && c != '"' && c != '\'' && c != '/' && c != '>' && c != '<';
}

// Whether "&NAME;" refers to one of the five entities that XML predefines.
bool IsPredefinedEntity(std::string_view name) {
  return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

class MarkupScanner {
 public:
  // Takes the next piece of the document; false once a fault is found.
  bool Feed(const char* bytes, qint64 size) {
    chunk_start_ = bytes;
    const char* const end = bytes + size;
    while (bytes != end) {
      // Text between tags, most of a map, goes by in a tight loop.
      if (state_ == State::Text)
        bytes = SkipText(bytes, end);
      else if (!Step(*bytes++))
        return false;
      if (scan_.fault != MarkupFault::None)
        return false;
    }
    chunk_offset_ += size;
    return true;
  }

  MarkupScan Result() const {
    MarkupScan scan = scan_;
    if (scan.fault != MarkupFault::None)
      scan.plain_texts.clear();
    return scan;
  }

 private:
  enum class State {
    Text,
    Reference,
    Open,
    Bang,
    Comment,
    CData,
    Instruction,
    Doctype,
    EndTag,
    StartTag
  };

  bool Fail(MarkupFault fault) {
    scan_.fault = fault;
    scan_.line = line_;
    return false;
  }

  // Goes over text up to the next "<" or "&" and past it; stops at a byte 0. A layer's data is
  // megabytes of text, so the bytes are searched for rather than looked at one by one.
  const char* SkipText(const char* bytes, const char* end) {
    if (data_text_next_) {
      data_text_next_ = false;
      StartPlainText(Offset(bytes));
    }
    const char* stop = Find(bytes, end, '<');
    stop = Find(bytes, stop, '&');
    if (const char* zero = Find(bytes, stop, '\0'); zero != stop) {
      line_ += CountLineFeeds(bytes, zero);
      Fail(MarkupFault::ZeroByte);
      return zero;
    }
    const qint64 line_feeds = CountLineFeeds(bytes, stop);
    line_ += line_feeds;
    if (in_plain_text_)
      FollowPlainText(bytes, stop, line_feeds);
    if (stop == end)
      return end;
    if (in_plain_text_)
      EndPlainText(Offset(stop));
    if (*stop == '<')
      state_ = State::Open;
    else
      StartReference(State::Text);
    return stop + 1;
  }

  // The first `c` from `bytes` on, or `end`.
  static const char* Find(const char* bytes, const char* end, char c) {
    const void* found = std::memchr(bytes, c, static_cast<size_t>(end - bytes));
    return found != nullptr ? static_cast<const char*>(found) : end;
  }

  qint64 Offset(const char* byte) const { return chunk_offset_ + (byte - chunk_start_); }

  void StartPlainText(qint64 begin) {
    in_plain_text_ = true;
    plain_text_ = {begin, begin, 0};
    after_carriage_return_ = false;
  }

  // Text of a <data> element, which may come in several chunks, with its `line_feeds` counted:
  // it stays plain while it holds only digits, commas and blanks. Only a "\r" needs a look at its
  // neighbour.
  void FollowPlainText(const char* bytes, const char* end, qint64 line_feeds) {
    if (!AllPlain(bytes, end)) {
      in_plain_text_ = false;
      return;
    }
    if (bytes == end)
      return;
    plain_text_.lines += line_feeds;
    if (Find(bytes, end, '\r') == end) {
      plain_text_.lines -= after_carriage_return_ && *bytes == '\n';
      after_carriage_return_ = false;
      return;
    }
    // "\r\n" is one line break, also across chunks; a "\r" alone is one too.
    for (; bytes != end; ++bytes) {
      plain_text_.lines += *bytes == '\r';
      plain_text_.lines -= *bytes == '\n' && after_carriage_return_;
      after_carriage_return_ = *bytes == '\r';
    }
  }

  void EndPlainText(qint64 end) {
    in_plain_text_ = false;
    plain_text_.end = end;
    if (end - plain_text_.begin >= kMinPlainTextBytes)
      scan_.plain_texts.append(plain_text_);
  }

  bool Step(char c) {
    if (c == '\0')
      return Fail(MarkupFault::ZeroByte);
    if (c == '\n')
      ++line_;
    return Dispatch(c);
  }

  // Takes one byte in the current state; its line is already counted.
  bool Dispatch(char c) {
    switch (state_) {
      case State::Text:
        if (c == '<')
          state_ = State::Open;
        else if (c == '&')
          StartReference(State::Text);
        return true;
      case State::Reference:
        return Reference(c);
      case State::Open:
        return Open(c);
      case State::Bang:
        return Bang(c);
      case State::Comment:
        EndAfterTwo(c, '-');
        return true;
      case State::CData:
        EndAfterTwo(c, ']');
        return true;
      case State::Instruction:
        if (c == '>' && previous_ == '?')
          state_ = State::Text;
        previous_ = c;
        return true;
      case State::Doctype:
        return Doctype(c);
      case State::EndTag:
        if (c == '>') {
          state_ = State::Text;
          if (depth_ > 0)
            --depth_;
        }
        return true;
      case State::StartTag:
        return StartTag(c);
    }
    return true;
  }

  bool Open(char c) {
    if (c == '!') {
      state_ = State::Bang;
      bang_length_ = 0;
    } else if (c == '?') {
      state_ = State::Instruction;
      previous_ = '\0';
    } else if (c == '/') {
      state_ = State::EndTag;
    } else {
      state_ = State::StartTag;
      element_seen_ = true;
      attributes_ = 0;
      quote_ = '\0';
      previous_ = '\0';
      in_element_name_ = true;
      in_name_ = false;
      scan_.name.clear();
      scan_.name_cut = false;
      return StartTag(c);
    }
    return true;
  }

  // After "<!": a comment ("<!--"), a CDATA section ("<![CDATA[") or a document type
  // declaration ("<!DOCTYPE"); anything else is a markup declaration, which only the internal
  // subset of a document type declaration holds.
  bool Bang(char c) {
    static constexpr char kComment[] = "--";
    static constexpr char kCData[] = "[CDATA[";
    static constexpr char kDoctype[] = "DOCTYPE";
    bang_[bang_length_++] = c;
    const auto starts = [&](const char* opening) {
      return std::strncmp(bang_.data(), opening, bang_length_) == 0;
    };
    const bool comment = bang_length_ <= 2 && starts(kComment);
    const bool cdata = starts(kCData);
    const bool doctype = starts(kDoctype);
    if (!comment && !cdata && !doctype)
      return Fail(MarkupFault::Declaration);
    if (comment && bang_length_ == 2)
      state_ = State::Comment;
    else if (cdata && bang_length_ == 7)
      state_ = State::CData;
    else if (doctype && bang_length_ == 7)
      return StartDoctype();
    run_ = 0;
    return true;
  }

  // XML allows one document type declaration, before the first element.
  bool StartDoctype() {
    if (doctype_seen_ || element_seen_)
      return Fail(MarkupFault::DoctypeOutOfPlace);
    doctype_seen_ = true;
    state_ = State::Doctype;
    return true;
  }

  bool Doctype(char c) {
    switch (doctype_.Step(c)) {
      case DoctypeScanner::Verdict::More:
        return true;
      case DoctypeScanner::Verdict::Done:
        state_ = State::Text;
        return true;
      case DoctypeScanner::Verdict::Subset:
        return Fail(MarkupFault::DoctypeSubset);
      case DoctypeScanner::Verdict::Form:
        return Fail(MarkupFault::DoctypeForm);
    }
    return true;
  }

  // After a "&" in text or in an attribute's value, which `back` goes on with.
  void StartReference(State back) {
    state_ = State::Reference;
    back_ = back;
    reference_length_ = 0;
  }

  // A reference ends at ";". A byte that cannot be part of it means the "&" starts none: the
  // reader refuses such text, and the byte is taken as if no "&" had come.
  bool Reference(char c) {
    if (c == ';') {
      state_ = back_;
      const qsizetype kept = std::min<qsizetype>(reference_length_, kQuotedNameBytes);
      const std::string_view name(reference_.data(), kept);
      // "&#...;" refers to a character, which the reader checks.
      const bool character = name.starts_with('#');
      if (name.empty() || character || (kept == reference_length_ && IsPredefinedEntity(name)))
        return true;
      scan_.name = QByteArray(name.data(), kept);
      scan_.name_cut = kept < reference_length_;
      return Fail(MarkupFault::Entity);
    }
    if (IsNameByte(c) && c != '&') {
      if (reference_length_ < kQuotedNameBytes)
        reference_[reference_length_] = c;
      ++reference_length_;
      return true;
    }
    state_ = back_;
    return Dispatch(c);
  }

  // Ends a comment at "-->" or a CDATA section at "]]>".
  void EndAfterTwo(char c, char closing) {
    if (c == '>' && run_ >= 2)
      state_ = State::Text;
    run_ = c == closing ? run_ + 1 : 0;
  }

  bool StartTag(char c) {
    if (quote_ != '\0') {
      if (c == quote_)
        quote_ = '\0';
      else if (c == '&')
        StartReference(State::StartTag);
      return true;
    }
    const char previous = previous_;
    previous_ = c;
    if (IsNameByte(c)) {
      TakeNameByte(c);
      return true;
    }
    in_name_ = false;
    in_element_name_ = false;
    if (c == '"' || c == '\'') {
      quote_ = c;
    } else if (c == '=') {
      return Attribute();
    } else if (c == '>') {
      state_ = State::Text;
      if (previous != '/' && ++depth_ > kMaxNestingDepth)
        return Fail(MarkupFault::TooDeep);
      data_text_next_ = previous != '/' && scan_.name == "data";
    }
    return true;
  }

  // A name byte: the element's name, or a run that may name an attribute.
  void TakeNameByte(char c) {
    if (in_element_name_) {
      if (scan_.name.size() < kQuotedNameBytes)
        scan_.name += c;
      else
        scan_.name_cut = true;
      return;
    }
    if (!in_name_) {
      in_name_ = true;
      name_length_ = 0;
    }
    if (name_length_ < static_cast<int>(name_.size()))
      name_[name_length_] = c;
    ++name_length_;
  }

  // A "=" outside quotes: the run of name bytes before it names the attribute.
  bool Attribute() {
    if (++attributes_ > kMaxAttributesPerElement)
      return Fail(MarkupFault::TooManyAttributes);
    const bool xmlns = name_length_ >= 5 && std::strncmp(name_.data(), "xmlns", 5) == 0 &&
                       (name_length_ == 5 || name_[5] == ':');
    if (xmlns && ++namespaces_ > kMaxNamespaceDeclarations)
      return Fail(MarkupFault::TooManyNamespaces);
    name_length_ = 0;
    return true;
  }

  MarkupScan scan_;
  State state_ = State::Text;
  State back_ = State::Text;  // where a reference goes back to
  qint64 line_ = 1;
  char previous_ = '\0';
  char quote_ = '\0';
  std::array<char, 7> bang_{};
  int bang_length_ = 0;
  int run_ = 0;
  bool doctype_seen_ = false;
  bool element_seen_ = false;
  DoctypeScanner doctype_;
  std::array<char, kQuotedNameBytes> reference_{};  // the first bytes of the name after "&"
  qsizetype reference_length_ = 0;
  int depth_ = 0;
  int attributes_ = 0;
  int namespaces_ = 0;
  bool in_element_name_ = false;
  bool in_name_ = false;
  std::array<char, 6> name_{};  // the first bytes of the latest name run
  int name_length_ = 0;
  // Where the current chunk lies in the document.
  const char* chunk_start_ = nullptr;
  qint64 chunk_offset_ = 0;
  // The text after a <data> start tag, while it is plain.
  bool data_text_next_ = false;
  bool in_plain_text_ = false;
  bool after_carriage_return_ = false;
  PlainText plain_text_;
};

}  // namespace

MarkupScan ScanXmlMarkup(QIODevice& device) {
  MarkupScanner scanner;
  QByteArray chunk(kChunkBytes, Qt::Uninitialized);
  // The XML reader finds a fault of UTF-8 only when it decodes the block of its reads that holds
  // it, so where it reports one depends on where its reads end, which a hidden plain text moves.
  // Such a map is read with nothing hidden, as it always was.
  // A chunk of ASCII after one of ASCII cannot hold a fault of UTF-8, nor end one.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QList<QChar> decoded(utf8.requiredSpace(kChunkBytes));
  bool previous_ascii = true;
  for (;;) {
    const qint64 got = device.read(chunk.data(), kChunkBytes);
    if (got <= 0 || !scanner.Feed(chunk.constData(), got))
      break;
    const bool ascii = AllAscii(chunk.constData(), got);
    if (!ascii || !previous_ascii)
      utf8.appendToBuffer(decoded.data(), QByteArrayView(chunk.constData(), got));
    previous_ascii = ascii;
  }
  MarkupScan scan = scanner.Result();
  if (utf8.hasError())
    scan.plain_texts.clear();
  return scan;
}

}  // namespace kletko::interop
