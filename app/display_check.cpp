#include "display_check.h"

#include <QStringList>
#include <QtGlobal>

namespace kletko {

namespace {

// "xcb", "wayland", "wayland-egl"..., with or without plugin arguments after ":".
bool NeedsDesktop(const QString& entry) {
  const QString name = entry.section(u':', 0, 0).trimmed();
  return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

}  // namespace

DisplaySetting CurrentDisplaySetting(const QString& platform_option, bool display_option) {
  DisplaySetting setting;
  setting.platform =
      platform_option.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform_option;
  setting.display = display_option ? QStringLiteral("-display") : qEnvironmentVariable("DISPLAY");
  setting.wayland_display = qEnvironmentVariable("WAYLAND_DISPLAY");
  return setting;
}

bool DisplayMissing(const DisplaySetting& setting) {
  if (!setting.display.isEmpty() || !setting.wayland_display.isEmpty())
    return false;
  // Qt tries a list such as "wayland;xcb" in order; one entry without a desktop is enough.
  // Blank entries stand for nothing, so a blank setting means Qt's default.
  const QStringList entries = setting.platform.split(u';');
  for (const QString& entry : entries) {
    if (!entry.trimmed().isEmpty() && !NeedsDesktop(entry))
      return false;
  }
  return true;
}

}  // namespace kletko
