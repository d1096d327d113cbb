#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "cli_failure.h"
#include "cli_options.h"
#include "source_names.h"

namespace kletko::cli {

// The values of names that --define and --defines give, taken in their order (a later value of
// a name wins; a file's definition that uses a name given after it takes its value at the end),
// or why not: a --define that is no NAME=VALUE is bad usage (`usage_problem`), a FILE that
// cannot be read or gives no name is a failed file (`failure`).
struct GivenNames {
  SourceNames names;
  std::optional<QString> usage_problem;
  CliOutcome failure;
};
GivenNames GatherGivenNames(const std::vector<NameOption>& options);

}  // namespace kletko::cli
