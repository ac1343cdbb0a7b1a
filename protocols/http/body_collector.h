// CBodyCollector: the body of one answer gathered from the pieces the
// framing hands out, so that a family reads its values once from the whole
// body and a value split across two chunks is still found. A body beyond
// the cap is not kept (its pieces still go to the parser).
#pragma once

#include <string_view>

#include "protocols/framework/buffer.h"

namespace kelo::http {

class CBodyCollector {
 public:
  static constexpr size_t kMaxBody = 16u * 1024 * 1024;

  // A new answer's body begins.
  void Begin();
  // The framing knows the end of the body: the next piece is its last.
  void MarkEnding() { ending_ = true; }
  // Adds a piece; true when it was the last one and the whole body is in
  // *body (valid until the next Begin or Add), false while more is to come
  // or when the body was empty or passed the cap.
  bool Add(const BYTE* bytes, size_t count, std::string_view* body);

  bool Ending() const { return ending_; }
  kelo::protocols::CBuffer& Collected() { return collected_; }

 private:
  kelo::protocols::CBuffer collected_;
  bool ending_ = false;
  bool overflow_ = false;
};

}  // namespace kelo::http
