/*
 * Checks how protocol parameters are read from a storage tree and how the HTTP protocol state
 * drives a frame. The state receives hints through OnControl and bytes through OnData, and passes
 * both on to the frame it created. A manual clock replaces the system time, so the tests do not
 * depend on real waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/http/protocol_state_http.h"
#include "protocols/http/testing/variant_bytes.h"
#include "protocols/http/tests/probe_frame.h"

using kelo::protocols::CFrameBase;

namespace {

using namespace kelo::http;
using kelo::http::testing::BytesOf;
using kelo::http::testing::CProbeFrame;
using kelo::protocols::kProtocolHintHost;
using kelo::protocols::kProtocolHintPeerClosed;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

class ParameterReading : public ::testing::Test {
 protected:
  // The last argument 0 keeps a directory that the environment already names.
  void SetUp() override { setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0); }
};

TEST_F(ParameterReading, AreReadFromTheConnectionOrFromTheSectionItself) {
  CKeloStorage connection = CKeloStorage::CreateTemporary(1);
  ASSERT_TRUE(connection.IsValid());
  connection.SetClass(kelo::devices::kClassConnection);
  std::string seen;
  // Records each reported parameter as "id=text;", so one string shows which were reported, with
  // what value and in which order.
  auto collect = [&](const CKeloProperty& p) { seen += std::to_string(p.GetId()) + "=" + PropertyText(p) + ";"; };
  // Without a parameter section, or without any storage, the read returns false and reports
  // nothing.
  EXPECT_FALSE(ReadProtocolParameters(connection.GetDispatch(), {kParamUserName}, collect));
  EXPECT_FALSE(ReadProtocolParameters(nullptr, {kParamUserName}, collect));
  CKeloStorage section = connection.GetOrCreateStorage("Protocol-Parameter", "Protocol-Parameter");
  section.SetClass(kelo::devices::kClassProtocolParameters);
  section.CreateProperty(kParamUserName).SetValueString("service", false, true);
  section.CreateProperty(kParamLanguage).SetValueString("DEU", false, true);
  // The password is asked for but not set: it is left out, and the read still succeeds.
  EXPECT_TRUE(ReadProtocolParameters(connection.GetDispatch(), {kParamPassword, kParamUserName, kParamLanguage},
                                     collect));
  EXPECT_EQ(seen, "8=service;4=DEU;");
  seen.clear();
  // Here the section itself is passed instead of the connection above it.
  EXPECT_TRUE(ReadProtocolParameters(section.GetDispatch(), {kParamLanguage}, collect));
  EXPECT_EQ(seen, "4=DEU;");
}

// Supplies a probe as the first frame and keeps the host in a plain string that the test can read.
class CStateUnderTest : public CProtocolStateHttp {
 public:
  CManagedObjectPtr<CFrameBase> CreateFirstFrame() override {
    frame = new CProbeFrame;
    // The host is copied when the frame is created, so the hint with the host has to come before
    // that.
    frame->host = host;
    return frame.Get();
  }
  void SetHost(const std::string& text) override { host = text; }
  std::string host;
  // Held here too: the chain lets a frame go once its answer is complete.
  CManagedObjectPtr<CProbeFrame> frame;
};

TEST(ProtocolStateHttp, TakesTheHostAndTellsTheFrameOfAClose) {
  // Starts 16 ticks before the 32-bit tick count wraps. Advancing by 32 takes its low 32 bits from
  // 0xFFFFFFF0 to 0x10, and the request must still come out.
  kelo::sys::ManualClock clock(0xFFFFFFF0ull, 133000000000000000ull);
  kelo::sys::ScopedClockOverride frozen(clock);
  auto state = MakeManaged<CStateUnderTest>();
  CComVariant hint(static_cast<LONG>(kProtocolHintHost)), host("device.local"), other(7L), none;
  // The hint 7 is not the one for a host, so the text beside it must be ignored.
  state->OnControl(&other, &host, nullptr);
  EXPECT_EQ(state->host, "");
  state->OnControl(&hint, &host, nullptr);
  EXPECT_EQ(state->host, "device.local");

  CComVariant out, result;
  state->OnData(&none, &out, &result);
  clock.Advance(32);  // past the tick wrap
  state->OnData(&none, &out, &result);
  EXPECT_EQ(BytesOf(out), "GET / HTTP/1.1\r\nHost: device.local\r\n\r\n");
  // HTTP/1.0 without a length: the body lasts until the close. Its bytes are handed on as they
  // arrive, but the end of the content has to wait.
  std::string answer = "HTTP/1.0 200 OK\r\n\r\n<page/>";
  CComVariant in;
  CComSafeArrayExt::FromBytes(&in, answer.data(), static_cast<ULONG>(answer.size()));
  CComVariant out2, result2;
  state->OnData(&in, &out2, &result2);
  ASSERT_NE(state->frame, nullptr);
  EXPECT_EQ(state->frame->content, "<page/>");
  EXPECT_EQ(state->frame->content_ends, 0);
  EXPECT_GT(state->GetBuffer().GetCapacity(), 0u);
  CComVariant closed(static_cast<LONG>(kProtocolHintPeerClosed));
  state->OnControl(&closed, &none, nullptr);
  // Nothing more comes on the closed connection: the input's storage goes.
  EXPECT_EQ(state->GetBuffer().GetCapacity(), 0u);
  // The hint only marks the close; this step without new bytes lets the frame finish its answer.
  state->OnData(&none, &out2, &result2);
  EXPECT_EQ(state->frame->content_ends, 1);
}

}  // namespace
