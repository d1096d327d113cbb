#pragma once

#include <QString>

namespace kletko {

// Why a recovery copy could not be written, in the user's words, from an error number.
QString CopyFailureReason(int error);

}  // namespace kletko
