#include "frame/configurators/configurator_nominees.h"

#include <algorithm>
#include <utility>

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;

void CConfiguratorNominees::Add(CManagedObjectPtr<CConfiguratorNominee> nominee) {
  if (nominee) nominees_.push_back(std::move(nominee));
}

CManagedObjectPtr<CConfiguratorNominee> CConfiguratorNominees::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

CManagedObjectPtr<CConfiguratorNominee> CConfiguratorNominees::GetNext() {
  if (cursor_ >= nominees_.size()) return nullptr;
  return nominees_[cursor_++];
}

void CConfiguratorNominees::Sort() {
  std::stable_sort(nominees_.begin(), nominees_.end(),
                   [](const auto& left, const auto& right) { return left->GetOrder() > right->GetOrder(); });
  cursor_ = 0;
}

}  // namespace kelo::configurators
