// The header at the start of a compound file.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/hresult.h"
#include "platform/stg/cfb_format.h"

namespace kelo::stg::cfb {

struct Header {
  std::uint16_t major_version = 3;
  std::uint16_t sector_shift = 9;
  std::uint32_t num_dir_sectors = 0;
  std::uint32_t num_fat_sectors = 0;
  std::uint32_t first_dir_sector = kEndOfChain;
  std::uint32_t transaction_signature = 0;
  std::uint32_t first_minifat_sector = kEndOfChain;
  std::uint32_t num_minifat_sectors = 0;
  std::uint32_t first_difat_sector = kEndOfChain;
  std::uint32_t num_difat_sectors = 0;
  std::array<std::uint32_t, kHeaderDifatEntries> difat;

  Header() { difat.fill(kFreeSect); }
  std::uint32_t SectorSize() const { return 1u << sector_shift; }

  // S_FALSE: no signature (not a compound file); STG_E_INVALIDHEADER: a
  // signature with fields this format does not allow.
  static HRESULT Parse(const std::uint8_t (&bytes)[kHeaderSize], Header* out);
  void Serialize(std::uint8_t (&bytes)[kHeaderSize]) const;
};

}  // namespace kelo::stg::cfb
