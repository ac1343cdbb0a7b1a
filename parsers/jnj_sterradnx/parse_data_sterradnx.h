// CParseDataSterradNx: follows the framing of the Sterrad NX messages over
// the raw bytes: a header, then records until the length the header
// announced is used up, then the trailer. One token per call.
//
// Framing starts again at a header whenever it cannot be trusted: on
// Reset, when the states give up a message on a time-out (ResetFraming),
// when a new "NE" header stands where a record should (the message before
// it was cut), and when a record would run past its message. A header that
// announces fewer bytes than a header and trailer take, or more than
// kLongestMessage, is refused; the refused oversized message is dropped
// whole, as it streams in.
#pragma once

#include <cstdint>

#include "parsers/binary_data/parse_data_binary.h"
#include "parsers/jnj_sterradnx/token_sterradnx.h"

namespace kelo::parsers::sterradnx {

// Header and trailer of a message without records.
inline constexpr std::uint32_t kShortestMessage = kHeaderLength + kTrailerLength;
// A day of measurements every second is some 5 MB; no cycle comes near.
inline constexpr std::uint32_t kLongestMessage = 16u << 20;

class CParseDataSterradNx : public CParseDataBinary {
 public:
  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;
  // The buffer is kept: a header in it is found again. A message of which
  // only the header was taken keeps its framing: the cycle that this
  // header cut short ends with a reset as well, and the new message's
  // records must still frame.
  void Reset() override;
  void ResetFraming();

 private:
  enum class Phase { kHeader, kRecords, kTrailer, kSkipping };

  // The token of the header at the front, or none (the buffer changed or
  // more bytes are needed: *wait says which).
  CTokenPtr TakeHeader(bool* wait);
  CTokenPtr TakeRecord(bool* wait);
  // Drops the bytes before the next "NE" after the first byte; keeps a
  // last 'N' that may begin one.
  void Resynchronise();
  bool StartsWithHeaderMark() const;
  void Report(const char* text) const;

  Phase phase_ = Phase::kHeader;
  std::uint32_t total_ = 0;
  std::uint32_t consumed_ = 0;
  std::uint32_t skipping_ = 0;
};

}  // namespace kelo::parsers::sterradnx
