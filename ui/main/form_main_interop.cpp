// The main window's added file commands: a new matrix of typed dimensions, Import and Export of
// TMX maps, PNG pictures and program source, writing the matrix into an existing source, loading
// only the shapes of a symbol file; and the numbers view with its note. The formats are the
// interop library's, which the command-line tool uses too.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include "added_features_page.h"
#include "added_texts.h"
#include "block_text_reader.h"
#include "code_numbers.h"
#include "file_commands.h"
#include "file_io.h"
#include "form_added_features.h"
#include "form_main.h"
#include "form_new_matrix.h"
#include "form_overview.h"
#include "layer_picture.h"
#include "level_text.h"
#include "new_command.h"
#include "source_export.h"
#include "symbol_commands.h"
#include "texts.h"
#include "tmx_document.h"
#include "tmx_reader.h"
#include "window_dialogs.h"
#include "window_settings.h"

namespace kletko {

namespace {

// The tool's defaults: PNG cells of 8 pixels, TMX tiles of 16.
constexpr int kPngCellPixels = 8;
constexpr int kTileCellPixels = 16;
constexpr qint64 kMaxMapBytes = qint64{64} * 1024 * 1024;

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

bool IsMapPath(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("tmx"), Qt::CaseInsensitive) == 0;
}

bool IsPicturePath(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

// Writes through the editor's one writer; a failure is reported by the file's name.
bool WriteReported(UserDialogs& ui, const QString& path, const WriteBody& body) {
  switch (WriteFileSafely(path, body).error) {
    case WriteError::None:
      return true;
    case WriteError::NotRegularFile:
      ui.ShowError(Text(texts::kNotRegularFile).arg(path));
      return false;
    case WriteError::Failed:
      break;
  }
  ui.ShowError(Text(texts::kFileCannotBeWritten).arg(path));
  return false;
}

// A map read whole and checked, or the message that refuses it.
std::optional<interop::TmxMap> ReadMap(UserDialogs& ui, const QString& path) {
  QFile file(path);
  if (OpenRegularFileForReading(file) != ReadError::None) {
    ui.ShowError(Text(texts::kFileCannotBeRead).arg(path));
    return std::nullopt;
  }
  if (file.size() > kMaxMapBytes) {
    ui.ShowError(Text(texts::kFileTooLarge).arg(path));
    return std::nullopt;
  }
  interop::TmxRead read = interop::ParseTmxMap(file);
  if (file.error() != QFileDevice::NoError) {
    ui.ShowError(Text(texts::kFileCannotBeRead).arg(path));
    return std::nullopt;
  }
  if (!read.problem.isEmpty()) {
    ui.ShowError(Text(texts::kMapRefused).arg(path, read.problem));
    return std::nullopt;
  }
  return std::move(read.map);
}

// A source text read whole, or the message that refuses it.
std::optional<SourceTextReading> ReadSource(UserDialogs& ui, const QString& path, ReadBlock block) {
  bool too_large = false;
  const std::optional<QByteArray> text = interop::ReadSourceFile(path, &too_large);
  if (!text) {
    ui.ShowError(Text(too_large ? texts::kFileTooLarge : texts::kFileCannotBeRead).arg(path));
    return std::nullopt;
  }
  SourceTextReading read = ReadSourceText(*text, interop::kMaxSourceBytes, block);
  if (read.reading.problem == BlockTextProblem::NoNumber) {
    ui.ShowError(Text(texts::kNoTable).arg(path));
    return std::nullopt;
  }
  if (read.reading.problem != BlockTextProblem::None) {
    // The reader's detail, naming the line, under our own first line.
    const QString detail = BlockTextMessage(read.reading).section(QLatin1Char('\n'), 1);
    ui.ShowError(Text(texts::kTextRefused).arg(path) + QLatin1Char('\n') + detail);
    return std::nullopt;
  }
  return read;
}

QString LayersCount(int count) {
  return QString::number(count);
}

}  // namespace

// As New: the question first, then the window; Cancel in either changes nothing.
void FormMain::NewMatrix() {
  if (!ConfirmDiscard(document_, *dialogs_, Text(texts::kNewTitle),
                      [this] { return SaveCommand(document_, *dialogs_); }))
    return;
  const MatrixGeometry& geometry = document_.Geometry();
  FormNewMatrix form({geometry.Width(), geometry.Height(), geometry.LayerCount(),
                      geometry.ViewWidth(), geometry.ViewHeight()},
                     this);
  if (form.exec() != QDialog::Accepted)
    return;
  const NewMatrixSize size = form.Size();
  MatrixGeometry& changed = document_.Geometry();
  changed.SetWidth(size.width);
  changed.SetHeight(size.height);
  changed.SetLayerCount(size.layer_count);
  changed.SetViewWidth(size.view_width);
  changed.SetViewHeight(size.view_height);
  changed.SetFirstColumn(1);
  changed.SetFirstRow(1);
  changed.SetCurrentLayer(1);
  document_.SetModified(false);
  document_.SetFilePath(Text(texts::kUntitledPath));
  ClearDocument(document_, *dialogs_);
  StartFreshDocument();
}

// After the question Open asks, a map or a source text read whole; one that fails changes
// nothing. Every cell inside the new dimensions comes from the file; the document becomes
// untitled, its shapes kept.
void FormMain::Import() {
  if (!ConfirmDiscardWork())
    return;
  const QString path =
      dialogs_->ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kImportFilter));
  if (path.isEmpty())
    return;
  if (IsMapPath(path)) {
    const std::optional<interop::TmxMap> map = ReadMap(*dialogs_, path);
    if (!map)
      return;
    interop::ApplyTmxMap(*map, document_);
  } else {
    const std::optional<SourceTextReading> read = ReadSource(*dialogs_, path, ReadBlock::kNeeded);
    if (!read)
      return;
    interop::ApplyBlock(read->reading.block, document_);
  }
  MatrixGeometry& geometry = document_.Geometry();
  geometry.SetFirstColumn(1);
  geometry.SetFirstRow(1);
  geometry.SetCurrentLayer(1);
  document_.SetFilePath(Text(texts::kUntitledPath));
  document_.SetModified(true);
  UpdateCaption();
  StartFreshDocument();
  NoteCodesWithoutShapes(HoldsCodesWithoutShapes(document_));
}

// The form by the name's extension: a map with its tileset picture, a picture of the current
// layer or of all layers, or a new source text.
void FormMain::Export() {
  const QString path = ChooseTargetToSave(*dialogs_, texts::kExportFilter);
  if (path.isEmpty())
    return;
  if (IsMapPath(path))
    ExportMap(path);
  else if (IsPicturePath(path))
    ExportPicture(path);
  else
    ExportSource(path);
}

void FormMain::ExportMap(const QString& path) {
  const std::optional<interop::TmxFiles> files =
      interop::MakeTmxFiles(document_, kTileCellPixels, path);
  if (!files) {
    dialogs_->ShowError(Text(texts::kFileCannotBeWritten).arg(path));
    return;
  }
  if (WriteReported(*dialogs_, files->sheet_path,
                    [&](QIODevice& out) { return WriteAll(out, files->sheet); }))
    WriteReported(*dialogs_, path, [&](QIODevice& out) { return WriteAll(out, files->map); });
}

void FormMain::ExportPicture(const QString& path) {
  const MatrixGeometry& geometry = document_.Geometry();
  bool all_layers = false;
  if (geometry.LayerCount() > 1) {
    const Answer answer = dialogs_->Ask(Text(texts::kAllLayersQuestion), Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
      return;
    all_layers = answer == Answer::Yes;
  }
  const int rows = geometry.Height() * (all_layers ? geometry.LayerCount() : 1);
  if (!interop::PictureFits(geometry.Width(), rows, kPngCellPixels)) {
    dialogs_->ShowError(Text(texts::kPictureTooLarge)
                            .arg(qint64{geometry.Width()} * kPngCellPixels)
                            .arg(qint64{rows} * kPngCellPixels));
    return;
  }
  const QImage picture =
      all_layers ? interop::PaintAllLayersPicture(document_, kPngCellPixels)
                 : interop::PaintLayerPicture(document_, geometry.CurrentLayer(), kPngCellPixels);
  WriteReported(*dialogs_, path, [&](QIODevice& out) { return interop::WritePng(out, picture); });
}

void FormMain::ExportSource(const QString& path) {
  const QByteArray text = interop::NewSourceText(interop::WholeMatrix(document_),
                                                 interop::SourceFormOfPath(path), path);
  WriteReported(*dialogs_, path, [&](QIODevice& out) { return WriteAll(out, text); });
}

// As `into-text`: only the numbers of the tables change; a text of other dimensions is refused
// and left as it was.
void FormMain::WriteIntoSource() {
  const QString path =
      dialogs_->ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kSourceFilter));
  if (path.isEmpty())
    return;
  const std::optional<SourceTextReading> read = ReadSource(*dialogs_, path, ReadBlock::kNotNeeded);
  if (!read)
    return;
  const SourceTemplate& source = *read->source;
  const MatrixGeometry& geometry = document_.Geometry();
  if (!interop::SameSize(source, geometry)) {
    dialogs_->ShowError(Text(texts::kOtherSize)
                            .arg(path)
                            .arg(source.Width())
                            .arg(source.Height())
                            .arg(LayersCount(source.LayerCount()))
                            .arg(geometry.Width())
                            .arg(geometry.Height())
                            .arg(LayersCount(geometry.LayerCount())));
    return;
  }
  switch (interop::WriteMatrixIntoSource(document_, source, path)) {
    case interop::IntoTextResult::Written:
      find_note_ = Text(texts::kTextWritten);
      break;
    case interop::IntoTextResult::Unchanged:
      find_note_ = Text(texts::kTextUnchanged);
      break;
    case interop::IntoTextResult::NotRegularFile:
      dialogs_->ShowError(Text(texts::kNotRegularFile).arg(path));
      break;
    case interop::IntoTextResult::CannotWrite:
      dialogs_->ShowError(Text(texts::kFileCannotBeWritten).arg(path));
      break;
  }
  ShowReadout(readout_);
}

void FormMain::ShowAddedFeatures() {
  if (added_features_ == nullptr)
    added_features_ = new FormAddedFeatures(AddedFeaturesHtml());  // a window of its own
  added_features_->show();
  added_features_->raise();
  added_features_->activateWindow();
}

// The option's menu item, the field at the next tick and the overview follow it.
void FormMain::ShowCodeNumbers(bool shown) {
  code_numbers_ = shown;
  if (auto* item = menuBar()->findChild<QAction*>(QStringLiteral("MatrixCodeNumbers")))
    item->setChecked(shown);
  painted_once_ = false;
  if (shown)
    NoteCodesWithoutShapes(false);
  if (overview_ != nullptr)
    overview_->SetCodeNumbers(shown);
}

// While the numbers are not shown, cells that would show only black get a note that names the
// key which shows them.
void FormMain::NoteCodesWithoutShapes(bool brought) {
  numbers_note_ = brought && !code_numbers_ ? Text(texts::kCodesWithoutShapesNote) : QString();
  ShowReadout(readout_);
}

// New, Open and Import start a document afresh: no history, no selection, no remembered text.
void FormMain::StartFreshDocument() {
  history_.Clear();
  last_found_.reset();
  gestures_.Blocks().ClearSelection();
  ForgetPastedText();
}

}  // namespace kletko
