#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <cstdint>
#include <vector>

namespace kletko::testing {

// A level as it stands in a file of its program, whole: includes, comments, declaration, the
// code around it, written in the styles of real game sources of each language; and the block
// it holds (row by row, layer after layer).
struct SourceFixture {
  const char* name;
  const char* text;
  int width;
  int height;
  int layers;
  std::vector<uint8_t> codes;
};

const std::vector<SourceFixture>& SourceFixtures();

// The lines of a text with their ends (LF, CR LF or CR), so that a changed line end shows too.
QByteArrayList LinesOf(const QByteArray& text);

// The indexes of the lines in which two texts differ.
std::vector<qsizetype> DifferentLines(const QByteArray& a, const QByteArray& b);

}  // namespace kletko::testing
