#include "xml_doctype_scan.h"

#include <cstring>

namespace kletko::interop {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A byte of a name in a document type declaration or of the keywords SYSTEM and PUBLIC; the
// reader checks the name itself.
bool IsDoctypeWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' ||
         c == ':' || c == '.' || c == '-' || u >= 0x80;
}

}  // namespace

DoctypeScanner::Verdict DoctypeScanner::Step(char c) {
  if (quote_ != '\0') {
    if (c == quote_)
      quote_ = '\0';
    return Verdict::More;
  }
  if (IsDoctypeWordByte(c)) {
    if (expect_ == Expect::Blank)
      return Verdict::Form;
    if (word_length_ < static_cast<int>(word_.size()))
      word_[word_length_] = c;
    ++word_length_;
    return Verdict::More;
  }
  if (word_length_ > 0 && !EndWord())
    return Verdict::Form;
  if (IsBlank(c)) {
    if (expect_ == Expect::Blank)
      expect_ = Expect::Name;
    return Verdict::More;
  }
  if (c == '[')
    return Verdict::Subset;
  if (c == '"' || c == '\'')
    return Literal(c);
  const bool complete = expect_ == Expect::KeywordOrEnd || expect_ == Expect::End;
  return c == '>' && complete ? Verdict::Done : Verdict::Form;
}

// A word ends: the root element's name, then SYSTEM or PUBLIC.
bool DoctypeScanner::EndWord() {
  const int length = word_length_;
  word_length_ = 0;
  const auto is = [&](const char* keyword) {
    return length == 6 && std::memcmp(word_.data(), keyword, 6) == 0;
  };
  if (expect_ == Expect::Name)
    expect_ = Expect::KeywordOrEnd;
  else if (expect_ == Expect::KeywordOrEnd && is("SYSTEM"))
    expect_ = Expect::SystemId;
  else if (expect_ == Expect::KeywordOrEnd && is("PUBLIC"))
    expect_ = Expect::PublicId;
  else
    return false;
  return true;
}

// A quoted public or system id opens.
DoctypeScanner::Verdict DoctypeScanner::Literal(char quote) {
  if (expect_ == Expect::PublicId)
    expect_ = Expect::SystemId;
  else if (expect_ == Expect::SystemId)
    expect_ = Expect::End;
  else
    return Verdict::Form;
  quote_ = quote;
  return Verdict::More;
}

}  // namespace kletko::interop
