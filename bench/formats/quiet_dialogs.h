#pragma once

#include <QString>

#include "user_dialogs.h"

namespace kletko {

// A UserDialogs that shows nothing: the file dialogs return a fixed name, questions answer No
// and errors are only counted, so a benchmark times the file work alone.
class QuietDialogs : public UserDialogs {
 public:
  explicit QuietDialogs(QString file_name) : file_name_(std::move(file_name)) {}

  int ErrorCount() const { return error_count_; }

  Answer Ask(const QString&, Buttons, const QString& = {}) override { return Answer::No; }
  void ShowError(const QString&) override { ++error_count_; }
  void ShowWarning(const QString&) override {}
  QString ChooseFileToOpen(const QString&, const QString&) override { return file_name_; }
  QString ChooseFileToSave(const QString&, const QString&) override { return file_name_; }
  void ShowProgress() override {}
  void SetProgressCaption(const QString&) override {}
  void SetProgressMaximum(int) override {}
  void SetProgressValue(int) override {}
  void HideProgress() override {}
  void PaintTools() override {}
  void SelectTool() override {}
  void UpdateCaption() override {}

 private:
  QString file_name_;
  int error_count_ = 0;
};

}  // namespace kletko
