// CCommandLineInfoExt: the program's own switches on top of the toolkit's.
//
//   RegServer / UnregServer   server command 6 / 7: register or unregister
//                             the automation server and end
//   Maintenance, NoCheckup, CreateDeviceList, NoStartup, ResetTransfers
//                             flags 1, 2, 4, 8, 32
//   FILEHASHES:text, PRODUCTVERSION:text
//                             the text, upper case, leading blanks removed
//   CARETAKER:number          the care-taker mode (unset when empty)
//   COMPANY:text, PRODUCT:text
//                             the registry key's company and product words,
//                             in the case typed
//
// Names compare without regard to case; an argument that matches no switch
// is ignored. The application keeps the object for the whole run.
#pragma once

#include "frame/dialogs/command_line_info.h"

namespace kelo::dialogs {

class CCommandLineInfoExt : public CCommandLineInfo {
 public:
  static constexpr int kServerNone = -1;
  static constexpr int kServerRegister = 6;
  static constexpr int kServerUnregister = 7;
  static constexpr int kCareTakerUnset = -1;
  static constexpr int kCareTakerDefault = 3;

  enum Flag : unsigned {
    kMaintenance = 1,
    kNoCheckup = 2,
    kCreateDeviceList = 4,
    kNoStartup = 8,
    kResetTransfers = 32,
  };

  bool HasFlag(unsigned flag) const { return (flags_ & flag) != 0; }
  void ClearFlag(unsigned flag) { flags_ &= ~flag; }
  unsigned GetFlags() const { return flags_; }
  int GetServerCommand() const { return server_command_; }
  const CString& GetFileHashes() const { return file_hashes_; }
  const CString& GetProductVersion() const { return product_version_; }
  // 3 when the switch was not given.
  int GetCareTaker() const { return care_taker_ == kCareTakerUnset ? kCareTakerDefault : care_taker_; }
  const CString& GetCompany() const { return company_; }
  const CString& GetProduct() const { return product_; }

  // The words that name the registry key and the profile: the command
  // line's when given, else the application's base names.
  CString GetCompanyOr(LPCSTR base_company) const { return company_.IsEmpty() ? CString(base_company) : company_; }
  CString GetProductOr(LPCSTR base_product) const { return product_.IsEmpty() ? CString(base_product) : product_; }
  // "Software\<company>\<product>", the key under HKEY_CURRENT_USER that
  // holds the profile and that its snapshots copy.
  CString GetRegistryKey(LPCSTR base_company, LPCSTR base_product) const;

 protected:
  void ParseParamFlag(LPCSTR param) override;

 private:
  bool ParseValuedSwitch(const CString& argument);

  int server_command_ = kServerNone;
  unsigned flags_ = 0;
  CString file_hashes_;
  CString product_version_;
  int care_taker_ = kCareTakerUnset;
  CString company_;
  CString product_;
};

}  // namespace kelo::dialogs
