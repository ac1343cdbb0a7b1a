// The care-taker: the check-up, which asks the devices, user, data-stock
// and security engines whether everything is in order, and the
// maintenance, which stops the frame's work, lets those engines do their
// maintenance on a private engine host and starts the frame again. Each
// engine is asked through IKeloCareTaker first and through IEngine when it
// does not do the job there; its notices go to the care-taker's list and
// sender. The data-stock engine is provided by no component: when the host
// does not have it, the jobs go on without it.
//
// A care-taker lives for one run: created, given a sender, run, released.
// GUI thread only (it sends commands to the main window).
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/corelib/notices/notice.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/sink_engine.h"
#include "frame/app/engine_services.h"
#include "frame/app/window_side.h"

namespace kelo::app {

// Result bits of the check-up, one per engine that found a problem.
inline constexpr ULONG kCheckUpSecurity = 0x02;
inline constexpr ULONG kCheckUpDevices = 0x04;
inline constexpr ULONG kCheckUpDataStock = 0x08;
inline constexpr ULONG kCheckUpUser = 0x10;

class CCareTaker : public kelo::corelib::CManagedObject {
 public:
  // The engines the jobs run on and the window whose message view the
  // engines are given back afterwards; both must outlive the job.
  CCareTaker(const CEngineServices& engines, const CWindowSide& window);
  // Shares the caller's list of notices.
  CCareTaker(const CEngineServices& engines, const CWindowSide& window, kelo::corelib::CNoticeContentArray* notices);

  void SetNotice(kelo::corelib::CNotice* notice) { notice_ = notice; }
  void BindNotice(IUnknown* target);
  CComPtr<IDispatch> GetNoticeDispatch() const;
  kelo::corelib::CNoticeContentArray* GetNotices() const { return notices_.Get(); }
  ULONG GetResultBits() const { return result_bits_; }

  virtual bool Run() { return false; }

 protected:
  void WriteMessage(UINT id) const;
  // The job of that kind through the engine's IKeloCareTaker, while the
  // sink listens to its requests; false when the engine does not do it.
  bool RunJob(IUnknown* engine, LONG kind, CSinkEngine* sink);

  const CEngineServices& engines_;
  const CWindowSide& window_;
  ULONG result_bits_ = 0;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray> notices_;
};

class CCareTakerCheckUp : public CCareTaker {
 public:
  using CCareTaker::CCareTaker;
  bool Run() override;

 private:
  bool CheckEngine(kelo::engines::IEngines* host, const char16_t* name, ULONG bit, bool optional);
};

class CCareTakerMaintenance : public CCareTaker {
 public:
  using CCareTaker::CCareTaker;
  bool Run() override;

 private:
  bool MaintainEngines(kelo::engines::IEngines* host);
  bool MaintainEngine(kelo::engines::IEngines* host, const char16_t* name, bool optional);
};

// Whether the maintenance is due at start-up: asked on the command line
// (`asked`), or the installation is newer than the database file or the
// users file.
bool IsMaintenanceDue(bool asked);

}  // namespace kelo::app
