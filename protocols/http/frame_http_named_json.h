// CFrameHttpNamedJson: a JSON request frame that hands every answer on as
// one JSON object whose only key is the frame's block name and whose value
// is the body. The object is written once the body is whole: of an answer
// that fails or times out (a chunked body without its last chunk, fewer
// bytes than its Content-Length) no object reaches the parser, since a body
// cut short and closed would read as a whole answer (a number cut off as a
// smaller one). Values are read once from the whole body (ParseBody), so
// that a key split across two chunks is still found.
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
  // Writes the whole body between the object's opening and closing text;
  // by default the three one after the other.
  virtual void EmitBlock(const std::string& prefix, std::string_view body, const std::string& suffix);

  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) override;
  void OnContentBegin() override {
    flags_ = kOpeningDue;
    held_.Clear();
    body_.Begin();
  }
  void OnContentEnd() override {
    flags_ |= kClosingDue;
    body_.MarkEnding();
  }
  // What an answer that failed or timed out held back is dropped.
  void OnAnswerAbandoned() override { ForgetHeldBody(); }

 protected:
  void ForgetHeldBody() {
    flags_ = 0;
    held_.Clear();
  }

 private:
  CBodyCollector body_;
  kelo::protocols::CBuffer held_;  // the body of the answer until it is whole
  ULONG flags_ = 0;
};

}  // namespace kelo::http
