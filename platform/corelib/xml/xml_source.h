// Where the tree parser reads a document from. The base class is an empty
// source; derived sources replace what they serve.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CXmlSource : public CManagedObject {
 public:
  virtual bool Open() { return true; }
  // The number of bytes read into `data`; a count of -1 asks for everything.
  virtual long Read(CString& data, long count);
  virtual bool Close() { return true; }
  virtual CString GetDescription() { return CString(); }
};

// A document held as a byte array (VT_ARRAY | VT_UI1) in a VARIANT.
class CXmlSourceSafeArray : public CXmlSource {
 public:
  explicit CXmlSourceSafeArray(const VARIANT& data);  // a copy is held
  CXmlSourceSafeArray(const BYTE* bytes, ULONG length);

  // Serves only a count of -1: every byte of a non-empty byte array.
  long Read(CString& data, long count) override;

 private:
  CComVariant data_;
};

// A document already held as a text (UTF-8 for the tree parser). The source
// keeps its own copy and no read position: every read of everything gives
// the whole text.
class CXmlSourceString : public CXmlSource {
 public:
  explicit CXmlSourceString(const CString& text) : text_(text) {}

  // Serves only a count of -1.
  long Read(CString& data, long count) override;

 private:
  CString text_;
};

}  // namespace kelo::corelib
