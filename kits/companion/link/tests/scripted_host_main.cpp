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
//   release  the road of a release: "answer", but the user list pushes a
//            RecordStart and the record list a RecordEnd, both carrying
//            their record, C:\Records\0002.VSF of DEV-1 (Washer 1) with
//            charge C-0002; a release request (1770) with the password
//            "geheim" is granted, others are refused; "release:nostart"
//            pushes no RecordStart, as when the controller came up in the
//            middle of the cycle
//   sync     a whole synchronisation: "answer"'s users and password check,
//            the devices DEV-1 (Washer 1) and DEV-2 (Steri 2, printing
//            labels), and a list of three records C:\Records\0001.VSF ...
//            with their contents; "sync:N" lists N records, "sync:drop"
//            leaves the first request of the second record unanswered,
//            "sync:empty" answers the second record empty each time,
//            "sync:baddate" gives it an end on 30 February, and
//            "sync:nousers" lists no users
// It ends when it is killed.
#include <unistd.h>

#include <cstdio>
#include <set>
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
#include "kits/companion/link/pramix_host_ids.h"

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
constexpr char kDeviceClass[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";
constexpr char kRecordClass[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";

std::string RecordPath(int number) {
  char path[48];
  std::snprintf(path, sizeof path, "C:\\Records\\%04d.VSF", number);
  return path;
}

std::string DeviceContent(const std::string& id, const std::string& device) {
  const bool washer = device == "DEV-1";
  return "<Pramix><Response Id=\"" + id + "\"><KeloStorage Class=\"" + kDeviceClass + "\" Name=\"" + device +
         "\"><KeloStorage Class=\"{af0a57ca-27a6-431c-9437-1dc31de6a4a6}\"><KeloProperty Id=\"4\" Value=\"" +
         (washer ? "Washer 1" : "Steri 2") + "\"/><KeloProperty Id=\"5\" Value=\"Quorvane\"/><KeloProperty Id=\"10\" "
         "Value=\"SN-" + (washer ? "1" : "2") + "\"/><KeloProperty Id=\"12\" Value=\"1207\"/><KeloProperty Id=\"19\" "
         "Value=\"Sterilisator\"/></KeloStorage><KeloStorage Class=\"{C83002A0-EB69-42B2-BDE0-B27C93170D33}\">"
         "<KeloStorage Class=\"{CCD48A0F-2C8C-4356-9372-37FC850579DB}\"><KeloProperty Id=\"4\" Value=\"" +
         (washer ? "Nein" : "Ja, drucken") + "\"/></KeloStorage></KeloStorage></KeloStorage></Response></Pramix>";
}

// A record of DEV-1 (Washer 1) that ended.
std::string RecordStorage(const std::string& path, const char* end = "05.03.2014 11:12:13") {
  return std::string("<KeloStorage Class=\"") + kRecordClass + "\" Name=\"" + path +
         "\"><KeloStorage Class=\"" + kDeviceClass + "\" Name=\"DEV-1\"><KeloStorage "
         "Class=\"{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}\"><KeloProperty Id=\"4\" Value=\"Washer 1\"/><KeloProperty "
         "Id=\"12\" Value=\"1207\"/></KeloStorage><KeloStorage Class=\"{6F997261-A60A-482F-9245-E28D65718E72}\">"
         "<KeloProperty Id=\"4\" Value=\"05.03.2014 10:11:12\"/><KeloProperty Id=\"5\" Value=\"" + end + "\"/>"
         "<KeloProperty Id=\"7\" Value=\"Zyklus beendet\"/><KeloProperty Id=\"8\" Value=\"C-" +
         path.substr(path.size() - 8, 4) + "\"/><KeloProperty Id=\"9\" Value=\"Vario TD\"/></KeloStorage><KeloStorage "
         "Class=\"{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}\"><KeloProperty Id=\"4\" Value=\"In Ordnung\"/>"
         "<KeloProperty Id=\"5\" Value=\"ja\"/><KeloProperty Id=\"6\" Value=\"Kurz Ben\"/></KeloStorage></KeloStorage>"
         "</KeloStorage>";
}

std::string RecordContent(const std::string& id, const std::string& path, const char* end = "05.03.2014 11:12:13") {
  return "<Pramix><Response Id=\"" + id + "\">" + RecordStorage(path, end) + "</Response></Pramix>";
}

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
    if (script_.rfind("sync", 0) == 0 && AnswerSync(id)) return S_OK;
    if (id.rfind("[1770$", 0) == 0) {
      // A granted release names its record; a refused one is empty.
      const bool granted = AttributeOf(request, "Password") == "geheim";
      Fire("<Pramix><Response Id=\"" + id + "\">" +
           (granted ? std::string("<KeloStorage Class=\"") + kRecordClass + "\" Name=\"" +
                          AttributeOf(request, "Name") + "\"/>"
                    : std::string()) +
           "</Response></Pramix>");
      return S_OK;
    }
    if (id.rfind("[07D2$", 0) == 0) {
      Fire("<Pramix><Response Id=\"" + id + "\"><KeloStorage Class=\"" + kUserClass +
           "\" Name=\"U1\"/><KeloStorage Class=\"" + kUserClass + "\" Name=\"U2\"/></Response></Pramix>");
      if (script_ == "release")
        Fire("<Pramix><Notification Type=\"RecordStart\">" + RecordStorage(RecordPath(2)) + "</Notification></Pramix>");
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
    if (id.rfind("[07D4$", 0) == 0 && script_.rfind("release", 0) == 0) {
      Fire("<Pramix><Notification Type=\"RecordEnd\">" + RecordStorage(RecordPath(2)) + "</Notification></Pramix>");
    } else if (id.rfind("[07D4$", 0) == 0) {
      for (const auto& [type, record] : {std::pair<const char*, const char*>{"RecordEnd", "R/2.vsf"},
                                         {"ClearingRequest", "R/3.vsf"},
                                         {"PdfClearingAvailable", "R/4.vsf"}})
        Fire(std::string("<Pramix><Notification Type=\"") + type +
             "\"><KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"" + record +
             "\"/></Notification></Pramix>");
    }
    return S_OK;
  }

  // The synchronisation's lists and contents; false for other requests.
  bool AnswerSync(const std::string& id) {
    const std::string variant = script_.size() > 5 ? script_.substr(5) : std::string();
    const std::size_t open = id.find("$(");
    const std::string subject =
        open == std::string::npos ? std::string() : id.substr(open + 2, id.find(')') - open - 2);
    if (id.rfind("[07D2$", 0) == 0 && variant == "nousers") {
      Fire("<Pramix><Response Id=\"" + id + "\"></Response></Pramix>");
    } else if (id.rfind("[07D1$", 0) == 0) {
      std::string reply = "<Pramix><Response Id=\"" + id + "\">";
      for (const char* device : {"DEV-1", "DEV-2"})
        reply += std::string("<KeloStorage Class=\"") + kDeviceClass + "\" Name=\"" + device + "\"/>";
      Fire(reply + "</Response></Pramix>");
    } else if (id.rfind("[0BB9$", 0) == 0) {
      Fire(DeviceContent(id, subject));
    } else if (id.rfind("[07D4$", 0) == 0) {
      const int records = variant.empty() || variant[0] < '0' || variant[0] > '9' ? 3 : std::stoi(variant);
      std::string reply = "<Pramix><Response Id=\"" + id + "\">";
      for (int number = 1; number <= records; ++number)
        reply += std::string("<KeloStorage Class=\"") + kRecordClass + "\" Name=\"" + RecordPath(number) + "\"/>";
      Fire(reply + "</Response></Pramix>");
    } else if (id.rfind("[0BBC$", 0) == 0) {
      const bool second = subject == RecordPath(2);
      if (second && variant == "drop" && dropped_.insert(subject).second) return true;
      if (second && variant == "empty") Fire("<Pramix><Response Id=\"" + id + "\"/></Pramix>");
      else if (second && variant == "baddate") Fire(RecordContent(id, subject, "30.02.2014 11:12:13"));
      else Fire(RecordContent(id, subject));
    } else {
      return false;
    }
    return true;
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
  std::set<std::string> dropped_;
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
