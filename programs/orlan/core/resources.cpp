/*
 * Looks resource files up in a fixed order of folders and builds the windows' icon lists as
 * addresses into zip archives. LoadAll drives the work: for each icon name, Member finds the
 * archive, has ReadMembers scan it on first use, and returns an address only if the member begins
 * like an image. The scan results sit in a map that lives as long as one LoadAll call, while the
 * four lists stay in the object. The name functions fix the order in which icons are appended, so
 * windows that pick icons by position depend on it.
 */
#include "programs/orlan/core/resources.h"

#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>
#include <system_error>

namespace kelo::orlan {
namespace {

constexpr int kLevelWarning = kelo::controller::data::kLevelWarning;

// Reads up to eight bytes from the current zip entry and compares signatures. The PNG test needs
// all eight, so a member of four to seven bytes can only pass as an ICO.
bool ImageBytes(wxInputStream& stream) {
  std::array<unsigned char, 8> head{};
  stream.Read(head.data(), head.size());
  // The array starts zeroed, so without this check a member holding just 00 00 01 would pass as an
  // ICO, its fourth byte being the array's own zero.
  if (stream.LastRead() < 4) return false;
  static constexpr std::array<unsigned char, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::array<unsigned char, 4> kIco = {0, 0, 1, 0};
  return (stream.LastRead() == head.size() && head == kPng) || std::equal(kIco.begin(), kIco.end(), head.begin());
}

}  // namespace

// The zip stream is read front to back: GetNextEntry moves to an entry and ImageBytes then reads
// from the stream at that point, so the check has to happen before the loop advances. If a name
// occurs twice, the later entry decides.
ResourceIconSet::MemberKinds ResourceIconSet::ReadMembers(const std::filesystem::path& archive) {
  MemberKinds members;
  // An archive that is not there is logged by the caller, not opened.
  std::error_code error;
  if (archive.empty() || !std::filesystem::is_regular_file(archive, error)) return members;
  wxFFileInputStream file(wxString::FromUTF8(archive.string()));
  if (!file.IsOk()) return members;
  wxZipInputStream zip(file);
  // Each entry is opened as it is read; the entries are this loop's.
  for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    members[entry->GetName(wxPATH_UNIX).utf8_string()] = ImageBytes(zip);
  return members;
}

std::filesystem::path GetResourcePath(const std::string& name, const std::filesystem::path& program_folder,
                                      const std::filesystem::path& current_folder) {
  // Only the part before "#" is looked for on disk, yet the whole name is returned:
  // "help.html#top" is searched as "help.html" and comes back with "#top" still attached. Without
  // a "#", find gives npos and substr keeps the full name.
  const std::string file = name.substr(0, name.find('#'));
  const std::array<std::filesystem::path, 8> folders = {
      program_folder,
      program_folder / "Resources",
      program_folder / "Data",
      current_folder,
      program_folder / ".." / ".." / "Resources",
      program_folder / ".." / ".." / "Data",
      program_folder / ".." / "Resources",
      program_folder / ".." / "Data"};
  for (const std::filesystem::path& folder : folders) {
    std::error_code error;
    // The error_code overload answers false for a folder that is absent or unreadable instead of
    // throwing, so the search moves on. Normalising folds the dots: "/opt/a/b/../../Data/x"
    // becomes "/opt/Data/x".
    if (std::filesystem::is_regular_file(folder / file, error)) return (folder / name).lexically_normal();
  }
  return {};
}

// The stamp is 19 characters, well within the buffer, and counts whole seconds, so two calls
// within one second give the same name. Extensions "txt" and ".txt" both end the name in ".txt".
std::string MakeTimestampedName(const std::string& prefix, const std::string& extension,
                                std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  std::string name = prefix + stamp;
  if (extension.empty()) return name;
  return name + (extension.front() == '.' ? "" : ".") + extension;
}

// The suffix changes fastest, then the base, then the prefix: 4 x 7 x 5 = 140 names, and the seven
// load icons make 147. "CGX_R" therefore has index 35 + 5 + 1 = 41.
std::vector<std::string> InstrumentIconNames(bool alternative) {
  std::vector<std::string> names;
  for (const char* prefix : {"", "C", "V", "VC"}) {
    for (const char* base : {"XX", "GX", "YA", "YB", "RA", "RB", "RC"}) {
      for (const char* suffix : {"X", "R", "Y", "G", "T"}) names.push_back(std::string(prefix) + base + "_" + suffix);
    }
  }
  for (const char* load : {"LOAD_EMPTY", "LOAD_M", "LOAD_P", "LOAD_MP", "TEMPL_EMPTY", "TEMPL_M", "LOAD_OK"})
    names.push_back(load);
  for (std::string& name : names) {
    // Runs before ".PNG" is added, or the G of the extension would change too: "CGX_G" becomes
    // "CBX_B.PNG".
    if (alternative) std::replace(name.begin(), name.end(), 'G', 'B');
    name += ".PNG";
  }
  return names;
}

std::vector<std::string> MiscIconNames() {
  return {"ausgegeben.png", "MatErhVovIzu.png", "wartung16.png", "missing16.png", "einsatz16.png"};
}

std::vector<std::string> LogIconNames() {
  return {"LogFatal.png", "LogError.png", "LogWarn.png", "LogInfo.png", "LogOK.png", "LogQuestion.png"};
}

std::vector<std::string> StateIconNames() {
  return {"StateUnknown.ico", "StateReadyBox.ico", "StateReady.ico", "StateNotInitialized.ico", "StateInitialized.ico",
          "StateError.ico", "StateConnected.ico", "StateAttached.ico", "StateRecording.ico"};
}

ResourceIconSet::ResourceIconSet(std::filesystem::path program_folder, std::filesystem::path current_folder,
                                 kelo::controller::data::DataLog log)
    : program_folder_(std::move(program_folder)), current_folder_(std::move(current_folder)), log_(std::move(log)) {}

// An archive that was not found has the empty path, which is cached with no members, so each name
// asked of it logs its own warning. A member that is present but is no image is left out without a
// log line.
std::string ResourceIconSet::Member(Archives& archives, const std::string& archive, const std::string& name) const {
  const std::filesystem::path path = GetResourcePath(archive, program_folder_, current_folder_);
  auto read = archives.find(path);
  if (read == archives.end()) read = archives.emplace(path, ReadMembers(path)).first;
  const auto member = read->second.find(name);
  if (member == read->second.end()) {
    if (log_) log_(kLevelWarning, "Unable to load " + name);
    return {};
  }
  return member->second ? path.string() + "#zip:" + name : std::string();
}

void ResourceIconSet::Load(Archives& archives, const std::string& archive,
                           const std::vector<std::string>& names, IconList& list) const {
  for (const std::string& name : names) {
    if (std::string member = Member(archives, archive, name); !member.empty())
      list.members.push_back(std::move(member));
  }
}

// Load appends and nothing here clears the lists, so a second call on the same object would repeat
// every icon. The log icons go first because their second entry is reused below.
void ResourceIconSet::LoadAll() {
  // Each archive is read once; the windows open the members again through
  // the toolkit's archive file system, which the program registers at its
  // start.
  Archives archives;
  Load(archives, "Logger.dlr", LogIconNames(), log_icons_);
  Load(archives, "InstrRes.dlr", InstrumentIconNames(false), list_a_);
  Load(archives, "InstrRes.dlr", InstrumentIconNames(true), list_b_);
  for (const std::string& name : MiscIconNames()) {
    if (std::string member = Member(archives, "Misc.dlr", name); !member.empty()) {
      list_b_.members.push_back(member);
      // The move comes last because it empties the string that list B has just copied.
      list_a_.members.push_back(std::move(member));
    }
  }
  // With the whole log list loaded, entry 1 is LogError.png. The size check keeps the index in
  // range when fewer than two log icons were found.
  if (log_icons_.members.size() > 1) {
    list_b_.members.push_back(log_icons_.members[1]);
    list_a_.members.push_back(log_icons_.members[1]);
  }
  Load(archives, "KeloStates.dlr", StateIconNames(), state_icons_);
}

}  // namespace kelo::orlan
