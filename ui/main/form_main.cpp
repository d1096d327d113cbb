/*
 * Builds the main window's widgets and keeps the scroll bars and the document's geometry in step
 * in both directions. It places the controls on each client resize and repaints the field from a
 * 50-millisecond timer only when something shown has changed. The constructor runs a fixed order:
 * controls, then signal connections, menus and toolbar, rules, the two display options from
 * settings, size and position, and last the document's start-up. Tick compares the change counters
 * of the document, the gesture overlay and the found mark, and the surface's refit, against those
 * saved at its last paint. An idle tick costs those checks plus the side windows' Follow calls.
 */
#include "form_main.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSizeGrip>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "color_table.h"
#include "dialog_font.h"
#include "field_overlay_painting.h"
#include "field_painting.h"
#include "form_code_counts.h"
#include "form_overview.h"
#include "main_layout.h"
#include "main_menus.h"
#include "main_toolbar.h"
#include "palette_painting.h"
#include "program_emblem.h"
#include "qt_user_dialogs.h"
#include "start_up.h"
#include "surface_view.h"
#include "tool_edit.h"
#include "window_dialogs.h"
#include "window_settings.h"

namespace kletko {

namespace {

// The redraw period. SetBusy stops the timer while a long operation runs and restarts it with this
// same period.
constexpr int kTickMilliseconds = 50;

// A scroll bar never takes focus, so clicking one leaves the keyboard on the field.
QScrollBar* MakeScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(QLatin1String(name));
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

// A scroll bar shows one axis of the geometry. A maximum below the minimum leaves the minimum
// as the only value, as the axis itself does.
void MirrorAxis(QScrollBar& bar, const ScrollAxis& axis) {
  // With signals blocked, setRange and setValue do not emit valueChanged. That signal would write
  // the value back into the geometry it was just read from.
  const QSignalBlocker blocker(&bar);
  // Example: a minimum of 0 and a maximum of -3 give the range 0 to 0.
  bar.setRange(axis.Minimum(), std::max(axis.Minimum(), axis.Maximum()));
  bar.setSingleStep(axis.SmallChange());
  bar.setPageStep(axis.LargeChange());
  bar.setValue(axis.Value());
}

}  // namespace

FormMain::FormMain(Document& document, QSettings& settings, UserDialogs* backend)
    : document_(document),
      settings_(settings),
      editing_(document),
      gestures_(document, editing_),
      history_(document),
      stroke_(editing_) {
  setObjectName(QStringLiteral("FormMain"));
  RegisterDialogFont();
  // Every window carries the emblem, also the dialogs that have no owner to take it from.
  QApplication::setWindowIcon(ProgramEmblem());
  setWindowIcon(ProgramEmblem());
  // Without a given backend the window makes its own and owns it. The last callback it is given
  // stops and restarts the redraw timer through SetBusy.
  if (backend == nullptr) {
    qt_dialogs_ = std::make_unique<QtUserDialogs>(
        this, MainWindowRequests{{}, {}, {}, [this](bool busy) { SetBusy(busy); }});
    backend = qt_dialogs_.get();
  }
  // Wraps whichever backend was chosen; the three callbacks repaint the palette, the preview and
  // the caption after a dialog changes them.
  dialogs_ = std::make_unique<WindowDialogs>(
      *backend, WindowDialogs::Redraws{[this] { PaintTools(); }, [this] { SelectTool(); },
                                       [this] { UpdateCaption(); }});
  // CreateControls must come first, because the connections, the toolbar builder and the layout
  // use the widgets it makes. StartUp comes last, so the document is loaded and the timer starts
  // only after everything exists.
  CreateControls();
  ConnectGeometry();
  ConnectSurfaces();
  ConnectHistory();
  BuildMainMenus(*menuBar(), *this, [this](MainCommand command) { RunCommand(command); });
  BuildMainToolbar(*toolbar_, [this](const QString& key) { DispatchToolbarKey(key); });
  SetUpRules();
  ShowLayersBeneath(ReadLayersBeneath(settings_));
  ShowCodeNumbers(ReadCodeNumbers(settings_));
  // The client area gets the design size and the menu bar's height is added on top. showEvent may
  // shrink the window later to fit the screen.
  resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
  move(ReadWindowPosition(settings_));
  StartUp();
}

// The help window, the page of additions and the symbol editor have no owner to take them
// along.
FormMain::~FormMain() {
  // A window that is already destroyed leaves its QPointer null, and deleting null does nothing.
  delete help_window_.data();
  delete added_features_.data();
  delete tool_edit_.data();
}

void FormMain::CreateControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client_);
  // The filter on the client area drives ApplyLayout on resize. The filter on the field drops the
  // pointer read-out when the pointer leaves.
  client_->installEventFilter(this);

  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName(QStringLiteral("tbToolBar"));
  const QRgb face = palette().color(QPalette::Button).rgb();
  const QRgb workspace = palette().color(QPalette::Dark).rgb();
  tool_ = new SurfaceView(QStringLiteral("Tool"), kCellBackColor, client_);
  tool_->setGeometry(0, kToolTop, kPanelWidth, kPanelWidth);
  tools_ = new SurfaceView(QStringLiteral("Tools"), face, client_);
  tools_->setGeometry(0, kToolsTop, kPanelWidth, kToolsHeight);
  field_ = new SurfaceView(QStringLiteral("Field"), workspace, client_);
  field_->installEventFilter(this);
  vscroll_ = MakeScrollBar(Qt::Vertical, "VScroll", client_);
  lscroll_ = MakeScrollBar(Qt::Vertical, "LScroll", client_);
  hscroll_ = MakeScrollBar(Qt::Horizontal, "HScroll", client_);
  CreateStatusBar();
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  // The timer is created stopped; only StartUp starts it.
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  // Gives every control a geometry before any resize arrives, because ApplyLayout keeps the old
  // geometry for layout steps it does not reach.
  ApplyLayout(QSize(kDesignClientWidth, kDesignClientHeight));
  // The arrow keys work on the field from the start.
  field_->setFocus();
}

// A status bar of one sunken text panel, with a size grip in the corner. Its own widget rather
// than a QStatusBar, which keeps a fixed gap above its panels that a 17-pixel bar cannot spare.
void FormMain::CreateStatusBar() {
  status_bar_ = new QFrame(client_);
  status_bar_->setObjectName(QStringLiteral("StatusBar"));
  status_bar_->setAutoFillBackground(true);
  status_panel_ = new QLabel(status_bar_);
  status_panel_->setObjectName(QStringLiteral("StatusPanel"));
  status_panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status_panel_->setIndent(2);
  size_grip_ = new QSizeGrip(status_bar_);
}

void FormMain::ConnectGeometry() {
  MatrixGeometry& geometry = document_.Geometry();
  connect(&geometry, &MatrixGeometry::Changed, this, [this] {
    MirrorGeometry();
    // The block gestures are refitted before the selection state is shown, so the shown size is
    // the refitted one.
    gestures_.Blocks().FitToMatrix();
    ShowSelectionState();
    ShowReadout(readout_);  // the layer after the read-out follows
  });
  connect(&geometry, &MatrixGeometry::ViewPositionChanged, this, [this] {
    // The view moved under the pointer, so the remembered pointer cell no longer holds and the
    // read-out becomes the view's.
    pointer_cell_.reset();
    ShowReadout(ViewReadout(document_.Geometry()));
  });
  // The bars only write into the geometry. Its Changed signal writes back through MirrorGeometry
  // with signals blocked, so the two never loop.
  connect(hscroll_, &QScrollBar::valueChanged, this,
          [this](int value) { document_.Geometry().SetFirstColumn(value); });
  connect(vscroll_, &QScrollBar::valueChanged, this,
          [this](int value) { document_.Geometry().SetFirstRow(value); });
  connect(lscroll_, &QScrollBar::valueChanged, this,
          [this](int value) { document_.Geometry().SetCurrentLayer(value); });
  MirrorGeometry();
}

void FormMain::MirrorGeometry() {
  const MatrixGeometry& geometry = document_.Geometry();
  MirrorAxis(*hscroll_, geometry.Columns());
  MirrorAxis(*vscroll_, geometry.Rows());
  MirrorAxis(*lscroll_, geometry.Layers());
}

void FormMain::StartUp() {
  StartUpDocument(document_, *dialogs_);
  // Set only after the start-up, so a SetBusy(false) from the start-up's own progress window does
  // not start the timer early.
  timer_started_ = true;
  timer_->start(kTickMilliseconds);
}

void FormMain::SetBusy(bool busy) {
  if (busy)
    timer_->stop();
  else if (timer_started_)
    timer_->start(kTickMilliseconds);
}

// A window at the design size that is larger than the screen's free area starts at the largest
// size that fits it; its restored position stays as it is.
void FormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Runs once. The first show with a screen fits the size and reopens the side windows, and later
  // shows do neither.
  if (fitted_to_screen_ || screen() == nullptr)
    return;
  fitted_to_screen_ = true;
  const QSize available = screen()->availableGeometry().size();
  // The difference is the window frame. Example: free area 1280x984, frame 16x39 and size 1400x900
  // give 1264x900, since only the width is too large.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize fits = size().boundedTo(available - frame);
  if (fits != size())
    resize(fits);
  // The overview and the codes window come back when they were open as the editor last closed.
  if (ReadOverviewShown(settings_))
    ShowOverview();
  if (ReadCodeCountsShown(settings_))
    ShowCodeCounts();
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize)
    ApplyLayout(client_->size());
  // Leaving the field restores the stored read-out only while the read-out is the pointer's cell.
  if (watched == field_ && event->type() == QEvent::Leave && pointer_cell_) {
    pointer_cell_.reset();
    ShowReadout(readout_);
  }
  return QMainWindow::eventFilter(watched, event);
}

void FormMain::ApplyLayout(QSize client) {
  const int width = client.width();
  const int height = client.height();
  // The two bars follow the width by docking, whatever the layout does.
  toolbar_->setGeometry(0, 0, width, kToolBarHeight);
  status_bar_->setGeometry(0, height - kStatusBarHeight, width, kStatusBarHeight);
  // The panel leaves room for the grip's square plus 3 pixels, and max keeps its width from going
  // negative in a very narrow window.
  status_panel_->setGeometry(0, 0, std::max(0, width - kStatusBarHeight - 3), kStatusBarHeight);
  size_grip_->setGeometry(width - kStatusBarHeight, 0, kStatusBarHeight, kStatusBarHeight);

  // steps_done tells how many of the eight layout values were reached. Each control keeps its old
  // position or size for any step not reached. Example: steps_done 2 resizes the field both ways
  // but leaves all three scroll bars where they were.
  const MainLayout layout = ComputeMainLayout(width, height);
  const int steps = layout.steps_done;
  const QRect field = field_->geometry();
  field_->setGeometry(kPanelWidth, kFieldTop, steps >= 1 ? layout.field_width : field.width(),
                      steps >= 2 ? layout.field_height : field.height());
  const QRect vscroll = vscroll_->geometry();
  vscroll_->setGeometry(steps >= 3 ? layout.vscroll_left : vscroll.x(), kFieldTop,
                        kScrollBarThickness, steps >= 4 ? layout.vscroll_height : vscroll.height());
  const QRect hscroll = hscroll_->geometry();
  hscroll_->setGeometry(kPanelWidth, steps >= 5 ? layout.hscroll_top : hscroll.y(),
                        steps >= 6 ? layout.hscroll_width : hscroll.width(), kScrollBarThickness);
  const QRect lscroll = lscroll_->geometry();
  lscroll_->setGeometry(steps >= 7 ? layout.lscroll_left : lscroll.x(),
                        steps >= 8 ? layout.lscroll_top : lscroll.y(), kScrollBarThickness,
                        kLScrollHeight);
  // The palette is repainted only when the layout reports that its panel was redrawn.
  if (layout.PaletteRedrawn())
    PaintTools();
}

bool FormMain::Tick() {
  // The side windows follow the document on every tick, even when the field itself needs no paint.
  if (overview_ != nullptr)
    overview_->Follow();
  if (code_counts_ != nullptr)
    code_counts_->Follow();
  // A surface made anew for a new size forces a repaint even with no change in the document.
  const bool refitted = field_->FitSurface();
  const quint64 change_count = document_.ChangeCount();
  const quint64 overlay_count = gestures_.OverlayChangeCount();
  // The first tick always paints. After that, a tick with no refit and all counters equal to those
  // saved paints nothing and returns false.
  if (painted_once_ && !refitted && change_count == painted_change_count_ &&
      overlay_count == painted_overlay_count_ && mark_changes_ == painted_mark_changes_)
    return false;
  // The base picture is one of three: the layers beneath, with numbers painted over when both
  // options are on, the numbers alone, or the plain field.
  if (layers_beneath_) {
    beneath_painter_.Paint(document_, field_->Surface());
    if (code_numbers_)
      numbers_painter_.PaintOver(document_, field_->Surface());
  } else if (code_numbers_) {
    numbers_painter_.Paint(document_, field_->Surface());
  } else {
    PaintField(document_, field_->Surface());
  }
  // The overlays go on top in this order: the gestures, then the block, then the found mark. Only
  // then is the surface shown, once.
  PaintFieldOverlay(gestures_.Overlay(), document_.Geometry(), field_->Surface());
  PaintBlockOverlay();
  PaintFoundMark();
  field_->ShowSurface();
  painted_once_ = true;
  // The counters stored are those read before painting, so a change made while painting still
  // shows at the next tick.
  painted_change_count_ = change_count;
  painted_overlay_count_ = overlay_count;
  painted_mark_changes_ = mark_changes_;
  return true;
}

void FormMain::PaintTools() {
  tools_->FitSurface();
  // Qualified to call the free function of the same name, not this member; the same holds in
  // SelectTool.
  kletko::PaintTools(document_.Symbols(), tools_->Surface());
  tools_->ShowSurface();
}

void FormMain::SelectTool() {
  tool_->FitSurface();
  kletko::SelectTool(document_.Symbols(), document_.SelectedCode(), tool_->Surface());
  tool_->ShowSurface();
}

void FormMain::UpdateCaption() {
  setWindowTitle(document_.CaptionText());
}

QString FormMain::StatusText() const {
  return status_panel_->text();
}

UserDialogs& FormMain::Dialogs() {
  return *dialogs_;
}

}  // namespace kletko
