// CVariosoftProperty: one property of a documentation file as the record
// tree shows it, with the attributes the file gives it. An attribute
// exists only once it has been set.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/hresult.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::filesystem {

class CVariosoftProperty : public kelo::corelib::CManagedObject {
 public:
  enum Attribute { kValue, kDefault, kName, kFlags, kType, kControl, kDisplay, kFormat, kMask, kRange, kCount };

  CVariosoftProperty();
  ~CVariosoftProperty() override;

  void SetValue(ULONG value);
  void SetValue(double value);
  void SetValue(bool value);
  void SetValue(std::u16string_view text);
  void SetDefault(ULONG value) { SetNumber(kDefault, value); }
  void SetName(std::u16string_view text) { SetText(kName, text); }
  void SetFormat(std::u16string_view text) { SetText(kFormat, text); }
  void SetMask(std::u16string_view text) { SetText(kMask, text); }
  void SetFlags(ULONG value) { SetNumber(kFlags, value); }
  void SetType(ULONG value) { SetNumber(kType, value); }
  void SetControl(ULONG value) { SetNumber(kControl, value); }
  void SetDisplay(ULONG value) { SetNumber(kDisplay, value); }
  void SetRange(double lower, double upper);

  // A copy of the attribute into an empty VARIANT; E_FAIL when it was never set.
  HRESULT Get(Attribute attribute, VARIANT* out) const;

 private:
  VARIANT& Slot(Attribute attribute);
  void SetNumber(Attribute attribute, ULONG value);
  void SetText(Attribute attribute, std::u16string_view text);

  std::array<VARIANT, kCount> attributes_;
};

}  // namespace kelo::filesystem
