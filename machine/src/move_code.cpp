/*
 * Finds the direction letter that follows a motor's name in a move code, or '\0' when the name is
 * absent or ends the code.
 */
#include "machine/move_code.h"

namespace machine {

char LetterOf(std::string_view code, int motor) {
  const std::string_view name = config::MotorName(motor);
  const std::size_t at = code.find(name);
  if (at == std::string_view::npos || at + name.size() >= code.size()) return '\0';
  return code[at + name.size()];
}

}  // namespace machine
