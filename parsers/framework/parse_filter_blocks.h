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

// For each byte of a block whether it is of a kind; kinds combine before
// the bits are taken out once.
class ByteMask {
 public:
#if defined(__SSE2__)
  explicit ByteMask(__m128i bytes) : bytes_(bytes) {}
  ByteMask operator|(ByteMask other) const { return ByteMask(_mm_or_si128(bytes_, other.bytes_)); }
  // The bytes of this kind that are not of the other.
  ByteMask Except(ByteMask other) const { return ByteMask(_mm_andnot_si128(other.bytes_, bytes_)); }
  // Bit i for byte i.
  unsigned Bits() const { return static_cast<unsigned>(_mm_movemask_epi8(bytes_)); }

 private:
  __m128i bytes_;
#else
  explicit ByteMask(unsigned bits) : bits_(bits) {}
  ByteMask operator|(ByteMask other) const { return ByteMask(bits_ | other.bits_); }
  ByteMask Except(ByteMask other) const { return ByteMask(bits_ & ~other.bits_); }
  unsigned Bits() const { return bits_; }

 private:
  unsigned bits_;
#endif
};

// Sixteen bytes.
class ByteBlock {
 public:
  // Reads count (at most 16) bytes; the rest of the block is zero.
  static ByteBlock Load(const char* bytes, unsigned count) {
    ByteBlock block;
#if defined(__SSE2__)
    if (count == kBlockBytes) {
      block.bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    } else {
      alignas(16) char padded[kBlockBytes] = {};
      std::memcpy(padded, bytes, count);
      block.bytes_ = _mm_load_si128(reinterpret_cast<const __m128i*>(padded));
    }
#else
    std::memset(block.bytes_, 0, kBlockBytes);
    std::memcpy(block.bytes_, bytes, count);
#endif
    return block;
  }

  void Store(char* bytes) const {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), bytes_);
#else
    std::memcpy(bytes, bytes_, kBlockBytes);
#endif
  }

  ByteMask Equal(char c) const {
#if defined(__SSE2__)
    return ByteMask(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(c)));
#else
    return MaskOf([c](unsigned char b) { return b == static_cast<unsigned char>(c); });
#endif
  }

  // Bytes below `bound`, taken unsigned.
  ByteMask Below(unsigned char bound) const {
#if defined(__SSE2__)
    // A byte is below the bound where saturating the bound minus it leaves
    // something.
    __m128i room = _mm_subs_epu8(_mm_set1_epi8(static_cast<char>(bound)), bytes_);
    return ByteMask(_mm_xor_si128(_mm_cmpeq_epi8(room, _mm_setzero_si128()), _mm_set1_epi8(-1)));
#else
    return MaskOf([bound](unsigned char b) { return b < bound; });
#endif
  }

  // Bytes from 0x80.
  ByteMask HighBitSet() const {
#if defined(__SSE2__)
    return ByteMask(_mm_cmplt_epi8(bytes_, _mm_setzero_si128()));
#else
    return MaskOf([](unsigned char b) { return b >= 0x80; });
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i bytes_;
#else
  template <class TTest>
  ByteMask MaskOf(TTest test) const {
    unsigned bits = 0;
    for (unsigned i = 0; i < kBlockBytes; ++i) bits |= test(bytes_[i]) ? 1u << i : 0u;
    return ByteMask(bits);
  }
  unsigned char bytes_[kBlockBytes];
#endif
};

// A filter over a run from `in` to `out`, which may be the same place; the
// kept bytes go to the front of `out`, which has room for `count`.
// `attention` answers for a block the mask of bytes the filter must look at;
// the others pass unchanged. `handle(in, count, out, at, kept)` deals with
// the byte at `at` (it may go on to later ones, as a sequence requires),
// advancing `at` past what it took and `kept` past what it wrote; it must
// take at least one byte and write at most one per byte taken. A filter that
// has already dealt with the run's first bytes starts at `at`, having kept
// `kept`.
template <class TAttention, class THandle>
unsigned FilterRunByBlocks(const char* in, unsigned count, char* out, TAttention attention, THandle handle,
                           unsigned at = 0, unsigned kept = 0) {
  auto step = [&](unsigned available) {
    ByteBlock block = ByteBlock::Load(in + at, available);
    unsigned mask = attention(block).Bits() & ((1u << available) - 1u);
    unsigned plain = mask == 0 ? available : static_cast<unsigned>(__builtin_ctz(mask));
    if (out + kept != in + at) {
      // The whole block may be stored where it stays within the run and,
      // in place, overwrites only bytes already read; else just the plain
      // bytes move, since the handler has yet to read the byte behind them.
      if (plain == kBlockBytes || at - kept >= kBlockBytes) {
        block.Store(out + kept);
      } else {
        for (unsigned i = 0; i < plain; ++i) out[kept + i] = in[at + i];
      }
    }
    at += plain;
    kept += plain;
    if (plain != available) handle(in, count, out, at, kept);
  };
  // Four blocks are asked at once; where one of them needs the filter they
  // go a block at a time up to the end of the four.
  constexpr unsigned kGroupBytes = 4 * kBlockBytes;
  while (count - at >= kGroupBytes) {
    ByteBlock blocks[4];
    for (unsigned b = 0; b < 4; ++b) blocks[b] = ByteBlock::Load(in + at + b * kBlockBytes, kBlockBytes);
    ByteMask group = attention(blocks[0]) | attention(blocks[1]) | attention(blocks[2]) | attention(blocks[3]);
    if (group.Bits() == 0) {
      if (out + kept != in + at) {
        for (unsigned b = 0; b < 4; ++b) blocks[b].Store(out + kept + b * kBlockBytes);
      }
      at += kGroupBytes;
      kept += kGroupBytes;
      continue;
    }
    for (unsigned end = at + kGroupBytes; at < end && count - at >= kBlockBytes;) step(kBlockBytes);
  }
  while (count - at >= kBlockBytes) step(kBlockBytes);
  while (at < count) step(count - at);
  return kept;
}

}  // namespace kelo::parsers::filter_blocks
