// CFrameZared85xx30: the request frames of the Zared 85xx30 protocol. Every
// answer goes to the parser as two XML elements named after the frame's
// block: <NameHeaders> with the header lines, then <NameContent> with the
// page as it came when it is XML, else in a <base64> element. The content
// element is written once the body is whole: of an answer that fails or
// times out no content reaches the parser, since a page cut short and
// closed would read as a whole one. Values are read once from the whole
// body. Every answer's status goes to the working set's run of answers,
// so that a device refusing every page says why in the device message.
//
// CFactoryFramesZared85xx30 picks the next request by preference: the
// graphic of the current cycle, the block of the next id, the list, the
// device state.
#pragma once

#include <string>
#include <string_view>

#include "protocols/http/body_collector.h"
#include "protocols/http/frame_http_xml.h"
#include "protocols/zared_xml/working_set_zared_85xx30.h"

namespace kelo::zared {

enum Zared85xx30Type : ULONG {
  k85xx30State = 1,
  k85xx30Spupros = 2,
  k85xx30Cycle = 3,
  k85xx30Graphic = 4,
};

class CFrameZared85xx30 : public http::CFrameHttpXml {
 public:
  CFrameZared85xx30(CWorkingSetZared85xx30* working_set, ULONG type) : working_set_(working_set), type_(type) {
    WatchAnswersOf(working_set);
  }

  virtual std::string GetBlockName() { return {}; }
  // The whole body of an answer, once.
  virtual void ParseBody(std::string_view body) {}

  DWORD GetTimeout() override { return 60000; }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.0"; }
  std::string GetHost() override { return working_set_->Host().Get(); }
  void OnHeaders(VARIANT* result) override;
  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) override;
  void OnContentBegin() override;
  void OnContentEnd() override;
  void OnAnswerAbandoned() override;

  ULONG GetType() const { return type_; }

 protected:
  CWorkingSetZared85xx30& Work() const { return *working_set_; }

 private:
  kelo::corelib::CManagedObjectPtr<CWorkingSetZared85xx30> working_set_;
  ULONG type_;
  http::CBodyCollector body_;
  kelo::protocols::CBuffer held_;  // the body of the answer until it is whole
  bool content_due_ = false;
  bool closing_due_ = false;
};

class CFactoryFramesZared85xx30 {
 public:
  static DWORD Delay(ULONG type) { return type == k85xx30Graphic ? 2000 : 4000; }
  static bool CanRun(ULONG type, CWorkingSetZared85xx30* working_set);
  static kelo::corelib::CManagedObjectPtr<CFrameZared85xx30> Create(ULONG type, CWorkingSetZared85xx30* working_set);
  // The first type whose CanRun holds, of 4, 3, 2 and 1.
  static kelo::corelib::CManagedObjectPtr<CFrameZared85xx30> SelectNext(CWorkingSetZared85xx30* working_set);
};

}  // namespace kelo::zared
