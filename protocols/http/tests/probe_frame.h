// A frame that records what the framing hands it, for the framing tests.
#pragma once

#include <string>

#include "protocols/http/frame_http.h"

namespace kelo::http::testing {

// A test sets the public strings before BuildRequest, which reads them through the getters. The
// members below them are filled by the callbacks and add up over several answers until the test
// clears them.
class CProbeFrame : public CFrameHttp {
 public:
  std::string method = "GET";
  std::string path = "/";
  std::string version = "HTTP/1.1";
  std::string host;
  std::string headers;
  std::string body;
  std::string content_type;

  std::string content;
  int pieces = 0;
  int content_ends = 0;
  int header_calls = 0;

  std::string GetMethod() override { return method; }
  std::string GetPath() override { return path; }
  std::string GetVersion() override { return version; }
  std::string GetHost() override { return host; }
  std::string GetHeaders() override { return headers; }
  std::string GetBody() override { return body; }
  std::string GetContentType() override { return content_type; }
  void OnHeaders(VARIANT*) override { ++header_calls; }
  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT*, LONG count) override {
    ++pieces;
    // Only count bytes belong to this piece; the buffer may hold more of the input behind them, so
    // its own length must not be used.
    content.append(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(count));
  }
  void OnContentEnd() override { ++content_ends; }
};

}  // namespace kelo::http::testing
