/*
 * Holds the text and media rules behind a recorder entry: the setters trim what they are given,
 * drive profiles are mapped to media kind flags, and a single flag is mapped to the capacity shown
 * to the user.
 */
#include "frame/backup/disc/disc_data.h"

namespace kelo::backup {

std::string TrimmedText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A non-blank character was found above, so this cannot fail. For " ab " first is 1 and last is
  // 2, which gives a length of 2.
  const size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string MediaKindText(DWORD kind) {
  // Matches one flag exactly; a combination such as kMediaCd | kMediaDvd, which is 3, gives an
  // empty text.
  switch (kind) {
    case kMediaCd: return "700MB";
    case kMediaDvd: return "4.7GB";
    case kMediaDvdDualLayer: return "8.5GB";
    default: return {};
  }
}

DWORD MediaKindsOfProfile(int profile) {
  switch (profile) {
    case 0x08:  // CD-ROM
    case 0x09:  // CD-R
    case 0x0A:  // CD-RW
      return kMediaCd;
    case 0x10:  // DVD-ROM
    case 0x11:  // DVD-R sequential
    case 0x12:  // DVD-RAM
    case 0x13:  // DVD-RW restricted overwrite
    case 0x14:  // DVD-RW sequential
    case 0x1A:  // DVD+RW
    case 0x1B:  // DVD+R
      return kMediaDvd;
    case 0x15:  // DVD-R dual layer sequential
    case 0x16:  // DVD-R dual layer jump
    case 0x2A:  // DVD+RW dual layer
    case 0x2B:  // DVD+R dual layer
      return kMediaDvdDualLayer;
    default:
      return 0;
  }
}

void CDiscData::SetName(std::string_view name) { name_ = TrimmedText(name); }
void CDiscData::SetDevicePath(std::string_view path) { device_path_ = TrimmedText(path); }
void CDiscData::SetUniqueId(std::string_view id) { unique_id_ = TrimmedText(id); }
void CDiscData::SetVendor(std::string_view vendor) { vendor_ = TrimmedText(vendor); }
void CDiscData::SetProduct(std::string_view product) { product_ = TrimmedText(product); }
void CDiscData::SetRevision(std::string_view revision) { revision_ = TrimmedText(revision); }

// The brackets and the comma stay even when product and vendor are empty.
std::string CDiscData::GetDisplayName() const { return name_ + " [" + product_ + ", " + vendor_ + "]"; }

}  // namespace kelo::backup
