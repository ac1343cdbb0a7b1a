/*
 * Passes received bytes through a chain of filters, innermost first, either singly in a scratch
 * area or as a whole run. Run takes the first way and both RunOnRun forms the second, which
 * requires that ChainHandsOnOneByte is true. FilterRun and FilterRunInto are the general loops for
 * one filter; the two concrete filters replace them with block-wise versions that must keep the
 * same bytes as their Transform.
 */
#include "parsers/framework/parse_filter.h"

#include <cctype>
#include <cstring>

#include "parsers/framework/parse_filter_blocks.h"

namespace kelo::parsers {

using kelo::parsers::filter_blocks::ByteBlock;
using kelo::parsers::filter_blocks::ByteMask;
using kelo::parsers::filter_blocks::FilterRunByBlocks;

unsigned char CParseFilter::Run(char* scratch) {
  if (!inner_) return Filter(scratch);
  unsigned char inner = inner_->Run(scratch);
  // A byte the inner filter dropped never reaches this one, so it cannot affect this filter's
  // state; a single byte already sits in scratch[0].
  if (inner <= 1) return inner == 0 ? 0 : Filter(scratch);
  // A burst from the inner filter (a printer filter handing on what it held
  // back) passes this filter byte by byte, as the bytes would one at a time;
  // the scratch area holds at most four, so an expansion past them is cut.
  char burst[kScratchBytes];
  std::memcpy(burst, scratch, inner);
  unsigned char kept = 0;
  for (unsigned char i = 0; i < inner; ++i) {
    char one[kScratchBytes] = {burst[i], 0, 0, 0};
    unsigned char own = Filter(one);
    for (unsigned char j = 0; j < own && kept < kScratchBytes; ++j) scratch[kept++] = one[j];
  }
  return kept;
}

bool CParseFilter::ChainHandsOnOneByte() const {
  for (const CParseFilter* filter = this; filter != nullptr; filter = filter->GetInner()) {
    if (!filter->HandsOnOneByte()) return false;
  }
  return true;
}

unsigned CParseFilter::RunOnRun(char* bytes, unsigned count) {
  if (inner_) count = inner_->RunOnRun(bytes, count);
  return count != 0 ? FilterRun(bytes, count) : 0;
}

unsigned CParseFilter::RunOnRun(const char* in, unsigned count, char* out) {
  if (!inner_) return FilterRunInto(in, count, out);
  // From here on the kept bytes lie at the front of out, and count covers just those.
  count = inner_->RunOnRun(in, count, out);
  return count != 0 ? FilterRun(out, count) : 0;
}

unsigned CParseFilter::FilterRun(char* bytes, unsigned count) {
  // kept never passes i, so a write to the front cannot overwrite a byte still to be read.
  unsigned kept = 0;
  for (unsigned i = 0; i < count; ++i) {
    char scratch[4] = {bytes[i], 0, 0, 0};
    if (Filter(scratch) != 0) bytes[kept++] = scratch[0];
  }
  return kept;
}

unsigned CParseFilter::FilterRunInto(const char* in, unsigned count, char* out) {
  // memcpy needs ranges that do not overlap, so in and out must be the same place or fully apart.
  if (out != in) std::memcpy(out, in, count);
  return FilterRun(out, count);
}

void CParseFilter::ResetChain() {
  if (inner_) inner_->ResetChain();
  Reset();
}

// A null set becomes an empty one, because std::string cannot be built from null.
CParseFilterChange::CParseFilterChange(const char* set, char to, CParseFilter* inner)
    : CParseFilterChar(inner), to_(to), set_(set != nullptr ? set : "") {}

bool CParseFilterChange::Transform(char* scratch) {
  if (set_.empty()) {
    if (scratch[0] == from_) scratch[0] = to_;
  } else if (set_.find(scratch[0]) != std::string::npos) {
    scratch[0] = to_;
  }
  return true;
}

unsigned CParseFilterChange::FilterRunInto(const char* in, unsigned count, char* out) {
  auto change = [to = to_](const char*, unsigned, char* run, unsigned& at, unsigned& kept) {
    run[kept++] = to;
    ++at;
  };
  if (set_.empty()) {
    return FilterRunByBlocks(
        in, count, out, [from = from_](const ByteBlock& block) { return block.Equal(from); }, change);
  }
  return FilterRunByBlocks(
      in, count, out,
      [this](const ByteBlock& block) {
        // The first character seeds the mask, as there is no empty mask to start from; the loop
        // merging it again changes nothing.
        ByteMask mask = block.Equal(set_[0]);
        for (char c : set_) mask = mask | block.Equal(c);
        return mask;
      },
      change);
}

bool CParseFilterCtrl::Transform(char* scratch) { return Keeps(static_cast<unsigned char>(scratch[0])); }

unsigned CParseFilterCtrl::FilterRunInto(const char* in, unsigned count, char* out) {
  // The bytes Keeps drops, a block at a time.
  const unsigned char below = mode_ == 1 ? 0x1F : 0x20;
  auto dropped = [below](const ByteBlock& block) {
    return block.Below(below).Except(block.Equal('\n') | block.Equal('\r')) | block.Equal('\x7F');
  };
  // Skips the byte without writing: of 'A', 0x07, 'B' the step to 'B' has at 2 and kept 1, so 'B'
  // lands second.
  auto drop = [](const char*, unsigned, char*, unsigned& at, unsigned&) { ++at; };
  return FilterRunByBlocks(in, count, out, dropped, drop);
}

}  // namespace kelo::parsers
