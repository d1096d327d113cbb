#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

#include "document.h"
#include "overview_picture.h"

class QSettings;

namespace kletko {

// "Обзор уровня": a window of its own that shows the current layer of the whole matrix, one
// colour a code, with the field's view as an outline. A press or drag centres the field's view
// on the pointer; Page Up and Page Down change the layer; H shows where the selected code stands
// and H again goes back. It keeps its place and size between runs. The owner calls Follow at
// each tick; nothing is drawn while nothing changed.
class FormOverview : public QWidget {
  Q_OBJECT

 public:
  // centre_view(column, row) asks the owner to centre the field's view on a cell.
  FormOverview(Document& document, QSettings& settings,
               std::function<void(int column, int row)> centre_view, QWidget* owner);

  // Repaints what changed in the document or the view since the last call.
  void Follow();
  // Shows the window, restored to its kept place the first time, and brings it to the front.
  void ShowInFront();
  // Shows the layers beneath the current one, as the field does with the option on.
  void SetLayersBeneath(bool shown);
  // Codes without shapes in the colours of the field's numbers view.
  void SetCodeNumbers(bool shown);

  const OverviewPicture& Picture() const { return picture_; }
  // Where the view's outline is drawn, in the window's pixels.
  QRect ViewOutline() const { return outline_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CentreViewAt(QPoint pixel);
  QRect CurrentOutline() const;

  Document& document_;
  QSettings& settings_;
  std::function<void(int, int)> centre_view_;
  OverviewPicture picture_;
  QRect outline_;
  bool placed_ = false;
};

}  // namespace kletko
