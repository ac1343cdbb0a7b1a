#include "parsers/framework/testing/cut_schedule.h"

#include <algorithm>

namespace kelo::parsers::testing {
namespace {

// The cuts on either side of the byte at `index`.
void AddAround(std::size_t index, std::size_t size, std::vector<std::size_t>& cuts) {
  if (index >= 1 && index < size) cuts.push_back(index);
  if (index + 1 < size) cuts.push_back(index + 1);
}

// The cuts around at most kMaxCutBoundaries of the bytes `is_boundary`
// picks, spread evenly over the fixture.
template <class IsBoundary>
void AddAroundBoundaries(std::string_view fixture, IsBoundary is_boundary, std::vector<std::size_t>& cuts) {
  std::vector<std::size_t> boundaries;
  for (std::size_t index = 0; index < fixture.size(); ++index) {
    if (is_boundary(static_cast<unsigned char>(fixture[index]))) boundaries.push_back(index);
  }
  const std::size_t kept = std::min(boundaries.size(), kMaxCutBoundaries);
  for (std::size_t k = 0; k < kept; ++k) AddAround(boundaries[k * boundaries.size() / kept], fixture.size(), cuts);
}

bool IsPrime(std::size_t n) {
  if (n < 2) return false;
  for (std::size_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// Every position of a small fixture; else the stride and the hard places,
// to which `add_boundaries` adds its own.
template <class AddBoundaries>
std::vector<std::size_t> Schedule(std::string_view fixture, std::span<const std::size_t> hard_places,
                                  AddBoundaries add_boundaries) {
  const std::size_t size = fixture.size();
  std::vector<std::size_t> cuts;
  if (size <= kEveryCutUpTo) {
    for (std::size_t at = 1; at < size; ++at) cuts.push_back(at);
    return cuts;
  }
  const std::size_t stride = StrideOf(size);
  for (std::size_t at = 1; at < size; at += stride) cuts.push_back(at);
  for (std::size_t index : hard_places) AddAround(index, size, cuts);
  add_boundaries(cuts);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

bool IsLineEnd(unsigned char byte) { return byte == '\r' || byte == '\n'; }

bool IsOtherTextDelimiter(unsigned char byte) {
  return !IsLineEnd(byte) && kTextBoundaries.find(static_cast<char>(byte)) != std::string_view::npos;
}

bool IsBeyondAscii(unsigned char byte) { return byte >= 0x80; }

}  // namespace

std::size_t StrideOf(std::size_t size) {
  std::size_t stride = std::max(kCutStride, (size + kMaxStrideCuts - 1) / kMaxStrideCuts);
  while (!IsPrime(stride)) ++stride;
  return stride;
}

std::vector<std::size_t> CutPositions(std::string_view fixture, std::span<const std::size_t> hard_places) {
  // Line ends, other delimiters and wide characters are thinned apart, so
  // that markup's many delimiters cannot crowd out a printout's lines or the
  // few characters of its words.
  return Schedule(fixture, hard_places, [fixture](std::vector<std::size_t>& cuts) {
    AddAroundBoundaries(fixture, IsLineEnd, cuts);
    AddAroundBoundaries(fixture, IsOtherTextDelimiter, cuts);
    AddAroundBoundaries(fixture, IsBeyondAscii, cuts);
  });
}

std::vector<std::size_t> BinaryCutPositions(std::string_view fixture, std::string_view boundary_bytes,
                                            std::span<const std::size_t> hard_places) {
  return Schedule(fixture, hard_places, [fixture, boundary_bytes](std::vector<std::size_t>& cuts) {
    AddAroundBoundaries(
        fixture, [boundary_bytes](unsigned char byte) { return boundary_bytes.find(static_cast<char>(byte)) != std::string_view::npos; },
        cuts);
  });
}

std::vector<std::size_t> BlockStarts(std::string_view fixture, std::string_view marker) {
  std::vector<std::size_t> places;
  if (marker.empty()) return places;
  for (std::size_t at = fixture.find(marker); at != std::string_view::npos; at = fixture.find(marker, at + 1)) {
    if (at > 0) places.push_back(at - 1);
    places.push_back(at);
  }
  return places;
}

}  // namespace kelo::parsers::testing
