/*
 * Stores the main window's place and four on/off view options in QSettings. Positions are kept in
 * twips as text: they are converted from pixels when written and back when read. Each option is
 * stored as "1" or "0", and only the exact text "1" reads as true, so a missing key reads as
 * false.
 */
#include "window_settings.h"

#include <QSettings>
#include <QString>
#include <algorithm>
#include <cmath>

namespace kletko {

namespace {

constexpr char kSection[] = "Settings";

// A stored value in 1/1440 inch to pixels. A value that is no number counts as missing; huge
// numbers are kept within what a window position can hold.
int ReadPixels(QSettings& settings, const char* key) {
  bool ok = false;
  // Reading through toString and trimmed accepts text with spaces around it, such as " 1500 ". A
  // missing key, empty text or a non-number like "abc" leaves ok false.
  const qlonglong twips = settings.value(QLatin1String(key)).toString().trimmed().toLongLong(&ok);
  const double value = ok ? static_cast<double>(twips) : kDefaultPositionTwips;
  // The clamp to plus or minus ten million pixels, applied before rounding, keeps the int
  // conversion in range for any stored 64-bit number.
  const double limit = 1e7;
  return static_cast<int>(std::lround(std::clamp(value / kTwipsPerPixel, -limit, limit)));
}

void WriteTwips(QSettings& settings, const char* key, int pixels) {
  // Widening the pixels to qlonglong before multiplying keeps a large coordinate from overflowing
  // int.
  settings.setValue(QLatin1String(key), QString::number(qlonglong{pixels} * kTwipsPerPixel));
}

}  // namespace

QPoint ReadWindowPosition(QSettings& settings) {
  settings.beginGroup(QLatin1String(kSection));
  const QPoint position(ReadPixels(settings, "MainLeft"), ReadPixels(settings, "MainTop"));
  settings.endGroup();
  return position;
}

void WriteWindowPlacement(QSettings& settings, const QRect& frame) {
  settings.beginGroup(QLatin1String(kSection));
  WriteTwips(settings, "MainLeft", frame.left());
  WriteTwips(settings, "MainTop", frame.top());
  WriteTwips(settings, "MainWidth", frame.width());
  WriteTwips(settings, "MainHeight", frame.height());
  settings.endGroup();
  // The placement is flushed to storage at once; the option writers below leave flushing to
  // QSettings.
  settings.sync();
}

bool ReadOverviewShown(QSettings& settings) {
  // The comparison is with the exact text, so stored values like "true" or "2" read as false.
  return settings.value(QStringLiteral("Overview/Shown")).toString() == QLatin1String("1");
}

void WriteOverviewShown(QSettings& settings, bool shown) {
  settings.setValue(QStringLiteral("Overview/Shown"),
                    shown ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ReadCodeCountsShown(QSettings& settings) {
  return settings.value(QStringLiteral("CodeCounts/Shown")).toString() == QLatin1String("1");
}

void WriteCodeCountsShown(QSettings& settings, bool shown) {
  settings.setValue(QStringLiteral("CodeCounts/Shown"),
                    shown ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ReadLayersBeneath(QSettings& settings) {
  return settings.value(QStringLiteral("Field/LayersBeneath")).toString() == QLatin1String("1");
}

void WriteLayersBeneath(QSettings& settings, bool shown) {
  settings.setValue(QStringLiteral("Field/LayersBeneath"),
                    shown ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ReadCodeNumbers(QSettings& settings) {
  return settings.value(QStringLiteral("Field/CodeNumbers")).toString() == QLatin1String("1");
}

void WriteCodeNumbers(QSettings& settings, bool shown) {
  settings.setValue(QStringLiteral("Field/CodeNumbers"),
                    shown ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace kletko
