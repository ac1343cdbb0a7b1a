// The SOAP requests of the Zared DGS web service and their order: the
// basic machine information once a conversation, the machine state every
// half second, and the process protocol of a charge the state reports.
#include <string>
#include <string_view>

#include "protocols/http/request_values.h"
#include "protocols/http/text_escape.h"
#include "protocols/zared_xml/frame_http_zared_dgs.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::protocols::TimedOut;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

class CFrameHttpZaredDgsMachineInfoBasic final : public CFrameHttpZaredDgs {
 public:
  using CFrameHttpZaredDgs::CFrameHttpZaredDgs;
  std::string GetOperation() const override { return "GetBasicMachineInfo"; }
};

class CFrameHttpZaredDgsMachineInfoState final : public CFrameHttpZaredDgs {
 public:
  using CFrameHttpZaredDgs::CFrameHttpZaredDgs;
  std::string GetOperation() const override { return "GetMachineStateInfo"; }
  void OnPage(std::string_view page) override {
    CFrameHttpZaredDgs::OnPage(page);
    const char* begin = page.data();
    const char* end = begin + page.size();
    if (!NarrowToElement(&begin, &end, "charge")) return;
    Work().OnCharge(GetElementText(begin, end, "chargeCounter"),
                    http::ReadInt64(GetElementText(begin, end, "chargeDataAvailable")),
                    GetElementText(begin, end, "nr"));
  }
};

class CFrameHttpZaredDgsMachineInfoProcessProtocol final : public CFrameHttpZaredDgs {
 public:
  using CFrameHttpZaredDgs::CFrameHttpZaredDgs;
  std::string GetOperation() const override { return "GetMachineProcessProtocolInfo"; }
  // The counter is the device's text: escaped, it cannot change the request.
  std::string GetParameters() override {
    return "<chargeID>" + http::EscapeXml(Work().ChargeCounter()) + "</chargeID>\n" +
           "<startTimeInMs>2147483647</startTimeInMs>\n";
  }
};

// A SOAP fault element, with or without a prefix.
bool HoldsFault(std::string_view page) {
  const char* end = page.data() + page.size();
  for (const char* at = http::CFrameHttp::Find(page.data(), end, "Fault"); at != nullptr;
       at = http::CFrameHttp::Find(at + 1, end, "Fault")) {
    bool named = at > page.data() && (at[-1] == '<' || at[-1] == ':');
    if (named && at + 5 < end && std::string_view("> /\t\r\n").find(at[5]) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string CFrameHttpZaredDgs::GetOperation() const { return {}; }

DWORD CFrameHttpZaredDgs::GetRepeatDelay() const {
  switch (type_) {
    case kDgsMachineInfoBasic: return 1000;
    case kDgsMachineInfoState: return 500;
    default: return 10000;
  }
}

std::string CFrameHttpZaredDgs::GetBody() {
  const std::string operation = GetOperation();
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">\n"
         "<soap12:Body>\n"
         "<" + operation + " xmlns=\"" + kServiceNamespace + "\">\n" +
         GetParameters() + "</" + operation + ">\n"
         "</soap12:Body>\n"
         "</soap12:Envelope>\n";
}

void CFrameHttpZaredDgs::OnContentBegin() {
  CFrameHttpZared::OnContentBegin();
  fault_ = false;
}

void CFrameHttpZaredDgs::OnPage(std::string_view page) { fault_ = HoldsFault(page); }

CManagedObjectPtr<CFrameBase> CFrameHttpZaredDgs::NextFrame(int outcome) {
  if (outcome == Complete && (fault_ || !http::IsSuccess(http::StatusOf(Headers())))) outcome = Failed;
  CManagedObjectPtr<CFrameBase> next;
  DWORD pause = GetRepeatDelay();
  switch (outcome) {
    case Sent: return this;
    case Complete:
      Work().BackOff().Reset();
      next = OnSuccess();
      break;
    case Failed:
    case TimedOut:
      pause = Work().BackOff().NextPause(pause);
      next = outcome == Failed ? OnFailure() : this;
      break;
    default: return nullptr;
  }
  SetPause(pause);
  return next;
}

CManagedObjectPtr<CFrameBase> CFrameHttpZaredDgs::OnSuccess() {
  switch (type_) {
    case kDgsMachineInfoBasic: return CFactoryZaredDgs::Create(kDgsMachineInfoState, working_set_.Get());
    case kDgsMachineInfoState:
      if (!Work().Fetch()) return this;
      return CFactoryZaredDgs::Create(kDgsMachineInfoProcessProtocol, working_set_.Get());
    default:
      Work().Fetch() = false;
      Work().LastFetched() = Work().ChargeCounter();
      return nullptr;
  }
}

CManagedObjectPtr<CFrameBase> CFrameHttpZaredDgs::OnFailure() {
  if (type_ != kDgsMachineInfoProcessProtocol) return this;
  return ++errors_ < kProcessProtocolAttempts ? this : nullptr;
}

CManagedObjectPtr<CFrameHttpZaredDgs> CFactoryZaredDgs::Create(ULONG type, CWorkingSetZaredDgs* working_set) {
  CManagedObjectPtr<CFrameHttpZaredDgs> frame;
  DWORD due = 1000;
  switch (type) {
    case kDgsMachineInfoBasic: frame = MakeManaged<CFrameHttpZaredDgsMachineInfoBasic>(working_set, type); break;
    case kDgsMachineInfoState:
      frame = MakeManaged<CFrameHttpZaredDgsMachineInfoState>(working_set, type);
      due = 0;
      break;
    case kDgsMachineInfoProcessProtocol:
      frame = MakeManaged<CFrameHttpZaredDgsMachineInfoProcessProtocol>(working_set, type);
      break;
    default: return nullptr;
  }
  frame->SetPause(due);
  return frame;
}

}  // namespace kelo::zared
