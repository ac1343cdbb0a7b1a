// People who sign, for the dialogs' tests: a real user file made by the
// user engine with a company and a user (John Doe), each with a
// certificate whose key is sealed under a password in its strong room, the
// security engine over it, and a host that fills the engine's password
// forms with the answers the test gives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "contracts/engine_ids.h"
#include "contracts/security_interfaces.h"
#include "contracts/user_interfaces.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/strong_room_keys.h"
#include "engines/security/testing/security_test_keys.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs::test {

namespace fs = std::filesystem;
using kelo::crypto::CCertificate;
using kelo::security::CStrongRoomKeys;
using kelo::security::DIID__IEngineSecurityEvents;
using kelo::security::DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA;
using kelo::sys::testing::TempFolder;

using kelo::security::fixtures::Keys;
using kelo::security::fixtures::kCompanyPassword;
using kelo::security::fixtures::kUserPassword;
using kelo::security::fixtures::PasswordHost;
using kelo::security::fixtures::TestIssuers;

class SigningPeopleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    path_ = folder_.path() / "users.vus";
    ASSERT_EQ(CoCreateInstance(kelo::user::CLSID_ComEngineUser, nullptr, CLSCTX_ALL, IID_IEngineUser,
                               reinterpret_cast<void**>(&users_)),
              S_OK);
    ASSERT_EQ(users_->Open(CComVariant(path_.c_str())), S_OK);
    MakeCompany();
    MakeUser();
    ASSERT_EQ(users_->Commit(), S_OK);

    engine_ = MakeComObject<CComEngineSecurity>();
    // The test authority stands in for the built-in issuers.
    engine_->TrustIssuers(TestIssuers());
    host_ = MakeComObject<PasswordHost>();
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(engine_->FindConnectionPoint(DIID__IEngineSecurityEvents, &point), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(host_.Get()), &cookie_), S_OK);
  }
  void TearDown() override {
    engine_.Release();
    company_ = CKeloStorage();
    user_ = CKeloStorage();
    if (users_) users_->Close();
    users_.Release();
  }

  void MakeCompany() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetCompany(&made), S_OK);
    CKeloStoreCompany company{CKeloStorage(made.Get())};
    company.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Test", false);
    CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(true, false);
    ASSERT_TRUE(CStrongRoomKeys::StoreCertificate(room.Get(), Keys().company));
    ASSERT_TRUE(CStrongRoomKeys::StoreKey(room.Get(), Keys().company, kCompanyPassword));
    company_ = company.GetStorage();
  }

  void MakeUser() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Doe", false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "John", false);
    ASSERT_TRUE(user.SetMustChangePassword(false, false));
    CComVariant result, hint;
    ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
    CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(true, false);
    ASSERT_TRUE(CStrongRoomKeys::StoreCertificate(room.Get(), Keys().user));
    ASSERT_TRUE(CStrongRoomKeys::StoreKey(room.Get(), Keys().user, kUserPassword));
    user_ = user.GetStorage();
  }

  TempFolder folder_{"kelo_dialogs_people"};
  fs::path path_;
  CComPtr<IEngineUser> users_;
  CComPtr<CComEngineSecurity> engine_;
  CComPtr<PasswordHost> host_;
  DWORD cookie_ = 0;
  CKeloStorage company_;
  CKeloStorage user_;
};

}  // namespace kelo::dialogs::test
