#pragma once

#include <QString>
#include <optional>

namespace kletko::cli {

// A file that stopped a command, and why; the tool prints it as one line and exits with 1.
struct CliFailure {
  QString file;
  QString reason;
};

// What a command gives back: nothing when it succeeded.
using CliOutcome = std::optional<CliFailure>;

}  // namespace kletko::cli
