#include "frame/app/command_line_info.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace kelo::app {
namespace {

bool Is(const char* param, const char* name) { return strcasecmp(param, name) == 0; }

struct FlagSwitch {
  const char* name;
  DWORD bit;
};

constexpr FlagSwitch kFlagSwitches[] = {
    {"Maintenance", kCmdLineMaintenance},       {"NoCheckup", kCmdLineNoCheckup},
    {"CreateDeviceList", kCmdLineCreateDeviceList}, {"NoStartup", kCmdLineNoStartup},
    {"ResetTransfers", kCmdLineResetTransfers},
};

// The value after the key when the upper-cased switch begins with it.
bool KeyValue(const CString& upper, const CString& original, const char* key, CString& value) {
  const int length = static_cast<int>(std::strlen(key));
  if (upper.GetLength() < length || upper.Left(length) != CString(key)) return false;
  const int colon = original.Find(':');
  value = original.Mid(colon + 1);
  return true;
}

// A decimal integer at the start of the text, as the C library reads it.
int DecimalPrefix(const CString& text) {
  errno = 0;
  long value = std::strtol(text.GetString(), nullptr, 10);
  if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return 0;
  return static_cast<int>(value);
}

}  // namespace

bool CCommandLineInfo::IsSwitch(const char* argument) { return argument != nullptr && argument[0] == '-'; }

void CCommandLineInfo::ParseArguments(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const char* argument = arguments[i].c_str();
    const bool is_switch = IsSwitch(argument);
    ParseParam(is_switch ? argument + 1 : argument, is_switch, i + 1 == arguments.size());
  }
}

void CCommandLineInfo::ParseParam(const char* param, bool is_switch, bool last) {
  if (param == nullptr) return;
  if (is_switch)
    ParseParamFlag(param);
  else
    ParseParamNotFlag(param);
  ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const char* param) {
  if (Is(param, "pt"))
    shell_command_ = FilePrintTo;
  else if (Is(param, "p"))
    shell_command_ = FilePrint;
  else if (Is(param, "Unregister") || Is(param, "Unregserver"))
    shell_command_ = AppUnregister;
  else if (Is(param, "dde"))
    shell_command_ = FileDde;
  else if (Is(param, "Embedding"))
    run_embedded_ = true;
  else if (Is(param, "Automation"))
    run_automated_ = true;
}

void CCommandLineInfo::ParseParamNotFlag(const char* param) {
  if (file_name_.IsEmpty())
    file_name_ = param;
  else if (shell_command_ == FilePrintTo && printer_name_.IsEmpty())
    printer_name_ = param;
  else if (shell_command_ == FilePrintTo && driver_name_.IsEmpty())
    driver_name_ = param;
  else if (shell_command_ == FilePrintTo && port_name_.IsEmpty())
    port_name_ = param;
}

void CCommandLineInfo::ParseLast(bool last) {
  if (last && shell_command_ == FileNew && !file_name_.IsEmpty()) shell_command_ = FileOpen;
}

void CCommandLineInfoExt::ParseParam(const char* param, bool is_switch, bool last) {
  if (param == nullptr) return;
  if (is_switch)
    ParseSwitch(param);
  else
    ParseParamNotFlag(param);
  ParseLast(last);
}

void CCommandLineInfoExt::ParseSwitch(const char* param) {
  // "dde" has no meaning of its own here: the shell's open and print
  // commands reach the running program as documents.
  if (!Is(param, "dde")) ParseParamFlag(param);
  // Only the last switch decides whether a registration runs.
  server_command_ = kNoServerCommand;
  if (Is(param, "UnregServer")) {
    server_command_ = AppUnregister;
    return;
  }
  if (Is(param, "RegServer")) {
    server_command_ = AppRegister;
    return;
  }
  for (const FlagSwitch& flag : kFlagSwitches) {
    if (Is(param, flag.name)) {
      flags_ |= flag.bit;
      return;
    }
  }
  const CString original(param);
  CString upper(param);
  upper.MakeUpper();
  CString value;
  // A path keeps its case: this file system tells letter cases apart.
  if (KeyValue(upper, original, "FILEHASHES:", value)) {
    file_hashes_ = value;
  } else if (KeyValue(upper, upper, "PRODUCTVERSION:", value)) {
    product_version_ = value;
  } else if (KeyValue(upper, original, "CARETAKER:", value)) {
    value.TrimLeft();
    if (!value.IsEmpty()) care_taker_ = DecimalPrefix(value);
  } else if (KeyValue(upper, original, "COMPANY:", value)) {
    company_key_ = value;
  } else if (KeyValue(upper, original, "PRODUCT:", value)) {
    product_key_ = value;
  }
}

}  // namespace kelo::app
