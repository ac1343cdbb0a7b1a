// The posting, progress, data-request and link-folder sinks, against real
// storages where there is one to follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/security_interfaces.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/sink_engine.h"
#include "frame/app/sink_internet.h"
#include "frame/app/sink_security.h"
#include "frame/app/sink_storage.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_password.h"

using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;

namespace kelo::app {

using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace testing;

// The bus keeps what was posted since it was made, so a count covers the whole test so far and not
// just the last notification.
size_t CountOf(const std::vector<UINT>& posted, UINT command) {
  return std::count(posted.begin(), posted.end(), command);
}

TEST(SinkStorage, AChangeOfTheStorageIsPostedToTheOwnerOnly) {
  TemporaryProfile profile;
  FakeCommandBus bus;
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  // Without a command of its own the sink posts ID_CMD_RECORD_STORAGE_CHANGED; the sensor sinks
  // below pass theirs.
  CComPtr<CSinkStorage> sink = MakeComObject<CSinkStorage>(&bus);
  ASSERT_TRUE(sink->Advise(record.GetInterface()));
  ASSERT_EQ(record.GetInterface()->NotifyClients(STORE_CHANGE_TYPE_UPDATE, nullptr), S_OK);
  EXPECT_EQ(CountOf(bus.Posted(), ID_CMD_RECORD_STORAGE_CHANGED), 1u);
  // Taking the owner away does not end the connection: the sink is still advised, which is why
  // Unadvise succeeds below, but the next change posts nothing and the total stays at 1.
  sink->SetOwner(nullptr);
  record.GetInterface()->NotifyClients(STORE_CHANGE_TYPE_UPDATE, nullptr);
  EXPECT_EQ(bus.Posted().size(), 1u);
  EXPECT_TRUE(sink->Unadvise());
  EXPECT_FALSE(sink->IsAdvised());

  // The array keeps only the sinks that could be advised, and lets them go.
  CManagedObjectPtr<CSinkStorageArray> sensors(new CSinkStorageArray);
  CKeloStorage sensor = CKeloStorage::CreateTemporary(smfSingleWriter);
  // This reference keeps the sink alive after the array is gone, so that its state can still be
  // asked at the end.
  CComPtr<CSinkStorage> kept = MakeComObject<CSinkStorage>(&bus, ID_CMD_SENSOR_STORAGE_CHANGED);
  EXPECT_TRUE(sensors->Add(kept, sensor.GetInterface()));
  // There is no storage to advise on, so Add refuses the sink and the count stays at 1.
  EXPECT_FALSE(sensors->Add(MakeComObject<CSinkStorage>(&bus, ID_CMD_SENSOR_STORAGE_CHANGED), nullptr));
  EXPECT_EQ(sensors->GetCount(), 1u);
  sensor.GetInterface()->NotifyClients(STORE_CHANGE_TYPE_UPDATE, nullptr);
  EXPECT_EQ(CountOf(bus.Posted(), ID_CMD_SENSOR_STORAGE_CHANGED), 1u);
  // Releasing the array has to unadvise its sinks, even one that somebody else still holds.
  sensors = nullptr;
  EXPECT_FALSE(kept->IsAdvised());
}

class CountingWindow : public IProgressWindow {
 public:
  void PostProgress(ULONG progress) override { posted.push_back(progress); }
  std::vector<ULONG> posted;
};

// Fires the event through Invoke, as an engine would. DISPPARAMS holds the arguments in reverse
// order: args[3] is the first, args[2] the progress value and args[0] the last, a reference
// through which the sink writes its answer.
HRESULT FireProgress(CSinkInternet& sink, ULONG value, VARIANT* answer) {
  VARIANT args[4];
  // args[1] is not filled in below and has to read as VT_EMPTY, not as whatever the stack held.
  for (VARIANT& arg : args) VariantInit(&arg);
  args[3].vt = VT_I4;
  args[3].lVal = 1;
  args[2].vt = VT_UI4;
  args[2].ulVal = value;
  args[0].vt = VT_BYREF | VT_VARIANT;
  args[0].pvarVal = answer;
  DISPPARAMS params{args, nullptr, 4, 0};
  return sink.Invoke(kelo::engines::DISPID_INTERNET_ENGINE_EVENT_ON_PROGRESS, GUID_NULL, 0, DISPATCH_METHOD, &params,
                     nullptr, nullptr, nullptr);
}

TEST(SinkInternet, ProgressEveryTenMillisecondsIsPostedAboutOnceASecond) {
  // Time moves only by Advance, so the throttling is exact and the test does not wait. The clock
  // is declared before the override and so outlives it.
  kelo::sys::ManualClock clock(5000, 0);
  kelo::sys::ScopedClockOverride use(clock);
  CountingWindow window;
  CComPtr<CSinkInternet> sink = MakeComObject<CSinkInternet>();
  sink->SetWindow(&window);
  CComVariant answer;
  ASSERT_EQ(FireProgress(*sink, 0, &answer), S_OK);  // the start
  EXPECT_EQ(answer.vt, VT_BOOL);
  EXPECT_EQ(answer.boolVal, VARIANT_TRUE);
  // A value is posted once more than 1000 ms have passed since the last post. Step 100 is exactly
  // 1000 ms after the start and is held back; step 101, at 1010 ms, goes out, then 202. The next
  // would be 303, past the end of the loop.
  for (ULONG step = 1; step <= 300; ++step) {  // three seconds
    clock.Advance(10);
    FireProgress(*sink, step, &answer);
  }
  // kProgressEnd is a mark and not a progress value: the sink posts the 300 it remembered from a
  // step it had held back, and GetLastProgress stays at 300.
  FireProgress(*sink, CSinkInternet::kProgressEnd, &answer);
  // The start, one a second, the end (which repeats the last progress).
  EXPECT_EQ(window.posted, (std::vector<ULONG>{0, 101, 202, 300}));
  EXPECT_EQ(sink->GetLastProgress(), 300u);

  // Cancel takes effect through the answer to the next event, where VARIANT_FALSE replaces the
  // VARIANT_TRUE given so far.
  sink->Cancel();
  FireProgress(*sink, 10, &answer);
  EXPECT_EQ(answer.boolVal, VARIANT_FALSE);
}

TEST(SinkSecurity, APasswordRequestIsAnsweredWithTheGivenPassword) {
  TemporaryProfile profile;
  CComPtr<CSinkSecurityPramix> sink = MakeComObject<CSinkSecurityPramix>(CString("s3cret"));
  CKeloStorage request = CKeloStorage::CreateTemporary(smfSingleWriter);
  // The storage becomes a password request by its class and the defaults of the form, both set
  // before the sink sees it. The answer is written into the same storage, where a new wrapper
  // reads it back.
  ASSERT_TRUE(request.SetClass(CKeloStoreFilePassWord::GetClassId()));
  ASSERT_TRUE(CKeloStoreFilePassWord(request).SetDefaults(CKeloStoreFilePassWord::FORM_ENTER));
  EXPECT_EQ(sink->OnRequestData(request.GetDispatch()), S_OK);
  EXPECT_EQ(CKeloStoreFilePassWord(request).GetPassword(), "s3cret");
  EXPECT_EQ(sink->OnRequestData(nullptr), E_FAIL);
  CComPtr<CSinkSecurity> plain = MakeComObject<CSinkSecurity>();
  // The base class leaves the same request unanswered, so the password above is the work of the
  // derived sink.
  EXPECT_EQ(plain->OnRequestData(request.GetDispatch()), E_NOTIMPL);
}

// Makes AnswerByText callable from the test, which can then ask by class and type text without an
// engine raising the event.
class AnsweringDatabase : public CSinkEngineDatabase {
 public:
  using CSinkEngineDatabase::AnswerByText;
};

TEST(SinkEngineDatabase, TheLinkPortsGetTheirFoldersAndTheListItsFile) {
  TemporaryProfile profile;
  CComPtr<AnsweringDatabase> sink = MakeComObject<AnsweringDatabase>();
  // The expected paths are asked of the handler while the temporary profile is in place, so none
  // is written out here.
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  const CString link = CKeloStoreLink::GetClassId();
  struct Case {
    CString class_text;
    const char* type;
    CString expected;
  } cases[] = {
      {link, "{37D7544B-4D3A-43C7-9080-194E84155A97}", files->GetFolder(CFileSystemHandler::kindImport)},
      {link, "{87031CA9-EFFF-48CD-80DB-DF5BB20E8575}", files->GetFolder(CFileSystemHandler::kindXml)},
      {link, "{E32888F5-0E7E-45C4-9CED-0B272981BBF8}", files->GetFolder(CFileSystemHandler::kindTxt)},
      {link, "{8E1A1516-2729-449E-9F9C-130F9F2134A6}", files->GetFolder(CFileSystemHandler::kindCsv)},
      {link, "{1462DB49-1DBE-4C21-A307-509BAF86D3C9}", files->GetFolder(CFileSystemHandler::kindLinkFolder)},
      {CKeloStoreLinks::GetClassId(), "", files->GetFileName(CFileSystemHandler::kindLinkFile)},
      {link, "{1462db49-1dbe-4c21-a307-509baf86d3c9}", ""},  // exact and case-sensitive
      {CKeloStoreLinks::GetClassId(), "{37D7544B-4D3A-43C7-9080-194E84155A97}", ""},
  };
  // An empty expected text stands for no answer at all, VT_EMPTY, and not for an empty string. The
  // link class needs a port's type in its exact case, while the list's class answers only with an
  // empty type.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const CComVariant answer = sink->AnswerByText(c.class_text, c.type);
    if (c.expected.IsEmpty()) {
      EXPECT_EQ(answer.vt, VT_EMPTY);
    } else {
      // Has to stop the case on another type, since bstrVal is a union member that is valid only
      // for VT_BSTR.
      ASSERT_EQ(answer.vt, VT_BSTR);
      EXPECT_EQ(CString(answer.bstrVal), c.expected);
    }
  }
}

}  // namespace
}  // namespace kelo::app
