// CFrameHttpVavevovizu: the request frames of the Vavevovizu trophon
// protocol (see CFactoryVavevovizuTrophon), each answer handed on as one
// JSON object named after the frame's block.
//
// An answer with an error status is handed on too but counts as failed, so
// a cycle's data is never taken as fetched from an error page. Failed
// requests and time-outs go out again after a pause that grows while they
// keep failing.
#pragma once

#include <string>

#include "protocols/http/frame_http_named_json.h"
#include "protocols/vavevovizu/working_set_vavevovizu_trophon.h"

namespace kelo::vavevovizu {

enum VavevovizuTrophonType : ULONG {
  kTrophonDeviceinfoBasic = 1,
  kTrophonLastcycle = 2,
  kTrophonCriticalparameters = 3,
  kTrophonParametricdata = 4,
};

class CFrameHttpVavevovizu : public http::CFrameHttpNamedJson {};

class CFrameHttpVavevovizuTrophon : public CFrameHttpVavevovizu {
 public:
  CFrameHttpVavevovizuTrophon(CWorkingSetVavevovizuTrophon* working_set, ULONG type)
      : working_set_(working_set), type_(type) {
    WatchAnswersOf(working_set);
  }

  DWORD GetDelay() const { return type_ == kTrophonLastcycle ? 1000 : 100; }

  DWORD GetTimeout() override { return 10000; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_->Host(); }

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetVavevovizuTrophon& Work() const { return *working_set_; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnSuccess() { return nullptr; }

 private:
  kelo::corelib::CManagedObjectPtr<CWorkingSetVavevovizuTrophon> working_set_;
  ULONG type_;
};

class CFactoryVavevovizuTrophon {
 public:
  // A new frame of the type, due after its delay.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpVavevovizuTrophon> Create(ULONG type, CWorkingSetVavevovizuTrophon* working_set);
};

}  // namespace kelo::vavevovizu
