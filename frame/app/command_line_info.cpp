/*
 * Sorts each argument into a switch or a file name and stores what it asks for in the object's
 * fields. ParseArguments drops the leading "-" and calls the virtual ParseParam, so a
 * CCommandLineInfoExt sees each argument first and hands the document program's switches down to
 * ParseParamFlag. Order counts: names are filled by position, the last switch decides
 * server_command_, and ParseLast settles the shell command after the final argument. Parsing does
 * not reset the fields, so a second command line would add to the first.
 */
#include "frame/app/command_line_info.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kelo::app {
namespace {

bool Is(const char* param, const char* name) { return strcasecmp(param, name) == 0; }

struct FlagSwitch {
  const char* name;
  DWORD bit;
};

constexpr FlagSwitch kFlagSwitches[] = {
    {"Maintenance", kCmdLineMaintenance},           {"NoCheckup", kCmdLineNoCheckup},
    {"CreateDeviceList", kCmdLineCreateDeviceList}, {"NoStartup", kCmdLineNoStartup},
    {"ResetTransfers", kCmdLineResetTransfers},
};

enum class Valued { kFileHashes, kProductVersion, kCareTaker, kCompany, kProduct };

struct ValuedSwitch {
  const char* prefix;  // upper case, compared with the upper-cased switch
  Valued kind;
};

// In the order they are tried.
constexpr ValuedSwitch kValuedSwitches[] = {
    {"FILEHASHES:", Valued::kFileHashes}, {"PRODUCTVERSION:", Valued::kProductVersion},
    {"CARETAKER:", Valued::kCareTaker},   {"COMPANY:", Valued::kCompany},
    {"PRODUCT:", Valued::kProduct},
};

CString WithoutLeadingBlanks(CString value) {
  value.TrimLeft(' ');
  return value;
}

// A whole decimal number that fits an int, else none.
bool ParseWholeNumber(const CString& text, int* number) {
  if (text.IsEmpty()) return false;
  // strtol sets errno on overflow but never clears it, so an ERANGE left by an earlier call would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.GetString(), &end, 10);
  // Text without digits, trailing characters and values beyond int are refused: "3" gives 3, while
  // "abc", "3x" and "3 " leave *number as it was.
  if (end == text.GetString() || *end != '\0' || errno == ERANGE || value > INT_MAX || value < INT_MIN) return false;
  *number = static_cast<int>(value);
  return true;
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
  if (Is(param, "pt")) {
    shell_command_ = FilePrintTo;
  } else if (Is(param, "p")) {
    shell_command_ = FilePrint;
  } else if (Is(param, "Unregister") || Is(param, "Unregserver")) {
    shell_command_ = AppUnregister;
  } else if (Is(param, "dde")) {
    shell_command_ = FileDde;
  } else if (Is(param, "Embedding")) {
    run_embedded_ = true;
    show_splash_ = false;
  } else if (Is(param, "Automation")) {
    run_automated_ = true;
    show_splash_ = false;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* param) {
  // Names fill the first empty slot, and the printer slots open only once "pt" has been seen: "-pt
  // a.vsf lp1" gives file a.vsf and printer lp1, but "a.vsf lp1 -pt" drops lp1.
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
  // FileNew also stands for "no command given", so only then does a file turn into an open; "-p
  // a.vsf" stays FilePrint.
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
  // Cleared before each switch is matched, so "-RegServer -NoStartup" ends with no server command;
  // a file name after "-RegServer" does not come through here and leaves it set.
  server_command_ = kNoServerCommand;
  if (Is(param, "RegServer")) {
    server_command_ = kServerRegister;
    return;
  }
  if (Is(param, "UnregServer")) {
    server_command_ = kServerUnregister;
    return;
  }
  for (const FlagSwitch& flag : kFlagSwitches) {
    if (Is(param, flag.name)) {
      flags_ |= flag.bit;
      return;
    }
  }
  ParseValuedSwitch(CString(param));
}

bool CCommandLineInfoExt::ParseValuedSwitch(const CString& param) {
  CString upper = param;
  upper.MakeUpper();
  for (const ValuedSwitch& entry : kValuedSwitches) {
    const int length = static_cast<int>(std::strlen(entry.prefix));
    // The colon is part of the prefix, so "PRODUCT:" cannot match a "PRODUCTVERSION:" argument,
    // whichever is tried first.
    if (upper.Left(length) != entry.prefix) continue;
    const CString value = WithoutLeadingBlanks(param.Mid(length));
    switch (entry.kind) {
      case Valued::kFileHashes: file_hashes_ = value; break;
      case Valued::kProductVersion:
        product_version_ = value;
        product_version_.MakeUpper();
        break;
      case Valued::kCareTaker: {
        int mode = kCareTakerNotGiven;
        // "CareTaker: 2" is cut after 10 characters and trimmed to "2", giving mode 2. A given -1
        // equals kCareTakerNotGiven, so CareTakerMode() answers 3 for it.
        if (ParseWholeNumber(value, &mode)) care_taker_ = mode;
        break;
      }
      case Valued::kCompany: company_key_ = param.Mid(length); break;
      case Valued::kProduct: product_key_ = param.Mid(length); break;
    }
    return true;
  }
  return false;
}

}  // namespace kelo::app
