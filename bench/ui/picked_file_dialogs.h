#pragma once

#include <QString>
#include <cstdio>

#include "qt_user_dialogs.h"

namespace kletko {

// The real progress window and redraws, but a file dialog that picks a fixed file at once and
// messages that go to standard error instead of waiting for a click, so the editor can be
// driven without a person.
class PickedFileDialogs : public UserDialogs {
 public:
  explicit PickedFileDialogs(QString file_name)
      : file_name_(std::move(file_name)), real_(nullptr, MainWindowRequests{}) {}

  int MessageCount() const { return message_count_; }

  Answer Ask(const QString& text, Buttons, const QString& = {}) override {
    Report(text);
    return Answer::No;
  }
  void ShowError(const QString& text) override { Report(text); }
  void ShowWarning(const QString& text) override { Report(text); }
  QString ChooseFileToOpen(const QString&, const QString&) override { return file_name_; }
  QString ChooseFileToSave(const QString&, const QString&) override { return file_name_; }

  void ShowProgress() override { real_.ShowProgress(); }
  void SetProgressCaption(const QString& caption) override { real_.SetProgressCaption(caption); }
  void SetProgressMaximum(int maximum) override { real_.SetProgressMaximum(maximum); }
  void SetProgressValue(int value) override { real_.SetProgressValue(value); }
  void HideProgress() override { real_.HideProgress(); }
  void PaintTools() override { real_.PaintTools(); }
  void SelectTool() override { real_.SelectTool(); }
  void UpdateCaption() override { real_.UpdateCaption(); }

 private:
  void Report(const QString& text) {
    ++message_count_;
    std::fprintf(stderr, "message: %s\n", qUtf8Printable(text));
  }

  QString file_name_;
  QtUserDialogs real_;
  int message_count_ = 0;
};

}  // namespace kletko
