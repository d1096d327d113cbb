/*
 * Turns the error number of a failed recovery copy into a message for the user: related errors
 * share one text, and any other number falls back to a text filled in with the system's own
 * description of it.
 */
#include "copy_failure.h"

#include <cerrno>
#include <cstring>

#include "recovery_texts.h"

namespace kletko {

QString CopyFailureReason(int error) {
  switch (error) {
    // A full disk and an exhausted quota mean the same thing to the user.
    case ENOSPC:
    case EDQUOT:
      return QString::fromUtf8(recovery_texts::kNoSpace);
    case EACCES:
    case EPERM:
      return QString::fromUtf8(recovery_texts::kNoRights);
    case EROFS:
      return QString::fromUtf8(recovery_texts::kReadOnly);
    case ENOTDIR:
    case EEXIST:
      return QString::fromUtf8(recovery_texts::kNotAFolder);
    default:
      // The system's own words, as a last resort.
      return QString::fromUtf8(recovery_texts::kOtherError)
          .arg(QString::fromLocal8Bit(std::strerror(error)));
  }
}

}  // namespace kletko
