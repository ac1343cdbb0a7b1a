// The content of generation g of the kill-during-commit file: every element
// is a function of g, so a surviving file shows whether it holds exactly one
// complete generation.
#pragma once

#include "platform/stg/tests/compound/test_files.h"

namespace kelo::stg::testing {

inline std::size_t BigSize(ULONG g) { return 20000 + (g % 7) * 3000; }
inline std::size_t SubSize(ULONG g) { return (g * 997) % 9000; }

inline HRESULT WriteGeneration(IStorage* root, ULONG g) {
  CComPtr<IStream> s;
  if (HRESULT hr = root->CreateStream(u"gen", kRW | STGM_CREATE, 0, 0, &s); FAILED(hr)) return hr;
  if (HRESULT hr = s->Write(&g, sizeof g, nullptr); FAILED(hr)) return hr;
  if (HRESULT hr = WriteStream(root, u"big", Pattern(BigSize(g), g)); FAILED(hr)) return hr;
  if (HRESULT hr = WriteStream(root, u"small", Pattern(100 + g % 50, g)); FAILED(hr)) return hr;
  CComPtr<IStorage> sub;
  if (HRESULT hr = root->CreateStorage(u"Sub", kRW | STGM_CREATE, 0, 0, &sub); FAILED(hr)) return hr;
  if (HRESULT hr = WriteStream(sub, u"x", Pattern(SubSize(g), g)); FAILED(hr)) return hr;
  sub.Release();
  root->DestroyElement(u"Odd");
  if (g % 2) {
    CComPtr<IStorage> odd;
    if (HRESULT hr = root->CreateStorage(u"Odd", kRW, 0, 0, &odd); FAILED(hr)) return hr;
  }
  return root->Commit(STGC_DEFAULT);
}

// Answers the generation the file holds, or -1 if it holds no complete one.
inline long CheckGeneration(IStorage* root) {
  CComPtr<IStream> s;
  ULONG g = 0, n = 0;
  if (FAILED(root->OpenStream(u"gen", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) return -1;
  if (FAILED(s->Read(&g, sizeof g, &n)) || n != sizeof g) return -1;
  HRESULT hr;
  if (ReadStream(root, u"big", &hr) != Pattern(BigSize(g), g) || FAILED(hr)) return -1;
  if (ReadStream(root, u"small", &hr) != Pattern(100 + g % 50, g) || FAILED(hr)) return -1;
  CComPtr<IStorage> sub, odd;
  if (FAILED(root->OpenStorage(u"Sub", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub))) return -1;
  if (ReadStream(sub, u"x", &hr) != Pattern(SubSize(g), g) || FAILED(hr)) return -1;
  bool has_odd = SUCCEEDED(root->OpenStorage(u"Odd", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &odd));
  return has_odd == (g % 2 == 1) ? static_cast<long>(g) : -1;
}

}  // namespace kelo::stg::testing
