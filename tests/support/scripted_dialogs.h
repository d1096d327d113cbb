#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "user_dialogs.h"

namespace kletko::testing {

// A UserDialogs that answers from scripts and records every call as one line of text, so a
// test can assert the exact texts, titles, buttons and their order. Questions with no scripted
// answer fail the test through `unexpected`.
class ScriptedDialogs : public UserDialogs {
 public:
  std::deque<Answer> answers;
  std::deque<QString> open_names;
  std::deque<QString> save_names;
  QStringList calls;
  QStringList unexpected;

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

  // The calls without the progress values, which long runs record by the thousand.
  QStringList CallsWithoutProgressValues() const;
  // Progress values in order.
  QList<int> progress_values;
};

}  // namespace kletko::testing
