// The store classes take their identity from the record format's section
// table (which its own tests pin).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_format/section_table.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_report.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_signature.h"
#include "store/kelo_store_table.h"
#include "store/kelo_store_unknown.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::store::test {
namespace {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

TEST(SectionTableTest, StoreClassesTakeTheirIdentityFromTheTable) {
  struct Case {
    LPCSTR classId;
    LPCSTR storageName;
    LPCSTR expectedClass;
    LPCSTR expectedName;
  };
  const Case cases[] = {
      {CKeloStoreRecord::GetClassId(), nullptr, "{9F9703FC-BE65-4876-BC96-1B6E38B83508}", nullptr},
      {CKeloStoreDevice::GetClassId(), CKeloStoreDevice::GetStorageName(), "{13A66127-23AF-4680-867E-3C06B57F0887}", "Device"},
      {CKeloStoreDeviceInformation::GetClassId(), CKeloStoreDeviceInformation::GetStorageName(),
       "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}", "0000.Information"},
      {CKeloStoreProcessData::GetClassId(), CKeloStoreProcessData::GetStorageName(),
       "{6F997261-A60A-482F-9245-E28D65718E72}", "0020.ProcessData"},
      {CKeloStoreReport::GetClassId(), CKeloStoreReport::GetStorageName(), "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}",
       "StreamData"},
      {CKeloStoreClearing::GetClassId(), CKeloStoreClearing::GetStorageName(), "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}",
       "2000.Clearing"},
      {CKeloStoreSignatory::GetClassId(), CKeloStoreSignatory::GetStorageName(),
       "{017E1E32-3721-4929-AB82-F2968881BE09}", "Signatory"},
      {CKeloStoreCertificate::GetClassId(), CKeloStoreCertificate::GetStorageName(),
       "{7AF68254-51CD-446E-A430-2049DFEBC9EF}", "Certificate"},
      {CKeloStoreSignature::GetClassId(), CKeloStoreSignature::GetStorageName(),
       "{7B7C1299-3AEE-4945-A362-CFF7477140D5}", "Signature"},
      {CKeloStoreUserFields::GetClassId(), CKeloStoreUserFields::GetStorageName(),
       "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}", "1000.UserDefined"},
      {CKeloStoreRoutineTest::GetClassId(), CKeloStoreRoutineTest::GetStorageName(),
       "{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}", "1001.RoutineTest"},
      {CKeloStoreFileRoutineTest::GetClassId(), nullptr, "{4C137380-C675-4486-936B-4525ED73E59C}", nullptr},
      {CKeloStoreTable::GetClassId(), CKeloStoreTable::GetStorageName(), "{6DD0BF7B-3617-49C5-A90D-FA2A0CAF9CD3}",
       "RecordsTable"},
      {CKeloStoreRow::GetClassId(), nullptr, "{6DD0BF7B-3617-49C5-A90D-FA2A0CAF9CD3}", nullptr},
      {CKeloStoreOutput::GetClassId(), CKeloStoreOutput::GetStorageName(), "{C83002A0-EB69-42B2-BDE0-B27C93170D33}",
       "3000.Output"},
      {CKeloStoreOutputOptions::GetClassId(), nullptr, "{120B1AA3-2FFD-4968-A9F9-EE3B32DE7063}", nullptr},
      {CKeloStoreOutputOptionsHardcopy::GetClassId(), CKeloStoreOutputOptionsHardcopy::GetStorageName(),
       "{AFBDE6A3-320E-48D8-B0E0-60A1B490CC48}", "OptionsHardcopy"},
      {CKeloStoreOutputOptionsPdf::GetClassId(), CKeloStoreOutputOptionsPdf::GetStorageName(),
       "{D570D00F-9E0F-480A-9283-80C59035BF40}", "OptionsPdf"},
      {CKeloStoreOutputOptionsKeloLabel::GetClassId(), CKeloStoreOutputOptionsKeloLabel::GetStorageName(),
       "{CCD48A0F-2C8C-4356-9372-37FC850579DB}", "OptionsLabelPrint"},
      {CKeloStoreObject::GetClassId(), CKeloStoreObjectRecord::GetStorageName(), "{4BADBFD9-2663-46FF-AFFE-FB71A3980B05}",
       "Rlqthb14FmybutonOlsqn3c1Ff"},
      {CKeloStoreUnknown::GetClassId(), nullptr, "{00000000-0000-0000-0000-000000000000}", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.classId, c.expectedClass);
    EXPECT_STREQ(c.storageName, c.expectedName);
  }
  EXPECT_STREQ(SectionName(Section::SignatureAlternative), "Signature");
  EXPECT_STREQ(SectionClass(Section::SignatureAlternative), "{72116F8F-8C9E-4FF1-828D-9B97C48D8E75}");
}

TEST(SectionTableTest, PermissionClassesInTheOrderNamesAreTested) {
  const std::vector<std::string> expected = {
      "Rlqthb14FmybutonOlsqn3c1Ff", "U6r3zuapAjmqqmm5Pz177tjxFi", "RsxbopgfJptwugwgNh5epsh3Me",
      "Fdisajnq3upeu34kBypcd5rhJg", "Qxc3qvhqK2gguwclYk3w00bx1f", "AnkwgpswGdfsuywvMm1zh2myKb",
      "N32ouu4pMqf3egsoAqx30g11Id", "D0wo2je3Uynzels1YdkqsfflYa", "2bt140ghD3fgucc1UbfvpxxqIe",
      "P3esjb3l3k4juh0xU5ecpf2s0g", "Aunnxp3aRpztunczQvhrre5wWg", "2ssc02tf2nr2egg0Owtlq0baGd",
  };
  std::vector<std::string> names;
  for (const PermissionObjectClass& c : PermissionObjectClasses()) {
    names.emplace_back(c.storageName);
    EXPECT_NE(c.make, nullptr) << c.storeClass;
  }
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace kelo::store::test
