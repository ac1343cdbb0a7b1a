// CCommandLineInfo: what the program's command line asks for, as the
// toolkit's parser fills it in: a shell command with its file, printer,
// driver and port names, and the splash, embedding and automation flags.
//
// ParseCommandLine hands every argument to ParseParam: an argument that
// begins with "-" or "/" as a switch without that mark, any other as a
// parameter; an absolute path (a "/" argument whose name holds another "/")
// is a parameter. Subclasses add their own switches by overriding
// ParseParamFlag.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"

namespace kelo::dialogs {

class CCommandLineInfo {
 public:
  enum ShellCommand {
    FileNothing = -1,
    FileNew = 0,
    FileOpen = 1,
    FilePrint = 2,
    FilePrintTo = 3,
    FileDDE = 4,
    AppUnregister = 5,
  };

  virtual ~CCommandLineInfo() = default;

  // One argument: a switch (without its "-" or "/") or a parameter.
  virtual void ParseParam(LPCSTR param, bool is_flag, bool is_last);

  bool show_splash_ = true;
  bool run_embedded_ = false;
  bool run_automated_ = false;
  ShellCommand shell_command_ = FileNew;
  CString file_name_;
  CString printer_name_;
  CString driver_name_;
  CString port_name_;

 protected:
  // The toolkit's switches: "p" print, "pt" print to, "Unregister" or
  // "Unregserver", "dde", "Embedding", "Automation".
  virtual void ParseParamFlag(LPCSTR param);
  // A parameter: the file, then with print-to the printer, driver and port.
  virtual void ParseParamNotFlag(LPCSTR param);
  // After the last argument: a file given with no command opens it.
  virtual void ParseLast(bool is_last);
};

// Parses the arguments after the program's name into `info`.
void ParseCommandLine(const std::vector<std::string>& arguments, CCommandLineInfo& info);

}  // namespace kelo::dialogs
