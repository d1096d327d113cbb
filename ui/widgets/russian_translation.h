#pragma once

class QCoreApplication;

namespace kletko {

// Installs Qt's own Russian catalogue so that standard buttons read "Да", "Нет", "Отмена".
// Returns false, leaving the application as it was, when the catalogue cannot be loaded.
bool InstallRussianTranslation(QCoreApplication& app);

}  // namespace kletko
