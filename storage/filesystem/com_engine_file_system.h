// CComEngineFileSystem: where a file name (or a stream container) becomes a
// storage. It recognises documentation files of another maker, XML storage
// documents and compound files by their content, and creates new record
// files in the folder chain their path names.
//
// Paths are used as the caller gives them; nothing read from a file ever
// becomes part of a path.
//
// Threads: any number may open and create storages at once; the engine
// holds no lock while it does, so one device's record file does not wait
// for another's. Each call works only on the path it is given, and which
// path a new record gets is the caller's choice: the caller keeps two
// callers from creating the same path.
#pragma once

#include <atomic>
#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/stg/storage.h"
#include "storage/filesystem/filesystem_interfaces.h"

namespace kelo::filesystem {

class CComEngineFileSystem
    : public ComObject<kelo::com::DispatchImpl<CComEngineFileSystem, IEngineFileSystem>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComEngineFileSystem>> DispatchMembers();

  // IEngine
  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  // IEngineFileSystem
  HRESULT OpenStorage(BSTR Filename, ULONG AccessMode, IDispatch** Storage) override;
  HRESULT CreateStorage(BSTR Filename, ULONG AccessMode, IDispatch** Storage) override;
  HRESULT OpenStorageExt(VARIANT FilenameOrContainer, ULONG AccessMode, ULONG KeloFileType,
                         IDispatch** Storage) override;
  HRESULT CreateStorageExt(VARIANT FilenameOrContainer, ULONG AccessMode, ULONG KeloFileType,
                           IDispatch** Storage) override;
  HRESULT GetFileType(VARIANT FilenameOrContainer, ULONG* KeloFileType) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  HRESULT OpenPath(BSTR path, ULONG mode, IDispatch** storage);
  HRESULT CreatePath(BSTR path, ULONG mode, IDispatch** storage);

  std::atomic<ULONG> locale_{kelo::engines::kDefaultEngineLocale};
  kelo::Mutex notice_lock_;
  CComPtr<IStream> notice_ KELO_GUARDED_BY(notice_lock_);
};

}  // namespace kelo::filesystem
