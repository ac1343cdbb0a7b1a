// What a device's printouts, PDF documents and labels contain: one child
// section of boolean options per kind of output.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreOutputOptionsHardcopy;
class CKeloStoreOutputOptionsPdf;
class CKeloStoreOutputOptionsKeloLabel;

class CKeloStoreOutput : public CKeloStore {
 public:
  CKeloStoreOutput() = default;
  explicit CKeloStoreOutput(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  kelo::corelib::CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> GetHardcopy(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreOutputOptionsPdf> GetPdf(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreOutputOptionsKeloLabel> GetLabelPrint(bool create, bool notify);
};

class CKeloStoreOutputOptions : public CKeloStore {
 public:
  enum Option : ULONG {
    CAPTION = 3,
    CHART = 4,
    REPORT = 5,
    PROTOCOLS = 6,
    USER_FIELDS = 7,
    MEASURED_VALUES = 8,
    INFORMATION = 9,
    COLOUR = 102,
  };

  CKeloStoreOutputOptions() = default;
  explicit CKeloStoreOutputOptions(const kelo::corelib::CKeloStorage& storage, ULONG displayBase = 0)
      : CKeloStore(storage), display_base_(displayBase) {}

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // All options on.
  bool SetDefaults();
  bool GetOption(ULONG id) const;
  void SetOption(ULONG id, bool on);

 protected:
  ULONG display_base_ = 0;
};

class CKeloStoreOutputOptionsHardcopy : public CKeloStoreOutputOptions {
 public:
  CKeloStoreOutputOptionsHardcopy() = default;
  explicit CKeloStoreOutputOptionsHardcopy(const kelo::corelib::CKeloStorage& storage) : CKeloStoreOutputOptions(storage, 0) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
};

// Hidden from the device's property views.
class CKeloStoreOutputOptionsPdf : public CKeloStoreOutputOptions {
 public:
  CKeloStoreOutputOptionsPdf() : CKeloStoreOutputOptions(kelo::corelib::CKeloStorage(), kelo::storage::spdInvisible) {}
  explicit CKeloStoreOutputOptionsPdf(const kelo::corelib::CKeloStorage& storage) : CKeloStoreOutputOptions(storage, kelo::storage::spdInvisible) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
};

class CKeloStoreOutputOptionsKeloLabel : public CKeloStore {
 public:
  enum Option : ULONG { CAPTION = 3, LABELS = 4 };

  CKeloStoreOutputOptionsKeloLabel() = default;
  explicit CKeloStoreOutputOptionsKeloLabel(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  bool GetLabels() const;
  void SetLabels(bool on);
};

}  // namespace kelo::store
