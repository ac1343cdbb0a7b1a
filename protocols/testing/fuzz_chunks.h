// The input of most protocol fuzz targets: a sequence of chunks, each one
// byte of clock advance (in steps of step_ms), one byte of length (taken
// modulo max_length + 1, and cut to what is left) and that many device
// bytes; a chunk without bytes is a timer tick. Header-only: fuzz targets
// link no test libraries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/framework/protocol_state.h"
#include "platform/sys/clock.h"

namespace kelo::protocol_testing {

// A fuzz target's check: a broken one ends the run where it broke.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

struct ChunkShape {
  std::size_t max_length;  // 255: the length byte as it stands
  ULONGLONG step_ms;       // one unit of clock advance
};

// Feeds every chunk to state->OnData under the frozen clock the caller
// holds (and aborts if the state hands on to another one), then calls
// check(output, result) with what the call answered.
template <class Check>
void FeedChunks(const std::uint8_t* data, std::size_t size, kelo::sys::ManualClock& clock,
                kelo::protocols::CProtocolState* state, ChunkShape shape, Check check) {
  std::size_t at = 0;
  while (at + 2 <= size) {
    clock.Advance(data[at] * shape.step_ms);
    std::size_t length = std::min<std::size_t>(data[at + 1] % (shape.max_length + 1), size - at - 2);
    at += 2;
    CComVariant input, output, result;
    if (length != 0) kelo::corelib::CComSafeArrayExt::FromBytes(&input, data + at, static_cast<ULONG>(length));
    at += length;
    Require(state->OnData(&input, &output, &result) == state);
    check(static_cast<const VARIANT&>(output), static_cast<const VARIANT&>(result));
  }
}

}  // namespace kelo::protocol_testing
