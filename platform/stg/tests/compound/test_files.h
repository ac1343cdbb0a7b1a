// Helpers of the compound-file tests: a scratch folder per test and short
// ways to write and read elements.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/task_memory.h"
#include "platform/stg/compound_file.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::stg::testing {

// A folder named after the running test (a parameterised test's "/" made
// "_", so that the folder is one level), removed with the test.
class ScratchDir {
 public:
  ScratchDir() : folder_(FolderPrefix()) {}
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::u16string Path16(const std::string& name) const {
    std::string p = Path(name);
    return std::u16string(p.begin(), p.end());
  }

 private:
  static std::string FolderPrefix() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = std::string("kelo_cfb_") + info->test_suite_name() + "_" + info->name();
    std::replace(prefix.begin(), prefix.end(), '/', '_');
    return prefix;
  }

  kelo::sys::testing::TempFolder folder_;
};

constexpr DWORD kRW = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

inline std::vector<BYTE> Pattern(std::size_t n, unsigned seed) {
  std::vector<BYTE> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
  return v;
}

inline HRESULT WriteStream(IStorage* stg, const char16_t* name, const std::vector<BYTE>& data) {
  CComPtr<IStream> s;
  HRESULT hr = stg->CreateStream(name, kRW | STGM_CREATE, 0, 0, &s);
  if (FAILED(hr)) return hr;
  ULONG n = 0;
  return s->Write(data.data(), static_cast<ULONG>(data.size()), &n);
}

inline std::vector<BYTE> ReadStream(IStorage* stg, const char16_t* name, HRESULT* result = nullptr) {
  CComPtr<IStream> s;
  HRESULT hr = stg->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s);
  if (result) *result = hr;
  if (FAILED(hr)) return {};
  STATSTG st{};
  s->Stat(&st, STATFLAG_NONAME);
  std::vector<BYTE> out(st.cbSize.QuadPart);
  ULONG n = 0;
  if (!out.empty()) {
    EXPECT_EQ(s->Read(out.data(), static_cast<ULONG>(out.size()), &n), S_OK);
  }
  EXPECT_EQ(n, out.size());
  return out;
}

// Names of the elements of a storage in enumeration order, with '/' after
// storages.
inline std::vector<std::u16string> List(IStorage* stg) {
  std::vector<std::u16string> names;
  CComPtr<IEnumSTATSTG> e;
  EXPECT_EQ(stg->EnumElements(0, nullptr, 0, &e), S_OK);
  if (!e) return names;
  STATSTG st;
  while (e->Next(1, &st, nullptr) == S_OK) {
    names.push_back(std::u16string(st.pwcsName) + (st.type == STGTY_STORAGE ? u"/" : u""));
    CoTaskMemFree(st.pwcsName);
  }
  return names;
}

}  // namespace kelo::stg::testing
