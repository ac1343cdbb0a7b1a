// CSafeArray: a table of VARIANTs (rows × columns, lower bounds 0) whose
// element access checks the bounds and answers false instead of raising.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CSafeArray {
 public:
  CSafeArray();
  // Copies the value only when it is an array of VARIANTs.
  explicit CSafeArray(const VARIANT& value);
  CSafeArray(const CSafeArray&) = delete;
  CSafeArray& operator=(const CSafeArray&) = delete;
  virtual ~CSafeArray();

  // Moves the held value into out (cleared first); E_POINTER for null.
  HRESULT Detach(VARIANT* out);
  bool IsArray() const;
  ULONG GetDim() const;
  ULONG GetRows() const;     // count of dimension 1
  ULONG GetColumns() const;  // count of dimension 2; 0 with fewer dimensions
  // False, leaving VT_EMPTY, when the array cannot be made.
  bool Create2D(ULONG rows, ULONG columns, VARTYPE elementType = VT_VARIANT);
  bool PutElement2D(ULONG row, ULONG column, const VARIANT& value);
  bool GetElement2D(ULONG row, ULONG column, VARIANT* out) const;
  void Clear();

 private:
  ULONG Count(UINT dim) const;
  bool CanAccess(ULONG row, ULONG column) const;

  VARIANT value_;
};

}  // namespace kelo::corelib
