/*
 * Keeps received bytes until the token assembly cuts them into tokens. Append sends input through
 * the filter chain, if there is one, and on to the buffer, which StoreBounded and AppendRun keep
 * within kMaxBufferedBytes. NextToken offers the buffered bytes to the assembly and removes what
 * it reports as consumed. Bytes leave through Consume or Clear, and both tell the assembly, so it
 * also learns of input lost to the bound.
 */
#include "parsers/framework/parse_data.h"

#include <string>

#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_buffer.h"
#include "parsers/framework/token_assembly.h"

namespace kelo::parsers {

using kelo::corelib::CManagedObject;
using kelo::corelib::MakeManaged;

// The chain is asked only once whether it can work on runs; AppendFiltered relies on that answer
// from then on.
CParseDataExt::CParseDataExt(CTokenAssembly* assembly, CParseFilter* filters)
    : buffer_(MakeManaged<CParserBuffer>()),
      filters_(filters),
      filters_on_runs_(filters != nullptr && filters->ChainHandsOnOneByte()),
      assembly_(assembly) {}

CParseDataExt::~CParseDataExt() = default;

// True means the input was taken, even if the filters dropped every byte of it; null or empty
// input gives false and changes nothing.
bool CParseDataExt::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr || count == 0 || !buffer_) return false;
  if (!filters_) {
    StoreBounded(bytes, count);
  } else {
    AppendFiltered(bytes, count);
  }
  return true;
}

void CParseDataExt::AppendFiltered(const BYTE* bytes, unsigned count) {
  if (filters_on_runs_) {
    constexpr unsigned kRun = 64u << 10;
    for (unsigned done = 0; done < count; done += kRun) {
      unsigned n = count - done < kRun ? count - done : kRun;
      AppendRun(reinterpret_cast<const char*>(bytes + done), n);
    }
    return;
  }
  // Kept bytes are collected and stored in runs, not one by one.
  BYTE run[1024];
  unsigned used = 0;
  for (unsigned i = 0; i < count; ++i) {
    char scratch[4] = {static_cast<char>(bytes[i]), 0, 0, 0};
    unsigned char kept = filters_->Run(scratch);
    for (unsigned k = 0; k < kept && k < 4; ++k) {
      run[used++] = static_cast<BYTE>(scratch[k]);
    }
    // One byte can add up to four, so the run is flushed as soon as fewer than four places are
    // left: at 1020 used bytes four more still fit, at 1021 they would not.
    if (used > sizeof(run) - 4) {
      StoreBounded(run, used);
      used = 0;
    }
  }
  if (used != 0) StoreBounded(run, used);
}

void CParseDataExt::AppendRun(const char* bytes, unsigned count) {
  // Where the run fits within the bound whatever the filters keep, they
  // write it straight behind the buffered bytes.
  if (buffer_->GetLength() + static_cast<unsigned long long>(count) <= kMaxBufferedBytes) {
    BYTE* room = buffer_->Room(count);
    if (room != nullptr) {
      buffer_->Commit(filters_->RunOnRun(bytes, count, reinterpret_cast<char*>(room)));
      return;
    }
  }
  // How many bytes survive is known only after filtering, so they go to run_ first and
  // StoreBounded then makes room for the kept ones alone.
  run_.resize(count);
  unsigned kept = filters_->RunOnRun(bytes, count, run_.data());
  if (kept != 0) StoreBounded(reinterpret_cast<const BYTE*>(run_.data()), kept);
}

// Bytes that nothing consumes must not pile up: beyond the bound the oldest
// give way, once reported.
void CParseDataExt::StoreBounded(const BYTE* bytes, unsigned count) {
  // Only the tail of an oversized run can stay. Cutting its front here also ensures that the drop
  // computed below never exceeds the buffered length.
  if (count > kMaxBufferedBytes) {
    bytes += count - kMaxBufferedBytes;
    count = static_cast<unsigned>(kMaxBufferedBytes);
  }
  unsigned length = buffer_->GetLength();
  if (length + static_cast<unsigned long long>(count) > kMaxBufferedBytes) {
    // With a bound of 100, say, 90 buffered and 30 new bytes push out the 20 oldest, which leaves
    // exactly 100.
    unsigned drop = static_cast<unsigned>(length + static_cast<unsigned long long>(count) - kMaxBufferedBytes);
    Consume(drop);
    if (log_ != nullptr) {
      log_->ReportOnce(ParserLimit::kBufferedBytes,
                        "input without token beyond " + std::to_string(kMaxBufferedBytes) +
                            " bytes; the oldest bytes were dropped");
    }
  }
  buffer_->Append(bytes, count);
}

bool CParseDataExt::Consume(unsigned count) {
  if (!buffer_) return true;
  buffer_->Consume(count);
  if (assembly_) assembly_->OnInputConsumed();
  return true;
}

bool CParseDataExt::Clear() {
  if (buffer_) buffer_->Clear();
  if (assembly_) assembly_->OnInputConsumed();
  return true;
}

const BYTE* CParseDataExt::GetData() const { return buffer_ ? buffer_->GetData() : nullptr; }

unsigned CParseDataExt::GetLength() const { return buffer_ ? buffer_->GetLength() : 0; }

CTokenPtr CParseDataExt::NextToken(CManagedObject* /*context*/) {
  CTokenPtr out;
  if (!assembly_) {
    Clear();
    return out;
  }
  // A line that yields no token must not end the search: the lines behind
  // it would wait for the next reception, and a backlog would only grow.
  for (;;) {
    // Pointer and length are fetched anew in each pass, because Consume below changes the buffer.
    const BYTE* data = GetData();
    unsigned length = GetLength();
    if (data == nullptr || length == 0) break;
    unsigned consumed = 0;
    out = assembly_->NextToken(reinterpret_cast<const char*>(data), length, consumed);
    if (consumed != 0) Consume(consumed);
    // With no token and nothing consumed, another pass would only offer the same bytes again.
    if (out || consumed == 0) break;
  }
  // Asked last, so a token cut from the buffered bytes goes first.
  if (!out) out = assembly_->PopToken();
  return out;
}

void CParseDataExt::SetLog(kelo::parsers::CParserLog* log) {
  log_ = log;
  if (assembly_) assembly_->SetLog(log);
}

void CParseDataExt::Reset() {
  if (assembly_) assembly_->Reset();
}

}  // namespace kelo::parsers
