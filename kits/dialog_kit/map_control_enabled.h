// CMapControlEnabled: whether each control (by id) is enabled, with a
// default for the ids the map does not hold.
#pragma once

#include <map>

namespace kelo::dialogs {

class CMapControlEnabled {
 public:
  explicit CMapControlEnabled(bool default_enabled = true) : default_(default_enabled) {}

  void SetEnabled(int id) { enabled_[id] = true; }
  void SetDisabled(int id) { enabled_[id] = false; }
  void Set(int id, bool enabled) { enabled_[id] = enabled; }
  bool IsEnabled(int id) const {
    auto found = enabled_.find(id);
    return found == enabled_.end() ? default_ : found->second;
  }

 private:
  bool default_;
  std::map<int, bool> enabled_;
};

}  // namespace kelo::dialogs
