// A data object whose bytes are the characters of a string.
#pragma once

#include "platform/atl/cstring.h"
#include "corelib/variants/data_object.h"

class CDataObjectString : public CDataObject {
 public:
  explicit CDataObjectString(LPCSTR text = nullptr) : m_string(text ? text : "") {}

  // Both end direct writing: the length runs up to the first zero byte.
  bool BeginUpdate() override;
  bool EndUpdate() override;
  BYTE* GetBuffer(LONG size) override;
  LONG GetSize() override { return m_string.GetLength(); }

  const CString& GetString() const { return m_string; }

 private:
  CString m_string;
};
