/*
 * Converts the options to and from a fixed stream of seven 32-bit values. Loading checks the first
 * two, magic and version, before it touches a field; saving writes them together with the five
 * fields. Both methods list the fields in stored order, which differs from the order in the class,
 * so the two lists must be changed together.
 */
#include "export/pdf/settings.h"

#include <array>

#include "platform/corelib/storage_client/kelo_stream.h"

namespace kelo::exports::pdf {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

constexpr ULONG kStreamSize = 7 * 4;

LONG LongAt(const std::array<BYTE, kStreamSize>& bytes, ULONG offset) {
  // Built from single bytes, so the result does not depend on the machine's byte order: DE FA 00
  // 00 gives 0x0000FADE. The shifts are done unsigned to keep the top byte out of a sign bit.
  return static_cast<LONG>(static_cast<ULONG>(bytes[offset]) | static_cast<ULONG>(bytes[offset + 1]) << 8 |
                           static_cast<ULONG>(bytes[offset + 2]) << 16 | static_cast<ULONG>(bytes[offset + 3]) << 24);
}

void PutLong(std::array<BYTE, kStreamSize>& bytes, ULONG offset, LONG value) {
  const ULONG bits = static_cast<ULONG>(value);
  for (ULONG i = 0; i < 4; ++i) bytes[offset + i] = static_cast<BYTE>(bits >> (8 * i));
}

}  // namespace

bool CSettings::LoadFromStorage(const CKeloStorage& storage) {
  if (!storage.IsValid()) return false;
  const CKeloStream stream = storage.GetStream(kSettingsStreamName);
  if (!stream.IsValid()) return false;
  std::array<BYTE, kStreamSize> bytes{};
  ULONG read = 0;
  stream.Read(bytes.data(), kStreamSize, 0, &read);
  // The number of bytes read decides, not the result of Read; fewer than 8 cannot hold both magic
  // and version.
  if (read < 8 || LongAt(bytes, 0) != kSettingsMagic || LongAt(bytes, 4) != kSettingsVersion) return false;
  // The stored order: the count comes before the colour flag.
  LONG* const fields[] = {&ShowChartSeparately, &PrintMeasuredValues, &KeepChartConfiguration, &MeasuredValueCount,
                          &PrintInColour};
  ULONG offset = 8;
  for (LONG* field : fields) {
    // With 20 bytes read, the fields at 8, 12 and 16 are taken; the count at 20 would need 24, so
    // loading ends with false and those three stay changed.
    if (offset + 4 > read) return false;
    *field = LongAt(bytes, offset);
    offset += 4;
  }
  return true;
}

bool CSettings::SaveToStorage(const CKeloStorage& storage) const {
  if (!storage.IsValid()) return false;
  CKeloStream stream = storage.GetStream(kSettingsStreamName);
  // Created just when missing; an existing stream is overwritten from its start.
  if (!stream.IsValid()) stream = storage.CreateStream(kSettingsStreamName);
  if (!stream.IsValid() || !stream.SeekToBegin()) return false;
  std::array<BYTE, kStreamSize> bytes{};
  const LONG values[] = {kSettingsMagic,  kSettingsVersion,   ShowChartSeparately, PrintMeasuredValues,
                         KeepChartConfiguration, MeasuredValueCount, PrintInColour};
  for (ULONG i = 0; i < std::size(values); ++i) PutLong(bytes, 4 * i, values[i]);
  return stream.Write(bytes.data(), kStreamSize);
}

}  // namespace kelo::exports::pdf
