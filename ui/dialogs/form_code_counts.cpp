/*
 * A tool window that lists how many cells hold each code, for the current layer or for all layers.
 * Follow recounts only when the document's change count or the layer switch differs from what was
 * last shown. It feeds the tally to CodeCountsModel and keeps the table's selection on the
 * document's selected code. A click selects a code through select_code_, a double click calls
 * find_first_, and header clicks switch between ordering by code and by count. The geometry is
 * restored from settings the first time the window is shown and saved on every close.
 */
#include "form_code_counts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

#include "code_counts_model.h"

namespace kletko {

namespace {

constexpr char kTitle[] = "Коды уровня";
constexpr char kCurrentLayer[] = "Текущий слой";
constexpr char kAllLayers[] = "Все слои";
constexpr char kSummary[] = "Кодов: %1, ячеек: %2";
constexpr char kGeometryKey[] = "CodeCounts/Geometry";
// Used only until restoreGeometry finds a saved geometry.
constexpr QSize kFirstSize(440, 440);

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

FormCodeCounts::FormCodeCounts(Document& document, QSettings& settings,
                               std::function<void(int)> select_code,
                               std::function<void(int)> find_first, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      document_(document),
      settings_(settings),
      select_code_(std::move(select_code)),
      find_first_(std::move(find_first)) {
  setObjectName(QStringLiteral("FormCodeCounts"));
  setWindowTitle(Text(kTitle));
  BuildControls();
  resize(kFirstSize);
}

FormCodeCounts::~FormCodeCounts() = default;

void FormCodeCounts::BuildControls() {
  current_layer_ = new QRadioButton(Text(kCurrentLayer), this);
  current_layer_->setObjectName(QStringLiteral("CountsCurrentLayer"));
  current_layer_->setChecked(true);
  all_layers_ = new QRadioButton(Text(kAllLayers), this);
  all_layers_->setObjectName(QStringLiteral("CountsAllLayers"));
  // The two radio buttons are exclusive, so watching one of them gives a single Follow call for
  // each switch.
  connect(all_layers_, &QRadioButton::toggled, this, [this] { Follow(); });

  model_ = new CodeCountsModel(document_.Symbols(), this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("CodeTable"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->setIconSize(QSize(16, 16));
  QHeaderView* header = table_->horizontalHeader();
  // The sections are clickable and show the arrow, but sorting is done by HeaderClicked through
  // the model, not by the view.
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Every column as wide as its contents, so a label of ten letters is never cut short (a
  // narrow window scrolls); the last one takes what is left over.
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
  connect(header, &QHeaderView::sectionClicked, this, &FormCodeCounts::HeaderClicked);
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    const int code = model_->CodeAt(index.row());
    if (code >= 0)
      select_code_(code);
  });
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    const int code = model_->CodeAt(index.row());
    if (code >= 0)
      find_first_(code);
  });
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("CountsSummary"));

  auto* switches = new QHBoxLayout;
  switches->addWidget(current_layer_);
  switches->addWidget(all_layers_);
  switches->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(switches);
  layout->addWidget(table_, 1);
  layout->addWidget(summary_);
  // Sets the arrow for the model's starting order.
  ShowOrder();
}

bool FormCodeCounts::ShowsAllLayers() const {
  return all_layers_->isChecked();
}

void FormCodeCounts::ShowInFront() {
  if (!placed_) {
    placed_ = true;
    // Restored only once, before the first show, so the window appears at its saved place; with
    // nothing saved it keeps kFirstSize.
    restoreGeometry(settings_.value(QLatin1String(kGeometryKey)).toByteArray());
  }
  show();
  // Called after show, because Follow does nothing while the window is hidden.
  Follow();
  raise();
  activateWindow();
}

void FormCodeCounts::Follow() {
  // A hidden window does not count; it catches up when it is shown again.
  if (!isVisible())
    return;
  const bool all = ShowsAllLayers();
  if (document_.ChangeCount() == shown_change_count_ && all == shown_all_layers_)
    return;
  shown_change_count_ = document_.ChangeCount();
  shown_all_layers_ = all;
  counts_.Follow(document_);
  // Pictures are redrawn only when the symbols' shapes changed, not on every edit.
  if (document_.ShapesChangeCount() != shown_shapes_count_) {
    shown_shapes_count_ = document_.ShapesChangeCount();
    model_->ForgetPictures();
  }
  const bool laid_out = model_->Show(all ? counts_.OfAllLayers()
                                         : counts_.OfLayer(document_.Geometry().CurrentLayer()));
  summary_->setText(Text(kSummary).arg(model_->rowCount()).arg(model_->CellCount()));
  // Rows laid out anew lose the selection; it follows the selected code.
  if (laid_out || document_.SelectedCode() != shown_selected_code_)
    SelectRowOfSelectedCode();
}

void FormCodeCounts::SelectRowOfSelectedCode() {
  shown_selected_code_ = document_.SelectedCode();
  const int row = model_->RowOf(shown_selected_code_);
  // A code that no cell holds has no row, so nothing stays selected.
  if (row < 0) {
    table_->clearSelection();
    return;
  }
  table_->selectRow(row);
}

void FormCodeCounts::HeaderClicked(int section) {
  bool laid_out = false;
  // Clicks on the symbol or label column leave the order as it is.
  if (section == CodeCountsModel::kCodeColumn)
    laid_out = model_->SetOrder(CodeCountsModel::Order::ByCode);
  else if (section == CodeCountsModel::kCountColumn || section == CodeCountsModel::kShareColumn)
    laid_out = model_->SetOrder(CodeCountsModel::Order::ByCount);
  // Always called, because a click moves the arrow to the clicked column and ShowOrder puts it
  // back.
  ShowOrder();
  if (laid_out)
    SelectRowOfSelectedCode();
}

// The header's arrow stays on the column the rows are ordered by, whichever was clicked.
void FormCodeCounts::ShowOrder() {
  const bool by_code = model_->CurrentOrder() == CodeCountsModel::Order::ByCode;
  table_->horizontalHeader()->setSortIndicator(
      by_code ? CodeCountsModel::kCodeColumn : CodeCountsModel::kCountColumn,
      by_code ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void FormCodeCounts::closeEvent(QCloseEvent* event) {
  // Saved on every close, so the next first showing restores this place.
  settings_.setValue(QLatin1String(kGeometryKey), saveGeometry());
  QWidget::closeEvent(event);
}

}  // namespace kletko
