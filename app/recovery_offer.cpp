#include "recovery_offer.h"

#include <QFile>

#include "orphaned_copies.h"
#include "recovery_copy.h"
#include "recovery_texts.h"
#include "texts.h"

namespace kletko {

namespace {

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// The question for the copy numbered `number` of `count` found at this start.
QString OfferText(const RecoveryCopy& copy, qsizetype number, qsizetype count) {
  const QString name = copy.file_path == QLatin1String(texts::kUntitledPath)
                           ? Utf8(recovery_texts::kUntitled)
                           : copy.file_path;
  const QString time = copy.time.toLocalTime().toString(Utf8(recovery_texts::kTimeFormat));
  QString text = Utf8(recovery_texts::kOffer).arg(name, time);
  if (count > 1)
    text += Utf8(recovery_texts::kOfferCount).arg(number).arg(count);
  return text;
}

// A copy that cannot be read is kept under its first name with ".broken" added, where no
// editor looks for copies again, and the user is told where it went.
void SetAside(UserDialogs& ui, const QString& own, const QString& found) {
  const QString aside = MoveAside(own, found);
  if (!aside.isEmpty()) {
    ui.ShowError(Utf8(recovery_texts::kBrokenCopy).arg(found, aside));
    return;
  }
  QFile::rename(own, found);  // back where it was found, rather than lost
  ui.ShowError(Utf8(recovery_texts::kBrokenCopyKept).arg(found));
}

}  // namespace

bool OfferRecovery(Document& document, UserDialogs& ui, RecoveryKeeper& keeper) {
  const QList<OrphanedCopy> orphans = FindOrphanedCopies(keeper.Folder());
  for (qsizetype i = 0; i < orphans.size(); ++i) {
    const QString own = keeper.Adopt(orphans[i].path);
    if (own.isEmpty())
      continue;  // another editor took it, or the folder cannot be written
    const std::optional<RecoveryCopy> copy = ReadRecoveryCopy(own);
    if (!copy) {
      SetAside(ui, own, orphans[i].path);
      keeper.RemoveCopy();
      continue;
    }
    if (ui.Ask(OfferText(*copy, i + 1, orphans.size()), Buttons::YesNo) != Answer::Yes) {
      keeper.RemoveCopy();
      continue;
    }
    ApplyRecoveryCopy(document, *copy);
    keeper.MarkUpToDate();
    ui.PaintTools();
    ui.SelectTool();
    ui.UpdateCaption();
    return true;
  }
  return false;
}

}  // namespace kletko
