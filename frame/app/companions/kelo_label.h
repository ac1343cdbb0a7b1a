// CKeloLabel: prints the label of one record with the label program. The
// record's data go to the program as one argument of nine fields, each
// ended by the record separator (0x1E): message string 700, the device's
// name (its first 30 characters), id and cycle counter, the charge number,
// the cycle's start as "%y%m%d%H%M", the caller's text, the program name,
// and "1" for a reprint or "0". The program runs to its end; a reprint is
// audited afterwards.
#pragma once

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "corelib/storage_client/kelo_storage.h"

namespace kelo::app {

class CKeloLabel {
 public:
  static constexpr char kSeparator = '\x1E';
  static constexpr int kDeviceNameLength = 30;

  // A storage that is no record is not kept.
  explicit CKeloLabel(const CKeloStorage& record);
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
  // The record's release passed (state 1 or 3).
  bool IsPassed() const;
  bool IsLabelPrintingOn() const;
  bool IsLabelPrintingUndecided() const;

  std::string BuildArguments(const char* text) const;
  // Nothing happens without the program. True when it ran.
  bool Run(const char* text);

 private:
  CComVariant LabelSetting() const;

  CKeloStorage record_;
  bool reprint_ = false;
};

}  // namespace kelo::app
