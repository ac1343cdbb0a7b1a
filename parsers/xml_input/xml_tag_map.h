// CXmlTagMap: the element paths a reader knows, each with its tag id, both
// ways. Paths compare byte by byte, case included.
#pragma once

#include <map>
#include <string>

#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CXmlTagMap : public kelo::corelib::CManagedObject {
 public:
  static constexpr int kUnknown = -1;

  // A later path for the same id replaces the way back.
  void AddTag(const std::string& path, int id) {
    ids_[path] = id;
    paths_[id] = path;
  }
  int GetId(const std::string& path) const {
    auto found = ids_.find(path);
    return found == ids_.end() ? kUnknown : found->second;
  }
  std::string GetPath(int id) const {
    auto found = paths_.find(id);
    return found == paths_.end() ? std::string() : found->second;
  }

 private:
  std::map<std::string, int> ids_;
  std::map<int, std::string> paths_;
};

}  // namespace kelo::parsers
