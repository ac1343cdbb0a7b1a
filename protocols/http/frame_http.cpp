#include "protocols/http/frame_http.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"
#include "protocols/http/request_values.h"
#include "protocols/http/text_escape.h"

namespace kelo::http {

using kelo::protocols::CBuffer;
using kelo::protocols::CFrameBase;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kBlankLine = "\r\n\r\n";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(const char* at, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (at[i] == 0 || Lower(at[i]) != Lower(text[i])) return false;
  return true;
}

// Byte search that does not stop at zero bytes: the framing of a body that
// carries NULs must still be found.
size_t FindBytes(const CBuffer& buffer, std::string_view text, size_t from = 0) {
  const char* data = reinterpret_cast<const char*>(buffer.GetData());
  std::string_view all(data == nullptr ? "" : data, buffer.GetLength());
  return all.find(text, from);
}

// A body of many megabytes is written once into memory beyond the caches;
// into room on 2 MiB pages instead of 4 KiB ones a 64 MiB body is framed
// about a fifth faster. Only the whole large pages inside the body's room
// are advised, so no memory beside it changes how it is backed. The advice
// is no promise: a system that gives no large pages leaves the room as it
// was, and the framing is the same.
void AdviseLargePages(BYTE* room, size_t length) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(room);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + length) & ~(kLargePage - 1);
  if (end > first) static_cast<void>(::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE));
#endif
}

bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// The decimal number of a whole text, or false when it is no number or
// passes the limit.
bool ReadDecimal(std::string_view text, size_t limit, size_t* value) {
  if (text.empty()) return false;
  size_t result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + static_cast<size_t>(c - '0');
    if (result > limit) return false;
  }
  *value = result;
  return true;
}

bool ReadHex(std::string_view text, size_t limit, size_t* value) {
  if (text.empty()) return false;
  size_t result = 0;
  for (char c : text) {
    int digit = (c >= '0' && c <= '9') ? c - '0' : (Lower(c) >= 'a' && Lower(c) <= 'f') ? Lower(c) - 'a' + 10 : -1;
    if (digit < 0) return false;
    result = result * 16 + static_cast<size_t>(digit);
    if (result > limit) return false;
  }
  *value = result;
  return true;
}

}  // namespace

CFrameHttp::CFrameHttp() {
  SetFlags(GetFlags() | kReadDuringPause);
  SetPause(0);
}

const char* CFrameHttp::Find(const char* begin, const char* end, std::string_view text) {
  if (begin == nullptr || end == nullptr || text.empty()) return nullptr;
  for (const char* at = begin; at < end && *at != 0; ++at) {
    if (static_cast<size_t>(end - at) < text.size()) return nullptr;
    if (MatchesAt(at, text)) return at;
  }
  return nullptr;
}

const char* CFrameHttp::FindLast(const char* begin, const char* end, std::string_view text) {
  const char* last = nullptr;
  for (const char* at = Find(begin, end, text); at != nullptr; at = Find(at + 1, end, text)) last = at;
  return last;
}

bool CFrameHttp::CopyToVariant(const void* bytes, size_t count, VARIANT* target) {
  if (target == nullptr || bytes == nullptr || count == 0 || count > 0xFFFFFFFFu) return false;
  if (target->vt != VT_EMPTY) return false;
  VariantInit(target);
  return CComSafeArrayExt::FromBytes(target, bytes, static_cast<ULONG>(count));
}

bool CFrameHttp::IsSafeHeaderText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
}

bool CFrameHttp::IsSafeTarget(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte >= 0x7F;
  });
}

bool CFrameHttp::AreSafeHeaderLines(std::string_view lines) {
  while (!lines.empty()) {
    size_t end = lines.find(kCrLf);
    if (end == std::string_view::npos) return false;
    std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end + kCrLf.size());
    size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    if (!std::all_of(line.begin(), line.begin() + colon, IsTokenChar)) return false;
    if (!IsSafeHeaderText(line.substr(colon + 1))) return false;
  }
  return true;
}

bool CFrameHttp::BuildRequest(VARIANT* output) {
  headers_.Clear();
  output_.Clear();
  body_ = Body::kUnknown;
  content_length_ = body_seen_ = 0;
  http10_ = peer_closed_ = answered_ = false;
  std::string method = GetMethod();
  if (method.empty()) return false;
  std::string path = GetPath(), version = GetVersion(), host = GetHost(), headers = GetHeaders();
  std::string body = GetBody(), content_type = GetContentType();
  if (!std::all_of(method.begin(), method.end(), IsTokenChar) || !IsSafeTarget(path) || !IsSafeTarget(version) ||
      !IsSafeHeaderText(host) || host.find(' ') != std::string::npos || !AreSafeHeaderLines(headers) ||
      !IsSafeHeaderText(content_type)) {
    return false;
  }
  std::string request = method;
  for (const std::string* part : {&path, &version}) {
    if (!part->empty()) request += " " + *part;
  }
  request += kCrLf;
  if (!host.empty()) request += "Host: " + host + std::string(kCrLf);
  request += headers;
  if (!body.empty()) {
    if (!content_type.empty()) request += "Content-Type: " + content_type + std::string(kCrLf);
    request += "Content-Length: " + std::to_string(body.size()) + std::string(kCrLf);
  }
  request += kCrLf;
  request += body;
  return CopyToVariant(request.data(), request.size(), output);
}

int CFrameHttp::ParseAnswer(CBuffer& buffer, VARIANT* result) {
  int answer = kAnswerPending;
  if (headers_.IsEmpty()) answer = ReadHeaderBlock(buffer, result);
  if (answer == kAnswerPending && !headers_.IsEmpty()) {
    switch (body_) {
      case Body::kNone:
        OnContentEnd();
        OnContent(buffer, result, 0);
        answer = kAnswerComplete;
        break;
      case Body::kLength: answer = ReadLengthBody(buffer, result); break;
      case Body::kChunked: answer = ReadChunk(buffer, result); break;
      case Body::kUntilClose: answer = ReadUntilClose(buffer, result); break;
      case Body::kUnknown: answer = kAnswerFailed; break;
    }
  }
  if (answer == kAnswerFailed) {
    buffer.Clear();
    OnAnswerAbandoned();
  }
  answered_ = answer != kAnswerPending;
  // Nothing more comes on a closed connection: its input storage goes.
  if (answered_ && peer_closed_ && buffer.IsEmpty()) buffer.Release();
  FlushOutput(result);
  return answer;
}

CManagedObjectPtr<CFrameBase> CFrameHttp::Step(CBuffer& buffer, VARIANT* output, VARIANT* result) {
  bool awaiting = GetPhase() == kAnswerAwaited;
  answered_ = false;
  CManagedObjectPtr<CFrameBase> next = CFrameBase::Step(buffer, output, result);
  if (awaiting && GetPhase() == kRequestDue && !answered_) {
    OnAnswerAbandoned();
    FlushOutput(result);
  }
  return next;
}

int CFrameHttp::ReadHeaderBlock(CBuffer& buffer, VARIANT* result) {
  for (;;) {
    size_t end = FindBytes(buffer, kBlankLine);
    if (end == std::string_view::npos) {
      if (buffer.GetLength() > kMaxHeaderBlock || (peer_closed_ && !buffer.IsEmpty())) return kAnswerFailed;
      return peer_closed_ ? kAnswerFailed : kAnswerPending;
    }
    if (end > kMaxHeaderBlock) return kAnswerFailed;
    size_t length = end + kBlankLine.size();
    const char* data = reinterpret_cast<const char*>(buffer.GetData());
    http10_ = length >= 8 && MatchesAt(data, "HTTP/1.0");
    headers_.Parse(data, length);
    buffer.Consume(static_cast<ULONG>(length));
    const std::string status = headers_.Get(CHttpHeaders::kResult);
    // An interim answer (100 Continue) is followed by the real one.
    if (status.size() == 3 && status[0] == '1') {
      headers_.Clear();
      continue;
    }
    break;
  }
  const long status = StatusOf(headers_);
  if (answer_run_ != nullptr && !(only_refusals_ && IsSuccess(status))) answer_run_->Note(status);
  OnContentBegin();
  OnHeaders(result);
  ChooseBodyFraming();
  // The body is held until its last byte: room for all of it at once spares
  // the doubling steps. The length is within the cap here. A failed
  // reservation only means the input grows as the body arrives.
  if (body_ == Body::kLength && buffer.Reserve(static_cast<ULONG>(content_length_)))
    AdviseLargePages(buffer.GetData(), content_length_);
  return kAnswerPending;
}

void CFrameHttp::ChooseBodyFraming() {
  const std::string status = headers_.Get(CHttpHeaders::kResult);
  std::string length_text(TrimSpace(headers_.Get("CONTENT-LENGTH")));
  std::string coding(TrimSpace(headers_.Get("TRANSFER-ENCODING")));
  if (status == "204" || status == "304") {
    body_ = Body::kNone;
  } else if (!length_text.empty()) {
    // A length that is no number, or one beyond the cap, cannot frame the body.
    body_ = ReadDecimal(length_text, kMaxContentLength, &content_length_)
                ? (content_length_ == 0 ? Body::kNone : Body::kLength)
                : Body::kUnknown;
  } else if (!coding.empty()) {
    std::string_view last = coding;
    if (size_t comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
    last = TrimSpace(last);
    if (EqualsNoCase(last, "chunked")) {
      body_ = Body::kChunked;
    } else if (EqualsNoCase(last, "identity")) {
      body_ = http10_ ? Body::kUntilClose : Body::kUnknown;
    } else {
      body_ = Body::kUnknown;
    }
  } else {
    body_ = http10_ ? Body::kUntilClose : Body::kUnknown;
  }
}

int CFrameHttp::ReadLengthBody(CBuffer& buffer, VARIANT* result) {
  if (!buffer.HasAtLeast(static_cast<ULONG>(content_length_))) return peer_closed_ ? kAnswerFailed : kAnswerPending;
  OnContentEnd();
  Deliver(buffer, result, content_length_);
  return kAnswerComplete;
}

int CFrameHttp::ReadChunk(CBuffer& buffer, VARIANT* result) {
  size_t line_end = FindBytes(buffer, kCrLf);
  if (line_end == std::string_view::npos) {
    if (buffer.GetLength() > kMaxChunkLine || peer_closed_) return kAnswerFailed;
    return kAnswerPending;
  }
  if (line_end > kMaxChunkLine) return kAnswerFailed;
  std::string_view line(reinterpret_cast<const char*>(buffer.GetData()), line_end);
  std::string_view size_text = TrimSpace(line.substr(0, line.find(';')));
  size_t size = 0;
  if (!ReadHex(size_text, kMaxChunk, &size)) return kAnswerFailed;
  size_t header = line_end + kCrLf.size();
  if (size == 0) {
    // The last chunk, then trailer lines up to an empty line.
    size_t end = header;
    if (FindBytes(buffer, kCrLf, header) == header) {
      end += kCrLf.size();
    } else {
      size_t trailers = FindBytes(buffer, kBlankLine, header - kCrLf.size());
      if (trailers == std::string_view::npos) {
        if (buffer.GetLength() > header + kMaxHeaderBlock || peer_closed_) return kAnswerFailed;
        return kAnswerPending;
      }
      end = trailers + kBlankLine.size();
    }
    buffer.Consume(static_cast<ULONG>(end));
    OnContentEnd();
    OnContent(buffer, result, 0);
    return kAnswerComplete;
  }
  body_seen_ += size;
  if (body_seen_ > kMaxContentLength) return kAnswerFailed;
  if (!buffer.HasAtLeast(static_cast<ULONG>(header + size + kCrLf.size()))) {
    body_seen_ -= size;
    return peer_closed_ ? kAnswerFailed : kAnswerPending;
  }
  const BYTE* tail = buffer.GetData() + header + size;
  if (tail[0] != '\r' || tail[1] != '\n') return kAnswerFailed;
  buffer.Consume(static_cast<ULONG>(header));
  Deliver(buffer, result, size);
  buffer.Consume(static_cast<ULONG>(kCrLf.size()));
  return kAnswerPending;
}

int CFrameHttp::ReadUntilClose(CBuffer& buffer, VARIANT* result) {
  body_seen_ += buffer.GetLength();
  if (body_seen_ > kMaxContentLength) return kAnswerFailed;
  if (peer_closed_) {
    OnContentEnd();
    Deliver(buffer, result, buffer.GetLength());
    return kAnswerComplete;
  }
  if (!buffer.IsEmpty()) Deliver(buffer, result, buffer.GetLength());
  return kAnswerPending;
}

void CFrameHttp::Deliver(CBuffer& buffer, VARIANT* result, size_t count) {
  OnContent(buffer, result, static_cast<LONG>(count));
  buffer.Consume(static_cast<ULONG>(count));
}

void CFrameHttp::FlushOutput(VARIANT* result) {
  if (output_.IsEmpty() || result == nullptr || result->vt == (VT_ARRAY | VT_UI1)) return;
  if (CopyToVariant(output_.GetData(), output_.GetLength(), result)) output_.Clear();
}

}  // namespace kelo::http
