// CKeloLabel: prints the label of one record with the label program, for a
// record storage or for the one item selected in a record list. The
// record's data go to the program as one argument of nine fields, each
// ended by the record separator (0x1E): message string 700, the device's
// name (its first 30 characters), id and cycle counter, the charge number,
// the cycle's start as "%y%m%d%H%M", the caller's text, the program name,
// and "1" for a reprint or "0". From a list they are its columns 3, 2, 10,
// 8, 5 (a date in the language's form or in that of another language of
// the program), the text or else column 9, and 11; without exactly one
// selected item the fields 1 to 7 stay empty. The program runs to its end;
// a reprint is audited afterwards.
#pragma once

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "views/file_list/control/file_list_view_interface.h"

namespace kelo::app {

class CKeloLabel {
 public:
  static constexpr char kSeparator = '\x1E';
  static constexpr int kDeviceNameLength = 30;

  // A storage that is no record is not kept.
  explicit CKeloLabel(const kelo::corelib::CKeloStorage& record);
  // Over a record list's view control.
  explicit CKeloLabel(kelo::views::file_list::IGuiFileListView* list);
  virtual ~CKeloLabel() = default;

  void SetReprint(bool reprint) { reprint_ = reprint; }
  static bool IsLabelLink(const CString& name);
  // "kelolabel" in the program folder, else in the folder the setting of
  // the label program names; empty when neither exists.
  static std::string GetProgramPath();
  // The label program's file version, "(1.2.3.4)"; empty without one.
  static CString GetProgramVersion();
  // The database has the label link, it is enabled, and the program is there.
  static bool IsProgramAvailable();
  // The record's release passed (state 1 or 3); of a list: its one
  // selected item says so in column 14.
  bool IsPassed() const;
  bool IsLabelPrintingOn() const;
  bool IsLabelPrintingUndecided() const;

  std::string BuildArguments(const char* text) const;
  // Nothing happens without the program. True when it ran.
  bool Run(const char* text);

 private:
  void AuditReprint();
  CComVariant LabelSetting() const;
  // The one selected item of the list, VT_EMPTY unless exactly one is.
  CComVariant SelectedItem() const;
  std::string Column(const VARIANT& item, ULONG column) const;
  void ListFields(const VARIANT& item, const char* text, std::string* fields) const;

  kelo::corelib::CKeloStorage record_;
  CComPtr<kelo::views::file_list::IGuiFileListView> list_;
  bool reprint_ = false;
};

}  // namespace kelo::app
