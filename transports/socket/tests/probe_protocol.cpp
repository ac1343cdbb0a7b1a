// The probe protocol's module (see probe_protocol.h).
#include "transports/socket/tests/probe_protocol.h"

#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/com/module.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/http/frame_http_xml.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/http/protocol_state_http.h"

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Sent;

namespace {

using namespace kelo::http;
using kelo::protocols::CATID_KeloProtocol;
using kelo::protocols::IProtocol;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

struct IProtocolHttpProbe : IProtocol {
  KELO_IID(0x7E1B3C2B, 0x5D44, 0x4F0E, 0x9A, 0x61, 0x2B, 0x8C, 0x0D, 0x3E, 0x4F, 0x51);
  using Base = IProtocol;
};

class CWorkingSetProbe : public CWorkingSetRest {
 public:
  LONG next_ = 1;
  CAttributeString user_;
};

class CFrameProbe : public CFrameHttpZared {
 public:
  CFrameProbe(CWorkingSetProbe* working_set, LONG number) : working_set_(working_set), number_(number) {}
  std::string GetMethod() override { return "GET"; }
  std::string GetPath() override { return "/" + std::to_string(number_); }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_->Host().Get(); }
  std::string GetHeaders() override {
    if (working_set_->user_.IsEmpty()) return {};
    const std::string& user = working_set_->user_.Get();
    return "X-User: " + user + "\r\nAuthorization: Bearer " + user + "-secret\r\n";
  }
  DWORD GetTimeout() override { return 3000; }
  CManagedObjectPtr<CFrameBase> NextFrame(int outcome) override {
    if (outcome == Sent) return this;
    LONG number = outcome == Complete ? number_ + 1 : number_;
    auto* next = new CFrameProbe(working_set_.Get(), number);
    next->SetPause(outcome == Complete ? 20 : 200);
    return next;
  }

 private:
  CManagedObjectPtr<CWorkingSetProbe> working_set_;
  LONG number_;
};

class CProtocolStateProbe : public CProtocolStateHttp {
 public:
  CProtocolStateProbe() : working_set_(MakeManaged<CWorkingSetProbe>()) {}
  CManagedObjectPtr<CFrameBase> CreateFirstFrame() override { return new CFrameProbe(working_set_.Get(), 1); }
  void SetHost(const std::string& host) override { working_set_->Host().Set(host, CAttributeString::kIgnoreEmpty); }
  HRESULT SetStationAddress(IDispatch* parameters) override {
    ReadProtocolParameters(parameters, {kParamUserName}, [&](const CKeloProperty& property) {
      working_set_->user_.Set(PropertyText(property), 3);
    });
    return S_OK;
  }

 private:
  CManagedObjectPtr<CWorkingSetProbe> working_set_;
};

class ComProtocolHttpProbe final : public CComProtocolObject<IProtocolHttpProbe> {
 public:
  ComProtocolHttpProbe() { SetState(new CProtocolStateProbe); }
};

constexpr kelo::ClassIdentity kProbe = {&CLSID_ProtocolHttpProbe, "Kelo.Test.Protocol.HttpProbe.1",
                                        "Kelo.Test.Protocol.HttpProbe", "Kelo Test Protocol Http Probe Class"};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kProbe, kCategories, kelo::com::CreateComponent<ComProtocolHttpProbe>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
