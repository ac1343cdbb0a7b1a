/*
 * Translates between the format id of a property set and the name of the stream or storage that
 * holds it. A short table covers the ids with readable names; other ids are spelled as 26
 * characters of five bits each, which the reverse direction packs back into 16 bytes. Both
 * directions consult the table before the coding, and neither keeps any state between calls.
 */
#include "platform/stg/property_set_name.h"

#include <cstring>
#include <string_view>

namespace {

constexpr OLECHAR kPrefix = 0x05;
// 128 bits in groups of five need 26 characters: 25 of them cover 125 bits and the last carries
// the remaining three.
constexpr std::size_t kCodedLength = 26;
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz012345";

struct WellKnownName {
  FMTID fmtid;
  std::u16string_view name;  // without the prefix character
};

constexpr FMTID kGlobalInfo = {0x56616F00, 0xC154, 0x11CE, {0x85, 0x53, 0x00, 0xAA, 0x00, 0xA1, 0xF9, 0x5B}};
constexpr FMTID kImageContents = {0x56616400, 0xC154, 0x11CE, {0x85, 0x53, 0x00, 0xAA, 0x00, 0xA1, 0xF9, 0x5B}};
constexpr FMTID kImageInfo = {0x56616500, 0xC154, 0x11CE, {0x85, 0x53, 0x00, 0xAA, 0x00, 0xA1, 0xF9, 0x5B}};

// The first entry of a name wins when a name is decoded.
constexpr WellKnownName kWellKnown[] = {
    {FMTID_SummaryInformation, u"SummaryInformation"},
    {FMTID_DocSummaryInformation, u"DocumentSummaryInformation"},
    {FMTID_UserDefinedProperties, u"DocumentSummaryInformation"},
    {kGlobalInfo, u"GlobalInfo"},
    {kImageContents, u"ImageContents"},
    {kImageInfo, u"ImageInfo"},
};

// Bit k of the coded string is bit k % 8 of byte k / 8; groups of five bits
// are read least significant bit first.
void Encode(const FMTID& fmtid, OLECHAR* out) {
  BYTE bytes[16];
  std::memcpy(bytes, &fmtid, 16);
  // The 128 bits as one number, byte 0 lowest; the last group reads zeros
  // above bit 127.
  unsigned __int128 bits = 0;
  for (int i = 15; i >= 0; --i) bits = bits << 8 | bytes[i];
  for (std::size_t j = 0; j < kCodedLength; ++j) {
    std::size_t bit = j * 5;
    unsigned value = static_cast<unsigned>(bits >> bit) & 0x1F;
    char c = kAlphabet[value];
    // Letters that start on a byte boundary (characters 0, 8, 16 and 24) are written in upper
    // case. The case carries no data, since ValueOf reads both alike.
    if (bit % 8 == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    out[j] = static_cast<OLECHAR>(c);
  }
}

int ValueOf(OLECHAR c) {
  if (c >= u'a' && c <= u'z') return c - u'a';
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'0' && c <= u'5') return 26 + (c - u'0');
  return -1;
}

bool Decode(std::u16string_view name, FMTID* out) {
  if (name.size() != kCodedLength) return false;
  BYTE bytes[17] = {};
  for (std::size_t j = 0; j < kCodedLength; ++j) {
    int value = ValueOf(name[j]);
    if (value < 0) return false;
    std::size_t bit = j * 5;
    // A group may straddle two bytes: character 3 starts at bit 15, so a value of 31 shifted by 7
    // is 0xF80, which gives 0x80 to byte 1 and 0x0F to byte 2.
    unsigned shifted = static_cast<unsigned>(value) << (bit % 8);
    bytes[bit / 8] |= static_cast<BYTE>(shifted);
    bytes[bit / 8 + 1] |= static_cast<BYTE>(shifted >> 8);
  }
  if (bytes[16] != 0) return false;  // bits beyond the 128 of a GUID
  std::memcpy(out, bytes, 16);
  return true;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

HRESULT FmtIdToPropStgName(const FMTID* pfmtid, LPOLESTR oszName) {
  if (!pfmtid || !oszName) return STG_E_INVALIDPARAMETER;
  oszName[0] = kPrefix;
  for (const WellKnownName& known : kWellKnown) {
    if (known.fmtid == *pfmtid) {
      known.name.copy(oszName + 1, known.name.size());
      oszName[1 + known.name.size()] = 0;
      return S_OK;
    }
  }
  Encode(*pfmtid, oszName + 1);
  oszName[1 + kCodedLength] = 0;
  return S_OK;
}

HRESULT PropStgNameToFmtId(const LPOLESTR oszName, FMTID* pfmtid) {
  if (!oszName || !pfmtid) return STG_E_INVALIDPARAMETER;
  std::u16string_view name(oszName);
  if (!name.empty() && name.front() == kPrefix) name.remove_prefix(1);
  // The table has to come before the coding: DocumentSummaryInformation also has 26 letters, and
  // Decode would refuse it, since its last letter, n, is 13 and reaches past bit 127.
  for (const WellKnownName& known : kWellKnown) {
    if (EqualsIgnoringCase(name, known.name)) {
      *pfmtid = known.fmtid;
      return S_OK;
    }
  }
  FMTID decoded;
  if (!Decode(name, &decoded)) return STG_E_INVALIDNAME;
  *pfmtid = decoded;
  return S_OK;
}
