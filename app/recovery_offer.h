#pragma once

#include "document.h"
#include "recovery_keeper.h"
#include "user_dialogs.h"

namespace kletko {

// At start-up: offers the copies left by editors that no longer run, one after another, the
// most recent first, with "(k из n)" when there are several. Yes makes that copy the document
// (its path, Modified set), keeps it as this editor's copy and ends the offers, so the others
// wait for the next start; No removes that copy and goes on to the next. A copy that cannot be
// read is reported by name and set aside as "*.broken". Returns whether a copy was restored.
bool OfferRecovery(Document& document, UserDialogs& ui, RecoveryKeeper& keeper);

}  // namespace kletko
