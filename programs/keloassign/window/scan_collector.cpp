#include "programs/keloassign/window/scan_collector.h"

#include <cctype>

#include "kits/companion/codes/code128.h"

namespace kelo::assign {
namespace {

constexpr int kEnter = 13;
constexpr std::size_t kChargeNumberLength = 7;

}  // namespace

std::string CleanScan(const std::string& raw) {
  std::string cleaned;
  for (const char character : raw)
    if (std::isalnum(static_cast<unsigned char>(character))) cleaned += character;
  return cleaned;
}

bool IsCollectedCode(const std::string& cleaned) {
  if (cleaned.size() == kChargeNumberLength) return std::toupper(static_cast<unsigned char>(cleaned[0])) == 'C';
  if (cleaned.size() < kChargeNumberLength) return false;
  kelo::controller::Code128 code;
  const kelo::controller::ScanContent content = code.ParseScan(cleaned);
  return content == kelo::controller::ScanContent::kPair || content == kelo::controller::ScanContent::kTriple;
}

std::optional<CollectedScan> ScanCollector::Feed(int character) {
  if (character != kEnter) {
    if (buffer_.size() < kScanBufferLimit && character > 0 && character < 256)
      buffer_ += static_cast<char>(character);
    return std::nullopt;
  }
  CollectedScan scan;
  scan.text = CleanScan(buffer_);
  scan.is_code = IsCollectedCode(scan.text);
  buffer_.clear();
  return scan;
}

}  // namespace kelo::assign
