#pragma once

#include <QString>
#include <QStringList>

namespace kletko {

// What the editor's command line asks for. It is read before any Qt application object exists,
// so --help and --version work without a display.
struct EditorRequest {
  enum class Action { Run, Help, Version, BadUsage };
  Action action = Action::Run;
  // The matrix file to open at start-up, as an absolute path; empty for none.
  QString file;
  // The window system named by Qt's own -platform option; empty when not given.
  QString platform;
  // Whether Qt's own -display option names an X display.
  bool display_given = false;
  // What was wrong, for BadUsage.
  QString error;
};

// `arguments` without the program's name. Qt's own options (-platform, -style, -reverse...)
// are let through for QApplication; "--" ends the options.
EditorRequest ParseEditorArguments(const QStringList& arguments);

}  // namespace kletko
