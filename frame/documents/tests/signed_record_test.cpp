// A record signed by the security engine refuses every change a client
// asks for, and its signature stays valid.
#include <gtest/gtest.h>

#include "frame/automation/pramix_record.h"
#include "frame/automation/pramix_support.h"
#include "frame/dialogs/testing/release_fixture.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreRecord;

namespace kelo::automation {

using kelo::security::ISecuritySession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The base fixture brings host_, user_, engine_ and company_; this class adds a record that is
// already signed, and a short way to validate it. SignedByDoe returns a value, so it can only use
// EXPECT_ checks, and the test itself has to ASSERT that the record came out released.
class SignedRecord : public kelo::dialogs::testing::ReleaseTest {
 protected:
  // A finished record of a device, released and signed by John Doe.
  CKeloStorage SignedByDoe() {
    CKeloStorage root = CKeloStorage::CreateTemporary(1);
    CKeloStorage device = root.CreateStorage("Device");
    device.SetClass(kDeviceClass);
    CKeloStorage information = device.CreateStorage("Information");
    information.SetClass(kDeviceInformationClass);
    information.CreateProperty(12).SetValue(CComVariant(7L), false, true);
    CKeloStorage process = device.CreateStorage("Process");
    process.SetClass(kProcessDataClass);
    // The test reads this value back through GetChargeNumber at its end, so the two literals must
    // stay alike.
    process.CreateProperty(8).SetValue(CComVariant(u"C-100"), false, true);
    process.CreateProperty(9).SetValue(CComVariant(u"Program 1"), false, true);
    EXPECT_TRUE(root.SetClass(CKeloStoreRecord::GetClassId()));
    // The password is laid ready before the login and the signing, which both come after it.
    host_->answers = {kelo::security::fixtures::kUserPassword};
    CManagedObjectPtr<kelo::app::CUserSession> session = MakeManaged<kelo::app::CUserSession>();
    EXPECT_TRUE(session->Login(user_.GetDispatch()));
    ISecuritySession* security = session->GetSecurityInterface();
    EXPECT_TRUE(security);
    // The failed EXPECT above does not leave the function; this return keeps the null pointer from
    // being used.
    if (!security) return root;
    CComVariant subject(root.GetDispatch());
    EXPECT_EQ(security->Clearing(subject), S_OK);
    EXPECT_EQ(security->Sign(subject, nullptr), S_OK);
    return root;
  }
  HRESULT Validate(const CKeloStorage& record) {
    CComVariant result, hint;
    return engine_->Validate(record.GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint);
  }
};

TEST_F(SignedRecord, EveryChangeIsRefusedAndTheSignatureStaysValid) {
  // A fatal failure inside a helper ends only that helper; the macro ends the test here as well.
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  const CKeloStorage record = SignedByDoe();
  ASSERT_TRUE(IsReleased(record));
  // Validated once before any change, so that a failure further down can only come from the
  // attempts in between.
  ASSERT_EQ(Validate(record), S_OK);
  CComPtr<CComPramixRecord> object =
      MakeComObject<CComPramixRecord>(nullptr, record, std::weak_ptr<CComPramixRecords* const>());
  CComBSTR text(u"X-1");
  EXPECT_EQ(object->SetChargeNumber(text), E_ACCESSDENIED);
  EXPECT_EQ(object->SetProgramName(text), E_ACCESSDENIED);
  EXPECT_EQ(object->SetCycleCounter(CComVariant(99L)), E_ACCESSDENIED);
  EXPECT_EQ(object->SetProperty(nullptr, CComVariant(u"Field"), CComVariant(u"value")), E_ACCESSDENIED);
  // A refusal code alone would not show that nothing was written. The second validation and the
  // charge number, still "C-100" and not "X-1", do.
  EXPECT_EQ(Validate(record), S_OK);
  CComBSTR charge;
  EXPECT_EQ(object->GetChargeNumber(&charge), S_OK);
  EXPECT_EQ(std::string(CString(charge.m_str).GetString()), "C-100");
}

}  // namespace
}  // namespace kelo::automation
