#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "user_dialogs.h"

class QWidget;

namespace kletko {

class FormLine;

// What the document flows ask of the main window itself.
struct MainWindowRequests {
  std::function<void()> paint_tools;
  std::function<void()> select_tool;
  std::function<void()> update_caption;
  // True while the progress window is up: the main window holds its redraw timer meanwhile.
  std::function<void(bool busy)> busy;
};

// The user-dialog interface on real windows: message boxes, file dialogs and the progress
// window, all owned by the main window.
class QtUserDialogs : public UserDialogs {
 public:
  QtUserDialogs(QWidget* owner, MainWindowRequests requests);
  ~QtUserDialogs() override;

  Answer Ask(const QString& text, Buttons buttons, const QString& title = {}) override;
  void ShowError(const QString& text) override;
  void ShowWarning(const QString& text) override;
  QString ChooseFileToOpen(const QString& title, const QString& filter) override;
  QString ChooseFileToSave(const QString& title, const QString& filter) override;

  void ShowProgress() override;
  void SetProgressCaption(const QString& caption) override;
  void SetProgressMaximum(int maximum) override;
  void SetProgressValue(int value) override;
  void HideProgress() override;

  void PaintTools() override;
  void SelectTool() override;
  void UpdateCaption() override;

  // The progress window, or null before it was first shown.
  FormLine* ProgressWindow() const;

 private:
  QString ChooseFile(const QString& title, const QString& filter, bool to_open);

  QWidget* owner_;
  MainWindowRequests requests_;
  QPointer<FormLine> progress_;
  bool busy_ = false;
  QString last_directory_;
};

}  // namespace kletko
