/*
 * Turns a range of a stream into reads of the file, joining neighbouring sectors into one read. A
 * regular extent goes straight to the file; a mini extent is first mapped to offsets in the mini
 * stream, which are served from the held copy if there is one, or else through the mini stream's
 * own chain. An extent's size is not consulted, so callers must keep the range within the stream
 * themselves.
 */
#include <algorithm>
#include <cstring>

#include "platform/stg/image.h"

namespace kelo::stg {

namespace {

// Reads [offset, offset + n) of a chain of sectors, one read per run of
// consecutive sectors.
HRESULT ReadRegular(ByteArray& bytes, std::uint32_t sector_size, const std::vector<std::uint32_t>& chain,
                    std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    std::uint64_t index = offset / sector_size;
    if (index >= chain.size()) return STG_E_DOCFILECORRUPT;
    std::uint32_t within = static_cast<std::uint32_t>(offset % sector_size);
    // Kept before the loop moves index on, as the read starts here. With 512-byte sectors and
    // chain 5, 6, 9, reading 1200 bytes from offset 100 takes 924 bytes at 3172 (sectors 5 and 6),
    // then 276 at 5120 (sector 9).
    std::uint32_t first = chain[index];
    std::uint64_t run = sector_size - within;
    while (run < n && index + 1 < chain.size() && chain[index + 1] == chain[index] + 1) {
      ++index;
      run += sector_size;
    }
    std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(run, n));
    std::uint64_t at = (static_cast<std::uint64_t>(first) + 1) * sector_size + within;
    std::size_t got = 0;
    if (HRESULT hr = bytes.ReadAt(at, out, take, &got); FAILED(hr)) return hr;
    if (got < take) std::memset(out + got, 0, take - got);
    out += take;
    offset += take;
    n -= take;
  }
  return S_OK;
}

// Reads [at, at + n) of the mini stream from its held sectors; past them
// the stream is damaged, as its chain would tell.
HRESULT ReadHeldMini(const Image& image, std::uint64_t at, std::uint8_t* out, std::size_t n) {
  const std::vector<std::uint8_t>& held = image.mini_stream_bytes;
  // The subtraction avoids computing at + n, which could wrap round and pass the test.
  if (at > held.size() || n > held.size() - at) return STG_E_DOCFILECORRUPT;
  std::memcpy(out, held.data() + at, n);
  return S_OK;
}

}  // namespace

HRESULT LoadMiniStream(ByteArray& bytes, Image* image) {
  const std::uint32_t sector_size = image->SectorSize();
  std::vector<std::uint8_t> held(image->mini_stream.chain.size() * static_cast<std::size_t>(sector_size));
  if (HRESULT hr = ReadRegular(bytes, sector_size, image->mini_stream.chain, 0, held.data(), held.size()); FAILED(hr))
    return hr;
  image->mini_stream_bytes = std::move(held);
  return S_OK;
}

HRESULT ReadExtent(ByteArray& bytes, const Image& image, const Extent& extent,
                   std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  const std::uint32_t sector_size = image.SectorSize();
  if (!extent.mini) return ReadRegular(bytes, sector_size, extent.chain, offset, out, n);
  while (n > 0) {
    std::uint64_t index = offset / cfb::kMiniSectorSize;
    if (index >= extent.chain.size()) return STG_E_DOCFILECORRUPT;
    std::uint32_t within = static_cast<std::uint32_t>(offset % cfb::kMiniSectorSize);
    std::uint64_t run = cfb::kMiniSectorSize - within;
    while (run < n && index + 1 < extent.chain.size() &&
           extent.chain[index + 1] == extent.chain[index] + 1) {
      ++index;
      run += cfb::kMiniSectorSize;
    }
    std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(run, n));
    // Looked up from offset again, since index may have moved to the end of the run. With 64-byte
    // mini sectors, mini sector 10 starts at byte 640 of the mini stream. A run joined here may
    // still lie in scattered sectors of the file, which ReadRegular splits again.
    std::uint64_t first = extent.chain[offset / cfb::kMiniSectorSize];
    std::uint64_t at = first * cfb::kMiniSectorSize + within;
    HRESULT hr = image.mini_stream_bytes.empty()
                     ? ReadRegular(bytes, sector_size, image.mini_stream.chain, at, out, take)
                     : ReadHeldMini(image, at, out, take);
    if (FAILED(hr)) return hr;
    out += take;
    offset += take;
    n -= take;
  }
  return S_OK;
}

}  // namespace kelo::stg
