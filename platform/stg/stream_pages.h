// Reading and changing the bytes of a stream element: unchanged pages are
// read from the committed extent, a page is copied into memory when it is
// first written, and growth adds pages of zeros that take no memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/stg/image.h"

namespace kelo::stg {

// Reads [offset, offset + n) of the stream; the range lies within its size.
HRESULT ReadStreamBytes(ByteArray& bytes, const Image& image, const ElementNode& node,
                        std::uint64_t offset, std::uint8_t* out, std::size_t n);

// Writes at offset, growing the stream as needed. memory grows by the bytes
// of pages newly held in memory.
HRESULT WriteStreamBytes(ByteArray& bytes, const Image& image, ElementNode& node,
                         std::uint64_t offset, const std::uint8_t* data, std::size_t n,
                         std::uint64_t* memory);

// Sets the size; bytes beyond the old size read as zeros.
HRESULT ResizeStream(ByteArray& bytes, const Image& image, ElementNode& node, std::uint64_t size,
                     std::uint64_t* memory);

}  // namespace kelo::stg
