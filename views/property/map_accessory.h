// CMapAccessory: accessory flags of single properties (shown as radio
// buttons, first choice ignored), keyed by the class of the property's
// storage as text and the property id. They take effect at the next build.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/variant.h"

namespace kelo::views::property {

class CMapAccessory {
 public:
  virtual ~CMapAccessory() = default;

  // VT_EMPTY or VT_NULL flags remove the entry; other values are stored
  // as a number. False when the flags do not convert.
  bool Set(const std::string& storage_class, std::uint32_t property_id, const VARIANT& flags);
  std::uint32_t Lookup(const std::string& storage_class, std::uint32_t property_id) const;
  // Under the class of the property's parent storage; 0 without one.
  std::uint32_t Lookup(const kelo::corelib::CKeloProperty& property) const;

 private:
  std::map<std::pair<std::string, std::uint32_t>, std::uint32_t> flags_;
};

}  // namespace kelo::views::property
