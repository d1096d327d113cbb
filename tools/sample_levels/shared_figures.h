#pragma once

#include "symbol_drawing.h"

// Figures that both symbol sets draw: the player's hero and a treasure chest.
namespace kletko::samples {

// A knight in blue with a shield and a raised sword.
inline constexpr Shape kHeroFigure[] = {
    // helmet with its visor slit
    Fill(kLightGrey, 100, 16, 155, 71),
    Line(kBlack, 108, 44, 147, 44),
    // tunic with a belt, arms, legs
    Fill(kLightBlue, 88, 76, 167, 167),
    Fill(kBrown, 88, 136, 167, 147),
    Fill(kLightBlue, 60, 80, 83, 143),
    Fill(kLightBlue, 172, 80, 195, 143),
    Fill(kBlue, 96, 168, 119, 231),
    Fill(kBlue, 136, 168, 159, 231),
    // shield with a red cross
    Fill(kYellow, 28, 96, 75, 167),
    Fill(kLightRed, 48, 104, 55, 159),
    Fill(kLightRed, 36, 124, 67, 131),
    // sword: blade, guard, grip
    Fill(kWhite, 204, 16, 211, 127),
    Fill(kYellow, 188, 128, 227, 135),
    Fill(kBrown, 204, 136, 211, 151),
};

// A brown chest with brass corners and a lock.
inline constexpr Shape kChestFigure[] = {
    Fill(kBrown, 32, 64, 223, 207),    Line(kBlack, 32, 112, 223, 112),
    Fill(kYellow, 32, 64, 47, 207),    Fill(kYellow, 208, 64, 223, 207),
    Fill(kYellow, 112, 100, 143, 135), Dot(kBlack, 127, 116),
    Line(kBlack, 127, 117, 127, 126),
};

}  // namespace kletko::samples
