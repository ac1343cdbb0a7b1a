// CKeloStoreSettingsSurface: the look of the program (the colours of
// released and unreleased records, the release dialog's choice lists) as a
// property tree for the surface settings page: Describe writes the
// definitions with the current profile values, Apply writes the values the
// user chose back to the profile. Its sections are
// CKeloStoreSettingsSurfaceColors ("Colors"), CKeloStoreSettingsSurfaceDialogs
// ("Dialogs") and, inside that, CKeloStoreSettingsSurfaceDialogClearing
// ("Clearing").
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "store/kelo_store.h"
#include "store/kelo_store_file.h"

namespace kelo::app {

class CKeloStoreSettingsSurfaceColors : public kelo::store::CKeloStore {
 public:
  explicit CKeloStoreSettingsSurfaceColors(const kelo::corelib::CKeloStorage& storage);
  static LPCSTR GetClassId() { return "{7D4E044D-FDA1-4AFF-A6E7-B172EBED85EC}"; }
  static LPCSTR GetStorageName() { return "Colors"; }
  bool Describe();
  bool Apply();
};

class CKeloStoreSettingsSurfaceDialogClearing : public kelo::store::CKeloStore {
 public:
  explicit CKeloStoreSettingsSurfaceDialogClearing(const kelo::corelib::CKeloStorage& storage);
  static LPCSTR GetClassId() { return "{2D40FE52-98E7-4D6B-AE13-95CBC15D0EEB}"; }
  static LPCSTR GetStorageName() { return "Clearing"; }
  bool Describe();
  bool Apply();
};

class CKeloStoreSettingsSurfaceDialogs : public kelo::store::CKeloStore {
 public:
  explicit CKeloStoreSettingsSurfaceDialogs(const kelo::corelib::CKeloStorage& storage);
  static LPCSTR GetClassId() { return "{A8B532B1-6DF8-4B53-8DDF-E051203ACC68}"; }
  static LPCSTR GetStorageName() { return "Dialogs"; }
  kelo::corelib::CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogClearing> GetClearing();
  bool Describe();
};

class CKeloStoreSettingsSurface : public kelo::store::CKeloStoreFile {
 public:
  using kelo::store::CKeloStoreFile::CKeloStoreFile;
  static LPCSTR GetClassId() { return "{BBB2275A-D55C-40FD-86C6-9C826669D0BE}"; }

  bool InitNewFile() override { return storage_.SetClass(GetClassId()); }
  kelo::corelib::CManagedObjectPtr<CKeloStoreSettingsSurfaceColors> GetColors();
  kelo::corelib::CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogs> GetDialogs();
  bool Describe();
  bool Apply();
};

}  // namespace kelo::app
