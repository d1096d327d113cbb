#pragma once

#include "document.h"
#include "recovery_keeper.h"
#include "user_dialogs.h"

namespace kletko {

// At start-up: offers the most recent copy left by an editor that no longer runs. Yes makes it
// the document (its path, Modified set) and keeps it as this editor's copy; No removes it. A
// copy that cannot be read is reported with the open error and moved aside, and the next one is
// looked at. Returns whether a copy was restored.
bool OfferRecovery(Document& document, UserDialogs& ui, RecoveryKeeper& keeper);

}  // namespace kletko
