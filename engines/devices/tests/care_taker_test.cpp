#include "engines/devices/tests/engine_fixture.h"
#include "platform/contracts/engine_interfaces.h"
#include "store/kelo_store_device_connection.h"
#include "platform/sys/clock.h"

#include <functional>
#include <thread>

using kelo::devices_engine::IEngineDevices3;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceComponents;

namespace {

using kelo::engines::DIID__IEngineEvents;
using kelo::engines::IKeloCareTaker;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

class FixedClock : public kelo::sys::Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override { return 1000; }
  ULONGLONG UtcFileTime() override { return 133500000000000000ull; }  // early 2024
};

class CareTaker : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previous_ = kelo::sys::SetClock(&clock_);
  }
  void TearDown() override {
    if (host_) host_->Unadvise();
    kelo::sys::SetClock(previous_);
    EngineFixture::TearDown();
  }
  // The host answers the device-list request with `answer`; `during` runs
  // inside the request.
  void Host(const CKeloStorage& answer, std::function<void()> during = nullptr) {
    host_ = MakeComObject<CTestSink>(DIID__IEngineEvents, [answer, during](DISPID id, DISPPARAMS* params) {
      if (id != kelo::engines::DISPID_ENGINE_EVENT_ON_REQUEST || params->cArgs != 3) return;
      if (during) during();
      VARIANT* data = params->rgvarg[2].pvarVal;
      data->vt = VT_DISPATCH;
      data->pdispVal = answer.GetDispatch();
      data->pdispVal->AddRef();
    });
    ASSERT_NE(host_->Advise(engine_.Get()), 0u);
  }
  VARIANT_BOOL CheckUp() {
    CComVariant result;
    EXPECT_EQ(engine_->CheckUp(&result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    return result.boolVal;
  }

  FixedClock clock_;
  kelo::sys::Clock* previous_ = nullptr;
  CComPtr<CTestSink> host_;
};

TEST_F(CareTaker, CheckUpAnswersWhetherEveryDeviceCheckedOut) {
  EXPECT_EQ(CheckUp(), VARIANT_TRUE);  // nobody to ask for a list

  AddDevice("A");
  CKeloStorage unknown = AddDevice("Unknown");
  unknown.GetStorage("Components").GetProperty(4).SetValueString("{00000000-0000-0000-0000-0000000000AA}", false, true);
  list_.CreateStorage("Bare").SetClass(CKeloStoreDevice::GetClassId());  // no components: fine
  Host(list_);
  EXPECT_EQ(CheckUp(), VARIANT_TRUE);
  host_->Unadvise();

  // A device the module cannot check makes the job fail; the device after it is still asked.
  CKeloStorage broken = list_.CreateStorage("0-Broken");
  broken.SetClass(CKeloStoreDevice::GetClassId());
  broken.CreateStorage("Components").SetClass(CKeloStoreDeviceComponents::GetClassId());
  CKeloStoreDeviceComponents(broken.GetStorage("Components")).SetText(TestModuleText().c_str(), false);
  Host(list_);
  EXPECT_EQ(CheckUp(), VARIANT_FALSE);
  host_->Unadvise();

  CKeloStorage other = CKeloStorage::CreateTemporary(smfSingleWriter);  // not a device list
  Host(other);
  EXPECT_EQ(CheckUp(), VARIANT_TRUE);
}

TEST_F(CareTaker, JobTypesAndTheirNotice) {
  CComPtr<IKeloCareTaker> jobs;
  ASSERT_EQ(engine_->QueryInterface(IKeloCareTaker::kIid, reinterpret_cast<void**>(&jobs)), S_OK);
  CComPtr<CMessages> own = MakeComObject<CMessages>();
  CComPtr<CMessages> window = MakeComObject<CMessages>();
  CComPtr<CTestSink> frame = MakeComObject<CTestSink>(GUID_NULL);
  ASSERT_EQ(engine_->SetNoticeObject(frame.Get()), S_OK);  // no stream face: nothing to write to
  struct Case {
    LONG type;
    HRESULT expected;
    bool notice;
  } cases[] = {{0, E_NOTIMPL, false}, {4, E_NOTIMPL, false}, {2, S_OK, false}, {3, S_OK, true}, {1, S_OK, true}};
  for (const Case& c : cases) {
    own->written.clear();
    CComVariant result(static_cast<LONG>(77));
    CComVariant notice(static_cast<IUnknown*>(static_cast<IStream*>(own.Get())));
    EXPECT_EQ(jobs->Run(CComVariant(c.type), CComVariant(0L), CComVariant(), notice, &result), c.expected) << c.type;
    EXPECT_EQ(result.vt, c.expected == S_OK ? VT_BOOL : VT_I4) << c.type;
    EXPECT_EQ(own->written.find("Maintenance des param") != std::string::npos, c.notice) << c.type;
  }
  // Without a notice of its own, the job writes to the engine's message window.
  ASSERT_EQ(engine_->SetNoticeObject(reinterpret_cast<IDispatch*>(static_cast<IStream*>(window.Get()))), S_OK);
  EXPECT_EQ(engine_->Maintenance(), S_OK);
  EXPECT_NE(window->written.find("Maintenance des param"), std::string::npos);
}

// A job reads the engine's notice while the host replaces it from another
// thread: the job sees the old notice or the new one, never a torn one
// (ThreadSanitizer reports the race if the read skips the notice's lock).
TEST_F(CareTaker, NoticeReplacedWhileJobsRun) {
  CComPtr<CMessages> first = MakeComObject<CMessages>();
  CComPtr<CMessages> second = MakeComObject<CMessages>();
  auto as_dispatch = [](CMessages* window) { return reinterpret_cast<IDispatch*>(static_cast<IStream*>(window)); };
  ASSERT_EQ(engine_->SetNoticeObject(as_dispatch(first.Get())), S_OK);
  constexpr int kRounds = 200;
  std::thread host([&] {
    for (int i = 0; i < kRounds; ++i)
      EXPECT_EQ(engine_->SetNoticeObject(as_dispatch(i % 2 ? first.Get() : second.Get())), S_OK);
  });
  for (int i = 0; i < kRounds; ++i) EXPECT_EQ(engine_->Maintenance(), S_OK);
  host.join();
  EXPECT_NE((first->written + second->written).find("Maintenance des param"), std::string::npos);
}

// The host may answer the request by calling the engine: the job must
// not hold the engine's lock while it asks.
TEST_F(CareTaker, HostMayCallTheEngineWhileAnsweringTheRequest) {
  AddDevice("A");
  HRESULT during = S_FALSE;
  CComPtr<IEngineDevices3> engine = engine_;
  CKeloStorage list = list_;
  Host(list_, [&] {
    // From another thread, as a host with its own worker would.
    std::thread call([&] { during = engine->CreateDevices(AsVariant(list)); });
    call.join();
  });
  EXPECT_EQ(CheckUp(), VARIANT_TRUE);
  EXPECT_EQ(during, S_OK);
  EXPECT_EQ(LinkStatus(list_.GetStorage("A")).ulVal, 1u);
}

}  // namespace
