#include "engines/internet/internet_agent.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <utility>
#include <vector>

#include "platform/com/com_ptr.h"
#include "engines/internet/internet_texts.h"
#include "engines/internet/url_components.h"
#include "engines/internet/web_mime.h"
#include "engines/internet/web_request.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/storage.h"
#include "platform/text/code_page.h"

namespace kelo::internet {

namespace {

// Parameter values become text in the neutral English forms, whatever the
// user's locale: the service reads "1.5", not "1,5".
constexpr LCID kParameterLocale = 9;

// A value cannot add keys or change the path: everything but the unreserved
// characters is percent-encoded (UTF-8).
std::string Escape(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool IsEmpty(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

std::string Utf8Of(BSTR text) { return kelo::text::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))); }

// The rows (type, value) of a two-dimensional array of VARIANTs with at
// least two columns, in row order; anything else gives none.
std::vector<std::pair<LONG, std::string>> ParameterRows(const VARIANT& parameters) {
  std::vector<std::pair<LONG, std::string>> rows;
  if (parameters.vt != (VT_ARRAY | VT_VARIANT) || !parameters.parray) return rows;
  SAFEARRAY* array = parameters.parray;
  LONG first_row = 0, last_row = -1, first_column = 0, last_column = -1;
  if (SafeArrayGetDim(array) != 2 || FAILED(SafeArrayGetLBound(array, 1, &first_row)) ||
      FAILED(SafeArrayGetUBound(array, 1, &last_row)) || FAILED(SafeArrayGetLBound(array, 2, &first_column)) ||
      FAILED(SafeArrayGetUBound(array, 2, &last_column)) || last_column - first_column < 1)
    return rows;
  for (LONG r = first_row; r <= last_row; ++r) {
    VARIANT type, value, number, text;
    VariantInit(&type);
    VariantInit(&value);
    VariantInit(&number);
    VariantInit(&text);
    LONG type_at[] = {r, first_column};
    LONG value_at[] = {r, first_column + 1};
    if (SUCCEEDED(SafeArrayGetElement(array, type_at, &type)) &&
        SUCCEEDED(SafeArrayGetElement(array, value_at, &value)) && !IsEmpty(type) && !IsEmpty(value) &&
        SUCCEEDED(VariantChangeTypeEx(&number, &type, kParameterLocale, 0, VT_I4)) &&
        SUCCEEDED(VariantChangeTypeEx(&text, &value, kParameterLocale, 0, VT_BSTR)))
      rows.emplace_back(number.lVal, Utf8Of(text.bstrVal));
    VariantClear(&type);
    VariantClear(&value);
    VariantClear(&text);
  }
  return rows;
}

template <std::size_t N>
const std::string_view* Find(const std::array<QueryName, N>& names, LONG id) {
  for (const QueryName& name : names)
    if (name.id == id) return &name.text;
  return nullptr;
}

CComPtr<IStream> StreamOf(const VARIANT& value) {
  CComPtr<IStream> stream;
  if ((value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal) value.punkVal->QueryInterface(&stream);
  return stream;
}

std::string ReadAll(IStream* stream) {
  std::string data;
  LARGE_INTEGER start{};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return data;
  char buffer[65536];
  for (;;) {
    ULONG read = 0;
    HRESULT hr = stream->Read(buffer, sizeof buffer, &read);
    data.append(buffer, read);
    if (FAILED(hr) || read == 0) break;
  }
  return data;
}

// What an upload sends: a text as single-byte text, a stream's whole
// content, the bytes of a byte array; anything else an empty part.
std::string UploadBytes(const VARIANT& upload) {
  if (upload.vt == VT_BSTR && upload.bstrVal)
    return kelo::text::FromUtf16(std::u16string_view(upload.bstrVal, SysStringLen(upload.bstrVal)));
  if (CComPtr<IStream> stream = StreamOf(upload)) return ReadAll(stream.Get());
  if (upload.vt == (VT_ARRAY | VT_UI1) && upload.parray && SafeArrayGetDim(upload.parray) == 1) {
    LONG low = 0, high = -1;
    void* data = nullptr;
    SafeArrayGetLBound(upload.parray, 1, &low);
    SafeArrayGetUBound(upload.parray, 1, &high);
    if (high < low || FAILED(SafeArrayAccessData(upload.parray, &data))) return {};
    std::string bytes(static_cast<const char*>(data), static_cast<std::size_t>(high - low + 1));
    SafeArrayUnaccessData(upload.parray);
    return bytes;
  }
  return {};
}

bool PutText(VARIANT* out, const std::string& answer) {
  const std::u16string text = kelo::text::ToUtf16(answer);
  BSTR value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!value) return false;
  VariantClear(out);
  out->vt = VT_BSTR;
  out->bstrVal = value;
  return true;
}

// No byte array is made for an empty answer.
bool PutBytes(VARIANT* out, const std::string& answer) {
  if (answer.empty()) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(answer.size()));
  void* data = nullptr;
  if (!array || FAILED(SafeArrayAccessData(array, &data))) {
    if (array) SafeArrayDestroy(array);
    return false;
  }
  std::memcpy(data, answer.data(), answer.size());
  SafeArrayUnaccessData(array);
  VariantClear(out);
  out->vt = VT_ARRAY | VT_UI1;
  out->parray = array;
  return true;
}

bool SameHost(const std::string& cracked, const std::string& configured) {
  return strcasecmp(cracked.c_str(), configured.c_str()) == 0;
}

}  // namespace

std::string CInternetAgent::BuildRequest(const InternetSettings& settings, LONG type, LONG mode,
                                         const VARIANT& parameters) {
  if (settings.scheme.empty() || settings.host.empty() || settings.path.empty()) return {};
  std::string url = settings.scheme + "//" + settings.host;
  if (!settings.port.empty()) url += ":" + settings.port;
  url += "/" + settings.path;
  char separator = '?';
  auto add = [&](std::string_view key, std::string_view value) {
    url += separator;
    url.append(key).append("=").append(Escape(value));
    separator = '&';
  };
  for (const auto& [id, value] : ParameterRows(parameters))
    if (const std::string_view* key = Find(kParameterKeys, id)) add(*key, value);
  if (const std::string_view* value = Find(kTypeValues, type)) add(kTypeKey, *value);
  if (mode & kelo::engines::iudmSwap) add(kModeKey, kModeSwap);
  if (mode & kelo::engines::iudmOverdrive) add(kOverdriveKey, kOverdriveOn);
  return url;
}

HRESULT CInternetAgent::Upload(LONG type, LONG mode, const VARIANT& parameters, const VARIANT& upload,
                               VARIANT* download, VARIANT* result) {
  std::unique_ptr<CWebMime> form = CWebMime::UploadForm(UploadBytes(upload));
  std::string body;
  form->Write(body);
  return Exchange(type, mode, parameters, &body, upload.vt == VT_BSTR, download, result);
}

HRESULT CInternetAgent::Download(LONG type, LONG mode, const VARIANT& parameters, VARIANT* download,
                                 VARIANT* result) {
  return Exchange(type, mode, parameters, nullptr, false, download, result);
}

HRESULT CInternetAgent::Exchange(LONG type, LONG mode, const VARIANT& parameters, const std::string* body,
                                 bool text_upload, VARIANT* download, VARIANT* result) {
  if (!download) return E_INVALIDARG;
  const InternetSettings settings = CRegInternet::Read();
  HttpRequest request;
  request.url = BuildRequest(settings, type, mode, parameters);
  request.agent = kAgentName;
  request.user_name = settings.user_name;
  request.password = settings.password;
  request.certificate_authority = settings.certificate_authority;
  request.connect_timeout_ms = settings.connect_timeout_ms;
  request.receive_timeout_ms = settings.receive_timeout_ms;
  request.piece_size = kPieceSize;
  // Always fresh from the service, never from or into a cache.
  request.headers = {"Cache-Control: no-cache", "Pragma: no-cache"};
  if (body) {
    request.method = HttpMethod::kPost;
    request.body = *body;
    CWebMime form;
    form.boundary = kFormBoundary;
    form.content_type = kFormContentType;
    request.headers.push_back(form.ContentTypeHeader());
  }

  // A stream receives the answer straight; it is emptied first, and again
  // when the exchange fails, so it never holds half an answer.
  CComPtr<IStream> stream = StreamOf(*download);
  std::string answer;
  bool output_failed = false;
  CWebRequest::Output output;
  if (stream) {
    ULARGE_INTEGER zero{};
    LARGE_INTEGER start{};
    if (FAILED(stream->SetSize(zero)) || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return E_FAIL;
    output = [&](const char* data, std::size_t size) {
      ULONG written = 0;
      output_failed = FAILED(stream->Write(data, static_cast<ULONG>(size), &written)) || written != size;
      return !output_failed;
    };
  } else {
    output = [&](const char* data, std::size_t size) {
      answer.append(data, size);
      return true;
    };
  }

  CWebRequest web(*client_, progress_);
  CUrlComponents parts;
  bool ok = false;
  std::string error;
  if (request.url.empty() || !CUrlComponents::Crack(request.url, parts) || !SameHost(parts.host, settings.host)) {
    error = kErrorUrlSyntax;
  } else {
    ok = web.Run(request, output);
    error = web.error();
  }
  if (!ok) {
    if (stream) {
      ULARGE_INTEGER zero{};
      stream->SetSize(zero);
    }
    if (output_failed) return E_FAIL;
    if (result) PutText(result, error);
    return E_FAIL;
  }

  if (stream) return S_OK;
  const VARTYPE vt = download->vt;
  const bool as_text = vt == VT_BSTR || (vt != (VT_ARRAY | VT_UI1) && text_upload);
  return (as_text ? PutText(download, answer) : PutBytes(download, answer)) ? S_OK : E_FAIL;
}

}  // namespace kelo::internet
