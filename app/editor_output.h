#pragma once

#include <QString>
#include <cstdio>

namespace kletko {

// Writes `text` to a terminal stream in UTF-8 and flushes it.
void Print(std::FILE* stream, const QString& text);
// "kletkograf: <what>" as one line on standard error.
void Complain(const QString& what);

}  // namespace kletko
