#include "engines/internet/url_components.h"

#include <curl/curl.h>

#include <memory>

namespace kelo::internet {

namespace {

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

bool CUrlComponents::Crack(const std::string& url, CUrlComponents& out) {
  Url parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  CUrlComponents parts;
  parts.scheme = Part(parsed.get(), CURLUPART_SCHEME);
  parts.host = Part(parsed.get(), CURLUPART_HOST);
  parts.port = Part(parsed.get(), CURLUPART_PORT);
  parts.path = Part(parsed.get(), CURLUPART_PATH);
  parts.query = Part(parsed.get(), CURLUPART_QUERY);
  if ((parts.scheme != "http" && parts.scheme != "https") || parts.host.empty()) return false;
  out = std::move(parts);
  return true;
}

}  // namespace kelo::internet
