// Compound files: creating and opening them on disk or on byte arrays,
// testing for them, and the class id helpers.
//
// A root in transacted mode keeps every change in memory until Commit, which
// is crash-safe: new content goes to sectors the committed state does not
// use, is made durable, and only then the header that points to it is
// written. A root in direct mode writes its changes on Commit, when it is
// released, or once much is held in memory. Share modes hold between roots
// of one process and between processes.
#pragma once

#include "platform/stg/export.h"
#include "platform/stg/storage.h"

KELO_STG_API HRESULT StgCreateDocfile(const OLECHAR* pwcsName, DWORD grfMode, DWORD reserved,
                                      IStorage** ppstgOpen);
KELO_STG_API HRESULT StgOpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                                    SNB snbExclude, DWORD reserved, IStorage** ppstgOpen);
// stgfmt STGFMT_DOCFILE or STGFMT_STORAGE (and STGFMT_ANY when opening);
// options of version 1 or 2 with ulSectorSize 4096 make a version-4 file,
// otherwise a version-3 file with 512-byte sectors is made.
KELO_STG_API HRESULT StgCreateStorageEx(const OLECHAR* pwcsName, DWORD grfMode, DWORD stgfmt,
                                        DWORD grfAttrs, STGOPTIONS* pStgOptions,
                                        void* pSecurityDescriptor, REFIID riid, void** ppObjectOpen);
KELO_STG_API HRESULT StgOpenStorageEx(const OLECHAR* pwcsName, DWORD grfMode, DWORD stgfmt,
                                      DWORD grfAttrs, STGOPTIONS* pStgOptions,
                                      void* pSecurityDescriptor, REFIID riid, void** ppObjectOpen);
// S_OK for a file with the compound-file signature, S_FALSE for one
// without, an error (STG_E_FILENOTFOUND, STG_E_ACCESSDENIED …) when the
// file cannot be read.
KELO_STG_API HRESULT StgIsStorageFile(const OLECHAR* pwcsName);
KELO_STG_API HRESULT StgIsStorageILockBytes(ILockBytes* plkbyt);

KELO_STG_API HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, DWORD reserved,
                                                  IStorage** ppstgOpen);
KELO_STG_API HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, IStorage* pstgPriority,
                                                DWORD grfMode, SNB snbExclude, DWORD reserved,
                                                IStorage** ppstgOpen);

KELO_STG_API HRESULT ReadClassStg(IStorage* pStg, CLSID* pclsid);
KELO_STG_API HRESULT WriteClassStg(IStorage* pStg, REFCLSID rclsid);
KELO_STG_API HRESULT ReadClassStm(IStream* pStm, CLSID* pclsid);
KELO_STG_API HRESULT WriteClassStm(IStream* pStm, REFCLSID rclsid);
