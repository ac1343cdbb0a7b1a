/*
 * Runs arbitrary bytes through the compound file code by way of its public calls. The bytes are
 * copied into a memory-backed ILockBytes, opened read-only and walked with the visitor. The same
 * ILockBytes is then opened for writing, given one new stream, committed, reopened and walked
 * again without a visitor.
 */
#include "platform/stg/compound_fuzz.h"

#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/task_memory.h"
#include "platform/stg/compound_file.h"
#include "platform/stg/lock_bytes.h"

namespace kelo::stg {
namespace {

// CStorage refuses to open a child in any share mode but the exclusive one.
constexpr DWORD kReadChild = STGM_READ | STGM_SHARE_EXCLUSIVE;

void Walk(IStorage* storage, int depth, FuzzStreamVisitor visitor, void* context) {
  // Bounds the recursion, as the nesting depth comes from the input. The root is depth 0.
  if (depth > 64) return;
  CComPtr<IEnumSTATSTG> e;
  if (FAILED(storage->EnumElements(0, nullptr, 0, &e))) return;
  STATSTG st;
  while (e->Next(1, &st, nullptr) == S_OK) {
    if (st.type == STGTY_STORAGE) {
      CComPtr<IStorage> child;
      if (SUCCEEDED(storage->OpenStorage(st.pwcsName, nullptr, kReadChild, nullptr, 0, &child)))
        Walk(child, depth + 1, visitor, context);
    } else {
      CComPtr<IStream> s;
      if (SUCCEEDED(storage->OpenStream(st.pwcsName, nullptr, kReadChild, 0, &s))) {
        std::vector<BYTE> bytes(static_cast<std::size_t>(st.cbSize.QuadPart));
        ULONG n = 0;
        // The read comes before the test for a visitor, so the second walk, which has none, still
        // reads the streams.
        if (SUCCEEDED(s->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &n)) && visitor)
          visitor(st.pwcsName, bytes.data(), n, context);
      }
    }
    CoTaskMemFree(st.pwcsName);
  }
}

}  // namespace

HRESULT WalkCompoundFileForFuzzing(const BYTE* data, std::size_t size, FuzzStreamVisitor visitor, void* context) {
  CComPtr<ILockBytes> bytes;
  if (HRESULT hr = CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes); FAILED(hr)) return hr;
  ULARGE_INTEGER at{};
  if (HRESULT hr = bytes->WriteAt(at, data, static_cast<ULONG>(size), nullptr); FAILED(hr)) return hr;
  {
    CComPtr<IStorage> root;
    HRESULT hr = StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root);
    if (FAILED(hr)) return hr;
    Walk(root, 0, visitor, context);
  }
  // A file that opens must also take a change and a commit, and open again.
  {
    // The read-only root has ended with its block, so it is gone before this exclusive open.
    CComPtr<IStorage> root;
    if (FAILED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                          nullptr, 0, &root)))
      return S_OK;
    CComPtr<IStream> s;
    if (SUCCEEDED(root->CreateStream(u"fuzz", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s)))
      s->Write("changed", 7, nullptr);
    s.Release();
    if (FAILED(root->Commit(STGC_DEFAULT))) return S_OK;
  }
  CComPtr<IStorage> again;
  if (SUCCEEDED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &again)))
    Walk(again, 0, nullptr, nullptr);
  return S_OK;
}

}  // namespace kelo::stg
