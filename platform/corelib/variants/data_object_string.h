// A data object whose bytes are the characters of a string.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/variants/data_object.h"

namespace kelo::corelib {

class CDataObjectString : public CDataObject {
 public:
  explicit CDataObjectString(LPCSTR text = nullptr) : string_(text ? text : "") {}

  // Both end direct writing: the length runs up to the first zero byte.
  bool BeginUpdate() override;
  bool EndUpdate() override;
  BYTE* GetBuffer(LONG size) override;
  LONG GetSize() override { return string_.GetLength(); }

  const CString& GetString() const { return string_; }

 private:
  CString string_;
};

}  // namespace kelo::corelib
