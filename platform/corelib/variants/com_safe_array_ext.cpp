#include "platform/corelib/variants/com_safe_array_ext.h"

#include <cstring>
#include <string>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

namespace {

constexpr VARTYPE kByteArray = VT_ARRAY | VT_UI1;

bool IsByteArray(const VARIANT& value) { return value.vt == kByteArray && value.parray != nullptr; }

// The bytes of a non-empty byte array; false for anything else.
bool BytesOf(const VARIANT& value, std::string* out) {
  ULONG count = CComSafeArrayExt::GetByteCount(value);
  if (count == 0) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(value.parray, &data))) return false;
  out->assign(static_cast<const char*>(data), count);
  SafeArrayUnaccessData(value.parray);
  return true;
}

struct Part {
  const void* data;
  ULONG length;
};

// One byte array of the parts that are present; out changes only on success.
bool Join(VARIANT* out, std::initializer_list<Part> parts) {
  if (out == nullptr) return false;
  ULONGLONG total = 0;
  for (const Part& part : parts) {
    if (part.data != nullptr) total += part.length;
  }
  if (total == 0 || total > 0xFFFFFFFFu) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(total));
  if (array == nullptr) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return false;
  }
  auto* at = static_cast<char*>(data);
  for (const Part& part : parts) {
    if (part.data == nullptr || part.length == 0) continue;
    std::memcpy(at, part.data, part.length);
    at += part.length;
  }
  SafeArrayUnaccessData(array);
  VariantClear(out);
  out->vt = kByteArray;
  out->parray = array;
  return true;
}

// Walks the elements of a one-dimensional array of `type`; false unless the
// array has that element type.
template <class Element, class Visit>
bool ForEachElement(SAFEARRAY* array, VARTYPE type, Visit visit) {
  VARTYPE actual = VT_EMPTY;
  if (array == nullptr || FAILED(SafeArrayGetVartype(array, &actual)) || actual != type) return false;
  if (SafeArrayGetDim(array) != 1) return true;
  LONG lower = 0, upper = 0;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  const auto* elements = static_cast<const Element*>(data);
  for (LONGLONG i = 0; i <= static_cast<LONGLONG>(upper) - lower; ++i) visit(elements[i]);
  SafeArrayUnaccessData(array);
  return true;
}

}  // namespace

bool CComSafeArrayExt::FromBytes(VARIANT* out, const void* data, ULONG length) {
  if (data == nullptr || length == 0) return false;
  return Join(out, {{data, length}});
}

bool CComSafeArrayExt::FromBytes(VARIANT* out, const void* data1, ULONG length1, const void* data2,
                                 ULONG length2, const void* data3, ULONG length3) {
  return Join(out, {{data1, length1}, {data2, length2}, {data3, length3}});
}

bool CComSafeArrayExt::FromStringBytes(VARIANT* out, const CString& text) {
  return FromBytes(out, text.GetString(), static_cast<ULONG>(text.GetLength()));
}

ULONG CComSafeArrayExt::GetByteCount(const VARIANT& value) {
  if (!IsByteArray(value) || SafeArrayGetDim(value.parray) < 1) return 0;
  LONG lower = 0, upper = 0;
  if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper))) {
    return 0;
  }
  return static_cast<ULONG>(static_cast<LONGLONG>(upper) - lower + 1);
}

bool CComSafeArrayExt::AppendBytes(VARIANT* out, const VARIANT& first, const void* data, ULONG length) {
  std::string head;
  if (!BytesOf(first, &head)) return FromBytes(out, data, length);
  return Join(out, {{head.data(), static_cast<ULONG>(head.size())}, {data, length}});
}

bool CComSafeArrayExt::AppendBytes(VARIANT* out, const VARIANT& first, const CString& text) {
  return AppendBytes(out, first, text.GetString(), static_cast<ULONG>(text.GetLength()));
}

bool CComSafeArrayExt::PrependBytes(VARIANT* out, const void* data, ULONG length, const VARIANT& second) {
  std::string tail;
  if (!BytesOf(second, &tail)) return FromBytes(out, data, length);
  return Join(out, {{data, length}, {tail.data(), static_cast<ULONG>(tail.size())}});
}

bool CComSafeArrayExt::ConcatBytes(VARIANT* out, const VARIANT& first, const VARIANT& second) {
  std::string a, b;
  if (!BytesOf(first, &a) || !BytesOf(second, &b)) return false;
  return Join(out, {{a.data(), static_cast<ULONG>(a.size())}, {b.data(), static_cast<ULONG>(b.size())}});
}

bool CComSafeArrayExt::ToStringArray(SAFEARRAY* array, CStringArray& strings) {
  strings.RemoveAll();
  return ForEachElement<BSTR>(array, VT_BSTR, [&](BSTR text) {
    if (text != nullptr && SysStringLen(text) > 0) {
      strings.Add(CString(text, static_cast<int>(SysStringLen(text))));
    }
  });
}

bool CComSafeArrayExt::VariantToStringArray(const VARIANT& value, CStringArray& strings) {
  if (!(value.vt & VT_ARRAY)) return false;
  return ToStringArray(value.parray, strings);
}

bool CComSafeArrayExt::FromStringArray(const CStringArray& strings, VARIANT* out) {
  if (out == nullptr) return false;
  VariantClear(out);
  if (strings.IsEmpty()) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(strings.GetSize()));
  if (array == nullptr) return false;
  for (LONG i = 0; i < strings.GetSize(); ++i) {
    std::u16string text = strings[i].ToUtf16();
    BSTR element = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    HRESULT hr = element ? SafeArrayPutElement(array, &i, element) : E_OUTOFMEMORY;
    SysFreeString(element);
    if (FAILED(hr)) {
      SafeArrayDestroy(array);
      return false;
    }
  }
  out->vt = VT_ARRAY | VT_BSTR;
  out->parray = array;
  return true;
}

bool CComSafeArrayExt::FromVariantArray(const CComVariantList& values, VARIANT* out) {
  if (out == nullptr) return false;
  VariantClear(out);
  if (values.IsEmpty()) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.GetSize()));
  if (array == nullptr) return false;
  for (LONG i = 0; i < values.GetSize(); ++i) {
    if (FAILED(SafeArrayPutElement(array, &i, const_cast<CComVariant*>(&values[i])))) {
      SafeArrayDestroy(array);
      return false;
    }
  }
  out->vt = VT_ARRAY | VT_VARIANT;
  out->parray = array;
  return true;
}

bool CComSafeArrayExt::ToVariantArray(SAFEARRAY* array, CComVariantList& values) {
  values.RemoveAll();
  return ForEachElement<VARIANT>(array, VT_VARIANT, [&](const VARIANT& value) { values.Add(CComVariant(value)); });
}

bool CComSafeArrayExt::VariantToVariantArray(const VARIANT& value, CComVariantList& values) {
  if (!(value.vt & VT_ARRAY)) return false;
  return ToVariantArray(value.parray, values);
}

}  // namespace kelo::corelib
