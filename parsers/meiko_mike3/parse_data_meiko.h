// CParseDataMeiko: the 47-byte records the Mike3 protocol hands on, one
// token (or none) each:
//
//   offset 0  5 bytes  zero
//          5  8 bytes  the up-time of the answer, hundredths, little-endian
//         13  1 byte   the type: 0 error states, 1 in/out states,
//                      2 operating data, 3 operating state, 4 statistics
//         14  1 byte   (not read)
//         15 32 bytes  the data of the type
//
// The records come back to back, but a delivery of another length would
// shift every later one for good: bytes that do not start a record (zero
// head, a known type) are dropped one at a time until one does, and the
// loss is logged once for each run of dropped bytes. The zero head alone
// is found inside sparse records too, so while bytes are being dropped a
// record, and the one after it, must also carry what the protocol's
// up-time makes of it: its top bytes zero, not before the record's before
// it and less than ten minutes after. Should nothing qualify within a few
// records' bytes (the protocol began its up-time again), the zero head and
// type alone count again. A record that gives
// no token (operating data, the first state after a program) does not hold
// up the records buffered behind it.
//
// A program run's result: an error reported during the run stays, so a
// clean report after it does not make the run succeeded.
//
// Not thread-safe; runs on the thread that calls PutData.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/binary_data/parse_data_binary.h"

namespace kelo::parsers::mike3 {

class CParseDataMeiko final : public CParseDataBinary {
 public:
  static constexpr unsigned kRecordSize = 47;

  // The next record's token; none when no whole record that gives one is
  // buffered.
  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

  // The text of an error or warning code with its prefix.
  static std::string CodeText(unsigned code, bool error);

 private:
  // Whether a record starts at the bytes (kRecordSize of them), and
  // whether one starts there whose up-time follows `after`.
  static bool StartsRecord(const BYTE* bytes);
  static bool FollowsUpTime(const BYTE* bytes, std::uint64_t after);
  CTokenPtr Evaluate(const BYTE* record);
  CTokenPtr ErrorStates(const BYTE* record);
  CTokenPtr InOutStates(const BYTE* record) const;
  CTokenPtr OperatingState(const BYTE* record);
  CTokenPtr Statistics(const BYTE* record) const;

  // The operating state of the last such record; 255 before the first.
  BYTE last_state_ = 255;
  // Whether the program run now recorded reported an error.
  bool run_failed_ = false;
  // The up-time of the last record read.
  std::uint64_t last_up_time_ = 0;
  // The bytes dropped since the last record read.
  unsigned dropped_ = 0;
};

}  // namespace kelo::parsers::mike3
