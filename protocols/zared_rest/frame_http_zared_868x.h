// CFrameHttpZared868x: the base of the request frames of the 868x, 85xx32,
// 7111 and 863x families. It writes each answer into the named blocks of
// the REST frame (the 863x family: one content block once the body is
// whole).
//
// The status of an answer is judged where it decides what counts as
// fetched (cycles, event items, job steps): an error answer's blocks still
// reach the parser, but it never marks a record as done.
#pragma once

#include <string>
#include <string_view>

#include "protocols/zared_rest/frame_zared_rest.h"
#include "protocols/zared_rest/factory_frames_zared_868x.h"
#include "protocols/zared_rest/working_set_zared_868x.h"

namespace kelo::zared {

class CFrameHttpZared868x : public CFrameZaredRest {
 public:
  CFrameHttpZared868x(CWorkingSetZared868x* working_set, ULONG type);

  DWORD FamilyDelay(ULONG type) override { return CFactoryFramesZared868x::Delay(type); }
  DWORD FamilyTimeout(ULONG type) override { return CFactoryFramesZared868x::Timeout(type); }
  std::string GetHeaders() override;
  void OnResult() override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnSuccess() override {
    return CFactoryFramesZared868x::SelectNext(&Work());
  }
  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) override;

 protected:
  CWorkingSetZared868x& Work() const { return static_cast<CWorkingSetZared868x&>(*GetWorkingSet()); }
  Zared868xFamily Family() const { return Work().Family(); }
  // The 863x check of an answer: true (and a 401 or 403 ends the session)
  // when the status is not 200.
  bool CheckResult();
  std::string Bearer() const { return "Authorization: Bearer " + Work().SessionId().Get() + "\r\n"; }
  // "/Devices/<id>"
  std::string DevicePath() const { return "/Devices/" + Work().DeviceId().Get(); }

 private:
  void WriteContentBlock();
};

}  // namespace kelo::zared
