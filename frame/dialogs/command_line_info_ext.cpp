#include "frame/dialogs/command_line_info_ext.h"

#include <cstdlib>
#include <iterator>

namespace kelo::dialogs {
namespace {

struct FlagSwitch {
  const char* name;
  unsigned flag;
};

constexpr FlagSwitch kFlagSwitches[] = {
    {"Maintenance", CCommandLineInfoExt::kMaintenance},
    {"NoCheckup", CCommandLineInfoExt::kNoCheckup},
    {"CreateDeviceList", CCommandLineInfoExt::kCreateDeviceList},
    {"NoStartup", CCommandLineInfoExt::kNoStartup},
    {"ResetTransfers", CCommandLineInfoExt::kResetTransfers},
};

enum class Valued { kFileHashes, kProductVersion, kCareTaker, kCompany, kProduct };

struct ValuedSwitch {
  const char* prefix;
  Valued kind;
};

// In the order they are tried.
constexpr ValuedSwitch kValuedSwitches[] = {
    {"FILEHASHES:", Valued::kFileHashes}, {"PRODUCTVERSION:", Valued::kProductVersion},
    {"CARETAKER:", Valued::kCareTaker},   {"COMPANY:", Valued::kCompany},
    {"PRODUCT:", Valued::kProduct},
};

CString UpperWithoutLeadingBlanks(CString value) {
  value.TrimLeft(' ');
  value.MakeUpper();
  return value;
}

// A whole number, else none (the mode then stays unset).
bool ParseCareTaker(CString value, int* mode) {
  value.TrimLeft(' ');
  if (value.IsEmpty()) return false;
  char* end = nullptr;
  const long number = std::strtol(value.GetString(), &end, 10);
  if (end == value.GetString() || *end != '\0') return false;
  *mode = static_cast<int>(number);
  return true;
}

}  // namespace

void CCommandLineInfoExt::ParseParamFlag(LPCSTR param) {
  const CString argument(param);
  // "dde" means something else to the toolkit than it does here.
  if (argument.CompareNoCase("dde") != 0) CCommandLineInfo::ParseParamFlag(param);
  server_command_ = kServerNone;
  if (argument.CompareNoCase("RegServer") == 0) {
    server_command_ = kServerRegister;
    return;
  }
  if (argument.CompareNoCase("UnregServer") == 0) {
    server_command_ = kServerUnregister;
    return;
  }
  for (const FlagSwitch& entry : kFlagSwitches) {
    if (argument.CompareNoCase(entry.name) == 0) {
      flags_ |= entry.flag;
      return;
    }
  }
  ParseValuedSwitch(argument);
}

bool CCommandLineInfoExt::ParseValuedSwitch(const CString& argument) {
  CString upper = argument;
  upper.MakeUpper();
  for (const ValuedSwitch& entry : kValuedSwitches) {
    const int length = static_cast<int>(std::char_traits<char>::length(entry.prefix));
    if (upper.Left(length) != entry.prefix) continue;
    const CString value = argument.Mid(length);
    switch (entry.kind) {
      case Valued::kFileHashes: file_hashes_ = UpperWithoutLeadingBlanks(value); break;
      case Valued::kProductVersion: product_version_ = UpperWithoutLeadingBlanks(value); break;
      case Valued::kCareTaker: ParseCareTaker(value, &care_taker_); break;
      case Valued::kCompany: company_ = value; break;
      case Valued::kProduct: product_ = value; break;
    }
    return true;
  }
  return false;
}

CString CCommandLineInfoExt::GetRegistryKey(LPCSTR base_company, LPCSTR base_product) const {
  return CString("Software\\") + GetCompanyOr(base_company) + "\\" + GetProductOr(base_product);
}

}  // namespace kelo::dialogs
