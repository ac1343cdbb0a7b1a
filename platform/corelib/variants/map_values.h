// CMapValues: the value bag through which a property sheet or wizard and
// its pages exchange what the user edits. Every value sits under a numeric
// key as a VARIANT; key -1 (a control without a key) is ignored. The typed
// setters and getters all go through SetValue and GetValue, so a subclass
// that overrides those two sees every access.
#pragma once

#include <map>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "platform/atl/cstringarray.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CMapValues : public CManagedObject {
 public:
  static constexpr int kNoKey = -1;

  CMapValues() = default;
  ~CMapValues() override { RemoveAll(); }

  virtual void RemoveAll();
  // A copy that fails is stored as VT_ERROR with the failing HRESULT.
  virtual void SetValue(int key, const VARIANT& value);
  // False, and out untouched, when the key is absent.
  virtual bool GetValue(int key, VARIANT* out) const;
  virtual bool HasKey(int key) const;
  virtual bool Remove(int key);

  void SetBool(int key, bool value);
  void SetByte(int key, BYTE value);
  void SetUShort(int key, USHORT value);
  void SetULong(int key, ULONG value);
  void SetInt(int key, int value);
  void SetFloat(int key, float value);
  void SetDateTime(int key, const COleDateTime& value);
  void SetString(int key, LPCSTR text);
  // An empty list stores nothing: the key keeps its value or stays absent.
  void SetStringArray(int key, const CStringArray& strings);
  // Null data or length 0 stores VT_EMPTY.
  void SetBytes(int key, const void* data, ULONG length);
  // Holds its own reference; a null pointer is stored as a null VT_DISPATCH.
  void SetDispatch(int key, IDispatch* value);
  void SetVariant(int key, const VARIANT& value) { SetValue(key, value); }

  // Each answers whether the key is present; a present value that does not
  // convert gives the reader's neutral value (0, false, empty, null date).
  bool GetBool(int key, bool* out) const;
  bool GetByte(int key, BYTE* out) const;
  bool GetUShort(int key, USHORT* out) const;
  bool GetULong(int key, ULONG* out) const;
  bool GetInt(int key, int* out) const;
  bool GetFloat(int key, float* out) const;
  int GetInt(int key, int defaultValue) const;
  bool GetDateTime(int key, COleDateTime* out) const;
  bool GetString(int key, CString* out) const;
  // out is emptied first.
  bool GetStringArray(int key, CStringArray* out) const;
  // True only for a VT_DISPATCH value; out (when given) receives the pointer
  // with a reference added, releasing the one it held.
  bool GetDispatch(int key, IDispatch** out) const;

 private:
  std::map<int, CComVariant> values_;
};

}  // namespace kelo::corelib
