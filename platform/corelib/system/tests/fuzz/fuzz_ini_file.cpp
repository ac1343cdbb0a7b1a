// Fuzz target of ini and profile files: the input as a file, every section
// and key read in each typed form, then one value changed.
// Caps: reads fill only the buffers they are given; a change keeps every
// other section and key as it read before and reads back as written; each
// call reads the file once, so a file costs its size per call.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/corelib/system/ini.h"
#include "platform/corelib/system/profile_file.h"
#include "platform/sys/testing/fuzz_input_file.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CIni;
using kelo::corelib::CProfileFile;

namespace {

using kelo::sys::testing::Require;
using kelo::corelib::CIni;
using kelo::corelib::IniIntPair;
using kelo::corelib::IniIntQuad;

void ReadTyped(const CIni& ini, LPCSTR section, LPCSTR key) {
  ini.GetString(section, key, "default");
  ini.GetInt(section, key, 7, 10);
  ini.GetUInt(section, key, 7, 16);
  ini.GetBool(section, key, true);
  ini.GetDouble(section, key, 1.5);
  ini.GetChar(section, key, 'x');
  ini.GetIntPair(section, key, IniIntPair{1, 2});
  ini.GetIntQuad(section, key, IniIntQuad{{1, 2, 3, 4}});
  BYTE block[16];
  ini.GetHexBlock(section, key, nullptr, 0);
  ini.GetHexBlock(section, key, block, sizeof block, 3);
  char list[64];
  ini.GetList(section, key, list, sizeof list, ";", true);
  CStringArray items;
  ini.GetList(section, key, items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kelo::sys::testing::FuzzInputFile::Write("profile.ini", data, size);
  CProfileFile profile(path);
  const std::vector<std::string> sections = profile.GetSectionNames();
  std::vector<std::vector<std::string>> before;
  for (const std::string& section : sections) before.push_back(profile.GetSectionLines(section));

  CIni ini(path.c_str());
  CStringArray names;
  ini.GetSections(names);
  for (INT_PTR s = 0; s < names.GetSize() && s < 16; ++s) {
    CStringArray keys;
    ini.GetKeys(names[s], keys);
    for (INT_PTR k = 0; k < keys.GetSize() && k < 16; ++k) ReadTyped(ini, names[s], keys[k]);
  }
  char small[8];
  ini.GetSections(small, sizeof small);

  const std::string section = "Kelo Fuzz";
  if (profile.HasSection(section)) return 0;
  Require(profile.SetValue(section, "Key", "Value"));
  Require(profile.GetValue(section, "Key") == std::optional<std::string>("Value"));
  Require(profile.GetSectionNames().size() == sections.size() + 1);
  for (std::size_t i = 0; i < sections.size(); ++i) Require(profile.GetSectionLines(sections[i]) == before[i]);
  return 0;
}
