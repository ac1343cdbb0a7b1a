// CFrameTecnoGazAura: the request frames of the TecnoGaz Aura protocol:
// the cycle list, a cycle's report and its data stream, each paged, and
// the Idle pause that sends nothing. Every answer goes to the parser as the
// named JSON blocks of the REST frames; values are read once from the
// whole body.
//
// An answer without the paging keys (an error object, say) or with an error
// status leaves its job in place: the same page is asked for again after a
// pause that grows while the answers keep failing.
//
// CFactoryFramesTecnoGazAura plans the jobs and picks the frame of the
// front job.
#pragma once

#include <string>
#include <string_view>

#include "protocols/http/body_collector.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/tecnogaz_aura/working_set_tecnogaz_aura.h"

namespace kelo::tecnogaz {

enum TecnoGazAuraType : ULONG {
  kAuraIdle = 1,
  kAuraCycles = 2,
  kAuraReportPages = 3,
  kAuraStreamPages = 4,
};

class CFrameTecnoGazAura : public http::CFrameHttpRest {
 public:
  static constexpr char kServicePath[] = "/tgzgateway/services/aura";

  CFrameTecnoGazAura(CWorkingSetTecnoGazAura* working_set, ULONG type) : CFrameHttpRest(working_set, type) {
    WatchAnswersOf(working_set);
  }

  // The whole body of an answer, once.
  virtual void ParseBody(std::string_view body) {}

  std::string GetHeaders() override { return GetAuthorization(); }
  std::string GetAuthorization() override;
  DWORD FamilyDelay(ULONG type) override;
  DWORD FamilyTimeout(ULONG type) override { return type == kAuraIdle ? 2000 : 60000; }
  void ParseContent(kelo::protocols::CBuffer& buffer, LONG count) override;
  void OnContentBegin() override;
  void OnContentEnd() override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;

 protected:
  CWorkingSetTecnoGazAura& Work() const { return static_cast<CWorkingSetTecnoGazAura&>(*GetWorkingSet()); }
  // The query of the front job's cycle and the paging part.
  std::string CycleQuery();
  std::string PagingQuery();
  // Takes the paging keys into the front job of the kind; false when the
  // answer carries none of use (its job then stays as it was).
  bool Page(ULONG kind, std::string_view body);
  void SetAnswered(bool answered) { answered_ = answered; }

 private:
  http::CBodyCollector body_;
  bool answered_ = false;
};

class CFactoryFramesTecnoGazAura {
 public:
  static DWORD Delay(ULONG type);
  static kelo::corelib::CManagedObjectPtr<CFrameTecnoGazAura> Create(ULONG type, CWorkingSetTecnoGazAura* working_set);
  // Plans the jobs, then the frame of the front job, or Idle.
  static kelo::corelib::CManagedObjectPtr<CFrameTecnoGazAura> SelectNext(CWorkingSetTecnoGazAura* working_set);
};

}  // namespace kelo::tecnogaz
