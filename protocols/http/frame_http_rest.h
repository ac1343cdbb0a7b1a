// CFrameHttpRest: the base of the request frames of the REST families. It
// adds to a JSON frame the family's request type, the working set it
// shares with its state, and the writing of every answer into two named
// data blocks for the parser:
//
//   {                                   (header block)
//   "<Name>Headers":
//   { ...the header lines as JSON... }
//   }
//   {                                   (content block)
//   "<Name>Content":
//   <the body as it is when it is JSON, else {"base64":"..."}>}
//
// The header lines are escaped, and a body that is not JSON travels in
// base64, so that no text of the device can close a block early. Frames
// with compact blocks (the XKM family) write no header block and one block
// {"<Name>":<the body as it is>}, without line breaks. The content block
// is written once the body is whole: of an answer that fails or times out
// (a chunked body without its last chunk, fewer bytes than its
// Content-Length), no content block reaches the parser.
//
// CWorkingSetRest: what every REST working set holds: the host the
// requests name and the watchdog of failing record fetches.
#pragma once

#include <string>

#include "protocols/http/attribute.h"
#include "protocols/http/frame_http_json.h"
#include "protocols/http/result_watchdog.h"
#include "protocols/http/working_set.h"

namespace kelo::http {

class CWorkingSetRest : public CWorkingSet {
 public:
  CAttributeString& Host() { return host_; }
  CResultWatchdog& Watchdog() { return watchdog_; }
  // The watchdog fired for the record fetched now; the family skips it.
  virtual void OnRecordKeepsFailing() {}

 private:
  CAttributeString host_;
  CResultWatchdog watchdog_{5};
};

class CFrameHttpRest : public CFrameHttpJson {
 public:
  // Content flags.
  static constexpr ULONG kOpeningDue = 1;
  static constexpr ULONG kClosingDue = 2;

  CFrameHttpRest(CWorkingSetRest* working_set, ULONG type) : working_set_(working_set), type_(type) {}
  ~CFrameHttpRest() override = default;

  // What request frames override; the base asks for nothing and writes no block.
  virtual std::string GetAuthorization() { return {}; }
  virtual void ParseContent(kelo::protocols::CBuffer& buffer, LONG count) {}
  virtual void OnResult() {}
  virtual std::string GetBlockName() { return {}; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnSuccess() { return nullptr; }
  virtual kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextOnFailure() { return nullptr; }
  // True for the compact block form.
  virtual bool CompactBlocks() { return false; }

  // The family's functions of a request type.
  virtual DWORD FamilyDelay(ULONG type) { return 0; }
  virtual DWORD FamilyTimeout(ULONG type) { return 5000; }
  virtual bool ReportsRecord(ULONG type) { return false; }

  DWORD GetTimeout() override { return FamilyTimeout(type_); }
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> NextFrame(int outcome) override;
  std::string GetMethod() override { return "GET"; }
  std::string GetVersion() override { return "HTTP/1.1"; }
  std::string GetHost() override { return working_set_ ? working_set_->Host().Get() : std::string(); }
  std::string GetHeaders() override { return "Connection: close\r\n" + GetAuthorization(); }
  void OnHeaders(VARIANT* result) override;
  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) override;
  void OnContentBegin() override {
    content_flags_ = kOpeningDue;
    body_.Clear();
  }
  void OnContentEnd() override { content_flags_ |= kClosingDue; }
  void OnAnswerAbandoned() override;

  ULONG GetType() const { return type_; }
  CWorkingSetRest* GetWorkingSet() const { return working_set_.Get(); }

 private:
  // Writes the content block of a whole body of count bytes.
  void EmitContent(const std::string& name, const BYTE* body, size_t count);

  kelo::corelib::CManagedObjectPtr<CWorkingSetRest> working_set_;
  ULONG content_flags_ = 0;
  ULONG type_;
  kelo::protocols::CBuffer body_;  // the body of the answer until it is whole
};

}  // namespace kelo::http
