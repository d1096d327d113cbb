#pragma once

#include <QByteArray>
#include <QString>

#include "cell_block.h"
#include "document.h"

namespace kletko {

enum class CodingMode : int { DigitSequence = 0, CharacterSequence = 1 };

// The matrix as text for program source: every row of every layer one line, ended by CR LF.
// DigitSequence: " 12, 0, 255"; CharacterSequence: the label characters of each cell's code.
// A mode other than 0 and 1 gives the empty text.
QString BuildCodingText(const Document& document, int mode);

// The digit coding as ASCII bytes, exactly the characters of BuildCodingText(document, 0).
QByteArray BuildDigitCoding(const Document& document);
// The digit coding of a matrix of the block's size holding the block's codes.
QByteArray BuildDigitCoding(const CellBlock& block);

}  // namespace kletko
