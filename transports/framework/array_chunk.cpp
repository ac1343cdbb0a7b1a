/*
 * Keeps a block of device bytes in one SAFEARRAY from the read to the parser call. Bytes come in
 * by reading into Data() and then calling Resize, by CopyOf or by Take, and go out as a VARIANT
 * that only borrows the array. data_ mirrors the array's pvData and must be set anew whenever the
 * array changes.
 */
#include "transports/framework/array_chunk.h"

#include <cstring>
#include <utility>

#include "platform/corelib/variants/byte_chunk.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::transports {

namespace {

// cElements has 32 bits; a larger capacity would be cut off by the cast to ULONG.
constexpr std::size_t kMaxElements = 0xFFFFFFFFu;

// A vector the chunk can own as it is: nothing holds it locked or keeps
// its storage, and its bytes start at index 0.
bool Adoptable(const SAFEARRAY* array) {
  constexpr USHORT kForeignStorage = FADF_AUTO | FADF_STATIC | FADF_EMBEDDED | FADF_FIXEDSIZE;
  return array->cDims == 1 && array->cbElements == 1 && array->cLocks == 0 && array->rgsabound[0].lLbound == 0 &&
         (array->fFeatures & kForeignStorage) == 0 && array->pvData != nullptr;
}

}  // namespace

ArrayChunk::ArrayChunk(std::size_t capacity) {
  if (capacity == 0 || capacity > kMaxElements) return;
  array_ = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(capacity));
  if (array_ == nullptr || array_->pvData == nullptr) {
    Reset();
    return;
  }
  data_ = static_cast<BYTE*>(array_->pvData);
  capacity_ = capacity;
}

ArrayChunk ArrayChunk::CopyOf(std::span<const BYTE> bytes) {
  ArrayChunk chunk(bytes.size());
  // A failed allocation shows as a capacity of 0.
  if (chunk.Capacity() < bytes.size() || bytes.empty()) return ArrayChunk();
  std::memcpy(chunk.Data(), bytes.data(), bytes.size());
  chunk.size_ = bytes.size();
  return chunk;
}

ArrayChunk ArrayChunk::Take(VARIANT* value) {
  if (value == nullptr || value->vt != (VT_ARRAY | VT_UI1) || value->parray == nullptr) return ArrayChunk();
  SAFEARRAY* array = value->parray;
  if (!Adoptable(array)) return CopyOf(corelib::SafeArrayBytes(*value).Bytes());
  if (array->rgsabound[0].cElements == 0) return ArrayChunk();
  ArrayChunk chunk;
  chunk.array_ = array;
  chunk.data_ = static_cast<BYTE*>(array->pvData);
  chunk.size_ = chunk.capacity_ = array->rgsabound[0].cElements;
  // The chunk owns the array now; a value still pointing at it would destroy it a second time when
  // cleared.
  value->vt = VT_EMPTY;
  value->parray = nullptr;
  return chunk;
}

// A moved-from optional keeps its engaged state, so the stamp is exchanged too and the source ends
// up like a default-made chunk.
ArrayChunk::ArrayChunk(ArrayChunk&& other) noexcept
    : array_(std::exchange(other.array_, nullptr)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      stamp_(std::exchange(other.stamp_, std::nullopt)) {}

ArrayChunk& ArrayChunk::operator=(ArrayChunk&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  array_ = std::exchange(other.array_, nullptr);
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  stamp_ = std::exchange(other.stamp_, std::nullopt);
  return *this;
}

ArrayChunk::~ArrayChunk() { Reset(); }

void ArrayChunk::Reset() {
  if (array_ != nullptr) SafeArrayDestroy(array_);
  array_ = nullptr;
  data_ = nullptr;
  // stamp_ is left alone, so a chunk resized to 0 keeps its time.
  size_ = capacity_ = 0;
}

void ArrayChunk::Resize(std::size_t size) {
  if (size == 0) {
    Reset();
    return;
  }
  // A size beyond the capacity is cut to it. With capacity 4096, size 10 goes on to the redim,
  // after which both are 10, so the chunk cannot grow back.
  if (size >= capacity_) {
    size_ = capacity_;
    return;
  }
  SAFEARRAYBOUND bound{static_cast<ULONG>(size), 0};
  if (SUCCEEDED(SafeArrayRedim(array_, &bound))) {
    // The redim may move the storage.
    data_ = static_cast<BYTE*>(array_->pvData);
    size_ = capacity_ = size;
    return;
  }
  // The array's bound is what the parser reads: one that cannot shrink is
  // replaced by a fitted copy.
  std::optional<ULONGLONG> stamp = stamp_;
  *this = CopyOf({data_, size});
  // The assignment above also took over the copy's empty stamp.
  stamp_ = stamp;
}

VARIANT ArrayChunk::AsArgument() const {
  VARIANT value;
  VariantInit(&value);
  if (size_ == 0) return value;
  value.vt = VT_ARRAY | VT_UI1;
  value.parray = array_;
  return value;
}

VARIANT ArrayChunk::StampAsArgument() const {
  VARIANT value;
  // Clears the whole value, as the DECIMAL also has a scale, a sign and a high part, which must be
  // 0 for a plain integer.
  std::memset(&value, 0, sizeof value);
  value.vt = VT_EMPTY;
  if (!stamp_) return value;
  // The DECIMAL's first field shares its place with the type.
  value.decVal.Lo64 = *stamp_;
  value.vt = VT_DECIMAL;
  return value;
}

}  // namespace kelo::transports
