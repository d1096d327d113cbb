#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <array>
#include <vector>

#include "code_counts.h"
#include "symbol_table.h"

namespace kletko {

// The table of the "Коды уровня" window: one row a code that cells hold, with its symbol as the
// palette draws it, the code, its label, its count and its share of the cells counted.
class CodeCountsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kSymbolColumn, kCodeColumn, kLabelColumn, kCountColumn, kShareColumn, kColumns };
  enum class Order { ByCount, ByCode };

  CodeCountsModel(const SymbolTable& symbols, QObject* parent);

  // Shows these counts, in the current order. Rows stay where they are when the same codes come
  // in the same order, so a view keeps its selection and scroll position; returns whether the
  // rows were laid out anew.
  bool Show(const CodeTally& counts);
  // Returns whether the rows were laid out anew.
  bool SetOrder(Order order);
  Order CurrentOrder() const { return order_; }
  // The symbols' shapes changed: their pictures are drawn anew.
  void ForgetPictures();

  int CodeAt(int row) const;
  // The row of a code, or -1 when no cell holds it.
  int RowOf(int code) const;
  qint64 CellCount() const { return cell_count_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<int> Ordered() const;
  QString ShareText(uint32_t count) const;
  QPixmap Picture(int code) const;

  const SymbolTable& symbols_;
  CodeTally counts_{};
  std::vector<int> codes_;  // the rows' codes
  qint64 cell_count_ = 0;
  Order order_ = Order::ByCount;
  mutable std::array<QPixmap, kCodeCount> pictures_;
};

}  // namespace kletko
