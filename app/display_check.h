#pragma once

#include <QString>

namespace kletko {

// What decides whether Qt can reach a window system: the platform asked for (Qt's -platform
// option, else QT_QPA_PLATFORM; empty means Qt's default, the X or Wayland desktop) and the
// display variables.
struct DisplaySetting {
  QString platform;
  QString display;          // DISPLAY, or Qt's -display option
  QString wayland_display;  // WAYLAND_DISPLAY
};

// The setting as the environment and the command line give it.
DisplaySetting CurrentDisplaySetting(const QString& platform_option, bool display_option);

// Whether starting Qt would fail for want of a display: every platform asked for is the X or
// the Wayland desktop and neither display variable is set. Platforms that need no display
// (offscreen, minimal, vnc...) always pass.
bool DisplayMissing(const DisplaySetting& setting);

}  // namespace kletko
