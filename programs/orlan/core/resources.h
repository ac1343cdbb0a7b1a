// The program's resource files: HTML pages and icon archives (".dlr", zip
// files addressed as "<archive>#zip:<member>" through wxBase's archive
// file system) in a fixed order of folders around the program, and the
// names of the icon lists the windows show. The core checks that each
// icon is there and is a PNG or ICO image; the windows decode them.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kits/companion/data/data_log.h"

namespace kelo::orlan {

// The first of <program>, <program>/Resources, <program>/Data, <current>,
// <program>/../../Resources, <program>/../../Data, <program>/../Resources,
// <program>/../Data that holds the file (the name up to a "#"; a folder of
// that name does not count), joined with the whole name; empty for none.
std::filesystem::path GetResourcePath(const std::string& name, const std::filesystem::path& program_folder,
                                      const std::filesystem::path& current_folder);

// prefix + the local time as "%Y-%m-%d_%H-%M-%S", then "." and the
// extension unless it is empty (one dot also when it brings its own).
std::string MakeTimestampedName(const std::string& prefix, const std::string& extension,
                                std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// The 147 instrument icons of "InstrRes.dlr" in list order; alternative
// the names of list B (every "G" a "B").
std::vector<std::string> InstrumentIconNames(bool alternative);
// The five extra icons of "Misc.dlr", the six level icons of
// "Logger.dlr" and the nine device-state icons of "KeloStates.dlr".
std::vector<std::string> MiscIconNames();
std::vector<std::string> LogIconNames();
std::vector<std::string> StateIconNames();

// One list of icons: the members found and readable as images, in order;
// a missing one leaves a gap, so later icons move up.
struct IconList {
  std::vector<std::string> members;  // "<archive>#zip:<member>"
};

class ResourceIconSet {
 public:
  ResourceIconSet(std::filesystem::path program_folder, std::filesystem::path current_folder,
                  kelo::controller::data::DataLog log);

  // The log icons, the instrument lists A and B (each followed by the
  // extra icons and the error icon) and the device-state icons.
  void LoadAll();

  const IconList& instrument_icons_a() const { return list_a_; }
  const IconList& instrument_icons_b() const { return list_b_; }
  const IconList& log_icons() const { return log_icons_; }
  const IconList& state_icons() const { return state_icons_; }

 private:
  // Whether each member of an archive starts as an image, by name; an
  // archive that does not open has none.
  using MemberKinds = std::map<std::string, bool>;
  using Archives = std::map<std::filesystem::path, MemberKinds>;
  static MemberKinds ReadMembers(const std::filesystem::path& archive);

  void Load(Archives& archives, const std::string& archive, const std::vector<std::string>& names,
            IconList& list) const;
  // The member's address when it is there and holds an image, else empty.
  std::string Member(Archives& archives, const std::string& archive, const std::string& name) const;

  std::filesystem::path program_folder_;
  std::filesystem::path current_folder_;
  kelo::controller::data::DataLog log_;
  IconList list_a_;
  IconList list_b_;
  IconList log_icons_;
  IconList state_icons_;
};

}  // namespace kelo::orlan
