/*
 * Converts the 512 header bytes of a compound file to a Header and back, field by field at fixed
 * offsets. Parse and Serialize must agree on every offset, so a change to one needs the same
 * change in the other.
 */
#include "platform/stg/cfb_header.h"

#include <cstring>

namespace kelo::stg::cfb {

// S_FALSE means the signature is absent; a wrong field after it is an error. S_FALSE passes
// SUCCEEDED, so callers must compare with S_OK. The output is set only once all checks have
// passed.
HRESULT Header::Parse(const std::uint8_t (&b)[kHeaderSize], Header* out) {
  if (std::memcmp(b, kSignature, sizeof kSignature) != 0) return S_FALSE;
  Header h;
  h.major_version = Get16(b + 0x1A);
  h.sector_shift = Get16(b + 0x1E);
  if (Get16(b + 0x1C) != 0xFFFE) return STG_E_INVALIDHEADER;
  // The shift gives the sector size: 1 << 9 is 512, 1 << 12 is 4096.
  if (!(h.major_version == 3 && h.sector_shift == 9) &&
      !(h.major_version == 4 && h.sector_shift == 12))
    return STG_E_INVALIDHEADER;
  if (Get16(b + 0x20) != 6) return STG_E_INVALIDHEADER;
  if (Get32(b + 0x38) != kMiniStreamCutoff) return STG_E_INVALIDHEADER;
  h.num_dir_sectors = Get32(b + 0x28);
  h.num_fat_sectors = Get32(b + 0x2C);
  h.first_dir_sector = Get32(b + 0x30);
  h.transaction_signature = Get32(b + 0x34);
  h.first_minifat_sector = Get32(b + 0x3C);
  h.num_minifat_sectors = Get32(b + 0x40);
  h.first_difat_sector = Get32(b + 0x44);
  h.num_difat_sectors = Get32(b + 0x48);
  for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i) h.difat[i] = Get32(b + 0x4C + 4 * i);
  *out = h;
  return S_OK;
}

void Header::Serialize(std::uint8_t (&b)[kHeaderSize]) const {
  // Clears the ranges that no line below writes, such as 0x22 to 0x27.
  std::memset(b, 0, kHeaderSize);
  std::memcpy(b, kSignature, sizeof kSignature);
  Put16(b + 0x18, 0x003E);
  Put16(b + 0x1A, major_version);
  Put16(b + 0x1C, 0xFFFE);
  Put16(b + 0x1E, sector_shift);
  Put16(b + 0x20, 6);
  // Version 3 keeps no count of directory sectors.
  Put32(b + 0x28, major_version == 3 ? 0 : num_dir_sectors);
  Put32(b + 0x2C, num_fat_sectors);
  Put32(b + 0x30, first_dir_sector);
  Put32(b + 0x34, transaction_signature);
  Put32(b + 0x38, kMiniStreamCutoff);
  Put32(b + 0x3C, first_minifat_sector);
  Put32(b + 0x40, num_minifat_sectors);
  Put32(b + 0x44, first_difat_sector);
  Put32(b + 0x48, num_difat_sectors);
  for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i) Put32(b + 0x4C + 4 * i, difat[i]);
}

}  // namespace kelo::stg::cfb
