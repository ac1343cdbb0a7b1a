// CFrameHttpDuerrHc50: the request frames of the Dürr HC50 protocol (see
// CFactoryDuerrHc50), each answer handed on as one JSON object named after
// the frame's block; a report PDF travels in Base64 inside it, whole, also
// when the device sends it in chunks.
#pragma once

#include <string>

#include "protocols/http/frame_http_named_json.h"
#include "protocols/duerr_hc50/working_set_duerr_hc50.h"

namespace kelo::duerr {

enum DuerrHc50Type : ULONG {
  kHc50DeviceInfo = 1,
  kHc50Status = 2,
  kHc50Report = 3,
  kHc50ReportPdf = 4,
};

class CFrameHttpDuerrHc50 : public http::CFrameHttpNamedJson {
 public:
  CFrameHttpDuerrHc50(CWorkingSetDuerrHc50* working_set, ULONG type) : working_set_(working_set), type_(type) {
    WatchAnswersOf(working_set);
  }

  DWORD GetDelay() const { return type_ == kHc50Status ? 4000 : 100; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnSuccess();
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnFailure() { return this; }

  DWORD GetTimeout() override { return type_ == kHc50Status ? 40000 : 10000; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_->Host(); }

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetDuerrHc50& Work() const { return *working_set_; }

 private:
  kelo::corelib::CManagedObjectPtr<CWorkingSetDuerrHc50> working_set_;
  ULONG type_;
};

class CFactoryDuerrHc50 {
 public:
  // A new frame of the type, due after its delay.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpDuerrHc50> Create(ULONG type, CWorkingSetDuerrHc50* working_set);
};

}  // namespace kelo::duerr
