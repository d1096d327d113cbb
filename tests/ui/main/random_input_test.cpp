// A long run of random user input on the main window: presses, drags and releases with every
// button and every modifier inside and far outside each view (so rectangles, fills, replaces and
// picks), wheel turns of every size with and without Shift and Ctrl, keys with and without Ctrl,
// scroll-bar moves, resizes down to 0 x 0, and every command with random answers and file names,
// good, broken or missing, the block commands with tables of numbers good and bad on the
// clipboard, the overview window, which after each tick must show what a fresh drawing shows,
// with the layers beneath turned on and off and its highlight (H) now and then;
// the codes window, kept open, whose table after each tick must hold a count from nothing, and
// find and go to;
// every dialog that opens gets a burst of random input of its own
// before it is left. After each step the document and the window must still agree and stay
// within the store; at the end undoing everything brings back the document where its history
// began.
//
// KLETKO_RANDOM_STEPS and KLETKO_RANDOM_SEED set the length and the seed of the run; the
// defaults are the short run that every test pass makes.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "capacity.h"
#include "code_counts.h"
#include "code_counts_model.h"
#include "form_code_counts.h"
#include "form_overview.h"
#include "main_window_fixture.h"
#include "matrix_file.h"
#include "random_dialog_user.h"
#include "symbol_file.h"

namespace kletko::testing {
namespace {

// The offscreen platform warns about every window-manager request it cannot honour; a long
// run makes thousands of them.
QtMessageHandler previous_handler = nullptr;

void DropPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!text.startsWith(QLatin1String("This plugin does not support")))
    previous_handler(type, context, text);
}

int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

// Files for the open and save dialogs to name: good ones of several sizes, broken ones, a
// folder and a name that does not exist.
class FileShelf {
 public:
  explicit FileShelf(const QString& folder) : folder_(folder) {
    WriteMatrix("small.mtx", 7, 5, 2, 11);
    WriteMatrix("wide.mtx", 300, 4, 3, 12);
    WriteMatrix("empty.mtx", 0, 0, 0, 13);
    WriteBytes("cut.mtx", QByteArray("Tegrin1.0\x00\x05\x00\x05\x01", 14) + QByteArray(40, 'x'));
    WriteBytes("foreign.mtx", QByteArray("PK\x03\x04 not ours"));
    WriteBytes("zero.mtx", QByteArray());
    QDir(folder_).mkdir(QStringLiteral("folder.mtx"));
    Document symbols;
    for (int code = 0; code < kCodeCount; ++code) {
      Symbol symbol{};
      symbol[0].SetField(kFieldKind, static_cast<uint8_t>(1 + code % 6));
      symbol[0].SetField(kFieldColor, static_cast<uint8_t>(code));
      symbol[0].SetField(kFieldX2, static_cast<uint8_t>(255 - code));
      symbol[0].SetField(kFieldY2, static_cast<uint8_t>(code));
      symbols.SetShapes(code, symbol);
    }
    QVERIFY(WriteSymbolFile(Path("symbols.sym"), symbols));
  }

  QString OpenName(std::mt19937& random) const {
    static const char* const names[] = {"small.mtx",   "wide.mtx", "empty.mtx",  "cut.mtx",
                                        "foreign.mtx", "zero.mtx", "folder.mtx", "missing.mtx",
                                        "symbols.sym", ""};
    return PickName(names, random);
  }
  QString SaveName(std::mt19937& random) const {
    static const char* const names[] = {"saved.mtx", "saved.sym", "saved.bin", "folder.mtx", ""};
    return PickName(names, random);
  }

 private:
  template <size_t N>
  QString PickName(const char* const (&names)[N], std::mt19937& random) const {
    const char* name = names[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
    return *name == '\0' ? QString() : Path(name);
  }

  QString Path(const char* name) const { return folder_ + QLatin1Char('/') + QLatin1String(name); }

  void WriteMatrix(const char* name, int width, int height, int layers, uint8_t seed) {
    Document document;
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(width);
    geometry.SetHeight(height);
    geometry.SetLayerCount(layers);
    for (int layer = 1; layer <= layers; ++layer) {
      for (int row = 1; row <= height; ++row) {
        for (int column = 1; column <= width; ++column)
          document.SetCell(column, row, layer, static_cast<uint8_t>(seed * column + row * layer));
      }
    }
    QVERIFY(WriteMatrixFile(Path(name), document));
  }

  void WriteBytes(const char* name, const QByteArray& bytes) {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QString folder_;
};

// One random user at the main window.
class RandomUser {
 public:
  RandomUser(MainWindowFixture& f, const FileShelf& files, unsigned seed)
      : f_(f), files_(files), random_(seed), dialog_user_(random_) {}

  // Plays on the modal window that is open now, if any; runs from a timer inside its loop.
  void PlayOnModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || playing_)
      return;
    playing_ = true;
    dialog_user_.Play(modal);
    playing_ = false;
  }
  const RandomDialogUser& DialogUser() const { return dialog_user_; }

  // Does one random thing; returns its name for the failure message.
  QString Step() {
    switch (Below(16)) {
      case 0:
      case 1:
      case 2:
        return Drag();
      case 14:
        return FieldGesture();
      case 3:
        return LoneMouseEvent();
      case 4:
      case 5:
        return Key();
      case 6:
      case 7:
        return MoveScrollBar();
      case 8:
        return Resize();
      case 9:
        return Command();
      case 10:
        return PokeHelpWindow();
      case 11:
        return Wheel();
      case 15:
        return PutOnClipboard();
      case 12:
        return UndoOrRedo();
      default:
        KeepCountsOpen();
        f_.window->Tick();
        QApplication::processEvents();
        overview_checked_ = false;
        counts_checked_ = false;
        return QStringLiteral("tick");
    }
  }

  // Edits without commands, for the end of the run: the history then surely ends in steps of
  // every kind of edit, which the undo of everything must take back.
  QString EditingStep() {
    switch (Below(6)) {
      case 0:
        return Drag();
      case 1:
        return Wheel();
      case 2:
        return Key();
      case 3:
        return UndoOrRedo();
      default:
        return FieldGesture();
    }
  }

  // What the document held where its history began: at start-up, or at the last New or Open.
  // The view's size and place are left out: scrolling and zooming are no steps.
  struct Baseline {
    std::vector<uint8_t> cells;
    SymbolTable symbols;
    std::array<int, 3> dimensions{};

    static Baseline Of(const Document& document) {
      Baseline baseline;
      const uint8_t* cells = document.Cells().Row(1, 1);
      baseline.cells.assign(cells, cells + MatrixCells::kSize);
      baseline.symbols = document.Symbols();
      const MatrixGeometry& g = document.Geometry();
      baseline.dimensions = {g.Width(), g.Height(), g.LayerCount()};
      return baseline;
    }
    // What differs, or empty.
    QString Difference(const Baseline& other) const {
      if (cells != other.cells)
        return QStringLiteral("cells");
      if (std::memcmp(symbols.ShapeBlock(), other.symbols.ShapeBlock(), kShapeBlockSize) != 0)
        return QStringLiteral("shapes");
      for (int code = 0; code < kCodeCount; ++code) {
        if (symbols.LabelOf(code) != other.symbols.LabelOf(code))
          return QStringLiteral("label of %1").arg(code);
      }
      if (dimensions != other.dimensions)
        return QStringLiteral("geometry");
      return {};
    }
  };
  // After a tick, an open overview shows exactly what a fresh drawing of the document shows;
  // empty when it does or when there is nothing to check.
  QString OverviewMismatch() {
    const FormOverview* overview = f_.window->Overview();
    if (overview_checked_ || overview == nullptr || !overview->isVisible())
      return {};
    overview_checked_ = true;
    if (overview->Picture().LayersBeneath() != f_.window->LayersBeneathShown())
      return QStringLiteral("the overview and the field differ about the layers beneath");
    OverviewPicture fresh(qRgb(0x80, 0x80, 0x80));
    fresh.SetArea(overview->Picture().Image().size());
    fresh.SetLayersBeneath(overview->Picture().LayersBeneath());
    fresh.SetHighlight(overview->Picture().Highlight());
    fresh.Follow(f_.document);
    if (fresh.Image() != overview->Picture().Image())
      return QStringLiteral("the overview differs from a fresh drawing after a tick");
    return {};
  }

  // After a tick, the codes window's table holds the codes and counts of a count from nothing,
  // in its order; empty when it does or when there is nothing to check.
  QString CountsMismatch() {
    const FormCodeCounts* window = f_.window->CodeCountsWindow();
    if (counts_checked_ || window == nullptr || !window->isVisible())
      return {};
    counts_checked_ = true;
    const CodeTally fresh = CountCodes(
        f_.document, window->ShowsAllLayers() ? 0 : f_.document.Geometry().CurrentLayer());
    const auto* table = window->findChild<QTableView*>(QStringLiteral("CodeTable"));
    const QAbstractItemModel* model = table->model();
    int codes = 0;
    for (uint32_t count : fresh)
      codes += count > 0;
    if (model->rowCount() != codes)
      return QStringLiteral("the codes window shows %1 codes, not %2")
          .arg(model->rowCount())
          .arg(codes);
    const bool by_code =
        table->horizontalHeader()->sortIndicatorSection() == CodeCountsModel::kCodeColumn;
    qulonglong last_count = ~qulonglong{0};
    int last_code = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
      const int code = model->index(row, CodeCountsModel::kCodeColumn).data().toInt();
      const qulonglong count =
          model->index(row, CodeCountsModel::kCountColumn).data().toULongLong();
      if (code < 0 || code >= kCodeCount || count != fresh[code])
        return QStringLiteral("the codes window counts %1 cells of code %2").arg(count).arg(code);
      const bool in_order = by_code
                                ? code > last_code
                                : count < last_count || (count == last_count && code > last_code);
      if (!in_order)
        return QStringLiteral("the codes window's rows are out of order at row %1").arg(row);
      last_code = code;
      last_count = count;
    }
    return {};
  }

  const Baseline& HistoryStart() const { return *history_start_; }
  void TakeHistoryStart() {
    history_start_ = std::make_unique<Baseline>(Baseline::Of(f_.document));
  }

  // Presses Ctrl+Z until nothing is left to undo; returns whether the history got there.
  bool UndoEverything() {
    // A window squeezed to nothing cannot be active, and its shortcuts do not act.
    if (f_.window->width() < 100 || f_.window->height() < 100)
      f_.window->resize(400, 300);
    for (int guard = 0; f_.window->UndoHistory().CanUndo(); ++guard) {
      if (guard > 100000 || !PressUndoOrRedo(0))
        return false;
    }
    return true;
  }

  int ErrorsShown() const { return errors_shown_; }
  int QuestionsAsked() const { return questions_asked_; }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // The codes window stays open through the run; now and then its switch is flipped.
  void KeepCountsOpen() {
    FormCodeCounts* window = f_.window->CodeCountsWindow();
    if (window == nullptr || !window->isVisible()) {
      f_.window->RunCommand(MainCommand::CodeCounts);
      window = f_.window->CodeCountsWindow();
    }
    if (Below(10) == 0) {
      const char* name = Below(2) == 0 ? "CountsAllLayers" : "CountsCurrentLayer";
      window->findChild<QRadioButton*>(QLatin1String(name))->click();
    }
  }

  QWidget* AnyView() {
    switch (Below(3)) {
      case 0:
        return f_.Field();
      case 1:
        return f_.Tools();
      default:
        return f_.Tool();
    }
  }

  // Mostly inside the view, sometimes well outside it on any side.
  QPoint AnyPoint(const QWidget* view) {
    const int margin = Below(4) == 0 ? 400 : 3;
    return {Between(-margin, view->width() + margin), Between(-margin, view->height() + margin)};
  }

  Qt::MouseButton AnyButton() {
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    return buttons[Below(3)];
  }

  // None most often, then Shift (a rectangle), Ctrl (a fill) and both (a replace).
  Qt::KeyboardModifiers AnyModifiers() {
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier,
                                                      Qt::ShiftModifier, Qt::ControlModifier,
                                                      Qt::ControlModifier | Qt::ShiftModifier};
    return modifiers[Below(std::size(modifiers))];
  }

  QString Drag() {
    QWidget* view = AnyView();
    const Qt::MouseButton button = AnyButton();
    const Qt::KeyboardModifiers modifiers = AnyModifiers();
    SendPress(view, AnyPoint(view), button, {}, modifiers);
    for (int moves = Below(6); moves > 0; --moves) {
      // The modifiers are let go of during the drag now and then.
      SendMove(view, AnyPoint(view), button, Below(3) == 0 ? Qt::NoModifier : modifiers);
      if (Below(8) == 0)
        Wheel();
    }
    if (Below(10) == 0)
      SendPress(view, AnyPoint(view), AnyButton(), button, AnyModifiers());  // a second button
    SendRelease(view, AnyPoint(view), button, {}, modifiers);
    return QStringLiteral("drag on ") + view->objectName();
  }

  // A press with Shift, Ctrl or both, or of the middle button, on the field's client area, then
  // a drag and the release: mostly rectangles, fills, replaces and picks that change cells.
  QString FieldGesture() {
    SurfaceView* field = f_.Field();
    const QRect client = field->contentsRect();
    // A window resized down to nothing leaves no client area to aim at.
    const auto inside = [&] {
      if (client.isEmpty())
        return AnyPoint(field);
      return QPoint(Between(client.left(), client.right()), Between(client.top(), client.bottom()));
    };
    static const Qt::KeyboardModifiers modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                                      Qt::ControlModifier | Qt::ShiftModifier};
    const Qt::KeyboardModifiers held = modifiers[Below(std::size(modifiers))];
    const Qt::MouseButton button =
        Below(6) == 0 ? Qt::MiddleButton : (Below(2) == 0 ? Qt::LeftButton : Qt::RightButton);
    SendPress(field, inside(), button, {}, held);
    for (int moves = Below(4); moves > 0; --moves)
      SendMove(field, Below(5) == 0 ? AnyPoint(field) : inside(), button, held);
    if (Below(12) == 0)
      SendKey(field, Qt::Key_Escape);
    SendRelease(field, Below(5) == 0 ? AnyPoint(field) : inside(), button, {}, held);
    return QStringLiteral("gesture on the field");
  }

  // Notches, high-resolution steps, sideways swipes and wild values, mostly on the field.
  QString Wheel() {
    QWidget* view = Below(6) == 0 ? AnyView() : f_.Field();
    static const int deltas[] = {120, -120, 40, -40, 240, -240, 15, -360, 0};
    const auto delta = [this] {
      switch (Below(3)) {
        case 0:
          return Between(-100000, 100000);
        default:
          return deltas[Below(std::size(deltas))];
      }
    };
    const QPoint angle(Below(4) == 0 ? delta() : 0, delta());
    SendWheel(view, AnyPoint(view), angle, AnyModifiers());
    return QStringLiteral("wheel on ") + view->objectName();
  }

  // A press, move or release that does not pair up, as when the button went down elsewhere.
  QString LoneMouseEvent() {
    QWidget* view = AnyView();
    const Qt::MouseButton button = AnyButton();
    switch (Below(3)) {
      case 0:
        SendPress(view, AnyPoint(view), button);
        break;
      case 1:
        SendMove(view, AnyPoint(view), Below(2) == 0 ? Qt::NoButton : Qt::MouseButtons(button));
        break;
      default:
        SendRelease(view, AnyPoint(view), button);
    }
    return QStringLiteral("lone mouse event on ") + view->objectName();
  }

  QString Key() {
    static const int keys[] = {
        Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,      Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,   Qt::Key_Insert,    Qt::Key_Delete,
        Qt::Key_Plus,     Qt::Key_Minus, Qt::Key_Space, Qt::Key_Return,    Qt::Key_Escape,
        Qt::Key_Tab,      Qt::Key_0,     Qt::Key_9,     Qt::Key_A,         Qt::Key_Z,
        Qt::Key_F1,       Qt::Key_F5,    Qt::Key_Shift, Qt::Key_Backspace, Qt::Key_unknown,
        Qt::Key_Equal,    Qt::Key_S,     Qt::Key_S,     Qt::Key_X,         Qt::Key_Y};
    // H in the overview highlights the selected code there, or stops.
    FormOverview* overview = f_.window->Overview();
    if (overview != nullptr && overview->isVisible() && Below(6) == 0) {
      SendKey(overview, Qt::Key_H);
      return QStringLiteral("H on the overview");
    }
    QWidget* target = Below(5) == 0 ? static_cast<QWidget*>(f_.window.get()) : AnyView();
    // Ctrl with Plus or Minus zooms; with the arrows it is ignored.
    SendKey(target, keys[Below(std::size(keys))],
            Below(3) == 0 ? Qt::ControlModifier : Qt::NoModifier);
    return QStringLiteral("key on ") + target->objectName();
  }

  // Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z on the main window, which must be active for its shortcuts.
  bool PressUndoOrRedo(int which) {
    f_.window->activateWindow();
    // A window squeezed to nothing never becomes active: no long wait for it.
    const int wait = f_.window->width() > 0 && f_.window->height() > 0 ? 5000 : 50;
    if (!QTest::qWaitForWindowActive(f_.window.get(), wait))
      return false;
    if (which == 0)
      QTest::keyClick(f_.window.get(), Qt::Key_Z, Qt::ControlModifier);
    else if (which == 1)
      QTest::keyClick(f_.window.get(), Qt::Key_Y, Qt::ControlModifier);
    else
      QTest::keyClick(f_.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    return true;
  }

  QString UndoOrRedo() {
    const int which = Below(2) == 0 ? 0 : Below(2) + 1;
    // Undo more often than redo, so that the history is walked deep now and then.
    for (int times = 1 + Below(3); times > 0; --times)
      PressUndoOrRedo(which);
    return which == 0 ? QStringLiteral("undo") : QStringLiteral("redo");
  }

  // Text that Paste reads: tables good and bad, words, nothing, and now and then a large one.
  QString PutOnClipboard() {
    static const char* const texts[] = {"1, 2\n3, 4\n",
                                        "7",
                                        "0x10 0xff\r\n1 2\r\n",
                                        "1, 2\n3\n",
                                        "1, 256",
                                        "words only",
                                        "",
                                        "{ {1}, {2} }",
                                        "const uint8_t m[2][2] = {{1, 2}, {3, 4}};",
                                        " 1, 2,\n\n 3, 4,\n",
                                        "#define o 0\n{o, 1}\n"};
    QString text = QString::fromLatin1(texts[Below(std::size(texts))]);
    if (Below(8) == 0) {
      const QString row = QStringLiteral("9, ").repeated(Between(1, 60)) + QStringLiteral("1\n");
      text = row.repeated(Between(1, 60));
    }
    QApplication::clipboard()->setText(text);
    return QStringLiteral("clipboard text");
  }

  QString MoveScrollBar() {
    static const char* const names[] = {"HScroll", "VScroll", "LScroll"};
    QScrollBar* bar = f_.ScrollBar(names[Below(3)]);
    if (Below(2) == 0) {
      bar->setValue(Between(bar->minimum() - 3, bar->maximum() + 3));
    } else {
      bar->triggerAction(
          static_cast<QAbstractSlider::SliderAction>(Between(1, QAbstractSlider::SliderMove)));
    }
    return QStringLiteral("scroll bar ") + bar->objectName();
  }

  // The help window stays open beside the main window; input goes to it now and then.
  QString PokeHelpWindow() {
    QWidget* help = f_.window->HelpWindow();
    if (help == nullptr || !help->isVisible())
      return QStringLiteral("no help window");
    dialog_user_.Poke(help);
    return QStringLiteral("input on the help window");
  }

  QString Resize() {
    const bool tiny = Below(4) == 0;
    const QSize size = tiny ? QSize(Below(60), Below(60)) : QSize(Below(1400), Below(1100));
    f_.window->resize(size);
    QApplication::processEvents();
    return QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
  }

  QString Command() {
    static const MainCommand commands[] = {MainCommand::New,
                                           MainCommand::Open,
                                           MainCommand::Save,
                                           MainCommand::SaveAs,
                                           MainCommand::Exit,
                                           MainCommand::Cut,
                                           MainCommand::Copy,
                                           MainCommand::Paste,
                                           MainCommand::Paste,
                                           MainCommand::SelectAll,
                                           MainCommand::CopyAllLayers,
                                           MainCommand::PasteInPlace,
                                           MainCommand::DeleteSelection,
                                           MainCommand::MatrixDimensions,
                                           MainCommand::SaveToBinaryFile,
                                           MainCommand::CodeIntoText,
                                           MainCommand::SymbolEditor,
                                           MainCommand::ClearAllSymbols,
                                           MainCommand::LoadSymbols,
                                           MainCommand::SaveSymbols,
                                           MainCommand::Help,
                                           MainCommand::About,
                                           MainCommand::Overview,
                                           MainCommand::LayersBeneath,
                                           MainCommand::CodeCounts,
                                           MainCommand::FindNext,
                                           MainCommand::FindNext,
                                           MainCommand::FindPrevious,
                                           MainCommand::GoToCell};
    const MainCommand command = commands[Below(std::size(commands))];
    ScriptAnswers();
    f_.window->RunCommand(command);
    if (!f_.window->isVisible()) {  // the user left: start again on the same document
      f_.Restart();
      f_.window->show();
    }
    // An empty history began at this New, Open or start: with no step recorded since, the
    // document can only have changed by one of them.
    if (f_.window->UndoHistory().Count() == 0)
      TakeHistoryStart();
    ForgetAnswers();
    return QStringLiteral("command %1").arg(static_cast<int>(command));
  }

  void ScriptAnswers() {
    ScriptedDialogs& dialogs = f_.dialogs;
    for (int i = 0; i < 3; ++i) {
      dialogs.answers.push_back(static_cast<Answer>(Below(3)));
      dialogs.open_names.push_back(files_.OpenName(random_));
      dialogs.save_names.push_back(files_.SaveName(random_));
    }
  }

  void ForgetAnswers() {
    ScriptedDialogs& dialogs = f_.dialogs;
    for (const QString& call : std::as_const(dialogs.calls)) {
      errors_shown_ += call.startsWith(QLatin1String("Error|"));
      questions_asked_ += call.startsWith(QLatin1String("Ask|"));
    }
    dialogs.answers.clear();
    dialogs.open_names.clear();
    dialogs.save_names.clear();
    dialogs.calls.clear();
    dialogs.unexpected.clear();
    dialogs.progress_values.clear();
  }

  MainWindowFixture& f_;
  const FileShelf& files_;
  int errors_shown_ = 0;
  int questions_asked_ = 0;
  std::mt19937 random_;
  RandomDialogUser dialog_user_;
  bool playing_ = false;
  bool overview_checked_ = true;  // until the next tick
  bool counts_checked_ = true;
  std::unique_ptr<Baseline> history_start_;
};

// The document stays within the store and the scroll bars show its geometry.
QString BrokenInvariant(const MainWindowFixture& f) {
  const MatrixGeometry& g = f.document.Geometry();
  if (g.Width() < 0 || g.Width() > kMaxColumns || g.Height() < 0 || g.Height() > kMaxRows ||
      g.LayerCount() < 0 || g.LayerCount() > kMaxLayers)
    return QStringLiteral("dimensions outside the store");
  if (g.ViewWidth() < 1 || g.ViewWidth() > 40 || g.ViewHeight() < 1 || g.ViewHeight() > 30)
    return QStringLiteral("view size outside the dimensions dialog's ranges");
  if (g.FirstColumn() < 1 || g.FirstColumn() > std::max(1, g.Width()) || g.FirstRow() < 1 ||
      g.FirstRow() > std::max(1, g.Height()) || g.CurrentLayer() < 1 ||
      g.CurrentLayer() > std::max(1, g.LayerCount()))
    return QStringLiteral("view position outside the matrix");
  const struct {
    const char* name;
    int value;
    int maximum;
  } bars[] = {{"HScroll", g.FirstColumn(), g.Width()},
              {"VScroll", g.FirstRow(), g.Height()},
              {"LScroll", g.CurrentLayer(), g.LayerCount()}};
  for (const auto& bar : bars) {
    const QScrollBar* widget = f.ScrollBar(bar.name);
    if (widget->value() != bar.value || widget->maximum() != std::max(1, bar.maximum))
      return QStringLiteral("%1 does not show the geometry").arg(QLatin1String(bar.name));
  }
  if (f.ScrollBar("HScroll")->pageStep() != g.ViewWidth() ||
      f.ScrollBar("VScroll")->pageStep() != g.ViewHeight())
    return QStringLiteral("the scroll bars' page steps are not the view's size");
  if (const std::optional<CellRect>& selection = f.window->Blocks().Selection()) {
    if (selection->IsEmpty() || selection->left < 1 || selection->top < 1 ||
        selection->Right() > g.Width() || selection->Bottom() > g.Height())
      return QStringLiteral("selection outside the matrix");
    // A find's note follows the selection's size.
    static const QRegularExpression find_note(
        QStringLiteral("  (Найдено: \\d+ из \\d+|Не найдено)$"));
    if (!QString(f.window->StatusText()).remove(find_note).endsWith(SelectionReadout(*selection)))
      return QStringLiteral("status bar without the selection's size");
  }
  return {};
}

class RandomInputTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowSurvivesRandomInputAndKeepsTheDocumentConsistent() {
    const int steps = EnvironmentNumber("KLETKO_RANDOM_STEPS", 5000);
    const int seed = EnvironmentNumber("KLETKO_RANDOM_SEED", 1);
    previous_handler = qInstallMessageHandler(DropPlatformWarnings);
    MainWindowFixture f;
    const FileShelf files(f.dir.path());
    f.window->show();
    RandomUser user(f, files, static_cast<unsigned>(seed));
    user.TakeHistoryStart();
    // Every modal window that a command or a press opens gets its own random input, from
    // inside its loop, and is then left.
    QTimer modal_player;
    connect(&modal_player, &QTimer::timeout, [&user] { user.PlayOnModal(); });
    modal_player.start(0);
    for (int step = 1; step <= steps; ++step) {
      const QString action = user.Step();
      QString broken = BrokenInvariant(f);
      if (broken.isEmpty())
        broken = user.OverviewMismatch();
      if (broken.isEmpty())
        broken = user.CountsMismatch();
      if (!broken.isEmpty())
        QFAIL(qPrintable(
            QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(step).arg(action, broken)));
    }
    for (int step = 1; step <= 300; ++step) {
      const QString action = user.EditingStep();
      const QString broken = BrokenInvariant(f);
      if (!broken.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1, editing step %2 (%3): %4")
                             .arg(seed)
                             .arg(step)
                             .arg(action, broken)));
    }
    // Undoing everything brings back the document where the history began.
    QApplication::processEvents();
    SendRelease(f.Field(), QPoint(), Qt::LeftButton);  // ends a stroke a lone press began
    QVERIFY(user.UndoEverything());
    const QString difference = user.HistoryStart().Difference(RandomUser::Baseline::Of(f.document));
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("seed %1: %2 differ after undoing "
                                                             "everything")
                                                  .arg(seed)
                                                  .arg(difference)));
    f.dialogs.answers.push_back(Answer::No);
    f.window->close();
    qInfo("%d random steps with seed %d: %d questions asked, %d errors shown", steps, seed,
          user.QuestionsAsked(), user.ErrorsShown());
    const RandomDialogUser& dialogs = user.DialogUser();
    for (auto it = dialogs.Openings().begin(); it != dialogs.Openings().end(); ++it)
      qInfo("%s opened %d times", qPrintable(it.key()), it.value());
    qInfo("%d random actions inside dialogs", dialogs.Actions());
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_MAIN(kletko::testing::RandomInputTest)
#include "random_input_test.moc"
