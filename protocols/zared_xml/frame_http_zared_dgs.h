// CFrameHttpZaredDgs: the SOAP 1.2 requests of the Zared DGS web service,
// one class per operation (see CFactoryZaredDgs). Every response is handed
// on unchanged. The requests speak HTTP/1.1 and name the device's host.
//
// A process protocol answered with a SOAP fault (or any error status) is
// handed on too, but the charge is not marked as fetched: it counts as a
// failed request. Failed requests and time-outs are sent again after a
// pause that grows while they keep failing. Every answer's status goes to
// the working set's run of answers (the device message).
#pragma once

#include <string>

#include "protocols/http/frame_http_xml.h"
#include "protocols/zared_xml/working_set_zared_dgs.h"

namespace kelo::zared {

enum ZaredDgsType : ULONG {
  kDgsMachineInfoBasic = 1,
  kDgsMachineInfoState = 2,
  kDgsMachineInfoProcessProtocol = 3,
};

class CFrameHttpZaredDgs : public http::CFrameHttpZared {
 public:
  static constexpr char kServicePath[] = "/Service/DGSWebService.asmx";
  // The default namespace of the operation elements.
  static constexpr char kServiceNamespace[] = "http://tempuri.org/";
  // Process protocol requests that fail in a row before the conversation starts again.
  static constexpr BYTE kProcessProtocolAttempts = 10;

  CFrameHttpZaredDgs(CWorkingSetZaredDgs* working_set, ULONG type) : working_set_(working_set), type_(type) {
    WatchAnswersOf(working_set);
  }

  virtual std::string GetOperation() const;
  virtual std::string GetParameters() { return {}; }
  // The pause after each Next, before the frame goes out again.
  DWORD GetRepeatDelay() const;

  DWORD GetTimeout() override { return type_ == kDgsMachineInfoProcessProtocol ? 60000 : 10000; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "POST"; }
  std::string GetPath() override { return kServicePath; }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_->Host(); }
  std::string GetContentType() override { return "application/soap+xml; charset=utf-8"; }
  std::string GetBody() override;
  void OnPage(std::string_view page) override;
  void OnContentBegin() override;

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetZaredDgs& Work() const { return *working_set_; }

 private:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> OnSuccess();
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> OnFailure();

  kelo::corelib::CManagedObjectPtr<CWorkingSetZaredDgs> working_set_;
  ULONG type_;
  BYTE errors_ = 0;
  bool fault_ = false;
};

class CFactoryZaredDgs {
 public:
  // A new frame of the type, due after its first delay.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpZaredDgs> Create(ULONG type, CWorkingSetZaredDgs* working_set);
};

}  // namespace kelo::zared
