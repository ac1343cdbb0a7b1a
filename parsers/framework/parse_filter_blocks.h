// Filters over whole runs, sixteen bytes at a time. Most received bytes are
// plain text that a filter hands on unchanged; a block answers at once which
// of its bytes a filter must look at, so only those take the slow path and a
// run without any costs a few instructions per block and no write.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelo::parsers::filter_blocks {

constexpr unsigned kBlockBytes = 16;

// Sixteen bytes; each question answers a mask with bit i for byte i.
class ByteBlock {
 public:
  // Reads count (at most 16) bytes; the rest of the block is zero.
  static ByteBlock Load(const char* bytes, unsigned count) {
    ByteBlock block;
#if defined(__SSE2__)
    if (count == kBlockBytes) {
      block.m_bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    } else {
      alignas(16) char padded[kBlockBytes] = {};
      std::memcpy(padded, bytes, count);
      block.m_bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(padded));
    }
#else
    std::memset(block.m_bytes, 0, kBlockBytes);
    std::memcpy(block.m_bytes, bytes, count);
#endif
    return block;
  }

  void Store(char* bytes) const {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), m_bytes);
#else
    std::memcpy(bytes, m_bytes, kBlockBytes);
#endif
  }

  unsigned Equal(char c) const {
#if defined(__SSE2__)
    return Mask(_mm_cmpeq_epi8(m_bytes, _mm_set1_epi8(c)));
#else
    return MaskOf([c](unsigned char b) { return b == static_cast<unsigned char>(c); });
#endif
  }

  // Bytes below `bound`, taken unsigned.
  unsigned Below(unsigned char bound) const {
#if defined(__SSE2__)
    __m128i at_least = _mm_cmpeq_epi8(_mm_max_epu8(m_bytes, _mm_set1_epi8(static_cast<char>(bound))), m_bytes);
    return ~Mask(at_least) & 0xFFFFu;
#else
    return MaskOf([bound](unsigned char b) { return b < bound; });
#endif
  }

  // Bytes from 0x80.
  unsigned HighBitSet() const {
#if defined(__SSE2__)
    return Mask(m_bytes);
#else
    return MaskOf([](unsigned char b) { return b >= 0x80; });
#endif
  }

 private:
#if defined(__SSE2__)
  static unsigned Mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
  __m128i m_bytes;
#else
  template <class TTest>
  unsigned MaskOf(TTest test) const {
    unsigned mask = 0;
    for (unsigned i = 0; i < kBlockBytes; ++i) mask |= test(m_bytes[i]) ? 1u << i : 0u;
    return mask;
  }
  unsigned char m_bytes[kBlockBytes];
#endif
};

// A filter over a run in place, kept bytes moved to the front. `attention`
// answers for a block the mask of bytes the filter must look at; the others
// pass unchanged. `handle(bytes, count, at, kept)` deals with the byte at
// `at` (it may go on to later ones, as a sequence requires), advancing `at`
// past what it took and `kept` past what it wrote; it must take at least one
// byte and may write only behind `kept`, which never passes `at`. A filter
// that has already dealt with the run's first bytes starts at `at`, having
// kept `kept`.
template <class TAttention, class THandle>
unsigned FilterRunByBlocks(char* bytes, unsigned count, TAttention attention, THandle handle, unsigned at = 0,
                           unsigned kept = 0) {
  auto step = [&](unsigned available) {
    ByteBlock block = ByteBlock::Load(bytes + at, available);
    unsigned mask = attention(block) & ((1u << available) - 1u);
    unsigned plain = mask == 0 ? available : static_cast<unsigned>(__builtin_ctz(mask));
    if (kept != at) {
      // The whole block may be stored where it overwrites only bytes that
      // are read already; else just the plain bytes move, since the
      // handler has yet to read the byte behind them.
      if (plain == kBlockBytes || at - kept >= kBlockBytes) {
        block.Store(bytes + kept);
      } else {
        for (unsigned i = 0; i < plain; ++i) bytes[kept + i] = bytes[at + i];
      }
    }
    at += plain;
    kept += plain;
    if (plain != available) handle(bytes, count, at, kept);
  };
  while (count - at >= kBlockBytes) step(kBlockBytes);
  while (at < count) step(count - at);
  return kept;
}

}  // namespace kelo::parsers::filter_blocks
