/*
 * Turns the flat Stg* calls into root storages. A create or open call checks the mode, and the
 * options where it takes them, then wraps a path or an ILockBytes in a byte array, gives that to
 * DocFile::Create or DocFile::Open, and puts a CStorage on the resulting file through MakeRoot.
 * Ownership follows the same path: the byte array moves into the DocFile, and the shared DocFile
 * into the root. The two signature tests build no DocFile, and the class id helpers work on
 * whatever storage or stream they are given.
 */
#include "platform/stg/compound_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/stg/native_path.h"
#include "platform/stg/cfb_format.h"
#include "platform/stg/cstorage.h"
#include "platform/stg/file_byte_array.h"
#include "platform/stg/guarded.h"
#include "platform/stg/lock_bytes_byte_array.h"
#include "platform/sys/regular_file.h"

namespace kelo::stg {
namespace {

enum class Purpose { kCreate, kOpen };

// Judges a root's mode before any file is touched. Access and share are numbers in a field, not
// single flags, so they are masked out and compared: 0x12 gives access 2 and share 0x10 and
// passes, while 0x52 gives share 0x50, above STGM_SHARE_DENY_NONE (0x40), and is refused.
HRESULT CheckRootMode(DWORD mode, Purpose purpose) {
  DWORD access = mode & 3, share = mode & 0x70;
  if (access == 3 || share > STGM_SHARE_DENY_NONE) return STG_E_INVALIDFLAG;
  if (mode & (STGM_CONVERT | STGM_SIMPLE)) return STG_E_INVALIDFLAG;
  // A new file has to be written, so read-only access cannot create one.
  if (purpose == Purpose::kCreate && access == STGM_READ) return STG_E_INVALIDFLAG;
  if (purpose == Purpose::kOpen && (mode & STGM_CREATE)) return STG_E_INVALIDFLAG;
  if (purpose == Purpose::kOpen && (mode & STGM_DELETEONRELEASE)) return STG_E_INVALIDFUNCTION;
  return S_OK;
}

// What a root reports as its mode: the bits that describe how it is open.
DWORD RootMode(DWORD mode) { return mode & ~(STGM_CREATE | STGM_DELETEONRELEASE); }

// The caller's reference is the one QueryInterface adds; the local one goes when root leaves
// scope. If riid is refused, that also ends the root and its hold on the file.
HRESULT MakeRoot(std::shared_ptr<DocFile> file, DWORD mode, REFIID riid, void** out) {
  auto root = MakeComObject<CStorage>(std::move(file), RootMode(mode));
  if (!root) return STG_E_INSUFFICIENTMEMORY;
  return root->QueryInterface(riid, out);
}

// Builds a path in the system's temporary folder for a caller who gave no name.
// temp_directory_path throws when it finds no folder; both calls that lead here run inside
// Guarded.
std::u16string TemporaryName() {
  std::random_device rd;
  std::string name = (std::filesystem::temp_directory_path() /
                      ("~stg" + std::to_string(rd()) + std::to_string(rd()) + ".tmp"))
                         .string();
  return PathFromNative(name);
}

HRESULT CreateOnFile(const OLECHAR* name, DWORD mode, std::uint32_t sector_size, REFIID riid, void** out) {
  if (HRESULT hr = CheckRootMode(mode, Purpose::kCreate); FAILED(hr)) return hr;
  // A null name asks for a temporary file, whereas an empty one is an error.
  std::u16string path = name ? std::u16string(name) : TemporaryName();
  if (path.empty()) return STG_E_INVALIDNAME;
  std::unique_ptr<FileByteArray> bytes;
  if (HRESULT hr = FileByteArray::Open(path, mode, true, &bytes); FAILED(hr)) return hr;
  // Must come before DocFile::Create, which takes bytes over and leaves this pointer empty.
  if (mode & STGM_DELETEONRELEASE) bytes->DeleteOnRelease();
  std::shared_ptr<DocFile> file;
  if (HRESULT hr = DocFile::Create(std::move(bytes), mode, sector_size, &file); FAILED(hr)) return hr;
  return MakeRoot(std::move(file), mode, riid, out);
}

HRESULT OpenOnFile(const OLECHAR* name, DWORD mode, REFIID riid, void** out) {
  // Here a null name is an error, since there would be nothing to open.
  if (!name) return STG_E_INVALIDNAME;
  if (HRESULT hr = CheckRootMode(mode, Purpose::kOpen); FAILED(hr)) return hr;
  std::unique_ptr<FileByteArray> bytes;
  if (HRESULT hr = FileByteArray::Open(name, mode, false, &bytes); FAILED(hr)) return hr;
  std::shared_ptr<DocFile> file;
  if (HRESULT hr = DocFile::Open(std::move(bytes), mode, &file); FAILED(hr)) return hr;
  return MakeRoot(std::move(file), mode, riid, out);
}

// No options means 512. Given options need version 1 or 2 and a size of exactly 512 or 4096, so
// 1024 is refused and not rounded.
HRESULT SectorSizeOf(const STGOPTIONS* options, std::uint32_t* size) {
  *size = 512;
  if (!options) return S_OK;
  if (options->usVersion != 1 && options->usVersion != 2) return STG_E_INVALIDPARAMETER;
  if (options->ulSectorSize != 512 && options->ulSectorSize != 4096) return STG_E_INVALIDPARAMETER;
  *size = options->ulSectorSize;
  return S_OK;
}

template <class T>
void ClearOut(T** out) {
  if (out) *out = nullptr;
}

}  // namespace
}  // namespace kelo::stg

using namespace kelo::stg;

HRESULT StgCreateDocfile(const OLECHAR* pwcsName, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
  return Guarded([&]() -> HRESULT {
    if (!ppstgOpen) return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    // Asking for IID_IStorage is what makes the cast right: the pointer stored through void** is
    // then an IStorage pointer.
    return CreateOnFile(pwcsName, grfMode, 512, IID_IStorage, reinterpret_cast<void**>(ppstgOpen));
  });
}

HRESULT StgOpenStorage(const OLECHAR* pwcsName, IStorage*, DWORD grfMode, SNB snbExclude, DWORD,
                       IStorage** ppstgOpen) {
  return Guarded([&]() -> HRESULT {
    if (!ppstgOpen) return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    // An exclusion list is refused rather than ignored, so the caller does not believe that
    // elements were left out.
    if (snbExclude) return STG_E_INVALIDFUNCTION;
    return OpenOnFile(pwcsName, grfMode, IID_IStorage, reinterpret_cast<void**>(ppstgOpen));
  });
}

HRESULT StgCreateStorageEx(const OLECHAR* pwcsName, DWORD grfMode, DWORD stgfmt, DWORD,
                           STGOPTIONS* pStgOptions, void*, REFIID riid, void** ppObjectOpen) {
  return Guarded([&]() -> HRESULT {
    if (!ppObjectOpen) return STG_E_INVALIDPOINTER;
    *ppObjectOpen = nullptr;
    if (stgfmt != STGFMT_DOCFILE && stgfmt != STGFMT_STORAGE) return STG_E_INVALIDPARAMETER;
    std::uint32_t sector_size;
    if (HRESULT hr = SectorSizeOf(pStgOptions, &sector_size); FAILED(hr)) return hr;
    return CreateOnFile(pwcsName, grfMode, sector_size, riid, ppObjectOpen);
  });
}

HRESULT StgOpenStorageEx(const OLECHAR* pwcsName, DWORD grfMode, DWORD stgfmt, DWORD,
                         STGOPTIONS* pStgOptions, void*, REFIID riid, void** ppObjectOpen) {
  return Guarded([&]() -> HRESULT {
    if (!ppObjectOpen) return STG_E_INVALIDPOINTER;
    *ppObjectOpen = nullptr;
    if (stgfmt != STGFMT_DOCFILE && stgfmt != STGFMT_STORAGE && stgfmt != STGFMT_ANY)
      return STG_E_INVALIDPARAMETER;
    std::uint32_t sector_size;  // the file decides; the options are only checked
    if (HRESULT hr = SectorSizeOf(pStgOptions, &sector_size); FAILED(hr)) return hr;
    return OpenOnFile(pwcsName, grfMode, riid, ppObjectOpen);
  });
}

HRESULT StgIsStorageFile(const OLECHAR* pwcsName) {
  return Guarded([&]() -> HRESULT {
    if (!pwcsName) return STG_E_INVALIDNAME;
    std::string path = NativePath(pwcsName);
    // Whatever is no regular file (a folder, a pipe that would wait for a
    // writer, a device) is refused at once.
    int fd = kelo::sys::OpenRegularFile(path.c_str(), O_RDONLY);
    // errno is read before another call can change it. Errors without a case here come out as
    // STG_E_READFAULT.
    if (fd < 0) {
      switch (errno) {
        case ENOENT: return STG_E_FILENOTFOUND;
        case ENOTDIR: return STG_E_PATHNOTFOUND;
        case EACCES: case EPERM: return STG_E_ACCESSDENIED;
        default: return STG_E_READFAULT;
      }
    }
    std::uint8_t signature[sizeof cfb::kSignature] = {};
    // A file shorter than the signature, an empty one included, gives a small n and so S_FALSE; a
    // negative n is the read error.
    ssize_t n = ::pread(fd, signature, sizeof signature, 0);
    ::close(fd);
    if (n < 0) return STG_E_READFAULT;
    return n == sizeof signature && std::memcmp(signature, cfb::kSignature, sizeof signature) == 0 ? S_OK
                                                                                               : S_FALSE;
  });
}

HRESULT StgIsStorageILockBytes(ILockBytes* plkbyt) {
  return Guarded([&]() -> HRESULT {
    if (!plkbyt) return STG_E_INVALIDPOINTER;
    std::uint8_t signature[sizeof cfb::kSignature] = {};
    ULONG n = 0;
    ULARGE_INTEGER at{};
    // ReadAt can succeed with fewer bytes than asked for, so n decides below whether the whole
    // signature was there.
    if (HRESULT hr = plkbyt->ReadAt(at, signature, sizeof signature, &n); FAILED(hr)) return hr;
    return n == sizeof signature && std::memcmp(signature, cfb::kSignature, sizeof signature) == 0 ? S_OK
                                                                                               : S_FALSE;
  });
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
  return Guarded([&]() -> HRESULT {
    if (!ppstgOpen || !plkbyt) return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (HRESULT hr = CheckRootMode(grfMode, Purpose::kCreate); FAILED(hr)) return hr;
    std::shared_ptr<DocFile> file;
    // This call has no options that could ask for 4096, so the sectors are 512 bytes.
    if (HRESULT hr = DocFile::Create(std::make_unique<LockBytesByteArray>(plkbyt), grfMode, 512, &file);
        FAILED(hr))
      return hr;
    return MakeRoot(std::move(file), grfMode, IID_IStorage, reinterpret_cast<void**>(ppstgOpen));
  });
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, IStorage*, DWORD grfMode, SNB snbExclude, DWORD,
                                   IStorage** ppstgOpen) {
  return Guarded([&]() -> HRESULT {
    if (!ppstgOpen || !plkbyt) return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (snbExclude) return STG_E_INVALIDFUNCTION;
    if (HRESULT hr = CheckRootMode(grfMode, Purpose::kOpen); FAILED(hr)) return hr;
    std::shared_ptr<DocFile> file;
    if (HRESULT hr = DocFile::Open(std::make_unique<LockBytesByteArray>(plkbyt), grfMode, &file); FAILED(hr))
      return hr;
    return MakeRoot(std::move(file), grfMode, IID_IStorage, reinterpret_cast<void**>(ppstgOpen));
  });
}

HRESULT ReadClassStg(IStorage* pStg, CLSID* pclsid) {
  if (!pStg || !pclsid) return E_INVALIDARG;
  STATSTG st{};
  // STATFLAG_NONAME spares a name string that would have to be freed here. When Stat fails, the
  // caller gets a zero class id along with the error.
  HRESULT hr = pStg->Stat(&st, STATFLAG_NONAME);
  *pclsid = SUCCEEDED(hr) ? st.clsid : CLSID{};
  return hr;
}

HRESULT WriteClassStg(IStorage* pStg, REFCLSID rclsid) {
  if (!pStg) return E_INVALIDARG;
  return pStg->SetClass(rclsid);
}

// Takes 16 bytes apart field by field, 4 + 2 + 2 + 8, in the layout WriteClassStm writes, so the
// layout of CLSID in memory does not matter. pclsid stays untouched unless all 16 bytes arrived.
HRESULT ReadClassStm(IStream* pStm, CLSID* pclsid) {
  if (!pStm || !pclsid) return E_INVALIDARG;
  std::uint8_t b[16];
  ULONG n = 0;
  if (HRESULT hr = pStm->Read(b, sizeof b, &n); FAILED(hr)) return hr;
  // Read can succeed with fewer bytes at the end of a stream, and part of a class id is of no use.
  if (n != sizeof b) return STG_E_READFAULT;
  pclsid->Data1 = cfb::Get32(b);
  pclsid->Data2 = cfb::Get16(b + 4);
  pclsid->Data3 = cfb::Get16(b + 6);
  std::memcpy(pclsid->Data4, b + 8, 8);
  return S_OK;
}

HRESULT WriteClassStm(IStream* pStm, REFCLSID rclsid) {
  if (!pStm) return E_INVALIDARG;
  std::uint8_t b[16];
  cfb::Put32(b, rclsid.Data1);
  cfb::Put16(b + 4, rclsid.Data2);
  cfb::Put16(b + 6, rclsid.Data3);
  std::memcpy(b + 8, rclsid.Data4, 8);
  ULONG n = 0;
  if (HRESULT hr = pStm->Write(b, sizeof b, &n); FAILED(hr)) return hr;
  // A short write counts as a failure even when Write reports success, because the stream then
  // lacks a whole class id.
  return n == sizeof b ? S_OK : STG_E_WRITEFAULT;
}
