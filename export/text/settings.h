// CSettings: the options of the text export, which are none. Its stream
// "TextExportSettings" (at the top level of an options or job storage)
// carries only a magic and a version, two 32-bit little-endian values, so
// that a reader can tell a text export's options from anything else.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::text_export {

inline constexpr char kSettingsStreamName[] = "TextExportSettings";
inline constexpr ULONG kSettingsMagic = 0x0000FADE;
inline constexpr ULONG kSettingsVersion = 1;

class CSettings {
 public:
  virtual ~CSettings() = default;

  // True only when the stream exists and holds the magic and the version;
  // never creates the stream.
  bool LoadFromStorage(const kelo::corelib::CKeloStorage& storage);
  // Writes the magic and the version from the start of the stream, which
  // is created when missing; false when either could not be written.
  bool SaveToStorage(const kelo::corelib::CKeloStorage& storage) const;
};

}  // namespace kelo::text_export
