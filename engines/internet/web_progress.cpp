#include "engines/internet/web_progress.h"

namespace kelo::internet {

bool CWebProgress::Begin(LONG type) {
  counters_.fill(0);
  return fire_(type, 0);
}

bool CWebProgress::Step(LONG type, ULONG bytes) {
  if (type < 0 || static_cast<std::size_t>(type) >= counters_.size()) return fire_(type, bytes);
  counters_[type] += bytes;
  return fire_(type, counters_[type]);
}

bool CWebProgress::End(LONG type) {
  counters_.fill(0);
  return fire_(type, kelo::engines::kProgressEnd);
}

}  // namespace kelo::internet
