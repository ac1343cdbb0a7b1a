// One request on its way from a connection (or from the controller itself)
// to its handler.
#pragma once

#include <cstdint>
#include <string>

namespace kelo::controller {

struct ClientRequest {
  std::uint8_t code = 0;
  // The connection the reply goes to; 0 for requests made inside the
  // controller.
  std::uint64_t connection = 0;
  // The message read from the connection, or the text a producer inside
  // the controller hands over.
  std::u16string text;
  // The message's frame was complete and its signatures right.
  bool message_read = false;
};

}  // namespace kelo::controller
