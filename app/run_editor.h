#pragma once

namespace kletko {

// The editor's whole run: reads the command line (help, version and bad usage end here,
// without a display), makes sure a display is there, then shows the main window and opens the
// file named on the command line, if any. Returns the exit status: 0 after help, version or a
// normal run, 1 without a display, 2 for a command line it does not understand.
int RunEditor(int& argc, char** argv);

}  // namespace kletko
