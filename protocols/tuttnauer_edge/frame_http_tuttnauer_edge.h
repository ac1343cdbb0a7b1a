// CFrameHttpTuttnauerEdge: the two requests of the Tuttnauer Edge protocol
// (see CFrameHttpTuttnauerEdge::Create): the number of the last cycle, and
// a cycle's history file, handed to the parser as it arrives.
//
// Only a successful answer is the device's data: an error page is neither
// handed on as a cycle file nor read as a cycle number, and a history file
// answered with an error counts as a failed request.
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
  CFrameHttpTuttnauerEdge(CWorkingSetTuttnauerEdge* working_set, ULONG type) : working_set_(working_set), type_(type) {}

  // A new frame of the type, due after its delay.
  static CFrameHttpTuttnauerEdge* Create(ULONG type, CWorkingSetTuttnauerEdge* working_set);

  // True when the piece goes to the parser as it is.
  virtual bool ParseContent(CBuffer& buffer, LONG count) { return false; }
  virtual CFrameBase* NextOnSuccess() { return nullptr; }
  virtual CFrameBase* NextOnFailure() { return nullptr; }
  DWORD GetDelay() const { return type_ == kEdgeFilesHistory ? 1000 : 4000; }

  DWORD GetTimeout() override { return 40000; }
  CFrameBase* NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_->Host(); }
  void OnContent(CBuffer& buffer, VARIANT* result, LONG count) override;

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetTuttnauerEdge& Work() const { return *working_set_; }
  bool Succeeded() const;

 private:
  CManagedObjectPtr<CWorkingSetTuttnauerEdge> working_set_;
  ULONG type_;
};

}  // namespace kelo::tuttnauer
