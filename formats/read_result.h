#pragma once

namespace kletko {

// Why reading a file failed. Each kind has its own message for the user.
enum class ReadError {
  None,
  UnknownFormat,   // the signature does not match: "Неизвестный формат файла"
  Unreadable,      // cannot be opened, cut short, or beyond the capacity: the open error
  NotRegularFile,  // a folder, FIFO, device or socket, refused unopened: the open error too
};

}  // namespace kletko
