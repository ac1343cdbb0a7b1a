// The security engine over a real user file made by the user engine module:
// a company and a user, each with a certificate whose key is sealed under a
// password in its strong room, and a host that fills the password forms.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/strong_room_keys.h"
#include "engines/security/testing/security_test_keys.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::security::test {

namespace fs = std::filesystem;
using kelo::crypto::CCertificate;
using kelo::sys::testing::TempFolder;

using kelo::security::fixtures::CopyOf;
using kelo::security::fixtures::Keys;
using kelo::security::fixtures::kCompanyPassword;
using kelo::security::fixtures::kUserPassword;
using kelo::security::fixtures::PasswordHost;
using kelo::security::fixtures::TestIssuers;

class SecurityEngineTest : public kelo::security::fixtures::SigningPeopleTest {
 protected:
  // The state Validate answers for the storage under the parent (none:
  // an empty VARIANT).
  ULONG Validate(const kelo::corelib::CKeloStorage& storage, const kelo::corelib::CKeloStorage& parent) {
    CComVariant result, hint;
    const CComVariant parent_value = parent.IsValid() ? CComVariant(parent.GetDispatch()) : CComVariant();
    EXPECT_EQ(engine_->Validate(storage.GetDispatch(), parent_value, &result, &hint), S_OK);
    return result.ulVal;
  }
  // The certificate in a company's or a user's strong room.
  static std::optional<CCertificate> CertificateOf(const kelo::corelib::CKeloStorage& owner) {
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStrongRoom> room = kelo::store::CKeloStoreUser::IsKindOf(owner)
                                                       ? kelo::store::CKeloStoreUser(owner).GetStrongRoom(false, false)
                                                       : kelo::store::CKeloStoreCompany(owner).GetStrongRoom(false, false);
    return CStrongRoomKeys::ReadCertificate(room.Get());
  }
  // The text of the error information the last call left.
  static std::u16string ErrorText() {
    CComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, &info) != S_OK || !info) return {};
    CComBSTR text;
    info->GetDescription(&text);
    return text.m_str ? std::u16string(text.m_str) : std::u16string();
  }
};

}  // namespace kelo::security::test
