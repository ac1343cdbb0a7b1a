// Where the golden tests cut a fixture in two. A parser that gives its
// record fed whole must give the same record however a transfer splits the
// bytes; replaying every split is quadratic in the fixture, so beyond a
// small size the schedule keeps the places where parsers go wrong (on
// either side of a token boundary, and where the caller knows of a hard
// place: a multi-byte character, a checksum, a length field) and a stride
// through the rest, so that no region goes unvisited.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace kelo::parsers::testing {

// Fixtures of at most this many bytes are cut at every position.
inline constexpr std::size_t kEveryCutUpTo = 512;
// Beyond it, a cut every this many bytes (a prime, so that it does not
// fall in step with fixed-width fields or frames) ...
inline constexpr std::size_t kCutStride = 97;
// ... or, where that would give more cuts than this, the smallest prime
// stride that gives no more: a replay costs in proportion to the fixture.
inline constexpr std::size_t kMaxStrideCuts = 96;
// At most this many boundaries of each kind (line ends, the other
// delimiters, wide characters) keep their cuts, spread evenly over the
// fixture; markup has one every few bytes, which would make the schedule
// every byte again.
inline constexpr std::size_t kMaxCutBoundaries = 64;
// What ends or separates a token in the text the parsers read: line ends,
// markup delimiters, field separators and quotes. Bytes of 0x80 and above
// (a character of more than one byte, or of another code page) count as
// boundaries of a text fixture too.
inline constexpr std::string_view kTextBoundaries = "\r\n<>;,\t|=\"";

// The positions, ascending and each in [1, size), at which a text fixture is
// cut in two: a cut just before and just after each boundary byte (line
// ends, other delimiters and wide characters each thinned to
// kMaxCutBoundaries) and
// each hard place (never thinned), plus the stride (StrideOf). Hard places
// are byte indices of the fixture.
std::vector<std::size_t> CutPositions(std::string_view fixture, std::span<const std::size_t> hard_places = {});

// The same for a binary fixture, whose boundaries are the bytes its frames
// or packets begin and end with (`boundary_bytes`); no other byte counts.
std::vector<std::size_t> BinaryCutPositions(std::string_view fixture, std::string_view boundary_bytes,
                                            std::span<const std::size_t> hard_places = {});

// The stride of the cuts through a fixture of `size` bytes.
std::size_t StrideOf(std::size_t size);

// Hard places where a block begins: the index of each `marker` in the
// fixture and of the byte before it, so that a cut falls just before, at
// and just after the block's first byte.
std::vector<std::size_t> BlockStarts(std::string_view fixture, std::string_view marker);

// BinaryCutPositions where `frame_bytes` names a binary fixture's frame
// bytes, else CutPositions.
inline std::vector<std::size_t> CutPositionsOf(std::string_view fixture, std::string_view frame_bytes) {
  return frame_bytes.empty() ? CutPositions(fixture) : BinaryCutPositions(fixture, frame_bytes);
}

}  // namespace kelo::parsers::testing
