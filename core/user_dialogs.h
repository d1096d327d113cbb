#pragma once

#include <QString>

namespace kletko {

enum class Answer { Yes, No, Cancel };
enum class Buttons { YesNo, YesNoCancel };

// How the document flows reach the user and the windows. The main window implements it with
// message boxes, file dialogs and the progress window; tests implement it with a scripted fake.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // A question without an icon, Yes as default. An empty title means the program's title.
  virtual Answer Ask(const QString& text, Buttons buttons, const QString& title = {}) = 0;
  // An error with the error icon and one OK button, titled with the program's title.
  virtual void ShowError(const QString& text) = 0;
  // A warning that does not stop the work: its box stays until the user closes it while the
  // editor goes on, so a stroke in progress is not broken off.
  virtual void ShowWarning(const QString& text) = 0;
  // File dialogs with a title and a single filter; an empty result means cancelled.
  virtual QString ChooseFileToOpen(const QString& title, const QString& filter) = 0;
  virtual QString ChooseFileToSave(const QString& title, const QString& filter) = 0;

  // The progress window, driven entirely by the caller.
  virtual void ShowProgress() = 0;
  virtual void SetProgressCaption(const QString& caption) = 0;
  virtual void SetProgressMaximum(int maximum) = 0;
  virtual void SetProgressValue(int value) = 0;
  virtual void HideProgress() = 0;

  // Redraw requests to the main window.
  virtual void PaintTools() = 0;
  virtual void SelectTool() = 0;
  virtual void UpdateCaption() = 0;
};

}  // namespace kletko
