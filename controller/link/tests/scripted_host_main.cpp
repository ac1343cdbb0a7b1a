// A stand-in for the main program's XML host, served over the remote layer
// on the socket named by its first argument, for the link's tests and its
// benchmark. Its second argument is the script:
//   answer   each request is answered at once by a reply that repeats its
//            Id; a request for the device list also pushes a notification;
//            a password check knows "sys" with "geheim" and fails others;
//            the user list names U1 and U2, whose contents are Anna O'Neil
//            and Ben Kurz;
//            a request for the record list pushes the notifications RecordEnd
//            (R/2.vsf), ClearingRequest (R/3.vsf) and PdfClearingAvailable
//            (R/4.vsf)
//   garbage  each request is answered by a malformed document, one above
//            the reply cap, a non-text event and an empty text, and then a
//            proper reply
//   hang     a request is accepted and never returns
// It ends when it is killed.
#include <unistd.h>

#include <string>
#include <utility>
#include <thread>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/remote/server.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "controller/link/pramix_host_ids.h"

namespace {

using kelo::controller::link::kDispidGetState;
using kelo::controller::link::kDispidOnRespond;
using kelo::controller::link::kDispidRequest;
using kelo::controller::link::kXmlHostClass;
using kelo::controller::link::kXmlHostEvents;

std::string AttributeOf(const std::string& request, const std::string& name) {
  const std::string mark = " " + name + "=\"";
  const std::size_t from = request.find(mark);
  if (from == std::string::npos) return {};
  const std::size_t to = request.find('"', from + mark.size());
  return to == std::string::npos ? std::string() : request.substr(from + mark.size(), to - from - mark.size());
}

std::string IdOf(const std::string& request) { return AttributeOf(request, "Id"); }

constexpr char kUserClass[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";

// The host's result of a failed logon.
constexpr char kLogonFailure[] = "-2147023570";

class CScriptedXmlHost
    : public kelo::com::remote::testing::DispatchStub<kelo::com::ConnectionPointContainerImpl> {
 public:
  explicit CScriptedXmlHost(std::string script) : script_(std::move(script)) { AddConnectionPoint(&events_); }

  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (dispid == kDispidGetState) {
      if (result) {
        result->vt = VT_I4;
        result->lVal = 0;
      }
      return S_OK;
    }
    if (dispid != kDispidRequest || !params || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR) return E_FAIL;
    const BSTR text = params->rgvarg[0].bstrVal;
    const std::string request =
        kelo::text::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
    return Answer(request);
  }

 private:
  HRESULT Answer(const std::string& request) {
    if (script_ == "hang") {
      for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    const std::string id = IdOf(request);
    if (script_ == "garbage") {
      Fire("<Pramix><Response Id=\"" + id + "\">");
      Fire("<Pramix>" + std::string(600 * 1024, ' ') + "</Pramix>");
      FireInteger(7);
      Fire("");
    }
    if (AttributeOf(request, "Command") == "Verify") {
      const bool known = AttributeOf(request, "User") == "sys" && AttributeOf(request, "Password") == "geheim";
      Fire("<Pramix><Response Id=\"" + id + "\"><Result HRESULT=\"" + (known ? "0" : kLogonFailure) +
           "\"/></Response></Pramix>");
      return S_OK;
    }
    if (id.rfind("[07D2$", 0) == 0) {
      Fire("<Pramix><Response Id=\"" + id + "\"><KeloStorage Class=\"" + kUserClass +
           "\" Name=\"U1\"/><KeloStorage Class=\"" + kUserClass + "\" Name=\"U2\"/></Response></Pramix>");
      return S_OK;
    }
    if (id.rfind("[0BBA$(", 0) == 0) {
      const std::string user = id.substr(7, id.find(')') - 7);
      const char* first = user == "U1" ? "Anna" : "Ben";
      const char* name = user == "U1" ? "O'Neil" : "Kurz";
      Fire("<Pramix><Response Id=\"" + id + "\"><KeloStorage Class=\"" + kUserClass + "\" Name=\"" + user +
           "\"><KeloProperty Id=\"4\" Value=\"" + first + "\"/><KeloProperty Id=\"5\" Value=\"" + name +
           "\"/><KeloProperty Id=\"8\" Value=\"Freigabe\"/></KeloStorage></Response></Pramix>");
      return S_OK;
    }
    // The request's text comes back inside the reply, so a test sees what
    // the host was sent.
    Fire("<Pramix><Response Id=\"" + id + "\"><Echo Text=\"" + Escape(request) + "\"/></Response></Pramix>");
    if (id.rfind("[07D1$", 0) == 0)
      Fire("<Pramix><Notification Type=\"RecordStart\"><KeloStorage "
           "Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"R/1.vsf\"/></Notification></Pramix>");
    if (id.rfind("[07D4$", 0) == 0) {
      for (const auto& [type, record] : {std::pair<const char*, const char*>{"RecordEnd", "R/2.vsf"},
                                         {"ClearingRequest", "R/3.vsf"},
                                         {"PdfClearingAvailable", "R/4.vsf"}})
        Fire(std::string("<Pramix><Notification Type=\"") + type +
             "\"><KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"" + record +
             "\"/></Notification></Pramix>");
    }
    return S_OK;
  }

  static std::string Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
      if (c == '&') escaped += "&amp;";
      else if (c == '<') escaped += "&lt;";
      else if (c == '"') escaped += "&quot;";
      else escaped += c;
    }
    return escaped;
  }

  void Fire(const std::string& text) {
    const std::u16string wide = kelo::text::Utf8ToUtf16(text);
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
    DISPPARAMS params{&argument, nullptr, 1, 0};
    events_.FireInvoke(kDispidOnRespond, &params);
    VariantClear(&argument);
  }
  void FireInteger(LONG value) {
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_I4;
    argument.lVal = value;
    DISPPARAMS params{&argument, nullptr, 1, 0};
    events_.FireInvoke(kDispidOnRespond, &params);
  }

  const std::string script_;
  kelo::com::ConnectionPoint events_{this, kXmlHostEvents};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string script = argv[2];
  kelo::com::remote::RemoteServer server(argv[1], ::getuid(), [&](const GUID& clsid) {
    return clsid == kXmlHostClass ? CComPtr<IDispatch>(MakeComObject<CScriptedXmlHost>(script).Get())
                                  : CComPtr<IDispatch>();
  });
  if (FAILED(server.Start())) return 1;
  for (;;) ::pause();
}
