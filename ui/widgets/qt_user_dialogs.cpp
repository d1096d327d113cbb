/*
 * Implements the user-dialog interface with Qt windows: modal question and error boxes, a modeless
 * warning box, one file dialog routine shared by open and save that remembers the last directory,
 * and a progress window created on first use. ShowProgress and HideProgress bracket a busy period,
 * reporting its start and end once each through the main window's busy request. The caption,
 * maximum and value setters do nothing until the window exists. The remaining requests are passed
 * on to the main window's callbacks, each skipped when unset.
 */
#include "qt_user_dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

#include "form_line.h"
#include "texts.h"

namespace kletko {

namespace {

// An empty title falls back to the program title.
QString TitleOrProgramTitle(const QString& title) {
  return title.isEmpty() ? QString::fromUtf8(texts::kProgramTitle) : title;
}

// Any other button, including NoButton when nothing was recorded, maps to on_close.
Answer ToAnswer(QMessageBox::StandardButton button, Answer on_close) {
  switch (button) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      return on_close;
  }
}

// Requests the main window left unset are skipped.
void Call(const std::function<void()>& request) {
  if (request)
    request();
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* owner, MainWindowRequests requests)
    : owner_(owner), requests_(std::move(requests)) {}

QtUserDialogs::~QtUserDialogs() {
  // data() is null once the window is gone, and deleting null does nothing.
  delete progress_.data();
}

Answer QtUserDialogs::Ask(const QString& text, Buttons buttons, const QString& title) {
  const bool with_cancel = buttons == Buttons::YesNoCancel;
  // The escape button is the last choice offered: Cancel when present, otherwise No.
  const QMessageBox::StandardButton escape = with_cancel ? QMessageBox::Cancel : QMessageBox::No;

  QMessageBox box(owner_);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(TitleOrProgramTitle(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setStandardButtons(with_cancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                     : QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape and the close button both press the escape button.
  box.setEscapeButton(escape);
  box.exec();
  // The fallback is the escape button's own answer, so a box closed without a recorded click reads
  // as Cancel or No, just as the escape key would.
  return ToAnswer(box.standardButton(box.clickedButton()), ToAnswer(escape, Answer::Cancel));
}

void QtUserDialogs::ShowError(const QString& text) {
  // Parented to a visible progress window, the box stands in front of it.
  QWidget* parent = progress_ && progress_->isVisible() ? progress_.data() : owner_;
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(texts::kProgramTitle), text,
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtUserDialogs::ShowWarning(const QString& text) {
  // The box deletes itself on close and is not executed modally, so this returns at once.
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(texts::kProgramTitle), text,
                              QMessageBox::Ok, owner_);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

QString QtUserDialogs::ChooseFileToOpen(const QString& title, const QString& filter) {
  return ChooseFile(title, filter, true);
}

QString QtUserDialogs::ChooseFileToSave(const QString& title, const QString& filter) {
  return ChooseFile(title, filter, false);
}

QString QtUserDialogs::ChooseFile(const QString& title, const QString& filter, bool to_open) {
  QFileDialog dialog(owner_, title);
  dialog.setAcceptMode(to_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(to_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilters({filter});
  // The commands ask their own replace question and use the name as chosen.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(QString());
  // One file dialog serves every command, so each opens where the last one ended.
  if (!last_directory_.isEmpty())
    dialog.setDirectory(last_directory_);
  if (dialog.exec() != QDialog::Accepted)
    return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty())
    return {};
  // Only an accepted choice moves the remembered directory; a cancelled dialog leaves it
  // unchanged.
  last_directory_ = dialog.directory().absolutePath();
  return chosen.first();
}

void QtUserDialogs::ShowProgress() {
  // Created once and reused for every later busy period.
  if (!progress_)
    progress_ = new FormLine(owner_);
  // busy_ lets repeated ShowProgress calls report busy only once, and lets HideProgress report
  // idle only after busy was reported.
  if (!busy_) {
    busy_ = true;
    if (requests_.busy)
      requests_.busy(true);
  }
  progress_->ShowAndPaint();
}

void QtUserDialogs::SetProgressCaption(const QString& caption) {
  if (progress_)
    progress_->SetCaption(caption);
}

void QtUserDialogs::SetProgressMaximum(int maximum) {
  if (progress_)
    progress_->SetMaximum(maximum);
}

void QtUserDialogs::SetProgressValue(int value) {
  if (progress_)
    progress_->SetValue(value);
}

void QtUserDialogs::HideProgress() {
  if (progress_)
    progress_->hide();
  // Idle is reported even when the window was never created, as long as busy had been reported.
  if (busy_) {
    busy_ = false;
    if (requests_.busy)
      requests_.busy(false);
  }
}

void QtUserDialogs::PaintTools() {
  Call(requests_.paint_tools);
}

void QtUserDialogs::SelectTool() {
  Call(requests_.select_tool);
}

void QtUserDialogs::UpdateCaption() {
  Call(requests_.update_caption);
}

FormLine* QtUserDialogs::ProgressWindow() const {
  return progress_.data();
}

}  // namespace kletko
