#pragma once

#include <QFont>
#include <QString>

namespace kletko {

// The dialog type that the fixed-place windows were laid out for: a sans serif whose 11-pixel
// size has the widths of the classic 8-point dialog font. The program carries the font in its
// resources, so every machine shows the same captions in the same room.
inline constexpr int kDialogFontPixelSize = 11;

// Registers the carried font with the application's font database; later calls do nothing.
// Returns false (and says so once on standard error) when the font could not be registered.
bool RegisterDialogFont();

// The carried font's family name, registering it first when needed.
QString DialogFontFamily();

// The carried font at a pixel size; never a face that merely happens to be installed.
QFont DialogFont(int pixel_size = kDialogFontPixelSize);

}  // namespace kletko
