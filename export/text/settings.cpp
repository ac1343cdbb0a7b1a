/*
 * Marks a storage as holding a text export's options and recognises that mark again. Saving
 * encodes two constants into eight bytes at the start of a stream; loading decodes the same layout
 * and compares. Neither touches a member of CSettings, so a successful load changes nothing in the
 * object.
 */
#include "export/text/settings.h"

#include <array>

#include "platform/corelib/storage_client/kelo_stream.h"

namespace kelo::text_export {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

constexpr ULONG kStreamBytes = 8;

void PutLittleEndian(ULONG value, BYTE* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(value >> (8 * i));
}

ULONG GetLittleEndian(const BYTE* in) {
  ULONG value = 0;
  // Goes from the highest byte down, since each step shifts what is gathered: DE FA 00 00 gives
  // 0x0000FADE.
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

}  // namespace

bool CSettings::LoadFromStorage(const CKeloStorage& storage) {
  if (!storage.IsValid()) return false;
  const CKeloStream stream = storage.GetStream(kSettingsStreamName, sofNoCreate);
  if (!stream.IsValid()) return false;
  std::array<BYTE, kStreamBytes> bytes{};
  ULONG read = 0;
  // A stream cut short must stop here, or the array's zeros would pass for the bytes not read.
  if (!stream.Read(bytes.data(), kStreamBytes, 0, &read) || read != kStreamBytes) return false;
  return GetLittleEndian(&bytes[0]) == kSettingsMagic && GetLittleEndian(&bytes[4]) == kSettingsVersion;
}

bool CSettings::SaveToStorage(const CKeloStorage& storage) const {
  if (!storage.IsValid()) return false;
  CKeloStream stream = storage.GetStream(kSettingsStreamName, sofNoCreate);
  if (!stream.IsValid()) stream = storage.CreateStream(kSettingsStreamName);
  // An opened stream may be one the storage keeps, with the position its
  // last user left; the values belong at the start.
  if (!stream.IsValid() || !stream.SeekToBegin()) return false;
  std::array<BYTE, kStreamBytes> bytes{};
  PutLittleEndian(kSettingsMagic, &bytes[0]);
  PutLittleEndian(kSettingsVersion, &bytes[4]);
  return stream.Write(bytes.data(), kStreamBytes);
}

}  // namespace kelo::text_export
