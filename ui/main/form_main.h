#pragma once

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "block_clipboard.h"
#include "cell_editing.h"
#include "code_find.h"
#include "code_numbers.h"
#include "document.h"
#include "field_gestures.h"
#include "floating_block_painting.h"
#include "history.h"
#include "layers_beneath.h"
#include "main_commands.h"
#include "source_text_memory.h"
#include "stroke_recorder.h"
#include "user_dialogs.h"

class QLabel;
class QScrollBar;
class QSettings;
class QDialog;
class QFrame;
class QSizeGrip;
class QTimer;
class QToolBar;

namespace kletko {

class FormCodeCounts;
class FormOverview;
class QtUserDialogs;
class RulesSession;
class SurfaceView;
class ToolEdit;
class WindowDialogs;

// The main window: toolbar, preview, palette, field, scroll bars that mirror the document's
// geometry, status bar and the redraw timer. It owns no document state; it shows the document
// and turns the user's input into document changes and commands.
class FormMain : public QMainWindow {
  Q_OBJECT

 public:
  // `backend` answers questions and file dialogs and drives the progress window; null means the
  // real message boxes, file dialogs and progress window. Creating the window restores its
  // position from `settings` and runs the start-up sequence.
  FormMain(Document& document, QSettings& settings, UserDialogs* backend = nullptr);
  ~FormMain() override;

  // Redraws the palette, the preview, the caption.
  void PaintTools();
  void SelectTool();
  void UpdateCaption();

  void RunCommand(MainCommand command);
  // Opens a file named on the command line. A matrix file opens as Open does: first the
  // question about unsaved changes (work restored from a recovery copy), then the same checks,
  // messages and progress window; a file that fails leaves the document as it was. A symbol
  // file is loaded as the symbols menu loads one. Returns whether the file was taken in.
  bool OpenAtStartUp(const QString& path);
  // A toolbar click, by the button's key.
  void DispatchToolbarKey(const QString& key);

  // The text of the status bar's panel.
  QString StatusText() const;
  // The selection, the selecting mode and a floating block.
  const BlockGestures& Blocks() const { return gestures_.Blocks(); }
  UserDialogs& Dialogs();
  // The overview window once it was opened, else null.
  FormOverview* Overview() const;
  // The codes window once it was opened, else null.
  FormCodeCounts* CodeCountsWindow() const;
  // The cell that the last find or go to marked on the field, while it is marked.
  const std::optional<LayerCell>& MarkedCell() const { return marked_; }
  // The help window while it is open, else null.
  QWidget* HelpWindow() const { return help_window_; }
  // The undo history of the document.
  const History& UndoHistory() const { return history_; }
  // Whether the field and the overview show the layers beneath the current one.
  bool LayersBeneathShown() const { return layers_beneath_; }
  // Whether cells of codes without shapes show their codes' numbers.
  bool CodeNumbersShown() const { return code_numbers_; }
  // The page of additions while it is open, else null.
  QWidget* AddedFeaturesWindow() const { return added_features_; }
  // The rules file of the level and the rules in force.
  const RulesSession& LevelRules() const;

  // The redraw tick: repaints the field when the document or the field's size changed since
  // the last paint. Returns whether it painted.
  bool Tick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateStatusBar();
  void ConnectGeometry();
  void ConnectSurfaces();
  void MirrorGeometry();
  void ApplyLayout(QSize client);
  void StartUp();
  void SetBusy(bool busy);

  void FieldPressed(int button, QPointF user, Qt::KeyboardModifiers modifiers);
  // A read-out for the status bar's panel; the selection's size follows it while there is one.
  void ShowReadout(const QString& readout);
  void ShowSelectionState();

  // Block commands and the outcome of the block gestures.
  // Copy of the layers asked; of the place a text was pasted to, of the layers it went to.
  void Copy(int first_layer, int layer_count);
  void CopyLayers(int first_layer, int layer_count);
  void Cut();
  void Paste();
  void PasteInPlace();
  // The clipboard read as a block for Paste; nothing when the user cancelled the window of names.
  std::optional<ClipboardBlock> ReadPastedBlock();
  // Asks the values of names a pasted text uses without one; false when cancelled.
  bool AskNameValues(const QStringList& names);
  void DeleteSelection();
  void RecordPatches(std::vector<CellPatch> patches);
  // A block of Paste was written at `at` from `first_layer`: the pasted text remembers the place,
  // and the status bar tells how much of the block was written when the matrix cut it.
  void NotePlacement(const CellBlock& block, CellPosition at, int first_layer);
  // New and Open: the pasted text and the note of its placement go.
  void ForgetPastedText();
  // The matrix cell under the pointer when it is over the field, else the first cell in view.
  CellPosition PasteCell() const;
  void PaintBlockOverlay();
  void FieldMoved(int buttons, QPointF user);
  void FieldReleased(int button, QPointF user);
  void FieldWheelTurned(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF user);
  // Does what a gesture asks: records its change, follows it in the caption and the preview.
  void FollowGesture(GestureOutcome outcome);
  void PalettePressed(int button, QPointF user);
  void KeyDown(int virtual_key);

  void RunCommandUnrecorded(MainCommand command);
  void ConnectHistory();
  // Ends the stroke in progress as a step of its own, so that a command or an undo never lands
  // in the middle of one; a drag that goes on afterwards records anew.
  void FinishStroke();
  void ResumeStroke();
  // Runs a command that changes the symbols or the geometry as a whole and records what it
  // changed as one step.
  void RecordSnapshotOf(const std::function<void()>& command);
  // The saved state follows the modified flag that a command left: a save makes the current
  // point the saved one, a mark without a step (Cut, Paste) makes no point the saved one.
  void SyncSavedState();
  void AfterUndoOrRedo(bool symbols_touched);

  // The rules of the level (form_main_rules.cpp): the file followed with the document's path,
  // the live re-forming of a change's cells within its own step, and the menu's items.
  void SetUpRules();
  void FollowRulesFile();
  bool RulesLive() const;
  void ShowRulesState();
  void AddRuleForms(std::vector<CellPatch>& patches);
  void ReformStroke();
  void RunRulesCommand(MainCommand command);
  void ApplyRulesToWholeLevel();
  void OpenRulesFile();

  bool ConfirmDiscardWork();
  void CloseOtherWindows();
  void OpenModal(QDialog* dialog);
  void ShowHelp();
  void ShowOverview();
  void ShowLayersBeneath(bool shown);
  void ShowCodeNumbers(bool shown);
  void NoteCodesWithoutShapes(bool brought);
  void ShowAddedFeatures();

  // The added file commands.
  void NewMatrix();
  void Import();
  void Export();
  void ExportMap(const QString& path);
  void ExportPicture(const QString& path);
  void ExportSource(const QString& path);
  void WriteIntoSource();
  void StartFreshDocument();
  // The layer, and the code under the pointer while it is over the field.
  QString LayerAndCodeNote() const;
  // Repaints the field at once after its surface was made anew for a new size.
  void FieldSurfaceRemade();
  bool FieldShowsView() const;
  void CentreViewOn(int column, int row);

  // Find and go to, and the codes window.
  void ShowCodeCounts();
  void FindCell(FindDirection direction);
  void FindFirstCell(int code);
  void GoToCell();
  void ShowFound(const std::optional<FoundCell>& found, int layer);
  // Changes to the cell's layer, and centres the view on the cell when it is out of view (or
  // always, when asked).
  void BringIntoView(const LayerCell& cell, bool always_centre);
  void MarkCell(const LayerCell& cell, const QString& note);
  // The mark and the status bar's note go at the next press or key.
  void ClearFoundMark();
  void PaintFoundMark();
  void AfterSymbolStored();
  void MarkModified();

  Document& document_;
  QSettings& settings_;
  std::unique_ptr<QtUserDialogs> qt_dialogs_;
  std::unique_ptr<WindowDialogs> dialogs_;
  CellEditing editing_;
  FieldGestures gestures_;
  History history_;
  StrokeRecorder stroke_;
  FloatingBlockPainter floating_painter_;
  LayersBeneathPainter beneath_painter_;
  bool layers_beneath_ = false;
  CodeNumbersPainter numbers_painter_;
  bool code_numbers_ = false;
  QString numbers_note_;
  // The field cell under the pointer, while the read-out is the pointer's.
  std::optional<CellPosition> pointer_cell_;
  QString readout_;
  PastedTextMemory pasted_text_;
  // Values of names that pasted texts take from elsewhere, given in the window of names: kept
  // until the program ends and used by every paste.
  SourceNames given_names_;
  QString placement_note_;
  quint64 shown_block_changes_ = 0;

  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  SurfaceView* tool_ = nullptr;
  SurfaceView* tools_ = nullptr;
  SurfaceView* field_ = nullptr;
  QScrollBar* vscroll_ = nullptr;
  QScrollBar* lscroll_ = nullptr;
  QScrollBar* hscroll_ = nullptr;
  QFrame* status_bar_ = nullptr;
  QSizeGrip* size_grip_ = nullptr;
  QLabel* status_panel_ = nullptr;
  QTimer* timer_ = nullptr;
  QPointer<QWidget> help_window_;
  QPointer<QWidget> added_features_;
  QPointer<ToolEdit> tool_edit_;
  QPointer<FormOverview> overview_;
  QPointer<FormCodeCounts> code_counts_;
  std::optional<LayerCell> marked_;
  // Where the next F3 goes on from.
  std::optional<LayerCell> last_found_;
  QString find_note_;
  quint64 mark_changes_ = 0;
  RulesSession* rules_session_ = nullptr;
  bool rules_while_painting_ = true;
  // The stroke and the count of its changes that the rules have followed.
  size_t reformed_stroke_ = 0;
  size_t reformed_changes_ = 0;

  bool timer_started_ = false;
  bool painted_once_ = false;
  bool fitted_to_screen_ = false;
  quint64 painted_change_count_ = 0;
  quint64 painted_overlay_count_ = 0;
  quint64 painted_mark_changes_ = 0;
};

}  // namespace kletko
