#include "form_help.h"

#include <QTextBrowser>

#include "help_document.h"
#include "program_emblem.h"
#include "texts.h"
#include "window_placement.h"

namespace kletko {

namespace {

constexpr char kCaptionSuffix[] = " - справка";

}  // namespace

FormHelp::FormHelp(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      view_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("FormHelp"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(texts::kProgramTitle) + QString::fromUtf8(kCaptionSuffix));
  // A task-bar window of its own shows the program's emblem.
  setWindowIcon(ProgramEmblem());
  setFixedSize(kClientWidth, kClientHeight);

  // One pixel wider and taller than the client area, so the view's own right and bottom edges
  // fall outside it.
  view_->setObjectName(QStringLiteral("RichTextBox1"));
  view_->setGeometry(0, 0, kClientWidth + 1, kClientHeight + 1);
  view_->setReadOnly(true);
  view_->setOpenLinks(false);
  view_->setTabStopDistance(kHelpTabStopPx);
  // The text background is the system's colour for the inside of windows (white by default).
  view_->viewport()->setBackgroundRole(QPalette::Base);
  view_->setHtml(HelpDocumentHtml());

  CentreOnScreen(*this);
}

}  // namespace kletko
