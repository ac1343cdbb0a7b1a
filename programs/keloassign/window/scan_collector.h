// The scanner's keystrokes that arrive in a tree or list instead of a scan
// field: gathered up to Enter, cleaned to letters and digits, and told
// apart as a code (a 7-character charge number beginning with "C", or a
// label code of two or three numbers) or a remark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kelo::assign {

// The longest code a scan field takes; a stuck key grows the buffer no
// further.
inline constexpr std::size_t kScanBufferLimit = 98;

struct CollectedScan {
  bool is_code = false;
  std::string text;  // cleaned
};

class ScanCollector {
 public:
  // None until Enter (13) ends a scan.
  std::optional<CollectedScan> Feed(int character);
  const std::string& buffer() const { return buffer_; }

 private:
  std::string buffer_;
};

// Letters and digits only.
std::string CleanScan(const std::string& raw);
// The collector's own rule: only a "C" (any case) begins a charge number
// here, while the scan field takes any letter.
bool IsCollectedCode(const std::string& cleaned);

}  // namespace kelo::assign
