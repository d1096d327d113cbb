#include "source_pico8.h"

namespace kletko {

bool IsPico8Cartridge(std::string_view) {
  return false;
}

SourceFormReading ReadPico8Map(std::string_view) {
  return {};
}

}  // namespace kletko
