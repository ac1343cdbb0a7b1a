// CWorkerThreadFacility: builds the description of this installation (the
// facility snapshot of CKeloStoreFacilityExt) off the GUI thread, as an
// XML storage document for the maker's online service.
//
// The snapshot is built only while the profile setting "Internet"/
// "SendFacility" allows it to leave the installation (default: it does
// not); it never holds the users file or any secret.
//
// The configurator starts the worker and reads the result after the
// thread ended.
#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "platform/corelib/system/thread_base.h"
#include "frame/app/kelo_store_file_facility.h"

namespace kelo::app {

class CWorkerThreadFacility : public kelo::corelib::CThreadBase {
 public:
  ~CWorkerThreadFacility() override;

  static bool IsAllowed();

  // The document; taken from the facility store now when the run kept none.
  CComPtr<IStream> GetResult();
  std::string GetResultText();
  // The fingerprint of the facility the run described (32 upper-case
  // hexadecimal digits); empty when it described none.
  CString GetResultFingerprint();

 protected:
  void Run() override { DoWork(); }
  virtual void DoWork();

 private:
  kelo::corelib::CManagedObjectPtr<CKeloStoreFileFacility> file_;
  CComPtr<IStream> result_;
};

}  // namespace kelo::app
