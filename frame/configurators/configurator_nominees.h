// CConfiguratorNominees: the files a source has received, in the order its
// owner sorts them, with a read cursor. GetFirst answers the first file
// and leaves the cursor behind it; GetNext answers the file at the cursor
// and moves on, none at the end. Each held nominee keeps one reference.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_nominee.h"

namespace kelo::configurators {

class CConfiguratorNominees : public kelo::corelib::CManagedObject {
 public:
  void Add(kelo::corelib::CManagedObjectPtr<CConfiguratorNominee> nominee);
  kelo::corelib::CManagedObjectPtr<CConfiguratorNominee> GetFirst();
  kelo::corelib::CManagedObjectPtr<CConfiguratorNominee> GetNext();
  // The newest file (highest order) first; equal orders in no set order.
  void Sort();
  std::size_t GetCount() const { return nominees_.size(); }

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CConfiguratorNominee>> nominees_;
  std::size_t cursor_ = 0;
};

}  // namespace kelo::configurators
