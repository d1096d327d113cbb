#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

#include "cli_failure.h"

namespace kletko::cli {

// What a rules command leaves the tool to do: report bad usage, report a failed file, or exit
// with a code (0 done or up to date, 1 a stale level or a finding of lint).
struct RulesCommandResult {
  std::optional<QString> usage_problem;
  CliOutcome failure;
  int exit_code = 0;
};

// Runs "rules apply MATRIX [--rules FILE] [-o OUT]", "rules check MATRIX [--rules FILE]" or
// "rules lint FILE"; `args` are those after "rules".
RulesCommandResult RunRulesCommand(const QStringList& args, QIODevice& out);

}  // namespace kletko::cli
