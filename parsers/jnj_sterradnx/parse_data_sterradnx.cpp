#include "parsers/jnj_sterradnx/parse_data_sterradnx.h"

#include <algorithm>
#include <string>

#include "parsers/framework/parser_limits.h"

namespace kelo::parsers::sterradnx {

using kelo::corelib::CManagedObject;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

std::uint32_t U32At(const BYTE* data) {
  return data[0] | (static_cast<std::uint32_t>(data[1]) << 8) | (static_cast<std::uint32_t>(data[2]) << 16) |
         (static_cast<std::uint32_t>(data[3]) << 24);
}

}  // namespace

void CParseDataSterradNx::ResetFraming() {
  phase_ = Phase::kHeader;
  total_ = 0;
  consumed_ = 0;
  skipping_ = 0;
}

void CParseDataSterradNx::Reset() {
  const bool only_header = (phase_ == Phase::kRecords || phase_ == Phase::kTrailer) && consumed_ == kHeaderLength;
  if (!only_header) ResetFraming();
}

bool CParseDataSterradNx::StartsWithHeaderMark() const {
  const BYTE* data = GetData();
  return GetLength() >= 2 && data[0] == 'N' && data[1] == 'E';
}

void CParseDataSterradNx::Report(const char* text) const {
  if (Log() != nullptr) Log()->ReportOnce(ParserLimit::kUnreadableLine, std::string("Sterrad NX: ") + text);
}

void CParseDataSterradNx::Resynchronise() {
  const BYTE* data = GetData();
  const unsigned length = GetLength();
  unsigned next = 1;
  while (next + 1 < length && !(data[next] == 'N' && data[next + 1] == 'E')) ++next;
  if (next + 1 >= length && data[length - 1] != 'N') next = length;
  Consume(next);
}

CTokenPtr CParseDataSterradNx::TakeHeader(bool* wait) {
  const BYTE* data = GetData();
  if (GetLength() == 1) {
    if (data[0] == 'N') {
      *wait = true;
    } else {
      Clear();
    }
    return {};
  }
  if (!StartsWithHeaderMark()) {
    Resynchronise();
    return {};
  }
  if (GetLength() < kHeaderLength) {
    *wait = true;
    return {};
  }
  const std::uint32_t total = U32At(data + 2);
  if (total < kShortestMessage) {
    Report("a message header announces fewer bytes than a header and trailer take; it is dropped");
    Consume(2);
    return {};
  }
  if (total > kLongestMessage) {
    Report("a message longer than the longest one taken was dropped whole");
    phase_ = Phase::kSkipping;
    skipping_ = total;
    return {};
  }
  Consume(kHeaderLength);
  total_ = total;
  consumed_ = kHeaderLength;
  phase_ = consumed_ + kTrailerLength >= total_ ? Phase::kTrailer : Phase::kRecords;
  return MakeManagedAs<CToken, CTokenSterradNxStart>(total);
}

CTokenPtr CParseDataSterradNx::TakeRecord(bool* wait) {
  if (StartsWithHeaderMark()) {
    Report("a message was cut by the header of the next one");
    phase_ = Phase::kHeader;
    return {};
  }
  if (GetLength() < kRecordSizedAt) {
    *wait = true;
    return {};
  }
  const unsigned length = RecordLength(GetData());
  if (length > total_ - kTrailerLength - consumed_) {
    Report("a record runs past the end of its message; the message is given up");
    phase_ = Phase::kHeader;
    return MakeManagedAs<CToken, CTokenSterradNxCut>();
  }
  if (GetLength() < length) {
    *wait = true;
    return {};
  }
  CTokenPtr token = MakeManaged<CTokenSterradNxData>(GetData(), length);
  Consume(length);
  consumed_ += length;
  if (consumed_ + kTrailerLength >= total_) phase_ = Phase::kTrailer;
  return token;
}

CTokenPtr CParseDataSterradNx::NextToken(CManagedObject*) {
  bool wait = false;
  while (!wait && GetLength() > 0) {
    CTokenPtr token;
    switch (phase_) {
      case Phase::kHeader: token = TakeHeader(&wait); break;
      case Phase::kRecords: token = TakeRecord(&wait); break;
      case Phase::kTrailer:
        if (GetLength() < kTrailerLength) {
          wait = true;
          break;
        }
        Consume(kTrailerLength);
        ResetFraming();
        return MakeManagedAs<CToken, CTokenSterradNxEnd>();
      case Phase::kSkipping: {
        const unsigned dropped = std::min<std::uint32_t>(GetLength(), skipping_);
        Consume(dropped);
        skipping_ -= dropped;
        if (skipping_ == 0) ResetFraming();
        break;
      }
    }
    if (token) return token;
  }
  return {};
}

}  // namespace kelo::parsers::sterradnx
