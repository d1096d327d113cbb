#pragma once

#include <array>

namespace kletko::interop {

// Follows a document type declaration from after "<!DOCTYPE" to its ">". It may only name the
// root element and an external DTD: <!DOCTYPE NAME>, <!DOCTYPE NAME SYSTEM "URI"> or
// <!DOCTYPE NAME PUBLIC "ID" "URI">, quoted with " or '. An internal subset "[...]", which would
// declare entities and attribute lists, is a fault of its own. The blanks that XML needs between
// the parts are left for the reader to check.
class DoctypeScanner {
 public:
  enum class Verdict { More, Done, Subset, Form };

  // Takes the next byte of the declaration (never a byte 0): More until its ">" (Done), or the
  // fault found.
  Verdict Step(char c);

 private:
  enum class Expect { Blank, Name, KeywordOrEnd, PublicId, SystemId, End };

  bool EndWord();
  Verdict Literal(char quote);

  Expect expect_ = Expect::Blank;
  char quote_ = '\0';
  std::array<char, 6> word_{};  // the first bytes of the current word
  int word_length_ = 0;
};

}  // namespace kletko::interop
