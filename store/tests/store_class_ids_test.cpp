// The class GUIDs and section names of the store classes outside the section
// table, each as the store class answers it; the section table has a test of
// its own.
#include <gtest/gtest.h>

#include <string>

#include "store/kelo_store_backups.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_facility.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_product.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_registry.h"
#include "store/kelo_store_registry_definitions.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users.h"
#include "store/kelo_store_users_indices.h"

using kelo::store::CKeloStoreRegistryMachine;
using kelo::store::CKeloStoreRegistryUser;
using kelo::store::CKeloStoreRegistryWerVistaWer;
using kelo::store::CKeloStoreRegistryWerXpAeDebug;
using kelo::store::CKeloStoreRegistryWerXpDrWatson;

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreBackup;
using kelo::store::CKeloStoreBackups;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreConfig;
using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::store::CKeloStoreFacility;
using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreFileEvidenceOfTraining;
using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreFileServiceNotes;
using kelo::store::CKeloStoreFileSettings;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroupIndex;
using kelo::store::CKeloStoreGroupIndices;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreMessage;
using kelo::store::CKeloStorePasswordPolicies;
using kelo::store::CKeloStorePermissions;
using kelo::store::CKeloStoreProduct;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::store::CKeloStoreRegistry;
using kelo::store::CKeloStoreRegistryDefinition;
using kelo::store::CKeloStoreRegistryDefinitions;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNoteCondition;
using kelo::store::CKeloStoreServiceNoteConditions;
using kelo::store::CKeloStoreServiceNotes;
using kelo::store::CKeloStoreSettings;
using kelo::store::CKeloStoreSettingsDevices;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreSurveillance;
using kelo::store::CKeloStoreTransfer;
using kelo::store::CKeloStoreTransferType;
using kelo::store::CKeloStoreTransfers;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUserIndex;
using kelo::store::CKeloStoreUserIndices;
using kelo::store::CKeloStoreUserSettings;
using kelo::store::CKeloStoreUsers;
using kelo::store::CKeloStoreUsersIndices;

namespace {

struct Row {
  const char* store_class;
  LPCSTR class_id;
  const char* expected_class;
  LPCSTR storage_name;  // null for a node without a fixed name
  const char* expected_name;
};

std::string Text(LPCSTR text) { return text != nullptr ? text : "(none)"; }

TEST(StoreClassIds, EveryStoreClassAnswersItsClassAndSectionName) {
  const Row rows[] = {
      {"user file", CKeloStoreFileUsers::GetClassId(), "{6425CB5A-A291-4700-A3F2-41F139075912}", nullptr, nullptr},
      {"company", CKeloStoreCompany::GetClassId(), "{12019620-B4D2-4D12-9062-C0F0EE90EC34}",
       CKeloStoreCompany::GetStorageName(), "Company"},
      {"strong room", CKeloStoreStrongRoom::GetClassId(), "{FAEC04AA-41D1-47FA-8F50-720D72EE3191}",
       CKeloStoreStrongRoom::GetStorageName(), "StrongRoom"},
      {"users", CKeloStoreUsers::GetClassId(), "{F6CA7404-EE46-49FD-9656-F3C000CAE104}",
       CKeloStoreUsers::GetStorageName(), "Users"},
      {"user", CKeloStoreUser::GetClassId(), "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}", nullptr, nullptr},
      {"user settings", CKeloStoreUserSettings::GetClassId(), "{7AC39D24-CBB6-4048-A478-756A27DCC32B}",
       CKeloStoreUserSettings::GetStorageName(), "Settings"},
      {"groups", CKeloStoreGroups::GetClassId(), "{5C1CB679-4A68-49DB-A734-7B8D1E5CAE53}",
       CKeloStoreGroups::GetStorageName(), "Groups"},
      {"group", CKeloStoreGroup::GetClassId(), "{663DE7A9-D47C-474D-B655-D28BD4EFA4E2}", nullptr, nullptr},
      {"permissions", CKeloStorePermissions::GetClassId(), "{3857922D-E899-460C-BCD8-31D2773BD954}",
       CKeloStorePermissions::GetStorageName(), "Permissions"},
      {"audits", CKeloStoreAudits::GetClassId(), "{E646F2DD-F8D8-47AE-9BEB-F1651C417280}",
       CKeloStoreAudits::GetStorageName(), "Audits"},
      {"password policies", CKeloStorePasswordPolicies::GetClassId(), "{357F44BA-0281-492D-84EE-2F39BB6045E3}",
       CKeloStorePasswordPolicies::GetStorageName(), "PwdPolicies"},
      {"password form", CKeloStoreFilePassWord::GetClassId(), "{C24A6A93-CA9D-4165-AA3D-4601D3209B94}", nullptr,
       nullptr},
      {"key", CKeloStoreKey::GetClassId(), "{1B50882A-5CCC-4D91-9A3A-5C7598A5F858}", CKeloStoreKey::GetStorageName(),
       "Key"},
      {"surveillance", CKeloStoreSurveillance::GetClassId(), "{05C35C35-D783-4189-84B6-E2FA4974F9CF}",
       CKeloStoreSurveillance::GetStorageName(), "Surveillance"},
      {"name indices", CKeloStoreUsersIndices::GetClassId(), "{AC1C833C-7A05-4A20-93BB-05C25BEB8E8F}",
       CKeloStoreUsersIndices::GetStorageName(), "UsersIndices"},
      {"group indices", CKeloStoreGroupIndices::GetClassId(), "{81B1C706-2E00-4AD6-95E0-E74F411FD7BB}",
       CKeloStoreGroupIndices::GetStorageName(), "GroupIndices"},
      {"group index", CKeloStoreGroupIndex::GetClassId(), "{AA9CA778-3596-4FE9-B713-B648CF603785}", nullptr, nullptr},
      {"user indices", CKeloStoreUserIndices::GetClassId(), "{05FB6E2D-8E8F-4236-8AAD-2AEF164C9F37}",
       CKeloStoreUserIndices::GetStorageName(), "UserIndices"},
      {"user index", CKeloStoreUserIndex::GetClassId(), "{A2637C2F-D1B1-429B-BFE6-E65BD21ECFF0}", nullptr, nullptr},
      {"transfers", CKeloStoreTransfers::GetClassId(), "{86731AF7-85B2-43CB-AD6C-CE498D4E9929}",
       CKeloStoreTransfers::GetStorageName(), "KeloTransfers"},
      {"product", CKeloStoreProduct::GetClassId(), "{DCB4E7B4-B870-4911-9798-C4BC4850E6D8}",
       CKeloStoreProduct::GetStorageName(), "KeloProduct"},
      {"transfer kind", CKeloStoreTransferType::GetClassId(), "{69F870A9-5A28-4445-94A8-A2CFC910CC7D}", nullptr,
       nullptr},
      {"transfer", CKeloStoreTransfer::GetClassId(), "{C68335B6-72A9-48BF-B52B-7CF1A85E8174}",
       CKeloStoreTransfer::GetStorageName(), "KeloTransfer"},
      {"backups", CKeloStoreBackups::GetClassId(), "{DBDFFBDD-E443-424D-AB30-3C659933C6ED}",
       CKeloStoreBackups::GetStorageName(), "Backups"},
      {"backup", CKeloStoreBackup::GetClassId(), "{E9E1464F-F793-4F13-94E9-343D60D92272}", nullptr, nullptr},
      {"database file", CKeloStoreFileDatabase::GetClassId(), "{D1B61976-7713-4340-92D8-E3C3932977F6}", nullptr,
       nullptr},
      {"settings file", CKeloStoreFileSettings::GetClassId(), "{69A45E27-D43C-4969-AB13-EA0CE5487AC7}", nullptr,
       nullptr},
      {"evidence of training", CKeloStoreFileEvidenceOfTraining::GetClassId(),
       "{C4FF535F-3EFC-45F3-B8E8-011742553E82}", nullptr, nullptr},
      {"service notes", CKeloStoreServiceNotes::GetClassId(), "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}",
       CKeloStoreServiceNotes::GetStorageName(), "4000.Service.Notes"},
      {"service note", CKeloStoreServiceNote::GetClassId(), "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}",
       CKeloStoreServiceNote::GetStorageName(), "ServiceNote"},
      {"service notes file", CKeloStoreFileServiceNotes::GetClassId(), "{E6FFD09F-0492-4EF9-B7BE-E6F52C649FE4}",
       nullptr, nullptr},
      {"service note file", CKeloStoreFileServiceNote::GetClassId(), "{41089D51-C2C5-40F9-A817-C5798E287370}",
       nullptr, nullptr},
      {"note conditions", CKeloStoreServiceNoteConditions::GetClassId(), "{A7041540-E553-441E-BEC6-916FF0B292C7}",
       CKeloStoreServiceNoteConditions::GetStorageName(), "Service.Notes.Conditions"},
      {"note condition", CKeloStoreServiceNoteCondition::GetClassId(), "{C115C572-CBEB-477F-BBAE-F306B8AC6E33}",
       CKeloStoreServiceNoteCondition::GetStorageName(), "ServiceNoteCondition"},
      {"protocol file", CKeloStoreFileProtocol::GetClassId(), "{00A97591-18A3-4BE4-8248-6B653D740763}", nullptr,
       nullptr},
      {"protocols", CKeloStoreProtocols::GetClassId(), "{2C10E090-B2FF-4126-AB3E-11881DD58C9B}",
       CKeloStoreProtocols::GetStorageName(), "Protocols"},
      {"protocol entry", CKeloStoreProtocol::GetClassId(), "{58A90ACF-D5C9-43C3-AC42-F0A0D0D1C511}", nullptr, nullptr},
      {"links", CKeloStoreLinks::GetClassId(), "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}",
       CKeloStoreLinks::GetStorageName(), "Links"},
      {"link", CKeloStoreLink::GetClassId(), "{086C5F24-0450-49E9-A915-0EA43157F76B}", nullptr, nullptr},
      {"registry definitions", CKeloStoreRegistryDefinitions::GetClassId(), "{6CF980CB-54AD-4E87-9294-A913C657D292}",
       CKeloStoreRegistryDefinitions::GetStorageName(), "RegistryDefinitions"},
      {"registry definition", CKeloStoreRegistryDefinition::GetClassId(), "{60F3EF44-65C5-4559-9C41-020D2D9A2E11}",
       nullptr, nullptr},
      {"registry sub-key", CKeloStoreRegistry::GetSubKeyClassId(), "{6DCAF555-096E-4C0F-AB46-F318661A426D}", nullptr,
       nullptr},
      {"user registry", CKeloStoreRegistryUser::GetClassId(), "{61CD9DDF-A27D-47D2-AA98-50916D2F72F7}",
       CKeloStoreRegistryUser::GetStorageName(), "Registry-User"},
      {"machine registry", CKeloStoreRegistryMachine::GetClassId(), "{00A7879F-E11D-41F1-9B51-740A9508FD9E}",
       CKeloStoreRegistryMachine::GetStorageName(), "Registry-Machine"},
      {"AeDebug registry", CKeloStoreRegistryWerXpAeDebug::GetClassId(), "{B8A88312-4C40-4091-A496-524E97CFF81B}",
       CKeloStoreRegistryWerXpAeDebug::GetStorageName(), "Reg-Wer-Xp-AeDebug"},
      {"DrWatson registry", CKeloStoreRegistryWerXpDrWatson::GetClassId(), "{600BBC09-0B62-4013-8D23-320E3FB049AF}",
       CKeloStoreRegistryWerXpDrWatson::GetStorageName(), "Reg-Wer-Xp-DrWatson"},
      {"error reporting registry", CKeloStoreRegistryWerVistaWer::GetClassId(),
       "{F7B33680-32A7-4521-9EFF-6828C19239E2}", CKeloStoreRegistryWerVistaWer::GetStorageName(),
       "Reg-Wer-Vista-Wer"},
      {"facility", CKeloStoreFacility::GetClassId(), "{AD1158B5-6964-4774-8414-AD3065F22021}",
       CKeloStoreFacility::GetStorageName(), "KeloFacility"},
      {"configuration", CKeloStoreConfig::GetClassId(), "{63E2CEFA-070E-4166-99F2-768EEF2C008E}",
       CKeloStoreConfig::GetStorageName(), "KeloConfig"},
      {"message", CKeloStoreMessage::GetClassId(), "{866EE280-46DE-47C6-B691-7F919BE33904}",
       CKeloStoreMessage::GetStorageName(), "Message"},
      {"settings", CKeloStoreSettings::GetClassId(), "{2D553C1D-850F-4C58-A3A6-D707D8F16F47}",
       CKeloStoreSettings::GetStorageName(), "Settings"},
      {"device settings", CKeloStoreSettingsDevices::GetClassId(), "{F09C2243-2E57-496C-A58D-B1F3832189C7}",
       CKeloStoreSettingsDevices::GetStorageName(), "Devices"},
      {"connection", CKeloStoreDeviceConnection::GetClassId(), "{30AD2539-6998-4344-A544-3F5748E35875}",
       CKeloStoreDeviceConnection::GetStorageName(), "0200.Connection"},
      {"protocol parameters", CKeloStoreDeviceConnectionProtocolParameters::GetClassId(),
       "{F004006B-EAF6-4949-BBB4-28632F2AA68A}", CKeloStoreDeviceConnectionProtocolParameters::GetStorageName(),
       "Protocol-Parameter"},
      {"connections", kelo::store::kConnectionsClass, "{FC077FD3-92D5-4529-BB70-328A9C18BF2F}", nullptr, nullptr},
      {"connection parameter", kelo::store::kConnectionParameterClass, "{C53DAAF7-ED20-4995-9A7F-C033E733D387}",
       nullptr, nullptr},
      {"connection protocol parameter", kelo::store::kConnectionParameterProtocolClass,
       "{EA0D83CF-4072-4D31-AAAB-585F62F68493}", nullptr, nullptr},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Text(row.class_id), row.expected_class) << row.store_class;
    if (row.expected_name != nullptr) {
      EXPECT_EQ(Text(row.storage_name), row.expected_name) << row.store_class;
    }
  }
}

}  // namespace
