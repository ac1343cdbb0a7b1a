// Fuzz target of the frames a served program and its clients read from
// each other: a request, and a reply to each kind of request.
// Caps: decoding never reads outside the frame, allocates no more than the
// frame's own size can hold, and whatever decodes encodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/com/remote/wire.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::com::remote::DecodeReply;
using kelo::com::remote::DecodeRequest;
using kelo::com::remote::EncodeReply;
using kelo::com::remote::EncodeRequest;
using kelo::com::remote::kMaxFrame;
using kelo::com::remote::Op;
using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxFrame) return 0;
  std::span<const std::uint8_t> frame(data, size);
  if (auto request = DecodeRequest(frame)) {
    auto again = EncodeRequest(*request);
    Require(std::equal(again.begin(), again.end(), frame.begin(), frame.end()));
  }
  for (Op op : {Op::kCreate, Op::kAddRef, Op::kGetIDsOfNames, Op::kInvoke, Op::kAdvise, Op::kCallback}) {
    if (auto reply = DecodeReply(op, frame)) {
      auto again = EncodeReply(op, *reply);
      Require(std::equal(again.begin(), again.end(), frame.begin(), frame.end()));
    }
  }
  return 0;
}
