// CCommandLineInfo: what a document program's command line asks for (open,
// print or print to a printer, or run as an embedded or automation server),
// parsed one argument at a time. CCommandLineInfoExt adds the switches and
// keys of the main program.
//
// On this platform only an argument that begins with "-" is a switch, so an
// absolute path is always a file name. Switch names compare without regard
// to case; the values of keys that name paths keep theirs.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::app {

class CCommandLineInfo {
 public:
  enum ShellCommand : int {
    FileNothing = -1,
    FileNew = 0,
    FileOpen = 1,
    FilePrint = 2,
    FilePrintTo = 3,
    FileDde = 4,
    FileDdeNoShow = 5,
    AppRegister = 6,
    AppUnregister = 7,
  };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // One argument: a switch without its "-" (is_switch) or a file name;
  // `last` marks the final argument.
  virtual void ParseParam(const char* param, bool is_switch, bool last);

  // Parses every argument in order (the program name not among them).
  void ParseArguments(const std::vector<std::string>& arguments);

  ShellCommand shell_command() const { return shell_command_; }
  const CString& file_name() const { return file_name_; }
  const CString& printer_name() const { return printer_name_; }
  const CString& driver_name() const { return driver_name_; }
  const CString& port_name() const { return port_name_; }
  bool run_embedded() const { return run_embedded_; }
  bool run_automated() const { return run_automated_; }
  // Started by COM as an embedded or automation server.
  bool RunsAsServer() const { return run_embedded_ || run_automated_; }

  // Whether an argument is a switch, and the switch without its mark.
  static bool IsSwitch(const char* argument);

 protected:
  void ParseParamFlag(const char* param);
  void ParseParamNotFlag(const char* param);
  void ParseLast(bool last);

  ShellCommand shell_command_ = FileNew;
  CString file_name_;
  CString printer_name_;
  CString driver_name_;
  CString port_name_;
  bool run_embedded_ = false;
  bool run_automated_ = false;
};

// Flag bits of the main program's switches.
inline constexpr DWORD kCmdLineMaintenance = 0x1;
inline constexpr DWORD kCmdLineNoCheckup = 0x2;
inline constexpr DWORD kCmdLineCreateDeviceList = 0x4;
inline constexpr DWORD kCmdLineNoStartup = 0x8;
inline constexpr DWORD kCmdLineResetTransfers = 0x20;

class CCommandLineInfoExt : public CCommandLineInfo {
 public:
  // The server command when none was asked for; else AppRegister or
  // AppUnregister.
  static constexpr int kNoServerCommand = -1;
  static constexpr int kCareTakerNotGiven = -1;

  void ParseParam(const char* param, bool is_switch, bool last) override;

  int server_command() const { return server_command_; }
  DWORD flags() const { return flags_; }
  void ClearFlags(DWORD mask) { flags_ &= ~mask; }
  const CString& file_hashes() const { return file_hashes_; }
  const CString& product_version() const { return product_version_; }
  int care_taker() const { return care_taker_; }
  const CString& company_key() const { return company_key_; }
  const CString& product_key() const { return product_key_; }

 private:
  void ParseSwitch(const char* param);

  int server_command_ = kNoServerCommand;
  DWORD flags_ = 0;
  CString file_hashes_;
  CString product_version_;
  int care_taker_ = kCareTakerNotGiven;
  CString company_key_;
  CString product_key_;
};

}  // namespace kelo::app
