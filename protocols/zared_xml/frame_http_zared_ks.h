// CFrameHttpZaredKs: the request frames of the Zared KS protocol, one class
// per page (see CFactoryZaredKs). Each hands its answer on unchanged and
// reads from the whole page what the choice of the next request needs.
//
// A block or graphic page answered with an error status is handed on too,
// but it is no progress: its values are not read and it counts as a failed
// request of the id.
#pragma once

#include <string>

#include "protocols/http/frame_http_xml.h"
#include "protocols/zared_xml/working_set_zared_ks.h"

namespace kelo::zared {

enum ZaredKsType : ULONG {
  kKsInfo = 1,
  kKsProcessBlock = 2,
  kKsProcessData = 3,
  kKsProcessGraphic = 4,
};

class CFrameHttpZaredKs : public http::CFrameHttpZared {
 public:
  static constexpr ULONG kGraphicPageLength = 250;

  CFrameHttpZaredKs(CWorkingSetZaredKs* working_set, ULONG type) : working_set_(working_set), type_(type) {
    WatchAnswersOf(working_set);
  }

  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnSuccess() { return nullptr; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnFailure() { return this; }
  DWORD GetDelay() const;

  DWORD GetTimeout() override { return 2 * GetDelay(); }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.0"; }

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetZaredKs& Work() const { return *working_set_; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> Make(ULONG type) const;
  // The block and graphic pages: those whose failures the working set tracks.
  bool FetchesId() const { return type_ == kKsProcessBlock || type_ == kKsProcessGraphic; }

 private:
  kelo::corelib::CManagedObjectPtr<CWorkingSetZaredKs> working_set_;
  ULONG type_;
  BYTE timeouts_ = 0;
};

class CFactoryZaredKs {
 public:
  // A new frame of the type, due after its delay.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpZaredKs> Create(ULONG type, CWorkingSetZaredKs* working_set);
};

}  // namespace kelo::zared
