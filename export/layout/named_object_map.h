// CNamedObjectMap: counted objects registered under names, as the print
// process and the render target keep them for the stages. Names compare
// byte by byte, case-sensitively.
#pragma once

#include <map>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "platform/base/wintypes.h"

namespace kelo::layout {

class CNamedObjectMap {
 public:
  // The object without a new reference; null for an unknown or null name.
  kelo::corelib::CManagedObject* Get(LPCSTR name) const;
  // Ignored for a null name or object; otherwise the object is retained and
  // replaces (and releases) what the name held.
  void Set(LPCSTR name, kelo::corelib::CManagedObject* object);

 private:
  std::map<std::string, kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject>> objects_;
};

}  // namespace kelo::layout
