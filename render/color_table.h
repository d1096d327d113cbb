#pragma once

#include <QRgb>
#include <cstdint>

namespace kletko {

// The sixteen colours of the classic PC text modes, indexed 0..15.
inline constexpr QRgb kColorTable[16] = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
};

// A colour index to its screen colour. An index above 15 (only a foreign file brings one) takes
// the colour of its low four bits, so drawing goes on.
inline constexpr QRgb ColorTable(uint8_t index) {
  return kColorTable[index & 0x0F];
}

inline constexpr QRgb kCellBackColor = kColorTable[0];
inline constexpr QRgb kGridLineColor = kColorTable[1];

}  // namespace kletko
