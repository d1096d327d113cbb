#include "start_up.h"

#include "new_command.h"

namespace kletko {

void StartUpDocument(Document& document, UserDialogs& ui) {
  document.Geometry().ResetToStartUp();
  // Unmodified, so New never reaches the save.
  RunNewCommand(document, ui, [] { return false; });
}

}  // namespace kletko
