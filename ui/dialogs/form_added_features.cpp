/*
 * Opens a separate top-level window with a read-only browser showing the given HTML, under the
 * program's title and emblem. It starts at 800 by 640, centred, and is deleted when closed.
 */
#include "form_added_features.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "program_emblem.h"
#include "texts.h"
#include "window_placement.h"

namespace kletko {

namespace {

constexpr char kCaptionSuffix[] = " - дополнительные возможности";

}  // namespace

FormAddedFeatures::FormAddedFeatures(const QString& html, QWidget* parent)
    : QWidget(parent, Qt::Window), view_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("FormAddedFeatures"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(texts::kProgramTitle) + QString::fromUtf8(kCaptionSuffix));
  setWindowIcon(ProgramEmblem());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->setObjectName(QStringLiteral("AddedFeaturesText"));
  view_->setReadOnly(true);
  // Clicking a link does not navigate, so the page stays as given.
  view_->setOpenLinks(false);
  view_->setHtml(html);
  resize(800, 640);
  CentreOnScreen(*this);
}

}  // namespace kletko
