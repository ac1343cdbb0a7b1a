// Opening an engine's own compound file (the audit file, the record
// database) by path: an existing file is opened only when it is what the
// engine expects, and a file is created only where none exists. A file that
// is damaged or belongs to something else is left exactly as it is.
//
// A store finds the sections of its file by class: a section that is listed
// but cannot be opened, or a second section of a class, of which a look-up
// by class only ever finds the first, would make the file read as if that
// section were missing and take a second one beside it. Such a file is
// damaged, not empty.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "store/kelo_store_file.h"

namespace kelo::engines {

enum class StoreFileOpen {
  kOpened,   // an existing file of the class
  kCreated,  // a new file, marked with the class
  kDamaged,  // something exists at the path that is no compound file
  kForeign,  // a compound file of another class
  kFailed,   // no path, or the file could be neither opened nor created
};

// Whether a root without a class, but with content, is one of the engine's
// own files from before files were marked with their class.
using OlderFileTest = bool (*)(const kelo::corelib::CKeloStorage& root);

// What made a compound file of the engine's damaged (kDamaged).
struct SectionDamage {
  enum class Kind {
    kNone,        // none found: the file is no compound file, or whole
    kUnreadable,  // `section` is listed but cannot be opened
    kClassTwice,  // `section` has the class of `first`, listed before it
  };
  Kind kind = Kind::kNone;
  std::u16string section;
  std::u16string first;
};

// On kOpened and kCreated the store holds the root; otherwise it is empty.
// A root without a class is taken, and given the class, when it is blank
// or `isOlderFile` (when given) recognises it; otherwise it is kForeign.
// A file of the engine whose sections are damaged is kDamaged, with what
// was found in `damage` when given, and is not changed.
StoreFileOpen OpenStoreFile(kelo::store::CKeloStoreFile& store, LPCSTR path, ULONG mode, LPCSTR classId,
                            OlderFileTest isOlderFile = nullptr, SectionDamage* damage = nullptr);

inline bool IsOpen(StoreFileOpen result) {
  return result == StoreFileOpen::kOpened || result == StoreFileOpen::kCreated;
}

}  // namespace kelo::engines
