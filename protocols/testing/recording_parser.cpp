/*
 * Stores what PutData receives under one mutex, so a test can copy it or wait for it from another
 * thread.
 */
#include "protocols/testing/recording_parser.h"

namespace kelo::protocol_testing {

std::vector<Bytes> RecordingParser::Records() {
  std::lock_guard<std::mutex> g(lock_);
  return records_;
}

bool RecordingParser::WaitForRecords(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> g(lock_);
  // The predicate is tested before any waiting, so records that came earlier count.
  return arrived_.wait_for(g, timeout, [&] { return records_.size() >= count; });
}

int RecordingParser::Ticks() {
  std::lock_guard<std::mutex> g(lock_);
  return ticks_;
}

HRESULT RecordingParser::PutData(VARIANT, VARIANT data, IUnknown*) {
  std::lock_guard<std::mutex> g(lock_);
  if (data.vt == (VT_ARRAY | VT_UI1)) {
    records_.push_back(BytesOf(data));
    // Ticks notify nobody, since the one wait here counts records.
    arrived_.notify_all();
  } else {
    ++ticks_;
  }
  return S_OK;
}

}  // namespace kelo::protocol_testing
