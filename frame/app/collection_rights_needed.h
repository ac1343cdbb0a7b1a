// CCollectionRightsNeeded: the rights a page or command needs, as an
// ordered set of (permission object name, right number) pairs. It is
// granted when the rights asked grant every pair (without offering a
// log-in); an empty set is granted.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/base/wintypes.h"
#include "frame/app/user_rights.h"

namespace kelo::app {

class CCollectionRightsNeeded {
 public:
  void Add(const char* object, ULONG right);
  bool IsGranted(IUserRights& rights) const;
  // Asks the application's rights, for the window layer's callers that are
  // not handed them yet; not granted without an application.
  bool IsGranted() const;
  std::size_t GetCount() const { return rights_.size(); }

 private:
  std::set<std::pair<std::string, ULONG>> rights_;
};

}  // namespace kelo::app
