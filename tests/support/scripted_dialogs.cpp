/*
 * Records every dialog call as one line of text, a kind followed by its arguments joined with '|',
 * and answers questions and file choices from queues the test fills. Each method appends its line
 * to calls before answering, so the record keeps the order of calls even when a script runs out. A
 * missing answer falls back to Cancel or an empty file name and is noted in unexpected.
 */
#include "scripted_dialogs.h"

namespace kletko::testing {

namespace {

QString ButtonsName(Buttons buttons) {
  return buttons == Buttons::YesNo ? QStringLiteral("YesNo") : QStringLiteral("YesNoCancel");
}

template <typename T>
bool PopFront(std::deque<T>& queue, T& out) {
  if (queue.empty())
    return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

}  // namespace

Answer ScriptedDialogs::Ask(const QString& text, Buttons buttons, const QString& title) {
  // The multi-argument arg replaces all placeholders in one pass, so a % sequence inside the text
  // or title is left as it is.
  calls << QStringLiteral("Ask|%1|%2|%3").arg(text, ButtonsName(buttons), title);
  Answer answer = Answer::Cancel;
  if (!PopFront(answers, answer))
    unexpected << QStringLiteral("unanswered question: ") + text;
  return answer;
}

void ScriptedDialogs::ShowError(const QString& text) {
  calls << QStringLiteral("Error|") + text;
}

void ScriptedDialogs::ShowWarning(const QString& text) {
  calls << QStringLiteral("Warning|") + text;
}

QString ScriptedDialogs::ChooseFileToOpen(const QString& title, const QString& filter) {
  calls << QStringLiteral("Open|%1|%2").arg(title, filter);
  QString name;
  if (!PopFront(open_names, name))
    unexpected << QStringLiteral("unscripted open dialog");
  return name;
}

QString ScriptedDialogs::ChooseFileToSave(const QString& title, const QString& filter) {
  calls << QStringLiteral("Save|%1|%2").arg(title, filter);
  QString name;
  if (!PopFront(save_names, name))
    unexpected << QStringLiteral("unscripted save dialog");
  return name;
}

void ScriptedDialogs::ShowProgress() {
  calls << QStringLiteral("ProgressShow");
}

void ScriptedDialogs::SetProgressCaption(const QString& caption) {
  calls << QStringLiteral("ProgressCaption|") + caption;
}

void ScriptedDialogs::SetProgressMaximum(int maximum) {
  calls << QStringLiteral("ProgressMaximum|%1").arg(maximum);
}

void ScriptedDialogs::SetProgressValue(int value) {
  calls << QStringLiteral("ProgressValue|%1").arg(value);
  // Kept twice: in calls for the order, and in progress_values for the numbers alone.
  progress_values << value;
}

void ScriptedDialogs::HideProgress() {
  calls << QStringLiteral("ProgressHide");
}

void ScriptedDialogs::PaintTools() {
  calls << QStringLiteral("PaintTools");
}

void ScriptedDialogs::SelectTool() {
  calls << QStringLiteral("SelectTool");
}

void ScriptedDialogs::UpdateCaption() {
  calls << QStringLiteral("UpdateCaption");
}

QStringList ScriptedDialogs::CallsWithoutProgressValues() const {
  QStringList result;
  for (const QString& call : calls) {
    if (!call.startsWith(QLatin1String("ProgressValue|")))
      result << call;
  }
  return result;
}

}  // namespace kletko::testing
