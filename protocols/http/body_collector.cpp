#include "protocols/http/body_collector.h"

namespace kelo::http {

void CBodyCollector::Begin() {
  collected_.Clear();
  ending_ = false;
  overflow_ = false;
}

bool CBodyCollector::Add(const BYTE* bytes, size_t count, std::string_view* body) {
  if (count > 0 && !overflow_) {
    if (collected_.GetLength() + count > kMaxBody) {
      overflow_ = true;
      collected_.Clear();
    } else {
      collected_.Append(bytes, static_cast<ULONG>(count));
    }
  }
  if (!ending_) return false;
  ending_ = false;
  if (overflow_ || collected_.IsEmpty()) return false;
  *body = std::string_view(reinterpret_cast<const char*>(collected_.GetData()), collected_.GetLength());
  return true;
}

}  // namespace kelo::http
