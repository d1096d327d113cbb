#pragma once

#include <QObject>

#include "scroll_axis.h"

namespace kletko {

// Width, height, layer count, view size and view position of the document. Each of the three
// axes follows a scroll bar's rules; the main window's scroll bars only mirror this object.
class MatrixGeometry : public QObject {
  Q_OBJECT

 public:
  int Width() const { return columns_.Maximum(); }
  int Height() const { return rows_.Maximum(); }
  int LayerCount() const { return layers_.Maximum(); }
  int ViewWidth() const { return columns_.LargeChange(); }
  int ViewHeight() const { return rows_.LargeChange(); }
  int FirstColumn() const { return columns_.Value(); }
  int FirstRow() const { return rows_.Value(); }
  int CurrentLayer() const { return layers_.Value(); }

  const ScrollAxis& Columns() const { return columns_; }
  const ScrollAxis& Rows() const { return rows_; }
  const ScrollAxis& Layers() const { return layers_; }

  // Dimensions are kept within the store's capacity (0..1000, 0..1000, 0..3) whatever is asked.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetLayerCount(int layer_count);
  void SetViewWidth(int view_width);
  void SetViewHeight(int view_height);
  void SetFirstColumn(int column);
  void SetFirstRow(int row);
  void SetCurrentLayer(int layer);

  // The start-up geometry: 10 x 10 cells, one layer, a 10 x 10 view at column 1, row 1, layer 1.
  void ResetToStartUp();

  // Counts every change, so a view can tell whether it must repaint.
  quint64 ChangeCount() const { return change_count_; }

 signals:
  // Any field changed.
  void Changed();
  // FirstColumn or FirstRow changed: the view read-out follows it.
  void ViewPositionChanged();

 private:
  // Runs a change and tells the listeners what it changed, if anything.
  template <typename Change>
  void Update(Change&& change);

  ScrollAxis columns_;
  ScrollAxis rows_;
  ScrollAxis layers_;
  quint64 change_count_ = 0;
};

}  // namespace kletko
