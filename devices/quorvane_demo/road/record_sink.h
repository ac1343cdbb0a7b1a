// CRecordSink: the devices engine's event sink of the demonstration road.
// A new record gets a record file of its own below the records folder of
// its device; a folder request gets the road's folder for that kind.
//
// Its handlers run on the devices' threads; the list of filed records is
// guarded by its mutex.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/thread_annotations.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::demo_road {

class CRecordSink : public ComObject<IDispatch> {
 public:
  explicit CRecordSink(std::filesystem::path root) : root_(std::move(root)) {}

  // False when the engine has no such event source.
  bool Advise(IUnknown* engine);
  void Unadvise();

  // The files of the records filed so far, in filing order.
  std::vector<std::string> Filed() const;
  // Lets go of the records: their files close once the devices let go too.
  void ReleaseRecords();

  // The record file of a device's next record: today's folder below its
  // records folder, named by the time as the frame names record files.
  static std::filesystem::path NextRecordPath(const std::filesystem::path& root, const kelo::corelib::CKeloStorage& device);

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override;

 protected:
  // The connection point hands the sink over as the event interface.
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  void OnNewRecord(DISPPARAMS* params);
  void OnGetFolder(DISPPARAMS* params);

  const std::filesystem::path root_;
  CComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  mutable kelo::Mutex mutex_;
  std::vector<std::string> filed_ KELO_GUARDED_BY(mutex_);
  std::vector<kelo::corelib::CKeloStorage> records_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::demo_road
