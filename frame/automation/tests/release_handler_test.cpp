#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/app/testing/temporary_profile.h"
#include "frame/app/window_side.h"
#include "frame/automation/pramix_server.h"
#include "frame/automation/pramix_support.h"
#include "frame/automation/release_handler.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/oleaut/safearray.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreUser;

using kelo::store::CKeloStoreFilePassWord;

namespace kelo::automation {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// A client that answers the password questions with its password and notes
// which question it heard and for whom.
class PasswordClient : public kelo::com::remote::testing::DispatchStub<> {
 public:
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    asked.push_back(dispid);
    // The record comes as a record object, never as its bare storage.
    CComPtr<IPramixRecord> record;
    const VARIANT& first = params->rgvarg[params->cArgs - 1];
    records_as_objects.push_back(first.vt == (VT_BYREF | VT_DISPATCH) && *first.ppdispVal &&
                                 SUCCEEDED((*first.ppdispVal)->QueryInterface(IPramixRecord::kIid,
                                                                             reinterpret_cast<void**>(&record))));
    BSTR* password = params->rgvarg[0].pbstrVal;
    if (dispid == DISPID_PRAMIX_RECORDS_GET_USER_PASSWORD) {
      CComPtr<IPramixUser> user;
      (*params->rgvarg[1].ppdispVal)->QueryInterface(IPramixUser::kIid, reinterpret_cast<void**>(&user));
      CComBSTR first;
      user->GetFirstName(&first);
      first_names.emplace_back(CString(first.m_str).GetString());
    }
    SysFreeString(*password);
    *password = SysAllocString(u"s3cret");
    return S_OK;
  }
  std::vector<DISPID> asked;
  std::vector<bool> records_as_objects;
  std::vector<std::string> first_names;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IPramixRecordsEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

class ReleaseHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    records_ = MakeComObject<CComPramixRecords>(nullptr, nullptr);
    client_ = MakeComObject<PasswordClient>();
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ASSERT_EQ(records_->FindConnectionPoint(DIID__IPramixRecordsEvents, &point), S_OK);
    ASSERT_EQ(point->Advise(client_->GetUnknown(), &cookie), S_OK);
    sink_ = MakeComObject<kelo::app::CSinkSecurityGui>(window_);
  }

  // The release list as the user engine gives it.
  static CComVariant ListOf(const std::vector<CComVariant>& entries) {
    CComVariant list;
    list.vt = VT_ARRAY | VT_VARIANT;
    list.parray = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(entries.size()));
    for (LONG i = 0; i < static_cast<LONG>(entries.size()); ++i)
      SafeArrayPutElement(list.parray, &i, const_cast<CComVariant*>(&entries[i]));
    return list;
  }
  static CKeloStorage Entry(const char* class_id, const char16_t* first_name) {
    CKeloStorage entry = CKeloStorage::CreateTemporary(1);
    entry.SetClass(class_id);
    entry.CreateProperty(4).SetValue(CComVariant(first_name), false, true);
    return entry;
  }

  // Opens "a session" the way the security engine does: one password
  // request through the sink, answered into the form.
  CManagedObjectPtr<kelo::app::CUserSession> Open(const CComVariant& list, std::string* password) {
    CPramixHandler handler(records_->GetLink(), CPramixHandler::kRelease);
    return handler.GetSecuritySession(CKeloStorage::CreateTemporary(1), list, sink_.Get(), [&](IDispatch*) {
      CKeloStorage form = CKeloStorage::CreateTemporary(1);
      form.SetClass(CKeloStoreFilePassWord::GetClassId());
      form.CreateProperty(CKeloStoreFilePassWord::PASSWORD);
      sink_->OnRequestData(form.GetDispatch());
      *password = CKeloStoreFilePassWord(form).GetPassword().GetString();
      return CManagedObjectPtr<kelo::app::CUserSession>();
    });
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::CWindowSide window_;
  CComPtr<CComPramixRecords> records_;
  CComPtr<PasswordClient> client_;
  CComPtr<kelo::app::CSinkSecurityGui> sink_;
};

TEST_F(ReleaseHandler, TheFirstReleaseEntryDecidesWhosePasswordIsAsked) {
  struct Case {
    std::vector<CComVariant> list;
    DISPID asked;
  };
  const CKeloStorage user = Entry(CKeloStoreUser::GetClassId(), u"Ada");
  const CKeloStorage company = Entry(kCompanyClass, u"Clinic");
  const Case cases[] = {
      {{CComVariant(5L), CComVariant(user.GetDispatch()), CComVariant(company.GetDispatch())},
       DISPID_PRAMIX_RECORDS_GET_USER_PASSWORD},
      {{CComVariant(company.GetDispatch()), CComVariant(user.GetDispatch())},
       DISPID_PRAMIX_RECORDS_GET_COMPANY_PASSWORD},
  };
  for (const Case& c : cases) {
    client_->asked.clear();
    std::string password;
    Open(ListOf(c.list), &password);
    EXPECT_EQ(client_->asked, std::vector<DISPID>{c.asked});
    EXPECT_EQ(password, "s3cret");
  }
  EXPECT_EQ(client_->first_names, std::vector<std::string>{"Ada"});
  EXPECT_EQ(client_->records_as_objects, (std::vector<bool>{true, true}));
}

TEST_F(ReleaseHandler, NobodyIsAskedWithoutAnEntryOrOnceTheCollectionIsGone) {
  std::string password = "untouched";
  Open(ListOf({CComVariant(5L)}), &password);
  EXPECT_TRUE(client_->asked.empty());

  const CKeloStorage user = Entry(CKeloStoreUser::GetClassId(), u"Ada");
  std::weak_ptr<CComPramixRecords* const> link = records_->GetLink();
  records_ = nullptr;
  CPramixHandler orphan(link, CPramixHandler::kRelease);
  bool opened = false;
  orphan.GetSecuritySession(CKeloStorage(), ListOf({CComVariant(user.GetDispatch())}), sink_.Get(), [&](IDispatch*) {
    opened = true;
    return CManagedObjectPtr<kelo::app::CUserSession>();
  });
  EXPECT_FALSE(opened);
  CPramixPasswordQuestion question(link, CKeloStorage(), nullptr);
  EXPECT_EQ(question.OnRequestData(CKeloStorage::CreateTemporary(1).GetDispatch()), E_FAIL);
  EXPECT_TRUE(client_->asked.empty());
}

TEST_F(ReleaseHandler, AnAnswerIsOverwrittenBeforeItIsFreed) {
  CPasswordAnswer answer;
  *answer.Slot() = SysAllocString(u"s3cret");
  answer.Wipe();
  ASSERT_EQ(SysStringLen(*answer.Slot()), 6u);
  EXPECT_EQ(std::u16string(*answer.Slot(), 6), std::u16string(6, u'\0'));
}

class RecordingPort : public IPramixLinkPort {
 public:
  void Notify(int kind, const CKeloStorage&) override { kinds.push_back(kind); }
  std::vector<int> kinds;
};

TEST_F(ReleaseHandler, TheGatewayPassesOutputsToItsPortsOnlyWhenSwitchedOnAtStart) {
  CManagedObjectPtr<RecordingPort> port = MakeManaged<RecordingPort>();
  auto maker = [&] { return CManagedObjectPtr<IPramixLinkPort>(port.Get()); };
  CPramixGateway off;
  EXPECT_TRUE(off.Init(false, maker));
  off.Notify(0, CKeloStorage());
  EXPECT_EQ(off.PortCount(), 0u);

  CPramixGateway on;
  EXPECT_TRUE(on.Init(true, maker));
  for (int kind : {0, 1, 2, 3, -1}) on.Notify(kind, CKeloStorage());
  EXPECT_EQ(port->kinds, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace kelo::automation
