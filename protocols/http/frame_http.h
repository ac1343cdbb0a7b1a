// CFrameHttp: a request frame that writes its request as HTTP/1.x bytes and
// finds a complete answer in what arrives: the header block, then a body
// framed by Content-Length, by chunks, or (HTTP/1.0 only) by the peer
// closing the connection.
//
// What a device sends is bounded here: a header block, a Content-Length, a
// chunk and a close-delimited body each have a cap, and an answer beyond
// one fails rather than growing the input. A Content-Length within its cap
// reserves room in the input for the whole body when the header block is
// read (a length beyond the cap reserves nothing: the answer fails). What
// a frame takes from its settings or from answers into its request (host,
// path, header lines) is checked: a request that would carry CR, LF or
// another control character in its request line or headers is not sent.
//
// A frame is driven by its protocol state on one thread; it takes no lock.
#pragma once

#include <string>
#include <string_view>

#include "protocols/framework/buffer.h"
#include "protocols/framework/frame_base.h"
#include "protocols/http/answer_run.h"
#include "protocols/http/http_headers.h"
#include "protocols/http/working_set.h"

namespace kelo::http {

// Answers of ParseAnswer (Receive).
inline constexpr int kAnswerComplete = kelo::protocols::Complete;
inline constexpr int kAnswerFailed = kelo::protocols::Failed;
inline constexpr int kAnswerPending = 6;

class CFrameHttp : public kelo::protocols::CFrameBase {
 public:
  static constexpr size_t kMaxHeaderBlock = 64 * 1024;
  static constexpr size_t kMaxContentLength = 64u * 1024 * 1024;
  static constexpr size_t kMaxChunk = 16u * 1024 * 1024;
  static constexpr size_t kMaxChunkLine = 1024;

  CFrameHttp();
  ~CFrameHttp() override = default;

  // Request parts; empty in the base. GetHeaders holds whole lines, each
  // ending in CR LF.
  virtual std::string GetMethod() { return {}; }
  virtual std::string GetPath() { return {}; }
  virtual std::string GetVersion() { return {}; }
  virtual std::string GetBody() { return {}; }
  virtual std::string GetContentType() { return {}; }
  virtual std::string GetHost() { return {}; }
  virtual std::string GetHeaders() { return {}; }

  // Answer events, in this order: OnContentBegin and OnHeaders once the
  // header block is read; OnContent for every piece of the body (the first
  // count bytes of the buffer; the caller removes them afterwards);
  // OnContentEnd before the last piece.
  virtual void OnHeaders(VARIANT* result) {}
  virtual void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) {}
  virtual void OnContentBegin() {}
  virtual void OnContentEnd() {}
  // The answer ends without being complete (it failed, or the frame timed
  // out while waiting): what the frame has written for the parser can be
  // closed here; the output goes out in the same call.
  virtual void OnAnswerAbandoned() {}

  // Steps as CFrameBase does, and hands out what OnAnswerAbandoned wrote
  // when the answer timed out.
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CFrameBase> Step(kelo::protocols::CBuffer& buffer, VARIANT* output,
                                                      VARIANT* result) override;

  // The request bytes into output (VT_ARRAY|VT_UI1); false when there is no
  // method or a part is unsafe to send.
  bool BuildRequest(VARIANT* output) override;
  // kAnswerComplete, kAnswerFailed or kAnswerPending.
  int ParseAnswer(kelo::protocols::CBuffer& buffer, VARIANT* result) override;

  // The transport saw the peer close the connection: a close-delimited
  // body (HTTP/1.0 without Content-Length) is complete at the next call;
  // an answer still missing framed bytes fails.
  void OnConnectionClosed() { peer_closed_ = true; }

  const CHttpHeaders& Headers() const { return headers_; }
  kelo::protocols::CBuffer& OutputBuffer() { return output_; }

  // The first (last) position in [begin, end) where text occurs, letters
  // compared without regard to case; the search stops at a zero byte;
  // nullptr when absent.
  static const char* Find(const char* begin, const char* end, std::string_view text);
  static const char* FindLast(const char* begin, const char* end, std::string_view text);
  // A fresh VT_ARRAY|VT_UI1 copy of the bytes into an empty VARIANT; false
  // for no VARIANT, no bytes, or a VARIANT that already holds a value
  // (which stays as it is).
  static bool CopyToVariant(const void* bytes, size_t count, VARIANT* target);

  // Texts that may stand in a request line or a header value: no control
  // character other than tab; a request target has no blank either.
  static bool IsSafeHeaderText(std::string_view text);
  static bool IsSafeTarget(std::string_view text);
  // Header lines: each "Name: value" CR LF with a token name and a safe value.
  static bool AreSafeHeaderLines(std::string_view lines);

 protected:
  // The status of every answer goes to the run of the working set (none:
  // nowhere), which the frame holds and so outlives it.
  void WatchAnswersOf(CWorkingSet* working_set) {
    answer_run_ = working_set != nullptr ? &working_set->Answers() : nullptr;
  }
  // The frame asks for a page the device serves to anyone (its device
  // list): a success there says nothing of the access, so only its
  // refusals go to the run. A chain that starts again with that page after
  // each refused login would otherwise break every run of refusals.
  void WatchOnlyRefusals() { only_refusals_ = true; }

 private:
  enum class Body { kUnknown, kLength, kChunked, kUntilClose, kNone };

  int ReadHeaderBlock(kelo::protocols::CBuffer& buffer, VARIANT* result);
  void ChooseBodyFraming();
  int ReadLengthBody(kelo::protocols::CBuffer& buffer, VARIANT* result);
  int ReadChunk(kelo::protocols::CBuffer& buffer, VARIANT* result);
  int ReadUntilClose(kelo::protocols::CBuffer& buffer, VARIANT* result);
  void Deliver(kelo::protocols::CBuffer& buffer, VARIANT* result, size_t count);
  void FlushOutput(VARIANT* result);

  CHttpHeaders headers_;
  kelo::protocols::CBuffer output_;
  Body body_ = Body::kUnknown;
  size_t content_length_ = 0;
  size_t body_seen_ = 0;
  bool http10_ = false;
  bool peer_closed_ = false;
  bool answered_ = false;
  CAnswerRun* answer_run_ = nullptr;
  bool only_refusals_ = false;
};

}  // namespace kelo::http
