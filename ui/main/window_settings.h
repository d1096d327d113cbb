#pragma once

#include <QPoint>
#include <QRect>

#include "twips.h"

class QSettings;

namespace kletko {

// The position read when a key is missing or holds no number.
inline constexpr int kDefaultPositionTwips = 1000;

// The main window's place kept between runs, under the section "Settings": "MainLeft" and
// "MainTop" are read at start, all four keys are written at closing, values in 1/1440 inch as
// decimal text.
QPoint ReadWindowPosition(QSettings& settings);
void WriteWindowPlacement(QSettings& settings, const QRect& frame);

// Whether the overview window was open when the main window last closed: "Overview/Shown".
bool ReadOverviewShown(QSettings& settings);
void WriteOverviewShown(QSettings& settings, bool shown);

// Whether the codes window was open when the main window last closed: "CodeCounts/Shown".
bool ReadCodeCountsShown(QSettings& settings);
void WriteCodeCountsShown(QSettings& settings, bool shown);

// Whether the field shows the layers beneath the current one: "Field/LayersBeneath".
bool ReadLayersBeneath(QSettings& settings);
void WriteLayersBeneath(QSettings& settings, bool shown);

// Whether cells of codes without shapes show their numbers: "Field/CodeNumbers".
bool ReadCodeNumbers(QSettings& settings);
void WriteCodeNumbers(QSettings& settings, bool shown);

}  // namespace kletko
