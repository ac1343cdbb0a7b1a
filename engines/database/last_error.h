// CLastError: the error text a configuration or verification run collects,
// one message per line.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::database {

class CLastError {
 public:
  // Empty texts add nothing.
  void AddError(const CString& text);
  void AddError(UINT stringId);
  const CString& GetLastError() const { return text_; }

 private:
  CString text_;
};

}  // namespace kelo::database
