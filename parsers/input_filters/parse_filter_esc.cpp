/*
 * Steps through text, command and parameter states one byte per call; Transform returns false for
 * a byte to drop. An ESC leads to the command state from any state, even among parameters.
 */
#include "parsers/input_filters/parse_filter_esc.h"

namespace kelo::parsers {

namespace {

constexpr char kEsc = 0x1B;

}  // namespace

int CParseFilterEsc::ParameterCount(unsigned char command) const {
  switch (command) {
    case 0x00: case '6': case '7': case '8': case '@': case 'i':
      return 0;
    case '(': case '*':
      return 4;
    case '3': case 'J': case 'R': case 'W': case 'd': case 'l': case 'r': case 0x7F:
      return 1;
    case 'h':
      return (options_ & kExtendedCommands) != 0 ? 3 : -1;
    default:
      return -1;
  }
}

bool CParseFilterEsc::Transform(char* scratch) {
  if (*scratch == kEsc) {
    state_ = kCommand;
    return false;
  }
  switch (state_) {
    case kCommand: {
      int count = ParameterCount(static_cast<unsigned char>(*scratch));
      if (count < 0) {
        state_ = kText;
      } else {
        command_ = *scratch;
        remaining_ = static_cast<std::uint32_t>(count);
        state_ = kParameters;
      }
      return false;
    }
    case kParameters:
      // With 0x01 straight after 'R' the count rises from 1 to 6: this byte and five more.
      if ((options_ & kExtendedCommands) != 0 && command_ == 'R' && *scratch == 0x01) remaining_ += 5;
      command_ = 0;
      if (remaining_ > 0) {
        --remaining_;
        return false;
      }
      // For a command without parameters the next byte is already text and passes.
      state_ = kText;
      return true;
    default:
      return true;
  }
}

void CParseFilterEsc::Reset() {
  state_ = kText;
  remaining_ = 0;
  command_ = 0;
}

}  // namespace kelo::parsers
