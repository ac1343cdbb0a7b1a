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

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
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

class SigningPeopleTest : public kelo::security::fixtures::SigningPeopleTest {};

}  // namespace kelo::dialogs::test
