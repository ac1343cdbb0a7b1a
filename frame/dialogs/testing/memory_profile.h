// MemoryProfile: the profile of one program run after another, sections of
// values in memory, kept across the windows a test makes; TestServices
// hands it to the dialogs, with no main window, view or base folder.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

#include "kits/dialog_kit/dialog_services.h"

namespace kelo::dialogs::testing {

class MemoryProfile : public IProfile {
 public:
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR default_value) override {
    auto found = values_.find(Key(section, entry));
    return found == values_.end() ? CString(default_value) : CString(found->second.c_str());
  }
  bool WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) override {
    values_[Key(section, entry)] = value;
    return true;
  }
  int GetProfileInt(LPCSTR section, LPCSTR entry, int default_value) override {
    auto found = values_.find(Key(section, entry));
    return found == values_.end() ? default_value : std::atoi(found->second.c_str());
  }
  bool WriteProfileInt(LPCSTR section, LPCSTR entry, int value) override {
    values_[Key(section, entry)] = std::to_string(value);
    return true;
  }
  size_t GetValueCount() const { return values_.size(); }

 private:
  static std::string Key(LPCSTR section, LPCSTR entry) { return std::string(section) + "/" + entry; }
  std::map<std::string, std::string> values_;
};

class TestServices : public IDialogServices {
 public:
  IProfile* GetProfile() override { return &profile; }
  wxWindow* GetMainWindow() override { return nullptr; }
  wxWindow* GetActiveView() override { return nullptr; }
  void RequestCommit(UINT) override {}
  CString GetBaseFolder() override { return CString(); }

  MemoryProfile profile;
};

}  // namespace kelo::dialogs::testing
