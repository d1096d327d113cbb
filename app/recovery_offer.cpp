#include "recovery_offer.h"

#include "orphaned_copies.h"
#include "recovery_copy.h"
#include "recovery_texts.h"
#include "texts.h"

namespace kletko {

namespace {

QString OfferText(const RecoveryCopy& copy) {
  const QString name = copy.file_path == QLatin1String(texts::kUntitledPath)
                           ? QString::fromUtf8(recovery_texts::kUntitled)
                           : copy.file_path;
  const QString time =
      copy.time.toLocalTime().toString(QString::fromUtf8(recovery_texts::kTimeFormat));
  return QString::fromUtf8(recovery_texts::kOffer).arg(name, time);
}

}  // namespace

bool OfferRecovery(Document& document, UserDialogs& ui, RecoveryKeeper& keeper) {
  for (const OrphanedCopy& orphan : FindOrphanedCopies(keeper.Folder())) {
    const QString own = keeper.Adopt(orphan.path);
    if (own.isEmpty())
      continue;  // another editor took it, or the folder cannot be written
    const std::optional<RecoveryCopy> copy = ReadRecoveryCopy(own);
    if (!copy) {
      ui.ShowError(QString::fromUtf8(texts::kOpenError));
      // Kept under its first name, where no editor looks for copies again.
      MoveAside(own, orphan.path);
      keeper.RemoveCopy();
      continue;
    }
    if (ui.Ask(OfferText(*copy), Buttons::YesNo) != Answer::Yes) {
      keeper.RemoveCopy();
      return false;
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
