// The main window's commands and its closing sequence.
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include "document_file_kind.h"
#include "export_command.h"
#include "file_commands.h"
#include "form_about.h"
#include "form_code_counts.h"
#include "form_coding.h"
#include "form_help.h"
#include "form_main.h"
#include "form_overview.h"
#include "form_size.h"
#include "main_toolbar.h"
#include "new_command.h"
#include "qt_user_dialogs.h"
#include "symbol_commands.h"
#include "texts.h"
#include "tool_edit.h"
#include "window_dialogs.h"
#include "window_settings.h"

namespace kletko {

void FormMain::RunCommand(MainCommand command) {
  if (command != MainCommand::FindNext && command != MainCommand::FindPrevious &&
      command != MainCommand::GoToCell)
    ClearFoundMark();
  FinishStroke();
  RunCommandUnrecorded(command);
  FollowRulesFile();
  SyncSavedState();
  ResumeStroke();
  ShowSelectionState();
}

void FormMain::RunCommandUnrecorded(MainCommand command) {
  UserDialogs& ui = *dialogs_;
  switch (command) {
    case MainCommand::New:
      if (NewCommand(document_, ui))
        StartFreshDocument();
      break;
    case MainCommand::Open:
      if (OpenCommand(document_, ui)) {
        StartFreshDocument();
        NoteCodesWithoutShapes(HoldsCodesWithoutShapes(document_));
      }
      break;
    case MainCommand::Save:
      SaveCommand(document_, ui);
      break;
    case MainCommand::SaveAs:
      SaveAsCommand(document_, ui);
      break;
    case MainCommand::Exit:
      close();
      break;
    case MainCommand::Cut:
      Cut();
      break;
    case MainCommand::Copy:
      Copy(document_.Geometry().CurrentLayer(), 1);
      break;
    case MainCommand::Paste:
      Paste();
      break;
    case MainCommand::SelectAll:
      gestures_.Blocks().SelectAll();
      break;
    case MainCommand::CopyAllLayers:
      Copy(1, document_.Geometry().LayerCount());
      break;
    case MainCommand::PasteInPlace:
      PasteInPlace();
      break;
    case MainCommand::DeleteSelection:
      DeleteSelection();
      break;
    case MainCommand::FindNext:
      FindCell(FindDirection::Forward);
      break;
    case MainCommand::FindPrevious:
      FindCell(FindDirection::Backward);
      break;
    case MainCommand::GoToCell:
      GoToCell();
      break;
    case MainCommand::Undo:
      history_.Undo();
      break;
    case MainCommand::Redo:
      history_.Redo();
      break;
    case MainCommand::MatrixDimensions:
      // Like the coding window and the symbol editor, a window without an owner; the window
      // system still keeps a modal one above the main window.
      RecordSnapshotOf([this] { OpenModal(new FormSize(document_, nullptr)); });
      break;
    case MainCommand::SaveToBinaryFile:
      ExportBinaryCommand(document_, ui);
      break;
    case MainCommand::CodeIntoText:
      OpenModal(new FormCoding(document_, nullptr));
      break;
    case MainCommand::Overview:
      ShowOverview();
      break;
    case MainCommand::LayersBeneath:
      ShowLayersBeneath(!layers_beneath_);
      WriteLayersBeneath(settings_, layers_beneath_);
      break;
    case MainCommand::CodeCounts:
      ShowCodeCounts();
      break;
    case MainCommand::CodeNumbers:
      ShowCodeNumbers(!code_numbers_);
      WriteCodeNumbers(settings_, code_numbers_);
      break;
    case MainCommand::NewMatrix:
      NewMatrix();
      break;
    case MainCommand::Import:
      Import();
      break;
    case MainCommand::Export:
      Export();
      break;
    case MainCommand::WriteIntoSource:
      WriteIntoSource();
      break;
    case MainCommand::LoadShapesOnly:
      RecordSnapshotOf([&] { LoadShapesOnlyCommand(document_, ui); });
      break;
    case MainCommand::AddedFeatures:
      ShowAddedFeatures();
      break;
    case MainCommand::SymbolEditor:
      OpenSymbolEditor(
          tool_edit_, document_, [this] { AfterSymbolStored(); }, nullptr, &history_);
      break;
    case MainCommand::ClearAllSymbols:
      RecordSnapshotOf([&] { ClearAllSymbolsCommand(document_, ui); });
      break;
    case MainCommand::LoadSymbols:
      RecordSnapshotOf([&] { LoadSymbolFileCommand(document_, ui); });
      break;
    case MainCommand::SaveSymbols:
      SaveSymbolFileCommand(document_, ui);
      break;
    case MainCommand::Help:
      ShowHelp();
      break;
    case MainCommand::About:
      OpenModal(new FormAbout(this));
      break;
    case MainCommand::RulesWhilePainting:
    case MainCommand::ApplyRulesToLevel:
    case MainCommand::OpenRulesFile:
      RunRulesCommand(command);
      break;
  }
}

bool FormMain::OpenAtStartUp(const QString& path) {
  if (GuessDocumentFileKind(path) == DocumentFileKind::Symbols) {
    bool loaded = false;
    RecordSnapshotOf([&] { loaded = LoadSymbolFile(document_, *dialogs_, path); });
    SyncSavedState();
    return loaded;
  }
  // Work restored from a recovery copy is not replaced without the question Open asks.
  if (!ConfirmDiscardWork())
    return false;
  const bool opened = OpenMatrixFile(document_, *dialogs_, path);
  if (opened) {
    history_.Clear();
    ForgetPastedText();
    NoteCodesWithoutShapes(HoldsCodesWithoutShapes(document_));
    FollowRulesFile();
  }
  SyncSavedState();
  return opened;
}

void FormMain::DispatchToolbarKey(const QString& key) {
  if (const auto command = ToolbarCommandOfKey(key))
    RunCommand(*command);
}

void FormMain::MarkModified() {
  document_.SetModified(true);
  UpdateCaption();
}

void FormMain::AfterSymbolStored() {
  PaintTools();
  SelectTool();
  UpdateCaption();
}

// The dialog unloads itself when it closes; a dimension it changed may have marked the document
// modified.
void FormMain::OpenModal(QDialog* dialog) {
  dialog->exec();
  UpdateCaption();
}

FormOverview* FormMain::Overview() const {
  return overview_;
}

void FormMain::ShowOverview() {
  if (overview_ == nullptr) {
    overview_ = new FormOverview(
        document_, settings_, [this](int column, int row) { CentreViewOn(column, row); }, this);
    // The menus' shortcuts (undo, save, F6...) act while the overview is the active window too.
    overview_->addActions(actions());
    overview_->SetLayersBeneath(layers_beneath_);
    overview_->SetCodeNumbers(code_numbers_);
  }
  overview_->ShowInFront();
}

// The option's menu item, the field at the next tick and the overview follow it.
void FormMain::ShowLayersBeneath(bool shown) {
  layers_beneath_ = shown;
  if (auto* item = menuBar()->findChild<QAction*>(QStringLiteral("MatrixLayersBeneath")))
    item->setChecked(shown);
  painted_once_ = false;
  if (overview_ != nullptr)
    overview_->SetLayersBeneath(shown);
}

// Through the scroll bars, which keep the view within the matrix.
void FormMain::CentreViewOn(int column, int row) {
  const MatrixGeometry& geometry = document_.Geometry();
  hscroll_->setValue(column - geometry.ViewWidth() / 2);
  vscroll_->setValue(row - geometry.ViewHeight() / 2);
}

void FormMain::ShowHelp() {
  if (help_window_ == nullptr) {
    help_window_ = new FormHelp();  // no owner: a task-bar window of its own
  }
  help_window_->show();
  help_window_->raise();
  help_window_->activateWindow();
}

// Unsaved work is offered for saving, as Open does; Cancel, or a save that did not complete,
// keeps it (and the program running).
bool FormMain::ConfirmDiscardWork() {
  return ConfirmDiscard(document_, *dialogs_, QString(),
                        [this] { return SaveCommand(document_, *dialogs_); });
}

// Every other window of the program, shown or hidden, is closed and destroyed, the most
// recently made first.
void FormMain::CloseOtherWindows() {
  delete help_window_.data();
  delete added_features_.data();
  delete tool_edit_.data();
  const QObjectList children = this->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* widget = qobject_cast<QWidget*>(*it);
    // Menus are windows to Qt but parts of this one.
    if (widget != nullptr && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr) {
      widget->close();
      delete widget;
    }
  }
}

void FormMain::closeEvent(QCloseEvent* event) {
  if (!ConfirmDiscardWork()) {
    event->ignore();
    return;
  }
  // Users who never opened the overview or the codes window find nothing of them in their
  // settings.
  if (overview_ != nullptr || ReadOverviewShown(settings_))
    WriteOverviewShown(settings_, overview_ != nullptr && overview_->isVisible());
  if (code_counts_ != nullptr || ReadCodeCountsShown(settings_))
    WriteCodeCountsShown(settings_, code_counts_ != nullptr && code_counts_->isVisible());
  CloseOtherWindows();
  if (!isMinimized())
    WriteWindowPlacement(settings_, frameGeometry());
  timer_->stop();
  event->accept();
}

}  // namespace kletko
