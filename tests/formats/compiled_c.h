#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kletko::testing {

// The C compiler CMake found for the build (cc, gcc or clang), empty when there is none.
QString CCompiler();

// Compiles the C program `source` with `flags`, runs it and gives what it wrote to standard
// output; the compiler's messages when it does not compile.
::testing::AssertionResult CompiledOutput(const QByteArray& source, const QStringList& flags,
                                          QByteArray& output);

}  // namespace kletko::testing
