#include "source_char_rows.h"

namespace kletko {

std::optional<CharacterRows> ReadCharacterRows(std::string_view text, const SourceTokens& lexed) {
  (void)text;
  (void)lexed;
  return std::nullopt;
}

}  // namespace kletko
