/*
 * Shows the document's current layer in a tool window through an OverviewPicture and outlines the
 * part the field's view covers. Follow is the single refresh path: it repaints only the region the
 * picture reports as changed, then compares the outline with the stored one and repaints both the
 * old and the new band. A press or drag turns a pixel into a cell through the picture and hands it
 * to the owner's callback. Page keys move the layer through NavigateByKey. The window's place is
 * restored from the settings on first show and saved on close.
 */
#include "form_overview.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>

#include "cell_editing.h"
#include "virtual_keys.h"

namespace kletko {

namespace {

constexpr char kTitle[] = "Обзор уровня";
constexpr char kGeometryKey[] = "Overview/Geometry";
constexpr QSize kFirstSize(420, 420);
// Around the picture: the field's own workspace grey.
constexpr QRgb kBackground = qRgb(0x80, 0x80, 0x80);

// The outline is two rectangles, white inside black, so it shows on every code's colour.
void DrawOutline(QPainter& painter, const QRect& pixels) {
  // The black rectangle grows one pixel at the top and left and the white one shrinks at the
  // bottom and right. The pair reaches one pixel outside the rectangle, which is the margin Follow
  // repaints.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(pixels.adjusted(-1, -1, 0, 0));
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(pixels.adjusted(0, 0, -1, -1));
}

}  // namespace

FormOverview::FormOverview(Document& document, QSettings& settings,
                           std::function<void(int column, int row)> centre_view, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      document_(document),
      settings_(settings),
      centre_view_(std::move(centre_view)),
      picture_(kBackground) {
  setObjectName(QStringLiteral("FormOverview"));
  setWindowTitle(QString::fromUtf8(kTitle));
  // Qt then skips clearing the background before paintEvent, which draws the picture over the
  // whole clipped region.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(64, 64);
  resize(kFirstSize);
}

void FormOverview::ShowInFront() {
  // The restore runs once per window, so a later ShowInFront keeps any place the user has moved it
  // to since.
  if (!placed_) {
    placed_ = true;
    restoreGeometry(settings_.value(QLatin1String(kGeometryKey)).toByteArray());
  }
  show();
  // Follow returns at once while the window is hidden, so it has to come after show to bring the
  // picture up to date.
  Follow();
  raise();
  activateWindow();
}

void FormOverview::Follow() {
  if (!isVisible())
    return;
  const QRegion changed = picture_.Follow(document_);
  if (!changed.isEmpty())
    update(changed);
  const QRect outline = CurrentOutline();
  // Both bands are repainted: the old one so its rectangles are erased, the new one so they are
  // drawn. For example, an outline of QRect(10,10,20,20) repaints QRect(9,9,22,22).
  if (outline != outline_) {
    // The outline's two rectangles reach one pixel outside its pixels.
    update(outline_.adjusted(-1, -1, 1, 1));
    update(outline.adjusted(-1, -1, 1, 1));
    outline_ = outline;
  }
}

void FormOverview::SetLayersBeneath(bool shown) {
  picture_.SetLayersBeneath(shown);
  Follow();
}

void FormOverview::SetCodeNumbers(bool shown) {
  picture_.SetCodeNumbers(shown);
  Follow();
}

QRect FormOverview::CurrentOutline() const {
  const MatrixGeometry& geometry = document_.Geometry();
  const CellRect view{geometry.FirstColumn(), geometry.FirstRow(), geometry.ViewWidth(),
                      geometry.ViewHeight()};
  // The view is clipped to the matrix. A view from column 95, ten wide, on a 100-column matrix
  // outlines columns 95 to 100 only. A view wholly outside the matrix gives no outline.
  const CellRect shown = view.Intersected({1, 1, geometry.Width(), geometry.Height()});
  return shown.IsEmpty() ? QRect() : picture_.PixelsOf(shown);
}

void FormOverview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(QPoint(0, 0), picture_.Image());
  if (!outline_.isEmpty())
    DrawOutline(painter, outline_);
}

void FormOverview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  picture_.SetArea(size());
  // Emptying the stored outline makes the next Follow see a difference and work out the outline
  // again for the new area.
  outline_ = QRect();
  Follow();
  update();
}

void FormOverview::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    CentreViewAt(event->position().toPoint());
}

void FormOverview::mouseMoveEvent(QMouseEvent* event) {
  // A move event carries no single button, so the held buttons are tested instead.
  if (event->buttons() & Qt::LeftButton)
    CentreViewAt(event->position().toPoint());
}

void FormOverview::CentreViewAt(QPoint pixel) {
  const std::optional<QPoint> cell = picture_.CellAt(pixel);
  // A pixel that maps to no cell leaves the view as it was.
  if (!cell)
    return;
  centre_view_(cell->x(), cell->y());
  // Running Follow here moves the outline at once rather than at the owner's next tick.
  Follow();
}

void FormOverview::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Shift and the keypad flag are ignored, so H and Shift+H both toggle. Ctrl+H is not plain and
  // goes on to the base handler.
  const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
  if (key == Qt::Key_H && plain) {
    picture_.SetHighlight(!picture_.Highlight());
    Follow();
    return;
  }
  if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) {
    QWidget::keyPressEvent(event);
    return;
  }
  NavigateByKey(document_.Geometry(), VirtualKeyOf(key));
  Follow();
}

void FormOverview::closeEvent(QCloseEvent* event) {
  settings_.setValue(QLatin1String(kGeometryKey), saveGeometry());
  QWidget::closeEvent(event);
}

}  // namespace kletko
