// The automation server's published identities, written as its clients
// know them: a mistyped id lets a client find no class, or ask for a face
// the object does not answer to.
#include <gtest/gtest.h>

#include "platform/contracts/automation_ids.h"
#include "platform/contracts/script_interfaces.h"
#include "platform/contracts/tests/registered_class.h"

namespace kelo::ids_test {
namespace {

using namespace kelo::automation;

// Each row pairs a constant from the code with its text written out by hand. The text must not be
// generated from the constant, or a wrong digit would agree with itself. A new id in the type
// library needs a row here, since nothing in the test notices one that is left out.
TEST(AutomationIds, EveryIdOfTheTypeLibrary) {
  const struct {
    // A reference, so the rows point at the constants themselves. That holds because the constants
    // have static storage and outlive the table.
    const GUID& id;
    const char* text;
  } kIds[] = {
      {LIBID_KeloLib, "{529DA556-E147-4A68-A7C9-FED8BD9F7FA7}"},
      {APPID_Kelo, "{FC626591-A8FA-4B2D-AEEA-CEBF84BFAB1B}"},
      {CLSID_ComPramixServer, "{A6BE6575-6B04-4F84-A433-8A5CF337121F}"},
      {IID_IPramixServer, "{C984BC4C-BB5C-4656-A789-B79C6F35A4AE}"},
      {DIID__IPramixServerEvents, "{74C6E057-C50C-4680-B3A6-71F95C6A7BA4}"},
      {CLSID_ComPramixRecords, "{174D26A2-2856-4AB3-B8C1-F461714B6157}"},
      {IID_IPramixRecords, "{2FBC5352-3586-4FBF-8E81-32A9A7176472}"},
      {DIID__IPramixRecordsEvents, "{14A4A3EF-1156-4724-8357-5CFA460FE70A}"},
      {CLSID_ComPramixRecord, "{8B818D48-FBEE-4F23-ADC5-A7D3B6477004}"},
      {IID_IPramixRecord, "{C4F07408-6353-4466-8E4D-C85DBCA6508C}"},
      {DIID__IPramixRecordEvents, "{06212599-235C-4698-AFF8-F3AE923BE6A0}"},
      {CLSID_ComPramixUsers, "{EF33AC1E-1167-43F8-A316-97416C489901}"},
      {IID_IPramixUsers, "{1A0A0F30-4E6D-48AF-818F-5A85C41AE076}"},
      {DIID__IPramixUsersEvents, "{0A0CDF61-660C-421C-874B-DFF15528797D}"},
      {CLSID_ComPramixUser, "{84243168-76E2-4CDF-9419-3F2D980B41E1}"},
      {IID_IPramixUser, "{1168255D-60CD-4F3D-91EC-1B2510326212}"},
      {DIID__IPramixUserEvents, "{C9190EB7-C762-49EB-A310-E0C28289D4B7}"},
      {CLSID_ComPramixCompany, "{E13D11E9-DDEA-44AC-9282-6C2B7D71B689}"},
      {IID_IPramixCompany, "{2FD19781-7334-4605-92AC-BF82718A2CA4}"},
      {DIID__IPramixCompanyEvents, "{4ACE06AF-CA12-49AD-B890-6281A08678AC}"},
      {CLSID_ComPramixDevice, "{1CCE930A-7772-480C-A6ED-E867B1798168}"},
      {IID_IPramixDevice, "{032CCB46-3B4A-432C-BAFA-E72BAAB99B19}"},
      {DIID__IPramixDeviceEvents, "{D4DB350A-ECAC-4236-A717-CA5B0495C6C5}"},
      {CLSID_ComPramixXmlHost, "{B91515D0-EEE1-4A2C-B7EC-C6B94B5A2258}"},
      {IID_IPramixXmlHost, "{7EC9F042-DF59-4D49-9C6E-6181360A68CA}"},
      {DIID__IPramixXmlHostEvents, "{E48E55DE-1513-4752-90E8-92B9CEC6E9DC}"},
      {CLSID_ComScriptHost, "{F70287A1-D582-40FE-A313-16F4DC4F2377}"},
      {kelo::scripts::IScriptHost::kIid, "{135A6DC6-658D-4A20-B434-356F53784767}"},
      {kelo::scripts::DIID__IScriptHostEvents, "{A70EE37C-3238-4711-A4F6-98CA04DEB071}"},
  };
  // The comparison is on text, so braces, hyphens and upper-case digits have to match exactly.
  // EXPECT_EQ lets the loop go on after a mismatch, and one run reports all wrong ids; the
  // streamed text tells which row failed, as the rows carry no name.
  for (const auto& id : kIds) EXPECT_EQ(Text(id.id), id.text) << id.text;
}

}  // namespace
}  // namespace kelo::ids_test
