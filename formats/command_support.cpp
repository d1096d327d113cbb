/*
 * Helpers that the file commands share: UTF-8 message constants as QString, error messages for
 * failed reads and writes, and the progress window of UserDialogs around them.
 */
#include "command_support.h"

#include "texts.h"

namespace kletko {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// An unknown format does not hide the progress window; the two open errors do.
bool ReportReadFailure(UserDialogs& ui, ReadError error) {
  switch (error) {
    case ReadError::None:
      return false;
    case ReadError::UnknownFormat:
      ui.ShowError(Text(texts::kUnknownFormat));
      return true;
    case ReadError::Unreadable:
    case ReadError::NotRegularFile:
      ui.ShowError(Text(texts::kOpenError));
      ui.HideProgress();
      return true;
  }
  // A value outside the enum's cases counts as a failed read, with no message.
  return true;
}

void ShowProgress(UserDialogs& ui, const char* caption, int maximum) {
  ui.ShowProgress();
  ui.SetProgressCaption(Text(caption));
  ui.SetProgressMaximum(maximum);
}

TargetOpened ShowProgressWhenOpened(UserDialogs& ui, const char* caption, int maximum) {
  // The callback holds `ui` by reference, so `ui` must outlive it.
  return [&ui, caption, maximum] { ShowProgress(ui, caption, maximum); };
}

ProgressValue ProgressTo(UserDialogs& ui) {
  return [&ui](int value) { ui.SetProgressValue(value); };
}

bool FinishWrite(UserDialogs& ui, WriteResult written) {
  if (!written)
    ui.ShowError(Text(texts::kSaveError));
  ui.HideProgress();
  return static_cast<bool>(written);
}

}  // namespace kletko
