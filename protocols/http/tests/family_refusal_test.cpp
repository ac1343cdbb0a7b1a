// The Zared web-interface families as the module makes them, driven call
// by call against a device that refuses what it is asked: the device
// message the transport asks for after each pass says why once the
// refusals run on, stays while the chain asks again (a login refused, then
// the open device list from the start), and goes at the first answer that
// shows the access again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/text/code_page.h"
#include "protocols/framework/protocol_state.h"
#include "protocols/http/answer_run.h"
#include "protocols/http/answer_texts.h"
#include "protocols/http/family_states.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/http/testing/stepped_state_test.h"
#include "store/secret_property.h"

namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::protocols::CProtocolState;
using kelo::protocols::CProtocolStateExt;

KELO_STRING_TABLE(kelo::http::kAnswerTexts);

using Maker = CManagedObjectPtr<CProtocolState> (*)();
// The answer to a request, by its request line.
using Device = std::function<std::string(const std::string& request)>;

std::string HttpAnswer(long status, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Device RefusingAll(long status) {
  return [status](const std::string&) { return HttpAnswer(status, "text/plain", ""); };
}

// The device list is open; every login is refused (a changed password).
Device RefusingLogins() {
  return [](const std::string& request) {
    if (request.rfind("GET /Devices ", 0) == 0)
      return HttpAnswer(200, "application/json", "{\"Devices\":[{\"href\":\"D1/\"}]}");
    return HttpAnswer(401, "application/json", "{\"error\":\"login\"}");
  };
}

// A good answer to any request of the family, with what its chain needs to
// go on: a device, a session.
Device AnsweringJson() {
  return [](const std::string&) {
    return HttpAnswer(200, "application/json",
                      "{\"Devices\":[{\"href\":\"D1/\"}],\"SessionId\":\"S1\",\"SESSION_TOKEN\":\"T1\"}");
  };
}
Device AnsweringXml() {
  return [](const std::string&) { return HttpAnswer(200, "text/xml", "<?xml version=\"1.0\"?>\n<info/>\n"); };
}

struct Family {
  const char* name;
  Maker make;
  Device refusing;
  long status;  // of the refusals that the message names
  Device answering;
};

const Family kFamilies[] = {
    {"868x refusing all", kelo::http::CreateStateZared868x, RefusingAll(401), 401, AnsweringJson()},
    {"85xx32 refusing all", kelo::http::CreateStateZared85xx32, RefusingAll(404), 404, AnsweringJson()},
    {"7111 refusing all", kelo::http::CreateStateZared7111, RefusingAll(500), 500, AnsweringJson()},
    {"863x refusing all", kelo::http::CreateStateZared863x, RefusingAll(403), 403, AnsweringJson()},
    {"862x refusing all", kelo::http::CreateStateZared862x, RefusingAll(401), 401, AnsweringJson()},
    {"XKM refusing all", kelo::http::CreateStateZaredXkm, RefusingAll(401), 401, AnsweringJson()},
    {"XKM refusing the login", kelo::http::CreateStateZaredXkm, RefusingLogins(), 401, AnsweringJson()},
    {"868x refusing the login", kelo::http::CreateStateZared868x, RefusingLogins(), 401, AnsweringJson()},
    {"85xx30 refusing all", kelo::http::CreateStateZared85xx30, RefusingAll(404), 404, AnsweringXml()},
    {"DGS refusing all", kelo::http::CreateStateZaredDgs, RefusingAll(500), 500, AnsweringXml()},
    {"KS refusing all", kelo::http::CreateStateZaredKs, RefusingAll(401), 401, AnsweringXml()},
};

class FamilyRefusal : public kelo::http::testing::SteppedStateTest {
 protected:
  void SetUp() override { setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0); }

  // The family's state with a login name and password, as a configured
  // device has them (a family without credentials takes none).
  void UseFamily(Maker make) {
    made_ = make();
    state_ = static_cast<CProtocolStateExt*>(made_.Get());
    pending_.clear();
    CKeloStorage parameters = CKeloStorage::CreateTemporary(1);
    parameters.SetClass(kelo::devices::kClassProtocolParameters);
    parameters.CreateProperty(kelo::http::kParamUserName).SetValueString("kelo", false, true);
    ASSERT_TRUE(kelo::store::WriteSecretProperty(parameters.CreateProperty(kelo::http::kParamPassword), "Secret-7",
                                                 false, true));
    const HRESULT taken = state_->SetStationAddress(parameters.GetDispatch());
    EXPECT_TRUE(taken == S_OK || taken == E_NOTIMPL) << "a family without parameters takes none";
  }

  // The request line of the next request, the clock moved on while the
  // protocol waits; empty when none comes within any family's pause.
  std::string NextRequest() {
    for (int step = 0; step < 600 && pending_.empty(); ++step) pending_ = After(500);
    return std::exchange(pending_, {});
  }
  // Answers the next request as the device does.
  void Serve(const Device& device) {
    const std::string request = NextRequest();
    ASSERT_FALSE(request.empty());
    std::string sent = Tick(device(request));
    if (sent.empty()) sent = Tick();
    pending_ = sent.substr(0, sent.find("\r\n"));
  }
  // The device message, as the transport asks for it after a pass.
  std::string Message() {
    CComVariant hint(kelo::protocols::kProtocolHintDeviceMessage), in, out;
    state_->OnControl(&hint, &in, &out);
    if (out.vt != VT_BSTR || out.bstrVal == nullptr) return {};
    return kelo::text::Utf16ToUtf8(out.bstrVal);
  }

  kelo::crypto::testing::InstallationKeyGuard key_;
  CManagedObjectPtr<CProtocolState> made_;
  std::string pending_;
};

TEST_F(FamilyRefusal, ADeviceThatRefusesSaysWhyUntilItAnswersAgain) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    UseFamily(f.make);
    const std::string why = kelo::http::RefusalText(f.status);
    for (int asked = 0; asked < 8 && Message().empty(); ++asked) Serve(f.refusing);
    EXPECT_EQ(Message(), why);
    for (int asked = 0; asked < 6; ++asked) {
      Serve(f.refusing);
      EXPECT_EQ(Message(), why) << "the chain asking again takes nothing back";
    }
    for (int asked = 0; asked < 4 && !Message().empty(); ++asked) Serve(f.answering);
    EXPECT_EQ(Message(), "");
  }
}

}  // namespace
