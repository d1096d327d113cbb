#pragma once

#include <QString>

#include "file_io.h"
#include "progress_value.h"
#include "read_result.h"
#include "user_dialogs.h"

namespace kletko {

// Small pieces that every file command shares.

QString Text(const char* utf8);

// Shows the message of a failed read: the unknown-format report, or the open error followed by
// hiding the progress window (also for a file that is not a regular one). Returns whether the
// read failed.
bool ReportReadFailure(UserDialogs& ui, ReadError error);

// Shows the progress window with its caption and maximum.
void ShowProgress(UserDialogs& ui, const char* caption, int maximum);

// Shows the progress window once the target of a save has been created, so that a target that
// cannot be created gets its error alone, with no progress window under it.
TargetOpened ShowProgressWhenOpened(UserDialogs& ui, const char* caption, int maximum);

// Progress values go to the progress window.
ProgressValue ProgressTo(UserDialogs& ui);

// Ends a write behind the progress window: the save error first when it failed, then the
// window is hidden. A target that is not a regular file gets the same save error. Returns
// whether the file was written.
bool FinishWrite(UserDialogs& ui, WriteResult written);

}  // namespace kletko
