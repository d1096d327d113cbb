#pragma once

#include "symbol_drawing.h"

// Figures that both symbol sets draw: the player's hero and a treasure chest.
namespace kletko::samples {

// A knight in blue with a shield and a raised sword.
inline constexpr Shape kHeroFigure[] = {
    Fill(kLightGrey, 100, 16, 155, 71),                                   // helmet
    Line(kBlack, 108, 44, 147, 44),                                       // visor slit
    Fill(kLightBlue, 88, 76, 167, 167),                                   // tunic
    Fill(kBrown, 88, 136, 167, 147),                                      // belt
    Fill(kLightBlue, 60, 80, 83, 143),                                    // arms
    Fill(kLightBlue, 172, 80, 195, 143), Fill(kBlue, 96, 168, 119, 231),  // legs
    Fill(kBlue, 136, 168, 159, 231),     Fill(kYellow, 28, 96, 75, 167),  // shield with a red cross
    Fill(kLightRed, 48, 104, 55, 159),   Fill(kLightRed, 36, 124, 67, 131),
    Line(kWhite, 208, 24, 208, 136),  // sword
    Line(kYellow, 192, 128, 224, 128),
};

// A brown chest with brass corners and a lock.
inline constexpr Shape kChestFigure[] = {
    Fill(kBrown, 32, 64, 223, 207),    Line(kBlack, 32, 112, 223, 112),
    Fill(kYellow, 32, 64, 47, 207),    Fill(kYellow, 208, 64, 223, 207),
    Fill(kYellow, 112, 100, 143, 135), Dot(kBlack, 127, 116),
    Line(kBlack, 127, 117, 127, 126),
};

}  // namespace kletko::samples
