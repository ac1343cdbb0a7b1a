/*
 * Checks the bytes of a colour profile, keeps a pointer and a size for them, and answers questions
 * from fixed offsets in the header. SetProfile alone sets the two, so size_ is either 0 or at
 * least kHeaderSize, and the getters need no other bounds check. The resource class sends the
 * built-in bytes through the same check.
 */
#include "export/pdf_writer/pdf_object_icc_profile.h"

#include <cstring>

#include "export/pdf_writer/icc_profile_srgb.h"

namespace kelo::pdf {
namespace {

constexpr size_t kHeaderSize = 128;

struct ColourSpace {
  char signature[5];
  ULONG components;
};

constexpr ColourSpace kColourSpaces[] = {
    {"XYZ ", 3}, {"Lab ", 3}, {"Luv ", 3}, {"YCbr", 3}, {"Yxy ", 3}, {"RGB ", 3}, {"HSV ", 3},
    {"HLS ", 3}, {"CMY ", 3}, {"GRAY", 1}, {"CMYK", 4}, {"2CLR", 2}, {"3CLR", 3}, {"4CLR", 4},
    {"5CLR", 5}, {"6CLR", 6}, {"7CLR", 7}, {"8CLR", 8}, {"9CLR", 9}, {"ACLR", 10}, {"BCLR", 11},
    {"CCLR", 12}, {"DCLR", 13}, {"ECLR", 14}, {"FCLR", 15},
};

}  // namespace

CPdfObjectIccProfile::CPdfObjectIccProfile() : description_("sRGB") { SetEnclose(false); }

bool CPdfObjectIccProfile::SetProfile(const BYTE* bytes, size_t length, bool owned) {
  SetData(nullptr, 0);
  // Reset before the check, so a refused profile leaves this one empty and not holding the old
  // bytes.
  bytes_ = nullptr;
  size_ = 0;
  if (bytes == nullptr || length < kHeaderSize || std::memcmp(bytes + 36, "acsp", 4) != 0) return false;
  if (owned) {
    SetData(bytes, length);
    bytes_ = GetData().data();
  } else {
    // Only referred to: the caller's bytes must stay valid until the next SetProfile or the end of
    // this object.
    bytes_ = bytes;
  }
  size_ = length;
  return true;
}

ULONG CPdfObjectIccProfile::GetComponentCount() const {
  if (size_ < kHeaderSize) return 0;
  for (const ColourSpace& space : kColourSpaces) {
    // Compares the four characters without the terminating zero; "GRAY" gives 1, "CMYK" 4.
    if (std::memcmp(bytes_ + 16, space.signature, 4) == 0) return space.components;
  }
  return 0;
}

ULONG CPdfObjectIccProfile::GetVersion() const { return size_ < kHeaderSize ? 0 : bytes_[8]; }

bool CPdfObjectIccProfile::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  // An empty profile writes nothing and still succeeds.
  return size_ == 0 || spout->Write(bytes_, size_);
}

CPdfObjectIccProfileResource::CPdfObjectIccProfileResource(ULONG number) { Load(number); }

bool CPdfObjectIccProfileResource::Load(ULONG number) {
  if (number != kIccProfileSrgb) return SetProfile(nullptr, 0, false);
  const std::span<const BYTE> bytes = SrgbProfileBytes();
  if (!SetProfile(bytes.data(), bytes.size(), false)) return false;
  SetDescription("sRGB IEC61966-2.1");
  return true;
}

}  // namespace kelo::pdf
