// CCommandLineInfo: what a document program's command line asks for (open,
// print or print to a printer, or run as an embedded or automation server),
// parsed one argument at a time. CCommandLineInfoExt adds the switches and
// keys of the main program.
//
// On this platform only an argument that begins with "-" is a switch, so an
// absolute path ("/home/me/a.vsf") is always a file name. Switch names
// compare without regard to case; the values of keys that name paths or
// registry words keep theirs.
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
  // False when started as a server: no splash screen then.
  bool show_splash() const { return show_splash_; }
  bool run_embedded() const { return run_embedded_; }
  bool run_automated() const { return run_automated_; }
  // Started by COM as an embedded or automation server.
  bool RunsAsServer() const { return run_embedded_ || run_automated_; }

  // Whether an argument is a switch: it begins with "-".
  static bool IsSwitch(const char* argument);

 protected:
  // The document program's switches: "p" print, "pt" print to,
  // "Unregister" or "Unregserver", "dde", "Embedding", "Automation".
  void ParseParamFlag(const char* param);
  // The file, then with print-to the printer, driver and port.
  void ParseParamNotFlag(const char* param);
  // After the last argument: a file given with no command opens it.
  void ParseLast(bool last);

  ShellCommand shell_command_ = FileNew;
  CString file_name_;
  CString printer_name_;
  CString driver_name_;
  CString port_name_;
  bool show_splash_ = true;
  bool run_embedded_ = false;
  bool run_automated_ = false;
};

// Flag bits of the main program's switches.
inline constexpr DWORD kCmdLineMaintenance = 0x1;
inline constexpr DWORD kCmdLineNoCheckup = 0x2;
inline constexpr DWORD kCmdLineCreateDeviceList = 0x4;
inline constexpr DWORD kCmdLineNoStartup = 0x8;
inline constexpr DWORD kCmdLineResetTransfers = 0x20;

// The main program's switches on top of the document program's:
//
//   RegServer / UnregServer   server command 6 / 7 (only the last switch
//                             decides whether a registration runs)
//   Maintenance, NoCheckup, CreateDeviceList, NoStartup, ResetTransfers
//                             the flag bits above
//   FILEHASHES:path           the hashes file, leading blanks removed, its
//                             case kept (file names tell cases apart here)
//   PRODUCTVERSION:text       upper case, leading blanks removed
//   CARETAKER:number          the care-taker mode; empty or not a whole
//                             number leaves it unset
//   COMPANY:text, PRODUCT:text
//                             the registry key's words, as typed
//
// An argument that matches no switch is ignored. The application keeps the
// object for the whole run.
class CCommandLineInfoExt : public CCommandLineInfo {
 public:
  static constexpr int kNoServerCommand = -1;
  static constexpr int kServerRegister = AppRegister;
  static constexpr int kServerUnregister = AppUnregister;
  static constexpr int kCareTakerNotGiven = -1;
  // The care-taker mode when the switch was not given.
  static constexpr int kCareTakerDefault = 3;

  void ParseParam(const char* param, bool is_switch, bool last) override;

  int server_command() const { return server_command_; }
  DWORD flags() const { return flags_; }
  bool HasFlags(DWORD mask) const { return (flags_ & mask) == mask; }
  void ClearFlags(DWORD mask) { flags_ &= ~mask; }
  const CString& file_hashes() const { return file_hashes_; }
  const CString& product_version() const { return product_version_; }
  // kCareTakerNotGiven when the switch was not given; CareTakerMode()
  // answers the default then.
  int care_taker() const { return care_taker_; }
  int CareTakerMode() const { return care_taker_ == kCareTakerNotGiven ? kCareTakerDefault : care_taker_; }
  const CString& company_key() const { return company_key_; }
  const CString& product_key() const { return product_key_; }

 private:
  void ParseSwitch(const char* param);
  bool ParseValuedSwitch(const CString& param);

  int server_command_ = kNoServerCommand;
  DWORD flags_ = 0;
  CString file_hashes_;
  CString product_version_;
  int care_taker_ = kCareTakerNotGiven;
  CString company_key_;
  CString product_key_;
};

}  // namespace kelo::app
