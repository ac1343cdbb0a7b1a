// The storage documents a device page exchanges through the clipboard:
// user fields, a routine test, a service-note list or one service note,
// each as the XML storage document the file-system engine reads and
// writes.
//
// Clipboard text is outside input: it is taken only when it is no larger
// than kMaxClipboardText, is one "<KeloStorage" document that the engine
// reads whole, and holds one of the four sections, as its root or as the
// one child of a root without properties (a note list holding notes only,
// field sections holding no child sections). Anything
// else is refused whole, and a refused document changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::store {
class CKeloStoreDevice;
}

namespace kelo::dialogs {

inline constexpr std::size_t kMaxClipboardText = 1 << 20;

enum class DeviceClipboardKind { kUserFields, kRoutineTest, kServiceNotes, kServiceNote };

struct DeviceClipboardDocument {
  DeviceClipboardKind kind;
  kelo::corelib::CKeloStorage storage;  // a storage of its own, read from the text
};

// The document in the clipboard text (UTF-8), or nothing.
std::optional<DeviceClipboardDocument> ParseDeviceClipboard(const std::string& text);

// Copies the document into the device: fields into its user fields or
// routine test (made when missing; fields of the same name replaced),
// notes one by one into its service-note list. False when a step failed;
// notes added before the failure are removed again.
bool PasteIntoDevice(const DeviceClipboardDocument& document, kelo::store::CKeloStoreDevice& device);

// The storage as the clipboard's text (UTF-8); empty when it cannot be
// written.
std::string DeviceClipboardText(const kelo::corelib::CKeloStorage& storage);

}  // namespace kelo::dialogs
