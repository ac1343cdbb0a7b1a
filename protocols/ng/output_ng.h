// COutputNg: the request bytes of a telegram, held as one VARIANT.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::protocols {

class COutputNg : public kelo::corelib::CManagedObject {
 public:
  ~COutputNg() override = default;

  // Null data or a length of 0 leaves the holder empty. A failed copy
  // leaves VT_ERROR held and answers false.
  virtual bool SetBytes(const void* data, ULONG length);
  // False for a null target or when no bytes are held.
  virtual bool GetBytes(VARIANT* target);

 protected:
  CComVariant value_;
};

// A request that writes nothing and still counts as sent.
class COutputNgDummy : public COutputNg {
 public:
  bool GetBytes(VARIANT* target) override;
};

}  // namespace kelo::protocols
