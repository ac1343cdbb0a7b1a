// The requests of the Dürr HC50 protocol and their order: the device
// information once a conversation, the status every four seconds, and,
// while the device is idle, the report and the report PDF of each lot a
// running program named.
#include <algorithm>
#include <string>
#include <string_view>

#include "protocols/framework/buffer.h"
#include "platform/corelib/text/base64.h"
#include "protocols/http/request_values.h"
#include "protocols/duerr_hc50/frame_http_duerr_hc50.h"

namespace kelo::duerr {

using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

class CFrameHttpDuerrHc50DeviceInfo final : public CFrameHttpDuerrHc50 {
 public:
  using CFrameHttpDuerrHc50::CFrameHttpDuerrHc50;
  std::string GetPath() override { return "/api/json/deviceinfo"; }
  std::string GetBlockName() override { return "KeloDataDeviceInfo"; }
};

class CFrameHttpDuerrHc50Status final : public CFrameHttpDuerrHc50 {
 public:
  using CFrameHttpDuerrHc50::CFrameHttpDuerrHc50;
  std::string GetPath() override { return "/api/json/status"; }
  std::string GetBlockName() override { return "KeloDataStatus"; }
  void ParseBody(std::string_view body) override {
    if (!http::IsSuccess(http::StatusOf(Headers()))) return;
    const char* end = body.data() + body.size();
    std::string name = GetValue(body.data(), end, "name");
    if (name == "ProgramProgress") {
      Work().Busy() = true;
      std::string lot = GetValue(body.data(), end, "lot");
      if (!lot.empty()) Work().QueueLot(lot);
    } else if (name == "message") {
      Work().Busy() = false;
    }
  }
  CManagedObjectPtr<CFrameBase> NextOnSuccess() override {
    CWorkingSetDuerrHc50& w = Work();
    if (w.ReportNeeded()) return CFactoryDuerrHc50::Create(kHc50Report, &w);
    if (w.PdfNeeded()) return CFactoryDuerrHc50::Create(kHc50ReportPdf, &w);
    if (w.FrontDone()) w.DropFront();
    return this;
  }
};

class CFrameHttpDuerrHc50Report final : public CFrameHttpDuerrHc50 {
 public:
  using CFrameHttpDuerrHc50::CFrameHttpDuerrHc50;
  std::string GetPath() override {
    ++Work().ReportRequests();
    return "/api/json/report?id=" + Work().FrontLot();
  }
  std::string GetBlockName() override { return "KeloDataReport"; }
  void ParseBody(std::string_view body) override {
    if (!http::IsSuccess(http::StatusOf(Headers()))) return;
    if (GetValue(body.data(), body.data() + body.size(), "name") == "Report") Work().ReportDone() = Work().FrontLot();
  }
};

// The frame writes the body once it is whole, so a PDF sent in chunks is
// encoded once and reaches the parser as one Base64 text.
class CFrameHttpDuerrHc50ReportPdf final : public CFrameHttpDuerrHc50 {
 public:
  using CFrameHttpDuerrHc50::CFrameHttpDuerrHc50;
  std::string GetPath() override {
    ++Work().PdfRequests();
    return "/api/json/reportpdf?id=" + Work().FrontLot();
  }
  std::string GetBlockName() override { return "KeloDataReportPdf"; }
  void EmitBlock(const std::string& prefix, std::string_view body, const std::string& suffix) override {
    const char* begin = body.data();
    if (begin == nullptr || Find(begin, begin + std::min<size_t>(body.size(), 10), "%PDF") == nullptr) {
      CFrameHttpDuerrHc50::EmitBlock(prefix, body, suffix);
      return;
    }
    std::string block = prefix + "{\"base64List\":\n[\n{\"base64\":\"" + corelib::CBase64::Encode(body.data(), body.size()) +
                        "\"}]}\n" + suffix;
    OutputBuffer().Append(block.data(), static_cast<ULONG>(block.size()));
    if (http::IsSuccess(http::StatusOf(Headers()))) Work().PdfDone() = Work().FrontLot();
  }
};

}  // namespace

CManagedObjectPtr<CFrameBase> CFrameHttpDuerrHc50::NextOnSuccess() { return CFactoryDuerrHc50::Create(kHc50Status, working_set_.Get()); }

CManagedObjectPtr<CFrameBase> CFrameHttpDuerrHc50::NextFrame(int outcome) {
  if (outcome == Sent) return this;
  CManagedObjectPtr<CFrameBase> next;
  if (outcome == Complete) {
    next = NextOnSuccess();
  } else if (outcome == Failed) {
    next = NextOnFailure();
  } else {
    return nullptr;
  }
  SetPause(GetDelay());
  return next;
}

CManagedObjectPtr<CFrameHttpDuerrHc50> CFactoryDuerrHc50::Create(ULONG type, CWorkingSetDuerrHc50* working_set) {
  CManagedObjectPtr<CFrameHttpDuerrHc50> frame;
  switch (type) {
    case kHc50DeviceInfo: frame = MakeManaged<CFrameHttpDuerrHc50DeviceInfo>(working_set, type); break;
    case kHc50Status: frame = MakeManaged<CFrameHttpDuerrHc50Status>(working_set, type); break;
    case kHc50Report: frame = MakeManaged<CFrameHttpDuerrHc50Report>(working_set, type); break;
    case kHc50ReportPdf: frame = MakeManaged<CFrameHttpDuerrHc50ReportPdf>(working_set, type); break;
    default: return nullptr;
  }
  frame->SetPause(frame->GetDelay());
  return frame;
}

}  // namespace kelo::duerr
