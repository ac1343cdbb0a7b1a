// A stand-in for the main program's XML host as the release window meets
// it, served over the remote layer on the socket named by the first
// argument. The second argument is a folder of reply bodies: a request
// "[KKKK$(subject)$…]" is answered by the file "KKKK_subject.xml", else by
// "KKKK.xml", with every "@ID@" in it replaced by the request's id; without
// either file the reply is empty. So a test writes down what the host says
// beside the test itself. It ends when it is killed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kits/companion/link/pramix_host_ids.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/remote/server.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"

namespace kelo::release::testing {
namespace {

namespace fs = std::filesystem;
namespace link = kelo::controller::link;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The request's id attribute; empty when it has none.
std::string RequestId(const std::string& request) {
  static constexpr std::string_view kMark = " Id=\"";
  const std::size_t from = request.find(kMark);
  if (from == std::string::npos) return {};
  const std::size_t begin = from + kMark.size();
  const std::size_t end = request.find('"', begin);
  return end == std::string::npos ? std::string() : request.substr(begin, end - begin);
}

class CReleaseHost : public kelo::com::remote::testing::DispatchStub<kelo::com::ConnectionPointContainerImpl> {
 public:
  explicit CReleaseHost(fs::path replies) : replies_(std::move(replies)) { AddConnectionPoint(&events_); }

  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (dispid == link::kDispidGetState) {
      if (result) {
        result->vt = VT_I4;
        result->lVal = 0;
      }
      return S_OK;
    }
    if (dispid != link::kDispidRequest || !params || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR)
      return E_FAIL;
    const BSTR text = params->rgvarg[0].bstrVal;
    const std::string request =
        kelo::text::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
    Send("<Pramix><Response Id=\"" + RequestId(request) + "\">" + Body(RequestId(request)) + "</Response></Pramix>");
    return S_OK;
  }

 private:
  std::string Body(const std::string& id) const {
    if (id.size() < 6) return {};
    const std::string kind = id.substr(1, 4);
    const std::size_t open = id.find("$(");
    const std::size_t close = id.find(')', open);
    std::string body;
    if (open != std::string::npos && close != std::string::npos)
      body = ReadText(replies_ / (kind + "_" + id.substr(open + 2, close - open - 2) + ".xml"));
    if (body.empty()) body = ReadText(replies_ / (kind + ".xml"));
    for (std::size_t at = body.find("@ID@"); at != std::string::npos; at = body.find("@ID@", at + id.size()))
      body.replace(at, 4, id);
    return body;
  }

  void Send(const std::string& text) {
    const std::u16string wide = kelo::text::Utf8ToUtf16(text);
    CComVariant argument(reinterpret_cast<LPCOLESTR>(wide.c_str()));
    DISPPARAMS params{&argument, nullptr, 1, 0};
    events_.FireInvoke(link::kDispidOnRespond, &params);
  }

  const fs::path replies_;
  kelo::com::ConnectionPoint events_{this, link::kXmlHostEvents};
};

}  // namespace
}  // namespace kelo::release::testing

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path replies = argv[2];
  kelo::com::remote::RemoteServer server(argv[1], ::getuid(), [&](const GUID& clsid) {
    return clsid == kelo::controller::link::kXmlHostClass
               ? CComPtr<IDispatch>(MakeComObject<kelo::release::testing::CReleaseHost>(replies).Get())
               : CComPtr<IDispatch>();
  });
  if (FAILED(server.Start())) return 1;
  for (;;) ::pause();
}
