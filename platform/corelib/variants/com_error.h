// _com_error: the exception that array code inside try blocks catches to
// learn which system call failed and with which HRESULT.
#pragma once

#include <exception>

#include "platform/base/hresult.h"

namespace kelo::corelib {

class _com_error : public std::exception {
 public:
  explicit _com_error(HRESULT hr) : hr_(hr) {}
  HRESULT Error() const { return hr_; }
  const char* what() const noexcept override { return "COM error"; }

 private:
  HRESULT hr_;
};

// Raises _com_error for a failing HRESULT.
inline void _com_issue_error(HRESULT hr) { throw _com_error(hr); }
inline HRESULT ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
  return hr;
}

}  // namespace kelo::corelib
