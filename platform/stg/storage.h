// The structured-storage interfaces: storages, streams, their enumerator and
// the byte array beneath a compound file, with the mode bits and structures
// of their operations.
#pragma once

#include <fcntl.h>

#include "platform/com/unknown.h"
#include "platform/oleaut/oleaut_types.h"

// glibc's obsolete flock modes share names with the region lock types below;
// nothing here uses them.
#undef LOCK_MAND
#undef LOCK_READ
#undef LOCK_WRITE
#undef LOCK_RW

// clang-format off
constexpr DWORD STGM_DIRECT           = 0x00000000;
// Direct mode is the absence of this bit: STGM_DIRECT is zero, so a test such as mode &
// STGM_DIRECT can never succeed.
constexpr DWORD STGM_TRANSACTED       = 0x00010000;
constexpr DWORD STGM_SIMPLE           = 0x08000000;
// Read, write and read-write are the values 0, 1 and 2 of one field in the two lowest bits. A test
// of mode & STGM_WRITE misses read-write access; mask with 3 and compare.
constexpr DWORD STGM_READ             = 0x00000000;
constexpr DWORD STGM_WRITE            = 0x00000001;
constexpr DWORD STGM_READWRITE        = 0x00000002;
// The four sharing modes are values of one field (mask 0x70), not separate flags.
// STGM_SHARE_DENY_READ is 0x30, which holds the bits of both STGM_SHARE_EXCLUSIVE (0x10) and
// STGM_SHARE_DENY_WRITE (0x20), so a single-bit test would take it for either; mask first, then
// compare.
constexpr DWORD STGM_SHARE_DENY_NONE  = 0x00000040;
constexpr DWORD STGM_SHARE_DENY_READ  = 0x00000030;
constexpr DWORD STGM_SHARE_DENY_WRITE = 0x00000020;
constexpr DWORD STGM_SHARE_EXCLUSIVE  = 0x00000010;
constexpr DWORD STGM_PRIORITY         = 0x00040000;
constexpr DWORD STGM_DELETEONRELEASE  = 0x04000000;
constexpr DWORD STGM_NOSCRATCH        = 0x00100000;
constexpr DWORD STGM_CREATE           = 0x00001000;
constexpr DWORD STGM_CONVERT          = 0x00020000;
// Zero again: failing on an existing element is what a mode asks for when it has neither
// STGM_CREATE nor STGM_CONVERT.
constexpr DWORD STGM_FAILIFTHERE      = 0x00000000;
constexpr DWORD STGM_NOSNAPSHOT       = 0x00200000;
constexpr DWORD STGM_DIRECT_SWMR      = 0x00400000;

// Zero stands for no option; the four values after it are separate bits and may be combined.
constexpr DWORD STGC_DEFAULT                            = 0;
constexpr DWORD STGC_OVERWRITE                          = 1;
constexpr DWORD STGC_ONLYIFCURRENT                      = 2;
constexpr DWORD STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE = 4;
constexpr DWORD STGC_CONSOLIDATE                        = 8;

// Element types are plain numbers, to be compared with ==. As bits they would overlap: 3
// (STGTY_LOCKBYTES) is 1 | 2.
constexpr DWORD STGTY_STORAGE   = 1;
constexpr DWORD STGTY_STREAM    = 2;
constexpr DWORD STGTY_LOCKBYTES = 3;
constexpr DWORD STGTY_PROPERTY  = 4;

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

constexpr DWORD LOCK_WRITE     = 1;
constexpr DWORD LOCK_EXCLUSIVE = 2;
constexpr DWORD LOCK_ONLYONCE  = 4;

constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME  = 1;
constexpr DWORD STATFLAG_NOOPEN  = 2;

// Numbers rather than bits, with 2 left out, so they can neither be combined nor used as a dense
// table index.
constexpr DWORD STGFMT_STORAGE  = 0;
constexpr DWORD STGFMT_NATIVE   = 1;
constexpr DWORD STGFMT_FILE     = 3;
constexpr DWORD STGFMT_ANY      = 4;
constexpr DWORD STGFMT_DOCFILE  = 5;
// clang-format on

// Names handed out in STATSTG are task memory: the caller frees them with
// CoTaskMemFree.
struct STATSTG {
  // The field order is a binary contract with callers, as in the other structures and interfaces
  // here: reordering or inserting a member breaks code built against the old layout.
  LPOLESTR pwcsName;
  DWORD type;
  ULARGE_INTEGER cbSize;
  // Modification time comes first here, while IStorage::SetElementTimes takes creation, access,
  // modification. All of them are FILETIME, so the compiler does not notice a swap.
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

// Options of the extended create and open calls (version 1 of the record).
struct STGOPTIONS {
  USHORT usVersion;
  USHORT reserved;
  ULONG ulSectorSize;
  const OLECHAR* pwcsTemplateFile;
};

// A null-terminated list of element names to leave out of a copy.
using SNB = LPOLESTR*;

// Every interface here is a table of virtual functions called by position. The three IUnknown
// methods come first, then Read and Write, so methods must not be reordered, inserted or removed.
struct ISequentialStream : IUnknown {
  // Callers ask QueryInterface for an interface by this value, so it has to stay fixed for as long
  // as the method table does.
  KELO_IID(0x0C733A30, 0x2A1C, 0x11CE, 0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D);
  using Base = IUnknown;

  // End of stream is not an error: the count in pcbRead tells how much arrived, and
  // CopyStreamBytes takes a count of zero as the end.
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
};

struct IStream : ISequentialStream {
  KELO_IID(0x0000000C, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = ISequentialStream;

  // dlibMove is signed so that a move from the current position or the end can go backwards, while
  // the resulting position is unsigned.
  virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
  // Copies from this stream's position to that of pstm and moves both. The two counts are separate
  // because a failing write can leave fewer bytes written than read.
  virtual HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                         ULARGE_INTEGER* pcbWritten) = 0;
  virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
  // The clone sees the same bytes but has a seek pointer of its own, so moving one does not move
  // the other.
  virtual HRESULT Clone(IStream** ppstm) = 0;
};

struct IEnumSTATSTG : IUnknown {
  KELO_IID(0x0000000D, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  // Each entry fetched can carry a name in task memory, so a caller that stops early still has to
  // free the names of those it received.
  virtual HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSTATSTG** ppenum) = 0;
};

struct IStorage : IUnknown {
  KELO_IID(0x0000000B, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  virtual HRESULT CreateStream(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1,
                               DWORD reserved2, IStream** ppstm) = 0;
  virtual HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode,
                             DWORD reserved2, IStream** ppstm) = 0;
  virtual HRESULT CreateStorage(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved1,
                                DWORD reserved2, IStorage** ppstg) = 0;
  virtual HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                              SNB snbExclude, DWORD reserved, IStorage** ppstg) = 0;
  // ciidExclude is the length of rgiidExclude, whereas snbExclude has no count and ends at its
  // null entry.
  virtual HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                         IStorage* pstgDest) = 0;
  // grfFlags takes STGMOVE_MOVE or STGMOVE_COPY, declared after this interface.
  virtual HRESULT MoveElementTo(const OLECHAR* pwcsName, IStorage* pstgDest,
                                const OLECHAR* pwcsNewName, DWORD grfFlags) = 0;
  virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                               IEnumSTATSTG** ppenum) = 0;
  virtual HRESULT DestroyElement(const OLECHAR* pwcsName) = 0;
  virtual HRESULT RenameElement(const OLECHAR* pwcsOldName, const OLECHAR* pwcsNewName) = 0;
  // The order is creation, access, modification, unlike the fields of STATSTG, so pass the members
  // by name and not by their position there.
  virtual HRESULT SetElementTimes(const OLECHAR* pwcsName, const FILETIME* pctime,
                                  const FILETIME* patime, const FILETIME* pmtime) = 0;
  virtual HRESULT SetClass(REFCLSID clsid) = 0;
  // Only bits set in grfMask change. With old bits 0x0C, grfStateBits 0x01 and grfMask 0x05 the
  // result is 0x09: bit 0x04 is cleared, 0x01 set and 0x08 kept.
  virtual HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) = 0;
  virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
};

constexpr DWORD STGMOVE_MOVE = 0;
constexpr DWORD STGMOVE_COPY = 1;

// Unlike IStream this has no seek pointer: each read and write names its own offset, so calls do
// not depend on an earlier position.
struct ILockBytes : IUnknown {
  KELO_IID(0x0000000A, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  virtual HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) = 0;
  virtual HRESULT WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb,
                          ULONG* pcbWritten) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER cb) = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
};

// These are references to the kIid members, not copies, so the identifier of each interface is
// written down in one place.
inline constexpr const IID& IID_ISequentialStream = ISequentialStream::kIid;
inline constexpr const IID& IID_IStream = IStream::kIid;
inline constexpr const IID& IID_IEnumSTATSTG = IEnumSTATSTG::kIid;
inline constexpr const IID& IID_IStorage = IStorage::kIid;
inline constexpr const IID& IID_ILockBytes = ILockBytes::kIid;
