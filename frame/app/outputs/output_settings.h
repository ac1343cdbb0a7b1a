// COutputSettings: the options of one print or PDF output (which parts of
// a record go out), held in a temporary output-options storage, exchanged
// with an export module's option page and remembered per printer in the
// profile (binary value "Export" of "Printer\<device>": magic 0xFADE,
// version 2, options 4, 5, 6, 7, 8, 9 and 102 as 32-bit integers; version
// 1 records are read too).
//
// CPrinterSettings: the page settings of a printer, stored per printer in
// the profile, only the fields its device mode marks as present, and the
// printer chosen last.
//
// GUI thread; the storage lives with its dialog.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/export/export_interfaces.h"

namespace kelo::app {

// The part of a printer's device mode that the frame keeps.
struct DeviceMode {
  static constexpr DWORD kOrientation = 0x1;
  static constexpr DWORD kPaperSize = 0x2;
  static constexpr DWORD kPaperLength = 0x4;
  static constexpr DWORD kPaperWidth = 0x8;
  static constexpr DWORD kCopies = 0x100;
  static constexpr DWORD kPrintQuality = 0x400;
  static constexpr DWORD kColor = 0x800;
  static constexpr DWORD kDuplex = 0x1000;
  static constexpr DWORD kCollate = 0x8000;

  CString device_name;
  DWORD fields = 0;  // which of the values below are present
  int orientation = 0;
  int paper_size = 0;
  int paper_length = 0;
  int paper_width = 0;
  int copies = 0;
  int print_quality = 0;
  int color = 0;
  int duplex = 0;
  int collate = 0;
};

class COutputSettings {
 public:
  static constexpr DWORD kMagic = 0xFADE;

  // The held storage, shared; invalid while there is none.
  kelo::corelib::CKeloStorage GetStorage() const { return storage_; }
  // A new storage holding a copy of the given one.
  bool SetFrom(IDispatch* storage);
  // Makes the default options when none are held.
  bool EnsureStorage();
  bool GetOption(ULONG id) const;
  void SetOption(ULONG id, bool on);

  // The option page's side; false when the page answers no IExportGui or
  // refuses.
  bool LoadIntoPage(IUnknown* page);
  bool SaveFromPage(IUnknown* page);

  bool LoadForPrinter(const DeviceMode& mode);
  bool SaveForPrinter(const DeviceMode& mode);

 private:
  kelo::corelib::CKeloStorage Options() const;

  kelo::corelib::CKeloStorage storage_;
};

class CPrinterSettings {
 public:
  static CString GetDefaultPrinter();
  static bool SaveDevMode(const DeviceMode& mode);
  // Each present field keeps its value when the profile has none.
  static void LoadDevMode(DeviceMode& mode);
};

}  // namespace kelo::app
