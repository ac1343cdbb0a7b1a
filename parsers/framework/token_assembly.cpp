#include "parsers/framework/token_assembly.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelo::parsers {

namespace {

// Position of the first CR or LF in [from, to), or `to` when there is none:
// one pass for both, sixteen bytes at a time where the processor can.
unsigned FindTerminator(const char* data, unsigned from, unsigned to) {
  unsigned i = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= to; i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    if (mask != 0) return i + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < to; ++i) {
    if (data[i] == '\r' || data[i] == '\n') return i;
  }
  return to;
}

}  // namespace

bool CTokenAssemblyLine::CutLine(const char* data, unsigned length, unsigned& lineEnd, unsigned& terminatorEnd) {
  // A limit of 0 would cut empty lines without consuming anything.
  bool limited = max_line_length_ > 0;
  auto limit = static_cast<unsigned>(max_line_length_);
  // With a limit only a terminator within the first limit + 1 bytes counts.
  unsigned scanEnd = limited && limit < length ? limit + 1 : length;
  unsigned from = scanned_ < scanEnd ? scanned_ : 0;
  unsigned first = FindTerminator(data, from, scanEnd);
  if (first == scanEnd) {
    scanned_ = scanEnd;
    // A line of exactly the limit is cut only once the byte after it is
    // known not to end it: however the bytes are split, its terminator
    // stays its own and gives no empty line.
    if (!limited || length <= limit) return false;
    lineEnd = terminatorEnd = limit;
    return true;
  }
  char other = data[first] == '\n' ? '\r' : '\n';
  bool pair = first + 1 < length && data[first + 1] == other;
  lineEnd = first;
  terminatorEnd = first + (pair ? 2 : 1);
  return true;
}

CTokenPtr CTokenAssemblyLine::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data == nullptr || length == 0) return {};
  unsigned skipped = 0;
  if (pair_rest_ != 0) {
    if (data[0] == pair_rest_) {
      skipped = 1;
      ++data;
      --length;
      scanned_ = 0;
    }
    pair_rest_ = 0;
    if (length == 0) {
      consumed = skipped;
      return {};
    }
  }
  unsigned lineEnd = 0;
  unsigned terminatorEnd = 0;
  if (!CutLine(data, length, lineEnd, terminatorEnd)) {
    consumed = skipped;
    return {};
  }
  if (terminatorEnd == length && lineEnd + 1 == length) pair_rest_ = data[lineEnd] == '\r' ? '\n' : '\r';
  scanned_ = 0;
  consumed = skipped + terminatorEnd;
  return MatchLine(data, lineEnd);
}

}  // namespace kelo::parsers
