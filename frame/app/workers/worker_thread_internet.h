// The transfer workers: one upload or download through the internet
// engine per Start, off the GUI thread. The configurator sets the job
// before Start and reads the results once the thread has ended. Each
// request carries the parameter table: the product version (key 2) and
// the language code (key 3, string 701), one row per value that is not
// empty.
//
// What is sent is what the configurator set, with its flags as they are:
// no key held at the moment of sending changes either.
//
// Thread safety: the job and the results belong to the configurator before
// Start and after the end; in between only the download's window and sink,
// under lock_, are touched from the GUI thread.
#pragma once

#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/base/mutex.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/system/thread_base.h"
#include "frame/app/sink_internet.h"
#include "frame/app/engine_services.h"

namespace kelo::app {

class CWorkerThreadInternet : public kelo::corelib::CThreadBase {
 public:
  // The engines must outlive the worker; the profile key and the product
  // version go with every transfer.
  CWorkerThreadInternet(const CEngineServices& engines, const CString& registry_path, const CString& product_version)
      : engines_(engines), registry_path_(registry_path), product_version_(product_version) {}

  bool CreateEvents() override;
  const CComVariant& GetParameters() const { return parameters_; }
  HRESULT GetResultCode() const { return result_code_; }
  const CComVariant& GetInformation() const { return information_; }

 protected:
  void Run() override { DoWork(); }
  virtual void DoWork() = 0;

  const CEngineServices& engines_;
  const CString registry_path_;
  const CString product_version_;
  LONG type_ = 0;
  LONG flags_ = 0;
  HRESULT result_code_ = E_FAIL;
  CComVariant information_;

 private:
  CComVariant parameters_;
};

class CWorkerThreadInternetUpload : public CWorkerThreadInternet {
 public:
  using CWorkerThreadInternet::CWorkerThreadInternet;
  ~CWorkerThreadInternetUpload() override;

  void SetJob(LONG type, LONG flags, std::vector<BYTE> data);
  const CComVariant& GetResponse() const { return response_; }

 protected:
  void DoWork() override;

 private:
  std::vector<BYTE> data_;
  CComVariant response_;
};

class CWorkerThreadInternetDownload : public CWorkerThreadInternet {
 public:
  using CWorkerThreadInternet::CWorkerThreadInternet;
  ~CWorkerThreadInternetDownload() override;

  void SetJob(LONG type, LONG flags) {
    type_ = type;
    flags_ = flags;
  }
  // The window that is told the progress; any thread.
  void SetNotifyWindow(IProgressWindow* window);
  // The running download stops at its next progress report; any thread.
  void Cancel();
  // Where the download goes instead of the data (a stream); before Start.
  void SetDestinationStream(IUnknown* stream);
  // The bytes that came, when no destination stream was set.
  const std::vector<BYTE>& GetData() const { return data_; }

 protected:
  void DoWork() override;

 private:
  mutable kelo::Mutex lock_;
  IProgressWindow* window_ KELO_GUARDED_BY(lock_) = nullptr;
  CComPtr<CSinkInternet> sink_ KELO_GUARDED_BY(lock_);
  CComPtr<IUnknown> stream_ KELO_GUARDED_BY(lock_);
  std::vector<BYTE> data_;
};

}  // namespace kelo::app
