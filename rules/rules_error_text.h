#pragma once

#include <QString>

#include "rules_error.h"

namespace kletko {

// The reason of a refused rules file in Russian, with its values in place.
QString RulesReasonText(const RulesError& error);

}  // namespace kletko
