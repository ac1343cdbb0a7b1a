// What the release dialog learns before its window is built: where its
// job is served and in which language (the command line), the installation
// paths and switches (the registry), the database server (server.ini) and
// the folder of the label program.
#pragma once

#include <wx/intl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::release {

// The fields of the joined command line, in their order.
struct ReleaseEndpoint {
  std::string item;
  std::string host = "localhost";
  std::string service = "4242";
  std::string topic = "STD_ReleaseJob";
  std::string language = "EN";

  bool operator==(const ReleaseEndpoint&) const = default;
};

// Every argument followed by ":", white space cut at the right end only:
// separate arguments and one argument of fields joined by ":" are the same.
std::string JoinArguments(const std::vector<std::string>& arguments);
// A field that is empty or "none" (any case) keeps its default; the split
// ends at the first ":" that nothing follows.
ReleaseEndpoint SplitCommandLine(std::string_view joined);
// English for any code the program has no catalogue language for.
wxLanguage LanguageOfCode(std::string_view code);

inline constexpr char kInstallationKey[] = "SOFTWARE\\Quorvane\\KeloAssign plus";
inline constexpr char kClearingKey[] = "Software\\Quorvane\\Kelo\\Clearing";
inline constexpr char kDcomLoggingKey[] = "Software\\Quorvane\\Orlan\\DcomLogging";
// The chart view's registered module: an installation keeps the label
// program in the same folder.
inline constexpr char kChartViewModuleKey[] = "CLSID\\{706EC8E0-33D4-4E1A-811B-35726600AC18}\\InprocServer32";
// A folder set here is taken before the chart view's.
inline constexpr char kLabelFolderValue[] = "LabelProgramPath";

struct ReleaseSettings {
  std::string application_path;
  std::string data_path;
  long release_instrument = 0;
  std::string label_folder;
  std::string last_user;
  // The messages of what was missing or wrong, each shown as a "Registry
  // error" box; fatal when the program cannot start.
  std::vector<std::string> messages;
  bool fatal = false;
};

// Every setting is tried, also after a fatal one.
ReleaseSettings ReadSettings();
// The link's request-log level; the key is made with 0 when missing.
long ReadDcomLogLevel();
// After a granted release.
bool WriteLastUser(std::string_view user);

struct DatabaseServer {
  std::string host = "localhost";
  int port = 3306;
};
// From "server.ini" in the data path's "conf" folder; a missing file keeps
// the defaults. `unreadable` is set when the file is there but cannot be read.
DatabaseServer ReadDatabaseServer(const std::string& data_path, bool& unreadable);

}  // namespace kelo::release
