// Reading and changing the bytes of a stream element: unchanged pages are
// read from the committed extent, a page is copied into memory when it is
// first written, and growth adds pages of zeros that take no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/stg/image.h"

namespace kelo::stg {

// Reads [offset, offset + n) of the stream; the range lies within its size.
HRESULT ReadStreamBytes(ByteArray& bytes, const Image& image, const ElementNode& node,
                        std::uint64_t offset, std::uint8_t* out, std::size_t n);

// Hands [offset, offset + n) of the stream to visit in order, as pieces:
// a page held in memory where it lies, zeros from a page of zeros, and runs
// of unchanged pages read into a buffer first. The range lies within the
// size; the first failing answer of visit ends the reading with it.
using StreamBytesVisitor = std::function<HRESULT(const std::uint8_t* bytes, std::size_t count)>;
HRESULT VisitStreamBytes(ByteArray& bytes, const Image& image, const ElementNode& node, std::uint64_t offset,
                         std::uint64_t n, const StreamBytesVisitor& visit);

// Writes at offset, growing the stream as needed. memory grows by the bytes
// of pages newly held in memory.
HRESULT WriteStreamBytes(ByteArray& bytes, const Image& image, ElementNode& node,
                         std::uint64_t offset, const std::uint8_t* data, std::size_t n,
                         std::uint64_t* memory);

// Sets the size; bytes beyond the old size read as zeros.
HRESULT ResizeStream(ByteArray& bytes, const Image& image, ElementNode& node, std::uint64_t size,
                     std::uint64_t* memory);

}  // namespace kelo::stg
