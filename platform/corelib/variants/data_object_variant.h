// A data object over the value of one VARIANT: the in-memory bytes of a
// number, date, boolean or error code, or the characters of a BSTR.
#pragma once

#include "platform/corelib/variants/data_object.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CDataObjectVariant : public CDataObject {
 public:
  CDataObjectVariant();
  ~CDataObjectVariant() override;

  // Null for types without plain bytes and for a size beyond the value's.
  BYTE* GetBuffer(LONG size) override;
  LONG GetSize() override;

  // Filled directly by the owner.
  VARIANT variant_;
};

}  // namespace kelo::corelib
