// CFrameHttpNamedJson: a JSON request frame that hands every answer on as
// one JSON object whose only key is the frame's block name and whose value
// is the body: the first piece opens the object, the last one closes it,
// so a chunked answer gives several Results that join into one object.
// Values are read once from the whole body (ParseBody), so that a key
// split across two chunks is still found.
#pragma once

#include <string>
#include <string_view>

#include "protocols/http/body_collector.h"
#include "protocols/http/frame_http_json.h"

namespace kelo::http {

class CFrameHttpNamedJson : public CFrameHttpJson {
 public:
  static constexpr ULONG kOpeningDue = 1;
  static constexpr ULONG kClosingDue = 2;

  virtual std::string GetBlockName() { return {}; }
  // The whole body of an answer, once (not for an answer without content).
  virtual void ParseBody(std::string_view body) {}
  // Writes one piece with the opening and closing text due with it; by
  // default the three one after the other.
  virtual void EmitBlock(const std::string& prefix, std::string_view piece, const std::string& suffix);

  void OnContent(CBuffer& buffer, VARIANT* result, LONG count) override;
  void OnContentBegin() override {
    flags_ = kOpeningDue;
    body_.Begin();
  }
  void OnContentEnd() override {
    flags_ |= kClosingDue;
    body_.MarkEnding();
  }
  // An object left open by an answer that failed or timed out is closed,
  // so the next object the parser reads starts on its own.
  void OnAnswerAbandoned() override;

 protected:
  // A frame that held its pieces back and wrote no object yet: nothing to close.
  void ForgetOpenObject() {
    open_ = false;
    flags_ = 0;
  }

 private:
  CBodyCollector body_;
  ULONG flags_ = 0;
  bool open_ = false;
};

}  // namespace kelo::http
