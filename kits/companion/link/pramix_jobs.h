// What travels between the controller's loop and the link thread: jobs to
// the thread, and results and host replies back, as pending events of the
// loop's handler.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "platform/base/hresult.h"

namespace kelo::controller::link {

// The same numbers name the jobs to the thread and the results back.
enum class PramixJobCode : std::int32_t {
  kThreadStarted = 6000,
  kThreadEnded = 6001,
  kStopThread = 6002,
  kConnect = 6003,
  kDisconnect = 6004,
  kRequest = 6005,
  kResponse = 6006,
};

// The value of a job on its way to the thread.
inline constexpr HRESULT kJobValueBlank = static_cast<HRESULT>(0x80040007);
// A request with no connection object to carry it.
inline constexpr HRESULT kNoConnection = static_cast<HRESULT>(0x80040004);

class CPramixJob : public kelo::corelib::CManagedObject {
 public:
  CPramixJob(PramixJobCode code, HRESULT value, std::string text = {})
      : code_(code), value_(value), text_(std::move(text)) {}

  PramixJobCode GetCode() const { return code_; }
  HRESULT GetValue() const { return value_; }
  bool Succeeded() const { return value_ >= 0; }
  // A request's document or a reply's text.
  const std::string& GetText() const { return text_; }

 private:
  const PramixJobCode code_;
  const HRESULT value_;
  const std::string text_;
};

using PramixJobPtr = kelo::corelib::CManagedObjectPtr<CPramixJob>;

// Each event carries one job as its payload (PramixJobPtr).
wxDECLARE_EVENT(EVT_PRAMIX_JOB, wxThreadEvent);

}  // namespace kelo::controller::link
