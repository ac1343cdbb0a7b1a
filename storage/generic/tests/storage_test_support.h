// What the storage tests share: the creators from the build registry, roots
// on disk and in memory, and short forms of the calls the tests repeat.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/storage_ids.h"
#include "platform/text/code_page.h"

namespace kelo::storage::test {

enum class RootKind { kDisk, kMemory };

// gtest appends this to the test's name, so each kind needs its own text of letters, digits or
// underscores.
inline std::string RootKindName(const ::testing::TestParamInfo<RootKind>& info) {
  return info.param == RootKind::kDisk ? "Disk" : "Memory";
}

// The test program's own folder, removed with everything in it at exit.
struct TempFolder {
  // The process id keeps test programs that run at the same time out of each other's folder.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kelo_storage_generic_" + std::to_string(::getpid()));
  ~TempFolder() {
    // With an error_code, remove_all reports a file system failure instead of throwing; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
inline TempFolder temp_folder;

// A fresh path in the test program's folder.
inline std::string TempPath(const std::string& name) {
  // Shared by all callers, so a name used twice still gives two files, for instance 1_root.vsf and
  // 2_root.vsf.
  static std::atomic<int> counter{0};
  std::filesystem::create_directories(temp_folder.path);
  return (temp_folder.path / (std::to_string(++counter) + "_" + name)).string();
}

inline CComPtr<IStorageCreator> Creator() {
  CComPtr<IStorageCreator> creator;
  EXPECT_EQ(kelo::com::CreateInstance(CLSID_ComStorageCreator, creator), S_OK);
  return creator;
}

template <class I>
CComPtr<I> As(IDispatch* d) {
  CComPtr<I> out;
  if (d) d->QueryInterface(I::kIid, reinterpret_cast<void**>(&out));
  return out;
}

template <class I>
CComPtr<I> Adopt(IDispatch* d) {
  CComPtr<I> out = As<I>(d);
  if (d) d->Release();
  return out;
}

// Only a disk root sets *path; for a memory root the caller's string stays as it was.
inline CComPtr<IKeloStorage2> NewRoot(RootKind kind, std::string* path = nullptr, ULONG mode = smfSingleWriter) {
  IDispatch* root = nullptr;
  if (kind == RootKind::kDisk) {
    std::string file = TempPath("root.vsf");
    if (path) *path = file;
    EXPECT_EQ(Creator()->CreateStorage(CComBSTR(file.c_str()), mode, &root), S_OK);
  } else {
    // A null name is what asks for a root in memory.
    EXPECT_EQ(Creator()->CreateStorage(nullptr, mode, &root), S_OK);
  }
  return Adopt<IKeloStorage2>(root);
}

// Expects nothing of the result itself but hands it out through hr, so tests can check refused
// opens. root starts null so that a call that fails without setting it gives a null pointer.
inline CComPtr<IKeloStorage2> OpenRoot(const std::string& path, ULONG mode, HRESULT* hr = nullptr) {
  IDispatch* root = nullptr;
  HRESULT result = Creator()->OpenStorage(CComBSTR(path.c_str()), mode, &root);
  if (hr) *hr = result;
  return Adopt<IKeloStorage2>(root);
}

inline CComPtr<IKeloStorage2> CreateChild(IKeloStorage* parent, const char* name, ULONG flags = sofNone,
                                          HRESULT* hr = nullptr) {
  IDispatch* child = nullptr;
  HRESULT result = parent->CreateStorage(CComBSTR(name), flags, &child);
  if (hr) *hr = result;
  return Adopt<IKeloStorage2>(child);
}

inline CComPtr<IKeloStorage2> GetChild(IKeloStorage* parent, const char* name, ULONG flags = sofNone,
                                       HRESULT* hr = nullptr) {
  IDispatch* child = nullptr;
  HRESULT result = parent->GetStorage(CComBSTR(name), flags, &child);
  if (hr) *hr = result;
  return Adopt<IKeloStorage2>(child);
}

inline CComPtr<IKeloProperty3> Property(IKeloStorage* parent, ULONG id, ULONG flags = sofNone, HRESULT* hr = nullptr) {
  IDispatch* property = nullptr;
  HRESULT result = parent->GetProperty(id, flags, &property);
  if (hr) *hr = result;
  return Adopt<IKeloProperty3>(property);
}

inline CComPtr<IKeloStream> NewStream(IKeloStorage* parent, const char* name, ULONG flags = sofNone,
                                      HRESULT* hr = nullptr) {
  IDispatch* stream = nullptr;
  HRESULT result = parent->CreateStream(CComBSTR(name), flags, &stream);
  if (hr) *hr = result;
  return Adopt<IKeloStream>(stream);
}

// The length comes from the BSTR's prefix, so embedded zero characters are kept; a null BSTR
// counts as empty text.
inline std::u16string Text(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

// Takes a BSTR out-argument's text and frees it.
inline std::u16string Take(BSTR b) {
  // The copy must be made before the free, since the characters live in b.
  std::u16string t = Text(b);
  SysFreeString(b);
  return t;
}

inline std::u16string NameOf(IKeloStorage* s) {
  BSTR b = nullptr;
  s->GetName(&b);
  return Take(b);
}

inline std::u16string PathOf(IKeloStorage* s) {
  BSTR b = nullptr;
  EXPECT_EQ(s->GetPath(&b), S_OK);
  return Take(b);
}

inline VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}

inline VARIANT UI4(ULONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_UI4;
  x.ulVal = v;
  return x;
}

inline VARIANT R8(double v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_R8;
  x.dblVal = v;
  return x;
}

// A VARIANT that owns its content.
struct Var {
  VARIANT v;
  Var() { VariantInit(&v); }
  explicit Var(const char16_t* text) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
  }
  // A copy would leave two owners clearing the same string or array.
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
  ~Var() { VariantClear(&v); }
  // Lets &var go straight into a VARIANT* parameter. It does not clear the old content first.
  VARIANT* operator&() { return &v; }
};

// Same type and same content, for the scalar types and texts.
inline bool IsSame(const VARIANT& a, const VARIANT& b) {
  if (a.vt != b.vt) return false;
  if (a.vt == VT_BSTR) return Text(a.bstrVal) == Text(b.bstrVal);
  // Only the 16 bits of boolVal count; the rest of the union may differ between equal values.
  if (a.vt == VT_BOOL) return a.boolVal == b.boolVal;
  if (a.vt == VT_R8 || a.vt == VT_DATE) return a.dblVal == b.dblVal;
  return a.ulVal == b.ulVal;
}

inline std::filesystem::path Utf8Path(const std::string& path) { return std::filesystem::path(path); }

}  // namespace kelo::storage::test
