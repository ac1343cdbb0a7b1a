// Short codes of positive 32-bit numbers in base 34, the load codes that
// scanned texts beginning with "@" carry. The digits are the ten decimal
// digits and the upper-case letters other than I and O in the order of
// kB34Alphabet; every program that writes or reads these codes takes that
// order from here, since codes already printed are readable only with it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelo::controller {

// Position = digit value. Its first character (zero) never leads a code.
inline constexpr std::string_view kB34Alphabet = "6LGF4KJ8DHURPWME91N0ABXTSVQ7ZC3Y52";

class B34Coder {
 public:
  // Receives one line for each code refused for its size. The coder keeps
  // a copy; whatever it refers to must outlive the coder.
  using RefusalLog = std::function<void(std::string_view line)>;

  B34Coder() = default;
  explicit B34Coder(RefusalLog log) : log_(std::move(log)) {}

  // The code of 1 .. 4294967295; empty for 0, a negative number and a
  // larger one (no code of it could be read back).
  static std::string Encode(std::int64_t number);
  // The number of a code, most significant digit first. A character outside
  // the alphabet (a lower-case letter too) is the digit zero at its place;
  // the empty code is 0. A code whose value lies above 32 bits is refused
  // and logged: a cut value would name another load.
  [[nodiscard]] std::optional<std::uint32_t> Decode(std::string_view code) const;

 private:
  RefusalLog log_;
};

}  // namespace kelo::controller
