// CDataNg: values by 32-bit key, each kept as a VARIANT. The base keeps
// nothing; CDataNgSimple keeps them in a value map.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/variants/map_values.h"
#include "protocols/framework/buffer.h"

namespace kelo::protocols {

class CDataNg : public kelo::corelib::CManagedObject {
 public:
  ~CDataNg() override = default;

  virtual bool HasKey(DWORD) const { return false; }
  virtual bool Remove(DWORD) { return false; }
  // Both store a VT_ARRAY|VT_UI1 copy.
  virtual bool SetBuffer(DWORD, const CBuffer&) { return false; }
  virtual bool SetBytes(DWORD, const void*, ULONG) { return false; }
  virtual bool SetVariant(DWORD, const VARIANT&) { return false; }
  virtual bool SetText(DWORD, LPCSTR) { return false; }
  virtual bool SetShort(DWORD, SHORT) { return false; }
  virtual bool SetUnsignedByte(DWORD, BYTE) { return false; }
  virtual bool SetLong(DWORD, LONG) { return false; }
  virtual bool SetByte(DWORD, BYTE) { return false; }
  // Getters answer false when the key is absent.
  virtual bool GetVariant(DWORD, VARIANT*) const { return false; }
  virtual bool GetShort(DWORD, SHORT*) const { return false; }
  virtual bool GetUnsignedByte(DWORD, BYTE*) const { return false; }
  virtual bool GetText(DWORD, CString*) const { return false; }
  virtual bool GetLong(DWORD, LONG*) const { return false; }
  virtual bool GetByte(DWORD, BYTE*) const { return false; }
};

class CDataNgSimple : public CDataNg {
 public:
  bool HasKey(DWORD key) const override { return values_.HasKey(Key(key)); }
  bool Remove(DWORD key) override { return values_.Remove(Key(key)); }
  bool SetBuffer(DWORD key, const CBuffer& buffer) override;
  bool SetBytes(DWORD key, const void* data, ULONG length) override;
  bool SetVariant(DWORD key, const VARIANT& value) override;
  bool SetText(DWORD key, LPCSTR text) override;
  bool SetShort(DWORD key, SHORT value) override;
  bool SetUnsignedByte(DWORD key, BYTE value) override { return SetByte(key, value); }
  bool SetLong(DWORD key, LONG value) override;
  bool SetByte(DWORD key, BYTE value) override;
  bool GetVariant(DWORD key, VARIANT* out) const override;
  bool GetShort(DWORD key, SHORT* out) const override;
  bool GetUnsignedByte(DWORD key, BYTE* out) const override { return GetByte(key, out); }
  bool GetText(DWORD key, CString* out) const override;
  bool GetLong(DWORD key, LONG* out) const override;
  bool GetByte(DWORD key, BYTE* out) const override;

 private:
  static int Key(DWORD key) { return static_cast<int>(key); }
  // The stored value converted to vt; false when absent or not convertible.
  bool GetAs(DWORD key, VARTYPE vt, CComVariant& out) const;

  kelo::corelib::CMapValues values_;
};

}  // namespace kelo::protocols
