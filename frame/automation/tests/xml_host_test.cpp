#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frame/app/kelo_app.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/automation/pramix_xml_host.h"
#include "frame/automation/server_handler.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/oleaut/safearray.h"
#include "platform/sys/served_calls.h"
#include "platform/text/code_page.h"

namespace kelo::automation {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::app::CPramixServerHandler;

// A client's sink of the host's event: the text of every answer it hears.
class AnswerSink : public kelo::com::remote::testing::DispatchStub<> {
 public:
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    const VARIANT& answer = params->rgvarg[0];
    if (dispid != DISPID_PRAMIX_XML_HOST_ON_RESPOND || params->cArgs != 1 || answer.vt != VT_BSTR)
      heard.push_back("?");
    else
      heard.push_back(kelo::text::Utf16ToUtf8(answer.bstrVal ? answer.bstrVal : u""));
    return S_OK;
  }
  std::vector<std::string> heard;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IPramixXmlHostEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

CComPtr<AnswerSink> Advise(IUnknown* object) {
  CComPtr<AnswerSink> sink = MakeComObject<AnswerSink>();
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  EXPECT_EQ(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  EXPECT_EQ(container->FindConnectionPoint(DIID__IPramixXmlHostEvents, &point), S_OK);
  EXPECT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);
  return sink;
}

// A hub whose order thread answers each order with "answer to " and the
// order, and counts the answers it queued.
class XmlHost : public ::testing::Test {
 protected:
  void SetUp() override {
    hub_ = MakeManaged<CPramixServerHandler>(nullptr, kelo::automation::EngineOrderContext{no_engines_});
    hub_->SetOrderThreadMaker([](CManagedObjectPtr<OrderQueue> orders, OrderThread::Deliver deliver) {
      return MakeManaged<OrderThread>(
          std::move(orders), [](std::string_view order) { return std::optional<std::string>("answer to " + std::string(order)); },
          std::move(deliver));
    });
    hub_->SetResponseWake([this] { ++queued_; });
    ASSERT_TRUE(hub_->Start());
  }
  void TearDown() override { hub_->Stop(); }

  CComPtr<CComPramixXmlHost> MakeHost() { return MakeComObject<CComPramixXmlHost>(hub_.Get()); }
  static HRESULT Order(CComPramixXmlHost& host, const char16_t* text) {
    CComVariant out;
    return host.Request(CComVariant(text), &out);
  }
  // Waits until the order thread queued that many answers in all, then has
  // the hub deliver them as the main window does.
  void Deliver(int answers) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queued_ < answers && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(queued_, answers);
    hub_->DeliverResponses();
  }

  kelo::app::testing::TemporaryProfile profile_;
  const kelo::app::CEngineServices no_engines_{};
  CManagedObjectPtr<CPramixServerHandler> hub_;
  std::atomic<int> queued_{0};
};

TEST_F(XmlHost, EachHostHearsItsOwnAnswersInOrderOnEverySink) {
  CComPtr<CComPramixXmlHost> first = MakeHost();
  CComPtr<CComPramixXmlHost> second = MakeHost();
  CComPtr<AnswerSink> first_sinks[] = {Advise(first->GetUnknown()), Advise(first->GetUnknown())};
  CComPtr<AnswerSink> second_sink = Advise(second->GetUnknown());
  EXPECT_EQ(Order(*first, u"a1"), S_OK);
  EXPECT_EQ(Order(*second, u"b1"), S_OK);
  EXPECT_EQ(Order(*first, u"a2 \u00e4"), S_OK);
  Deliver(3);
  for (const CComPtr<AnswerSink>& sink : first_sinks)
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"answer to a1", "answer to a2 \xc3\xa4"}));
  EXPECT_EQ(second_sink->heard, (std::vector<std::string>{"answer to b1"}));
  LONG state = -1;
  EXPECT_EQ(first->GetState(&state), S_OK);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(first->GetState(nullptr), E_INVALIDARG);
}

TEST_F(XmlHost, AnOrderThatIsNoTextIsRefusedAndNeverAnswered) {
  CComPtr<CComPramixXmlHost> host = MakeHost();
  CComPtr<AnswerSink> sink = Advise(host->GetUnknown());
  CComVariant bytes;
  bytes.vt = VT_ARRAY | VT_UI1;
  bytes.parray = SafeArrayCreateVector(VT_UI1, 0, 3);
  const CComVariant refused[] = {CComVariant(), CComVariant(7L), bytes};
  CComVariant out;
  for (const CComVariant& order : refused) EXPECT_EQ(host->Request(order, &out), E_FAIL) << order.vt;
  EXPECT_EQ(Order(*host, u"last"), S_OK);
  Deliver(1);
  EXPECT_EQ(sink->heard, (std::vector<std::string>{"answer to last"}));
}

TEST_F(XmlHost, AnAnswerForAGoneHostIsDroppedAndAfterStopOrdersAreRefused) {
  CComPtr<CComPramixXmlHost> gone = MakeHost();
  EXPECT_EQ(Order(*gone, u"lost"), S_OK);
  gone = nullptr;
  CComPtr<CComPramixXmlHost> later = MakeHost();
  CComPtr<AnswerSink> sink = Advise(later->GetUnknown());
  Deliver(1);
  EXPECT_TRUE(sink->heard.empty());

  hub_->Stop();
  EXPECT_EQ(Order(*later, u"after"), E_FAIL);
  CComPtr<CComPramixXmlHost> alone = MakeComObject<CComPramixXmlHost>(nullptr);
  EXPECT_EQ(Order(*alone, u"nobody"), E_FAIL);
}

TEST_F(XmlHost, EveryHostHearsEveryRecordEventAsANotificationWithItsName) {
  const char* const names[] = {"RecordStart",       "RecordEnd",          "PdfPreviewAvailable", "PdfClearingAvailable",
                               "ThumbnailAvailable", "RecordStateChanged", "PdfClearingFailed",   "PdfPreviewFailed",
                               "SetLoadRequest",     "ClearingRequest",    "EndSession",          ""};
  CComPtr<CComPramixXmlHost> hosts[] = {MakeHost(), MakeHost()};
  CComPtr<AnswerSink> sinks[] = {Advise(hosts[0]->GetUnknown()), Advise(hosts[1]->GetUnknown())};
  for (LONG type = 0; type < 12; ++type) hub_->NotifyRecordEvent(CKeloStorage(), type);
  for (const CComPtr<AnswerSink>& sink : sinks) {
    ASSERT_EQ(sink->heard.size(), 12u);
    for (LONG type = 0; type < 12; ++type)
      EXPECT_NE(sink->heard[type].find(std::string("<Notification Type=\"") + names[type] + "\""), std::string::npos)
          << sink->heard[type];
  }
}

// The order thread tells of a written PDF through the GUI thread, which
// raises it on every host.
TEST_F(XmlHost, ARecordEventFromTheOrderThreadIsRaisedOnTheGuiThread) {
  CComPtr<CComPramixXmlHost> host = MakeHost();
  CComPtr<AnswerSink> sink = Advise(host->GetUnknown());
  kelo::sys::ServedCalls::Instance().Attach(nullptr);
  std::atomic<int> told{-1};
  std::thread worker([&] { told = hub_->NotifyRecordEventFromWorker(CKeloStorage(), 3) ? 1 : 0; });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (told < 0 && std::chrono::steady_clock::now() < until) {
    kelo::sys::ServedCalls::Instance().Serve();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  kelo::sys::ServedCalls::Instance().Detach();
  EXPECT_EQ(told, 1);
  ASSERT_EQ(sink->heard.size(), 1u);
  EXPECT_NE(sink->heard[0].find("<Notification Type=\"PdfClearingAvailable\">"), std::string::npos) << sink->heard[0];
}

TEST_F(XmlHost, NoHostIsMadeWithoutAnApplicationOrWhileTheMakingOfObjectsIsOff) {
  IDispatch* host = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(CreateXmlHost(nullptr, hub_.Get(), &host), E_ABORT);
  EXPECT_EQ(host, nullptr);
  EXPECT_EQ(XmlHostCreation(nullptr), E_ABORT);
  kelo::app::CKeloApp app;
  EXPECT_EQ(XmlHostCreation(&app), S_OK);
  EXPECT_EQ(CreateXmlHost(&app, hub_.Get(), &host), S_OK);
  ASSERT_NE(host, nullptr);
  host->Release();
  app.SetDisableCom(true);
  EXPECT_EQ(XmlHostCreation(&app), E_ABORT);
}

}  // namespace
}  // namespace kelo::automation
