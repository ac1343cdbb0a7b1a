#include "frame/dialogs/command_line_info.h"

namespace kelo::dialogs {

void CCommandLineInfo::ParseParam(LPCSTR param, bool is_flag, bool is_last) {
  if (is_flag) {
    ParseParamFlag(param);
  } else {
    ParseParamNotFlag(param);
  }
  ParseLast(is_last);
}

void CCommandLineInfo::ParseParamFlag(LPCSTR param) {
  const CString name(param);
  if (name == "pt") {
    shell_command_ = FilePrintTo;
  } else if (name == "p") {
    shell_command_ = FilePrint;
  } else if (name.CompareNoCase("Unregister") == 0 || name.CompareNoCase("Unregserver") == 0) {
    shell_command_ = AppUnregister;
  } else if (name == "dde") {
    shell_command_ = FileDDE;
  } else if (name.CompareNoCase("Embedding") == 0) {
    run_embedded_ = true;
    show_splash_ = false;
  } else if (name.CompareNoCase("Automation") == 0) {
    run_automated_ = true;
    show_splash_ = false;
  }
}

void CCommandLineInfo::ParseParamNotFlag(LPCSTR param) {
  if (file_name_.IsEmpty()) {
    file_name_ = param;
  } else if (shell_command_ == FilePrintTo && printer_name_.IsEmpty()) {
    printer_name_ = param;
  } else if (shell_command_ == FilePrintTo && driver_name_.IsEmpty()) {
    driver_name_ = param;
  } else if (shell_command_ == FilePrintTo && port_name_.IsEmpty()) {
    port_name_ = param;
  }
}

void CCommandLineInfo::ParseLast(bool is_last) {
  if (is_last && shell_command_ == FileNew && !file_name_.IsEmpty()) shell_command_ = FileOpen;
}

namespace {

// "-x" and "/x" are switches; but "/" also begins every absolute path here,
// so a "/" argument whose name (the part before any ":") holds another "/"
// is a path: "/home/me/a.vsf" is a file, "/COMPANY:A/B" a switch.
bool IsSwitch(const std::string& argument) {
  if (argument.size() < 2) return false;
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  const std::string name = argument.substr(1, argument.find(':') == std::string::npos ? std::string::npos
                                                                                       : argument.find(':') - 1);
  return name.find('/') == std::string::npos;
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& arguments, CCommandLineInfo& info) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool is_flag = IsSwitch(argument);
    const bool is_last = i + 1 == arguments.size();
    info.ParseParam(is_flag ? argument.c_str() + 1 : argument.c_str(), is_flag, is_last);
  }
}

}  // namespace kelo::dialogs
