// CCalendarColorTable: the renderers' colours by number;
// CCalendarCollectionColors: the optional colours of an item or a box by
// role.
#pragma once

#include <cstdint>
#include <map>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/color.h"

namespace kelo::calendar {

// Colours by number. An unknown number reads opaque black and is not
// entered, the same answer the renderer gives without a table.
class CCalendarColorTable : public kelo::corelib::CManagedObject {
 public:
  Argb GetColor(int32_t index) const {
    const auto found = colours_.find(index);
    return found != colours_.end() ? found->second : CCalendarColor::kOpaqueBlack;
  }
  bool Contains(int32_t index) const { return colours_.contains(index); }
  void SetColor(int32_t index, Argb colour) { colours_[index] = colour; }

 private:
  std::map<int32_t, Argb> colours_;
};

// Optional colours by role; drawing code asks Contains before it uses one.
template <class E>
class CCalendarCollectionColors {
 public:
  virtual ~CCalendarCollectionColors() = default;
  bool Contains(E role) const { return colours_.contains(role); }
  // 0 for an absent role, which stays absent.
  Argb Get(E role) const {
    const auto found = colours_.find(role);
    return found != colours_.end() ? found->second : 0;
  }
  void Set(E role, Argb colour) { colours_[role] = colour; }
  void Clear() { colours_.clear(); }

 private:
  std::map<E, Argb> colours_;
};

}  // namespace kelo::calendar
