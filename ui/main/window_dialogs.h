#pragma once

#include <functional>

#include "user_dialogs.h"

namespace kletko {

// The user-dialog interface as the main window's commands see it: questions, file dialogs and
// the progress window go to a backend (the real windows, or a scripted fake in tests); redraw
// requests reach the main window first and are then passed on, so a fake still records them.
class WindowDialogs : public UserDialogs {
 public:
  struct Redraws {
    std::function<void()> paint_tools;
    std::function<void()> select_tool;
    std::function<void()> update_caption;
  };

  WindowDialogs(UserDialogs& backend, Redraws redraws)
      : backend_(backend), redraws_(std::move(redraws)) {}

  Answer Ask(const QString& text, Buttons buttons, const QString& title = {}) override {
    return backend_.Ask(text, buttons, title);
  }
  void ShowError(const QString& text) override { backend_.ShowError(text); }
  void ShowWarning(const QString& text) override { backend_.ShowWarning(text); }
  QString ChooseFileToOpen(const QString& title, const QString& filter) override {
    return backend_.ChooseFileToOpen(title, filter);
  }
  QString ChooseFileToSave(const QString& title, const QString& filter) override {
    return backend_.ChooseFileToSave(title, filter);
  }
  void ShowProgress() override { backend_.ShowProgress(); }
  void SetProgressCaption(const QString& caption) override { backend_.SetProgressCaption(caption); }
  void SetProgressMaximum(int maximum) override { backend_.SetProgressMaximum(maximum); }
  void SetProgressValue(int value) override { backend_.SetProgressValue(value); }
  void HideProgress() override { backend_.HideProgress(); }

  void PaintTools() override {
    redraws_.paint_tools();
    backend_.PaintTools();
  }
  void SelectTool() override {
    redraws_.select_tool();
    backend_.SelectTool();
  }
  void UpdateCaption() override {
    redraws_.update_caption();
    backend_.UpdateCaption();
  }

 private:
  UserDialogs& backend_;
  Redraws redraws_;
};

}  // namespace kletko
