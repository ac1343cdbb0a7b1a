/*
 * Serves reads, writes and size changes of a stream from committed bytes and from pages changed
 * since. An empty page list means that the stream is still wholly the committed extent, or that
 * its size is zero; the first write or real size change builds the list. From then on a page is
 * held in memory, all zeros, or unchanged and read from the extent. Writes go through ResizeStream
 * before they touch pages past the end, and both directions of resizing clear the tail of the last
 * page.
 */
#include "platform/stg/stream_pages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace kelo::stg {
namespace {

// Rounds up: 1000 bytes in pages of 512 give 1511 / 512 = 2 pages, and size 0 gives none.
std::uint64_t PageCount(std::uint64_t size, std::uint32_t page) { return (size + page - 1) / page; }

// Bytes not held in memory are read in pieces of at most this size before
// they are handed over.
constexpr std::size_t kVisitBufferBytes = 64 * 1024;

// Zeros for the pages that growth added, handed over at most this many at
// a time.
constexpr std::array<std::uint8_t, 4096> kZeros{};

// Reads [offset, offset + n) of the committed extent through the buffer.
HRESULT VisitExtent(ByteArray& bytes, const Image& image, const Extent& extent, std::uint64_t offset,
                    std::uint64_t n, std::vector<std::uint8_t>& buffer, const StreamBytesVisitor& visit) {
  // 150000 bytes go out as pieces of 65536, 65536 and 18928.
  while (n > 0) {
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, kVisitBufferBytes));
    // The buffer only grows, so the runs of one visit share it without allocating again for a
    // smaller piece.
    buffer.resize(std::max(buffer.size(), take));
    if (HRESULT hr = ReadExtent(bytes, image, extent, offset, buffer.data(), take); FAILED(hr)) return hr;
    if (HRESULT hr = visit(buffer.data(), take); FAILED(hr)) return hr;
    offset += take;
    n -= take;
  }
  return S_OK;
}

// Takes the page count from node.size, so it has to run before the size is changed.
void EnsurePages(ElementNode& node, std::uint32_t page) {
  if (node.pages.empty()) node.pages.resize(PageCount(node.size, page));
}

// Brings page i into memory with its current content.
HRESULT Materialize(ByteArray& bytes, const Image& image, ElementNode& node, std::uint64_t i,
                    std::uint64_t* memory) {
  const std::uint32_t page = image.SectorSize();
  Page& p = node.pages[i];
  if (p.bytes) return S_OK;
  auto buffer = std::make_unique<std::uint8_t[]>(page);
  std::memset(buffer.get(), 0, page);
  // A page of zeros skips the read, since the cleared buffer already is its content.
  if (p.Unchanged()) {
    std::uint64_t start = i * page;
    // The read stops at the page end, the present size and the committed size, whichever is first.
    // With pages of 512, size 700 and 1000 committed bytes, page 1 reads 512 to 700 and the rest
    // of it stays zero.
    std::uint64_t end = std::min({start + page, node.size, node.committed.size});
    if (end > start)
      if (HRESULT hr = ReadExtent(bytes, image, node.committed, start, buffer.get(), end - start);
          FAILED(hr))
        return hr;
  }
  // Handed over only after the read has succeeded, so a failure leaves the page as it was.
  p.bytes = std::move(buffer);
  p.zero = false;
  *memory += page;
  return S_OK;
}

// Clears the bytes of the last page beyond the size, so that later growth
// reads zeros there.
HRESULT ClearTail(ByteArray& bytes, const Image& image, ElementNode& node, std::uint64_t* memory) {
  const std::uint32_t page = image.SectorSize();
  // Size 700 in pages of 512 uses 188 bytes of the last page and leaves 324 to clear. A remainder
  // of 0 means that the last page is full.
  std::uint32_t used = static_cast<std::uint32_t>(node.size % page);
  if (used == 0 || node.pages.empty()) return S_OK;
  // The reference stays good across Materialize, which fills the page in place and does not resize
  // the list.
  Page& last = node.pages.back();
  if (last.zero) return S_OK;
  if (HRESULT hr = Materialize(bytes, image, node, node.pages.size() - 1, memory); FAILED(hr))
    return hr;
  std::memset(last.bytes.get() + used, 0, page - used);
  return S_OK;
}

}  // namespace

HRESULT ReadStreamBytes(ByteArray& bytes, const Image& image, const ElementNode& node,
                        std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  if (node.pages.empty()) return ReadExtent(bytes, image, node.committed, offset, out, n);
  const std::uint32_t page = image.SectorSize();
  while (n > 0) {
    std::uint64_t i = offset / page;
    std::uint32_t within = static_cast<std::uint32_t>(offset % page);
    std::size_t take = std::min<std::size_t>(n, page - within);
    const Page& p = node.pages[i];
    if (p.bytes) {
      std::memcpy(out, p.bytes.get() + within, take);
    } else if (p.zero) {
      std::memset(out, 0, take);
    } else {
      // Gather a run of unchanged pages into one read.
      std::uint64_t j = i;
      // With pages of 512, offset 700 and n 2000, all unchanged, take grows from 324 to 836, 1348,
      // 1860 and then 2000, so one read replaces five.
      while (take < n && j + 1 < node.pages.size() && node.pages[j + 1].Unchanged()) {
        ++j;
        take = std::min<std::size_t>(n, (j + 1 - i) * page - within);
      }
      if (HRESULT hr = ReadExtent(bytes, image, node.committed, offset, out, take); FAILED(hr))
        return hr;
    }
    out += take;
    offset += take;
    n -= take;
  }
  return S_OK;
}

HRESULT VisitStreamBytes(ByteArray& bytes, const Image& image, const ElementNode& node, std::uint64_t offset,
                         std::uint64_t n, const StreamBytesVisitor& visit) {
  std::vector<std::uint8_t> buffer;
  if (node.pages.empty()) return VisitExtent(bytes, image, node.committed, offset, n, buffer, visit);
  const std::uint32_t page = image.SectorSize();
  while (n > 0) {
    const std::uint64_t i = offset / page;
    const std::uint32_t within = static_cast<std::uint32_t>(offset % page);
    std::uint64_t take = std::min<std::uint64_t>(n, page - within);
    const Page& p = node.pages[i];
    HRESULT hr = S_OK;
    if (p.bytes) {
      hr = visit(p.bytes.get() + within, static_cast<std::size_t>(take));
    } else if (p.zero) {
      // Where a page is larger than kZeros, later rounds continue inside the same page.
      take = std::min<std::uint64_t>(take, kZeros.size());
      hr = visit(kZeros.data(), static_cast<std::size_t>(take));
    } else {
      // A run of unchanged pages in one read, as far as the buffer goes.
      for (std::uint64_t j = i + 1; take < n && take < kVisitBufferBytes && j < node.pages.size() &&
                                    node.pages[j].Unchanged();
           ++j)
        take = std::min<std::uint64_t>({n, (j + 1 - i) * page - within, kVisitBufferBytes});
      // The cap can end a run in mid-page: from offset 100 with pages of 512, 65536 bytes end at
      // 65636, and the next round starts 100 bytes into page 128.
      hr = VisitExtent(bytes, image, node.committed, offset, take, buffer, visit);
    }
    if (FAILED(hr)) return hr;
    offset += take;
    n -= take;
  }
  return S_OK;
}

HRESULT ResizeStream(ByteArray& bytes, const Image& image, ElementNode& node, std::uint64_t size,
                     std::uint64_t* memory) {
  if (size == node.size) return S_OK;
  const std::uint32_t page = image.SectorSize();
  EnsurePages(node, page);
  if (size < node.size) {
    node.pages.resize(PageCount(size, page));
    // Set before ClearTail, which measures the tail by node.size; Materialize then also reads
    // nothing past the new end.
    node.size = size;
    return ClearTail(bytes, image, node, memory);
  }
  // Runs while node.size is still the old size, because the bytes to clear are those behind the
  // old end. If it fails, the size has not changed.
  if (HRESULT hr = ClearTail(bytes, image, node, memory); FAILED(hr)) return hr;
  std::uint64_t count = PageCount(size, page);
  while (node.pages.size() < count) {
    // Growing from 700 to 2000 with pages of 512 adds pages 2 and 3 as zeros; page 1 was dealt
    // with by ClearTail.
    node.pages.emplace_back();
    node.pages.back().zero = true;
  }
  node.size = size;
  return S_OK;
}

HRESULT WriteStreamBytes(ByteArray& bytes, const Image& image, ElementNode& node,
                         std::uint64_t offset, const std::uint8_t* data, std::size_t n,
                         std::uint64_t* memory) {
  if (n == 0) return S_OK;
  const std::uint32_t page = image.SectorSize();
  EnsurePages(node, page);
  // Growing first gives every page of the range an entry, and makes a gap between the old end and
  // offset read as zeros.
  if (offset + n > node.size)
    if (HRESULT hr = ResizeStream(bytes, image, node, offset + n, memory); FAILED(hr)) return hr;
  while (n > 0) {
    std::uint64_t i = offset / page;
    std::uint32_t within = static_cast<std::uint32_t>(offset % page);
    std::size_t take = std::min<std::size_t>(n, page - within);
    Page& p = node.pages[i];
    if (!p.bytes) {
      if (take == page) {
        // A whole page is replaced: nothing of it need be read first.
        p.bytes = std::make_unique<std::uint8_t[]>(page);
        p.zero = false;
        *memory += page;
      } else if (HRESULT hr = Materialize(bytes, image, node, i, memory); FAILED(hr)) {
        return hr;
      }
    }
    // The page is in memory by now, with its old content around the written range unless the whole
    // page is replaced.
    std::memcpy(p.bytes.get() + within, data, take);
    data += take;
    offset += take;
    n -= take;
  }
  return S_OK;
}

}  // namespace kelo::stg
