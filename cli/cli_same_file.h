#pragma once

#include <QString>
#include <QStringList>

#include "cli_failure.h"

namespace kletko::cli {

// Whether two paths name the same existing file: the same device and inode, symlinks followed,
// so hard links, symlinks and different spellings of one path all count.
bool IsSameFile(const QString& first, const QString& second);

// Refuses an output file that is one of the inputs, before anything is read or written: the
// writer would replace the input it was made from. Standard output ("-") is no file here.
CliOutcome RefuseOutputOverInput(const QString& out_path, const QStringList& input_paths);

}  // namespace kletko::cli
