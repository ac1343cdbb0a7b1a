// CFrameHttpTuttnauerEdge: the two requests of the Tuttnauer Edge protocol
// (CreateLastCycle, CreateFilesHistory): the number of the last cycle, and
// a cycle's history file, handed to the parser as it arrives.
//
// Only a successful answer is the device's data: an error page is neither
// handed on as a cycle file nor read as a cycle number, and a history file
// answered with an error counts as a failed request: the file stays pending
// and is asked for again later (CWorkingSetTuttnauerEdge).
#pragma once

#include <string>

#include "protocols/http/frame_http.h"
#include "protocols/tuttnauer_edge/working_set_tuttnauer_edge.h"

namespace kelo::tuttnauer {

enum TuttnauerEdgeType : ULONG {
  kEdgeLastCycle = 1,
  kEdgeFilesHistory = 2,
};

class CFrameHttpTuttnauerEdge : public http::CFrameHttp {
 public:
  static constexpr DWORD kLastCycleDelayMs = 4000;
  static constexpr DWORD kFilesHistoryDelayMs = 1000;

  CFrameHttpTuttnauerEdge(CWorkingSetTuttnauerEdge* working_set, ULONG type)
      : working_set_(working_set),
        type_(type),
        delay_(type == kEdgeFilesHistory ? kFilesHistoryDelayMs : kLastCycleDelayMs) {
    WatchAnswersOf(working_set);
  }

  // A new frame asking for the number of the last cycle, due after its
  // delay.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpTuttnauerEdge> CreateLastCycle(CWorkingSetTuttnauerEdge* working_set);
  // A new frame asking for the history file of the cycle, due after its
  // delay.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpTuttnauerEdge> CreateFilesHistory(CWorkingSetTuttnauerEdge* working_set, http::CId* cycle);

  // True when the piece goes to the parser as it is.
  virtual bool ParseContent(kelo::protocols::CBuffer& buffer, LONG count) { return false; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnSuccess() { return nullptr; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnFailure() { return nullptr; }
  // How long the frame waits before its request.
  DWORD GetDelay() const { return delay_; }
  void SetDelay(DWORD milliseconds) { delay_ = milliseconds; }

  DWORD GetTimeout() override { return 40000; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_->Host(); }
  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) override;

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetTuttnauerEdge& Work() const { return *working_set_; }
  bool Succeeded() const;

 private:
  kelo::corelib::CManagedObjectPtr<CWorkingSetTuttnauerEdge> working_set_;
  ULONG type_;
  DWORD delay_;
};

}  // namespace kelo::tuttnauer
