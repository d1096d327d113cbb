/*
 * Finds captions that do not fit their widgets. CaptionProblems walks the labels, check boxes,
 * push buttons, group boxes and combo boxes under a window. It measures each text with the
 * widget's own font and style and adds one message for each text wider or taller than its room.
 * Labels are also compared with their visible sibling widgets, so a text running under a neighbour
 * is reported too. Each message names the widget and gives the needed and the available size.
 */
#include "caption_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace kletko {

namespace {

// Falls back to the class name when the object name is empty, so unnamed widgets can still be told
// apart in messages.
QString Name(const QWidget& widget) {
  return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                       : widget.objectName();
}

// For example, QSizeF(12.5, 16) gives "12.5 x 16".
QString Size(QSizeF size) {
  return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The room that a label draws its text in, and the part of it that the text's ink takes: the
// blank leading below the last line is not counted, as nothing is drawn there.
QRectF LabelRoom(const QLabel& label) {
  // contentsRect already leaves out the frame; the label's margin is then taken off all four
  // sides.
  const int m = label.margin();
  return QRectF(label.contentsRect().adjusted(m, m, -m, -m));
}

QRectF LabelInk(const QLabel& label) {
  const QFontMetricsF metrics(label.font());
  const QRectF room = LabelRoom(label);
  // The label's alignment and word wrap are passed so that boundingRect wraps and places the text
  // the way the label lays it out.
  const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  QRectF used = metrics.boundingRect(room, flags, label.text());
  // Only a positive leading is taken off; a negative one leaves the height as measured.
  used.setHeight(used.height() - std::max(0.0, metrics.leading()));
  return used;
}

// The place that a neighbour covers: a plain label covers only its text's ink.
QRectF Covered(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  // A label with a pixmap or a frame counts by its whole geometry, like any other widget.
  if (label == nullptr || !label->pixmap().isNull() || label->frameShape() != QFrame::NoFrame)
    return QRectF(widget.geometry());
  // An empty QRectF intersects nothing, so a label without text never collides.
  if (label->text().isEmpty())
    return {};
  // The ink is in the label's own coordinates; moving it by the label's position puts it in the
  // parent's coordinates, where sibling geometries are.
  return LabelInk(*label).translated(label->pos());
}

void CheckNeighbours(const QWidget& widget, QRectF ink, QStringList& problems) {
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr)
    return;
  for (const QObject* child : parent->children()) {
    const auto* other = qobject_cast<const QWidget*>(child);
    // Skips the widget itself, children that are not widgets, separate windows and hidden widgets.
    if (other == nullptr || other == &widget || other->isWindow() || other->isHidden())
      continue;
    // Pixels are whole: a text that ends inside the first pixel of a neighbour touches it.
    const QRectF covered = Covered(*other);
    if (covered.intersects(ink.adjusted(0, 0, -0.5, -0.5)))
      problems << QStringLiteral("%1: its text runs under %2").arg(Name(widget), Name(*other));
  }
}

void CheckLabel(const QLabel& label, QStringList& problems) {
  // A label showing a pixmap draws no text, so there is nothing to measure.
  if (label.text().isEmpty() || !label.pixmap().isNull())
    return;
  const QRectF room = LabelRoom(label);
  const QRectF ink = LabelInk(label);
  if (ink.width() > room.width() || ink.height() > room.height())
    problems << QStringLiteral("%1 \"%2\": needs %3, has %4")
                    .arg(Name(label), label.text(), Size(ink.size()), Size(room.size()));
  // This runs even when the room check failed, so one label can give two messages.
  CheckNeighbours(label, ink.translated(label.pos()), problems);
}

void CheckCheckBox(const QCheckBox& box, QStringList& problems) {
  QStyleOptionButton option;
  option.initFrom(&box);
  option.text = box.text();
  // The style reports the area beside the indicator where the text is drawn.
  const QRect room = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
  const QFontMetricsF metrics(box.font());
  // The height is one line of the font, so only single-line captions are measured.
  const QSizeF need(metrics.horizontalAdvance(box.text()), metrics.height());
  if (need.width() > room.width() || need.height() > room.height())
    problems << QStringLiteral("%1 \"%2\": needs %3, has %4")
                    .arg(Name(box), box.text(), Size(need), Size(room.size()));
}

void CheckButton(const QPushButton& button, QStringList& problems) {
  if (button.text().isEmpty())
    return;
  // The need is the text advance plus one button margin, and it is compared with the button's
  // whole size.
  const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
  const QFontMetricsF metrics(button.font());
  const QSizeF need(metrics.horizontalAdvance(button.text()) + margin, metrics.height());
  if (need.width() > button.width() || need.height() > button.height())
    problems << QStringLiteral("%1 \"%2\": needs %3, has %4")
                    .arg(Name(button), button.text(), Size(need), Size(button.size()));
}

void CheckFrame(const QGroupBox& frame, QStringList& problems) {
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect title =
      frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
  const qreal need = QFontMetricsF(frame.font()).horizontalAdvance(frame.title());
  // Also reported when the title's rectangle reaches or passes the frame's right edge, even if the
  // text fits that rectangle.
  if (need > title.width() || title.right() >= frame.width())
    problems << QStringLiteral("%1 \"%2\": needs %3, has %4")
                    .arg(Name(frame), frame.title())
                    .arg(need)
                    .arg(title.width());
}

void CheckList(const QComboBox& list, QStringList& problems) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  // Each item is measured against the edit field alone, so every entry that is too long gets its
  // own message.
  const QRect room = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, &list);
  const QFontMetricsF metrics(list.font());
  for (int i = 0; i < list.count(); ++i) {
    const qreal need = metrics.horizontalAdvance(list.itemText(i));
    if (need > room.width())
      problems << QStringLiteral("%1 \"%2\": needs %3, has %4")
                      .arg(Name(list), list.itemText(i))
                      .arg(need)
                      .arg(room.width());
  }
}

}  // namespace

// Widgets are checked kind by kind, so messages come grouped by type; an empty list means every
// caption fits.
QStringList CaptionProblems(const QWidget& window) {
  QStringList problems;
  for (const QLabel* label : window.findChildren<QLabel*>())
    CheckLabel(*label, problems);
  for (const QCheckBox* box : window.findChildren<QCheckBox*>())
    CheckCheckBox(*box, problems);
  for (const QPushButton* button : window.findChildren<QPushButton*>())
    CheckButton(*button, problems);
  for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
    CheckFrame(*frame, problems);
  for (const QComboBox* list : window.findChildren<QComboBox*>())
    CheckList(*list, problems);
  return problems;
}

}  // namespace kletko
