#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Lets GoogleTest print Qt strings as text in its failure messages instead of as lists of QChar.
QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << "{\n";
  for (const QString& text : list)
    *os << "  \"" << text.toStdString() << "\"\n";
  *os << '}';
}

QT_END_NAMESPACE
