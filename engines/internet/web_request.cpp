#include "engines/internet/web_request.h"

#include <cstdio>

#include "engines/internet/internet_texts.h"

namespace kelo::internet {

using kelo::engines::iuptConnect;
using kelo::engines::iuptDownload;
using kelo::engines::iuptUpload;

using namespace kelo::engines;

bool CWebRequest::Run(const HttpRequest& request, const Output& output) {
  error_.clear();
  open_.reset();
  request_ = &request;
  output_ = &output;
  if (!Open(iuptConnect)) {
    Close();
    return false;
  }
  HttpResult result;
  for (int attempt = 0; attempt < kConnectTries; ++attempt) {
    result = client_.Perform(request, *this);
    if (result.connected || result.stopped) break;
    AddError(result.error);
    if (!progress_.Step(iuptConnect, 0)) {
      result.stopped = true;
      break;
    }
  }
  if (!result.ok) {
    if (result.connected && !result.stopped) AddError(result.error);
    Close();
    return false;
  }
  return Close();
}

bool CWebRequest::OnConnected() {
  if (!progress_.Step(iuptConnect, 0) || !Close()) return false;
  return request_->method == HttpMethod::kGet || Open(iuptUpload);
}

bool CWebRequest::OnSent(std::size_t bytes) { return progress_.Step(iuptUpload, static_cast<ULONG>(bytes)); }

bool CWebRequest::OnStatus(long status) {
  if (open_ == iuptUpload && !Close()) return false;
  if (status < 200 || status > 299) {
    char text[64];
    std::snprintf(text, sizeof text, kErrorHttpStatusFormat.data(), static_cast<unsigned long>(status));
    AddError(text);
    return false;
  }
  return Open(iuptDownload);
}

bool CWebRequest::OnReceived(const char* data, std::size_t size) {
  if (!(*output_)(data, size)) return false;
  return progress_.Step(iuptDownload, static_cast<ULONG>(size));
}

bool CWebRequest::Open(LONG type) {
  open_ = type;
  return progress_.Begin(type);
}

bool CWebRequest::Close() {
  if (!open_) return true;
  const LONG type = *open_;
  open_.reset();
  return progress_.End(type);
}

void CWebRequest::AddError(std::string_view text) {
  if (text.empty()) return;
  text = text.substr(0, kMaxErrorMessage);
  // The same failure on every try is told once.
  if (error_ == text || error_.ends_with("\r\n" + std::string(text))) return;
  if (!error_.empty()) error_ += "\r\n";
  error_ += text;
}

}  // namespace kelo::internet
