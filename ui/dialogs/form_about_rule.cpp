/*
 * Paints its whole rectangle in one fixed colour; being opaque, Qt skips erasing its background
 * first.
 */
#include "form_about_rule.h"

#include <QPainter>

namespace kletko {

FormAboutRule::FormAboutRule(const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormAboutRule::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

}  // namespace kletko
