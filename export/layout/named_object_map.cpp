#include "export/layout/named_object_map.h"

namespace kelo::layout {

using kelo::corelib::CManagedObject;

CManagedObject* CNamedObjectMap::Get(LPCSTR name) const {
  if (name == nullptr) return nullptr;
  const auto found = objects_.find(name);
  return found == objects_.end() ? nullptr : found->second.Get();
}

void CNamedObjectMap::Set(LPCSTR name, CManagedObject* object) {
  if (name == nullptr || object == nullptr) return;
  objects_[name] = object;
}

}  // namespace kelo::layout
