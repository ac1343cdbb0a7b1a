// CFrameZaredRest: what the request frames of every Zared REST family
// share on top of the REST frame: the status of the answer, which also
// goes to the working set's run of answers (the device message), and the
// whole body handed once to ParseBody when it has arrived, so that a key
// split across two chunks is still found.
#pragma once

#include <string>
#include <string_view>

#include "protocols/framework/buffer.h"
#include "protocols/http/body_collector.h"
#include "protocols/http/frame_http_rest.h"

namespace kelo::zared {

class CFrameZaredRest : public http::CFrameHttpRest {
 public:
  CFrameZaredRest(http::CWorkingSetRest* working_set, ULONG type) : CFrameHttpRest(working_set, type) {
    WatchAnswersOf(working_set);
  }

  // The whole body of an answer, once (not for an answer without content).
  virtual void ParseBody(std::string_view body) {}

  void ParseContent(kelo::protocols::CBuffer& buffer, LONG count) override;
  void OnContentBegin() override;
  void OnContentEnd() override;

 protected:
  long Status() const;
  // The end of the body is known and its last piece is still to come.
  bool BodyEnding() const { return body_.Ending(); }
  // The body collected so far (emptied by the caller when it is done).
  kelo::protocols::CBuffer& Body() { return body_.Collected(); }
  // Tells the parser, in a block of its own ahead of this answer's
  // blocks, which credentials the protocol lacks to log in.
  void ReportMissingCredentials(bool login_name_missing, bool password_missing);
  // A block of the protocol's own, in the form of the frame's blocks.
  void WriteBlock(const std::string& name, const std::string& content);

 private:
  http::CBodyCollector body_;
};

}  // namespace kelo::zared
