/*
 * Backs the code-counts table. Show copies a tally, sums its cells and builds the list of codes
 * with a nonzero count in the chosen order; a changed list resets the model, while an unchanged
 * one only refreshes its cells. data maps each row through that list to its code and answers per
 * column and role, drawing each code's palette picture once into a cache that ForgetPictures
 * empties. SetOrder runs Show again on the kept tally.
 */
#include "code_counts_model.h"

#include <QGuiApplication>
#include <algorithm>

#include "color_table.h"
#include "drawing_surface.h"
#include "label_codec.h"
#include "palette_painting.h"

namespace kletko {

namespace {

constexpr const char* kHeaders[CodeCountsModel::kColumns] = {"Символ", "Код", "Метка", "Ячеек",
                                                             "Доля, %"};
// A share below this shows as "< 0,01", so one cell among a million is not shown as none.
constexpr double kSmallestShownShare = 0.01;

}  // namespace

CodeCountsModel::CodeCountsModel(const SymbolTable& symbols, QObject* parent)
    : QAbstractTableModel(parent), symbols_(symbols) {}

bool CodeCountsModel::Show(const CodeTally& counts) {
  counts_ = counts;
  // The sum is 64-bit, so many 32-bit counts added together do not wrap.
  cell_count_ = 0;
  for (uint32_t count : counts)
    cell_count_ += count;
  std::vector<int> codes = Ordered();
  // Only the values changed, so dataChanged keeps the view's selection and scroll position; an
  // empty list has no valid corner indexes to name.
  if (codes == codes_) {
    if (!codes_.empty())
      emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    return false;
  }
  // A different list of codes needs a reset, since rows were added, dropped or moved.
  beginResetModel();
  codes_ = std::move(codes);
  endResetModel();
  return true;
}

bool CodeCountsModel::SetOrder(Order order) {
  // Returns false when the order is already in use; otherwise Show reports false too when
  // reordering moves no row, as with a single code.
  if (order == order_)
    return false;
  order_ = order;
  return Show(counts_);
}

void CodeCountsModel::ForgetPictures() {
  pictures_ = {};
  if (!codes_.empty())
    emit dataChanged(index(0, kSymbolColumn), index(rowCount() - 1, kSymbolColumn));
}

std::vector<int> CodeCountsModel::Ordered() const {
  // Codes are gathered in ascending order, and the stable sort keeps that order among equal
  // counts. For example, counts 3:5, 7:9, 9:5 give 7, 3, 9 by count.
  std::vector<int> codes;
  for (int code = 0; code < kCodeCount; ++code) {
    if (counts_[code] > 0)
      codes.push_back(code);
  }
  // Largest first; equal counts by code.
  if (order_ == Order::ByCount) {
    std::stable_sort(codes.begin(), codes.end(),
                     [this](int a, int b) { return counts_[a] > counts_[b]; });
  }
  return codes;
}

int CodeCountsModel::CodeAt(int row) const {
  // Gives -1 for a row outside the table, which data and the window's click handlers treat as no
  // code.
  return row >= 0 && row < rowCount() ? codes_[row] : -1;
}

int CodeCountsModel::RowOf(int code) const {
  const auto it = std::find(codes_.begin(), codes_.end(), code);
  return it == codes_.end() ? -1 : static_cast<int>(it - codes_.begin());
}

int CodeCountsModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no item has child rows.
  return parent.isValid() ? 0 : static_cast<int>(codes_.size());
}

int CodeCountsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QString CodeCountsModel::ShareText(uint32_t count) const {
  // One cell in a million is 0.0001 %, so it shows as "< 0,01"; shares are printed with a decimal
  // comma.
  const double share = cell_count_ > 0 ? 100.0 * count / cell_count_ : 0;
  if (share > 0 && share < kSmallestShownShare)
    return QStringLiteral("< 0,01");
  return QString::number(share, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QPixmap CodeCountsModel::Picture(int code) const {
  // A null pixmap in the mutable cache means this code has not been drawn since the last
  // ForgetPictures.
  QPixmap& picture = pictures_[code];
  if (picture.isNull()) {
    // Without a GUI application the picture is drawn at ratio 1.
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const int side = static_cast<int>(kPaletteCellUnits);
    DrawingSurface surface(QSize(side, side), ratio, kCellBackColor);
    surface.SetUserScale(kPaletteCellUnits, kPaletteCellUnits);
    PaintPaletteCell(symbols_, code, 0, 0, surface);
    picture = QPixmap::fromImage(surface.Image());
  }
  return picture;
}

QVariant CodeCountsModel::data(const QModelIndex& index, int role) const {
  const int code = CodeAt(index.row());
  if (code < 0)
    return {};
  const int column = index.column();
  if (role == Qt::DecorationRole && column == kSymbolColumn)
    return Picture(code);
  // Every column except the label is right-aligned.
  if (role == Qt::TextAlignmentRole && column != kLabelColumn)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole)
    return {};
  switch (column) {
    case kCodeColumn:
      return code;
    case kLabelColumn:
      return LabelToText(symbols_.LabelOf(code));
    case kCountColumn:
      // Cast to qulonglong so the QVariant holds the unsigned count.
      return static_cast<qulonglong>(counts_[code]);
    case kShareColumn:
      return ShareText(counts_[code]);
    default:
      return {};
  }
}

QVariant CodeCountsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display text for a real column has a header.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumns)
    return {};
  return QString::fromUtf8(kHeaders[section]);
}

}  // namespace kletko
