#include "parsers/framework/token_assembly.h"

#include <cstring>

namespace {

// Position of the first ch in [from, to), or `to` when absent.
unsigned FindByte(const char* data, unsigned from, unsigned to, char ch) {
  if (from >= to) return to;
  const void* hit = std::memchr(data + from, ch, to - from);
  return hit != nullptr ? static_cast<unsigned>(static_cast<const char*>(hit) - data) : to;
}

}  // namespace

bool CTokenAssemblyLine::CutLine(const char* data, unsigned length, unsigned& lineEnd, unsigned& terminatorEnd) {
  // A limit of 0 would cut empty lines without consuming anything.
  bool limited = m_maxLineLength > 0;
  auto limit = static_cast<unsigned>(m_maxLineLength);
  // With a limit only a terminator within the first limit + 1 bytes counts.
  unsigned scanEnd = limited && limit < length ? limit + 1 : length;
  unsigned from = m_scanned < scanEnd ? m_scanned : 0;
  unsigned lf = FindByte(data, from, scanEnd, '\n');
  unsigned cr = FindByte(data, from, lf, '\r');
  if (lf == scanEnd && cr == lf) {
    m_scanned = scanEnd;
    // A line of exactly the limit is cut only once the byte after it is
    // known not to end it: however the bytes are split, its terminator
    // stays its own and gives no empty line.
    if (!limited || length <= limit) return false;
    lineEnd = terminatorEnd = limit;
    return true;
  }
  unsigned first = cr < lf ? cr : lf;
  char other = data[first] == '\n' ? '\r' : '\n';
  bool pair = first + 1 < length && data[first + 1] == other;
  lineEnd = first;
  terminatorEnd = first + (pair ? 2 : 1);
  return true;
}

CTokenPtr CTokenAssemblyLine::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data == nullptr || length == 0) return {};
  unsigned skipped = 0;
  if (m_pairRest != 0) {
    if (data[0] == m_pairRest) {
      skipped = 1;
      ++data;
      --length;
      m_scanned = 0;
    }
    m_pairRest = 0;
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
  if (terminatorEnd == length && lineEnd + 1 == length) m_pairRest = data[lineEnd] == '\r' ? '\n' : '\r';
  m_scanned = 0;
  consumed = skipped + terminatorEnd;
  return MatchLine(data, lineEnd);
}
