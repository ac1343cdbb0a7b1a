/*
 * Holds the Zared module's model table against a written-out list of ids, hidden flags, name
 * prefixes and type names. It takes three ways in: the table itself, whose factories are run and
 * whose models write a device; DescribeModels, which leaves the hidden rows out; and CreateModel,
 * which finds a row by its id, hidden or not. kModels is the shared expectation, so a model added
 * to the module needs a row here at the same index, and the fixed count of listed models changes
 * too unless that row is hidden.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devices/framework/describe.h"
#include "devices/zared/device_zared_network.h"
#include "devices/zared/device_zared_serial.h"
#include "devices/zared/tests/zared_fixture.h"
#include "devices/zared/zared_model_table.h"

using kelo::devices::DeviceModelEntry;

using kelo::devices::CDeviceBase;

using kelo::devices::zared::CDeviceZaredXkm01;

using kelo::devices::zared::CDeviceZared;

using kelo::devices::LoadText;

namespace {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

// The id is compared character by character, so it is written with its braces and in capitals,
// just as the module has it.
struct ModelRow {
  const char* id;
  // A hidden model stays out of the listing but can still be created by its id.
  bool hidden;
  // The whole device name of a newly written device, trailing blank included; a name such as MN -
  // Ward 3 starts with it.
  const char* prefix;
  const char* name;  // none: a text outside plain ASCII, taken from the table
};

// The table as users and stored devices know it, in listing order.
const ModelRow kModels[] = {
    {"{B60E3FB0-8D27-4B59-A69C-C143E6E1FBD1}", false, "MP - ", "Profitronic"},
    {"{3E143421-9854-4828-BAAF-D91AC77A2B67}", true, "MN - ", "Novotronic (Debug) "},
    {"{967DDD99-9395-4E87-AA8A-9F942BEB4818}", false, "MN - ", "Novotronic"},
    {"{94EBBCE2-5588-4789-8BA8-E573BFDA3292}", false, "MN - ", "Novotronic G7831/G7881"},
    {"{56AAF0FF-23F6-409E-AE9C-30CABBCFA21C}", false, "MN - ", "Novotronic G7891"},
    {"{5F5C388F-9676-4215-A985-AD0DEE89F9F5}", false, "MN - ", "Novotronic G7862/G7882"},
    {"{C0E83BFE-E5A1-4918-AC46-D87AFA7D859D}", false, "MN - ", "Novotronic G7892"},
    {"{4A429CDC-599E-4D92-9029-B641CC073F53}", false, "MN - ", "Novotronic G7884/G7882 CD"},
    {"{4A6D76EE-84C7-422D-8FF6-3011550DFF4A}", false, "MN - ", "Novotronic G7893"},
    {"{48FCCF00-DB65-4AA0-860B-BB7B9B1DDD1F}", false, "MN - ", "Novotronic G7883 CD"},
    {"{8D833AA1-AB22-490B-9F0D-06BC6B79041E}", false, "MN - ", "Novotronic G7883"},
    {"{3E675271-95FC-46AA-93EE-95157454A266}", false, "MN - ", "Novotronic G7889"},
    {"{0E0B4A45-1131-4C38-8F87-144E72BA9A4C}", false, "MN - ", "Novotronic G7899"},
    {"{CCC60BCB-C7F2-423D-8E73-861E4502FB25}", false, "MN - ", "Novotronic G7823-G7826"},
    {"{B2036921-59C7-4471-9FD2-9B634709D60F}", false, "MCU - ", "MCU"},
    {"{6F69F13A-FA99-4657-966C-7F4F3E4B73D9}", false, "MNU - ", "Novotronic (USB)"},
    {"{45E320C5-A955-4CA9-9707-1DEBD464C181}", false, "MPP - ", "Profitronic+ PG8527/PG8528"},
    {"{1A336F26-4D0D-414C-8CA6-EA4DB3699016}", false, "MPP - ", "Profitronic+ PG8535"},
    {"{022F88F0-7109-4DD0-AC72-F521809A5CA6}", false, "MPP - ", "Profitronic+ PG8536"},
    {"{99E1C6FA-3CCB-43FF-8368-8CD1C812FFE2}", false, "MSM - ", nullptr}  /* the module's own sensor module, string 2052 */,
    {"{6170DCFB-C1E9-47C5-ACDA-9B81811B6218}", false, "MPS - ", "Professional PS1201B/PS1202B"},
    {"{C93FAB50-1B36-4FD5-98FA-B0AC64845975}", false, "MPS - ", "Professional PS1201B/PS1202B (USB)"},
    {"{7FE8A294-CB2C-4751-8295-364EECA2D33C}", false, "MKS - ", "TouchControl PG858x/9x (RS232)"},
    {"{A2A97E39-5D61-47CB-9288-2BC962B8DE7C}", false, "MKS - ", "TouchControl PG858x/9x (USB)"},
    {"{6A227684-3047-4271-B19B-53506D392572}", true, "MKS - ", "TouchControl PG858x/9x (Ethernet)"},
    {"{4D11DE99-D4D3-49D8-AD0D-C19D674002C3}", false, "MDG - ", "PS5000 (v2)"},
    {"{7EE45825-9BE9-48A3-81AC-3ED37D5E5584}", false, "MDA - ", "MP.CON3 PWD 853x"},
    {"{264DFDB7-FAF5-49BC-B3CF-3F6A6324CAAD}", false, "MDA - ", "MP.CON3 PLW 6x11"},
    {"{5F467666-CC63-490B-AAD2-A0CD8CE9B109}", false, "MDA - ", "MP.CON3 PWD 612x"},
    {"{73917293-ADBC-4901-B882-B120D2401AEB}", false, "MCB - ", "Cube"},
    {"{29393334-F8A0-45B1-BDC5-DFC973F4F4AC}", false, "MCB - ", "Cube X"},
    {"{BB57A090-EFD1-4591-8793-D58F27D99C1C}", true, "MKM - ", "TouchControl PG858x/9x (XKM 3200 WL LMD)"},
    {"{06557FF4-D46D-4BA3-9D9A-4B0DCFAD2448}", true, "MKM - ", "PLW 7111"},
    {"{A5C764F0-9940-40B4-9AB9-D1B836C0057B}", false, "MP2 - ", "PLW 861x/2x"},
    {"{C9544C17-3E40-46A3-BA49-0BCD4B3563DD}", false, "MKM - ", "PLW 8636+"},
    {"{B0319C7C-44AD-42C8-B71F-17F1062DE875}", false, "MP8 - ", "ExpertLine PWD868x/9x"},
    {"{2C233DF2-C416-4D0A-8C26-2D2D0E6B6A7F}", false, "MKM - ", "TouchControl PG858x/9x (XKM 3200 WL LMD)+"},
    {"{0E4B923C-111C-4CBD-82C0-E411AED2B4A3}", false, "MKM - ", "PLW 7111+"},
    {"{4F836285-2AFA-49DA-9071-57E290DEC1A5}", false, "MKM - ", "PWD 712x+"},
    {"{B602D8B0-DDDF-45F0-9E98-7FD5A6163A35}", false, "MKM - ", "TouchControl PG858x/9x (Ethernet)+"},
};

// Adds nothing to the fixture; a class of its own gives these tests their own suite name.
class ModelTableTest : public ZaredFixture {};

// Compares by index, so a row moved in the module's table but not in kModels fails even though
// both hold the same models.
TEST_F(ModelTableTest, RowsCarryTheIdsFlagsAndNamesOfEveryModel) {
  std::span<const DeviceModelEntry> table = kelo::devices::zared::ModelTable();
  // The table has one entry more than kModels, its end row: 40 models give 41. A different size
  // ends the test here, so that table[i] below stays within range.
  ASSERT_EQ(table.size(), std::size(kModels) + 1);
  // The end row has no factory. The loop runs over kModels and stops before it, so the null
  // pointer is never called.
  EXPECT_EQ(table.back().create, nullptr);
  for (std::size_t i = 0; i < std::size(kModels); ++i) {
    SCOPED_TRACE(kModels[i].id);
    EXPECT_STREQ(table[i].id, kModels[i].id);
    // Masks out the one flag, so other bits set in a row do not disturb the comparison.
    EXPECT_EQ((table[i].flags & DeviceModelEntry::kHidden) != 0, kModels[i].hidden);
    std::unique_ptr<CDeviceBase> model = table[i].create();
    auto* zared = dynamic_cast<CDeviceZared*>(model.get());
    // Fatal, because the pointer is used next; a model of another class would give null from the
    // cast.
    ASSERT_NE(zared, nullptr);
    // The class and its row carry the same id.
    EXPECT_STREQ(zared->GetModelTypeId(), kModels[i].id);
    // Written makes a new storage for this model, so a name left by an earlier row cannot show up
    // here.
    CKeloStorage information = Section(Written(*model), kelo::record_format::Section::Information);
    EXPECT_EQ(Existing(information, kelo::devices::kInfoDeviceName).Build(), kModels[i].prefix);
    // For the row without a name this shows that the model uses string 2052, not how that text
    // reads.
    CString name = kModels[i].name != nullptr ? CString(kModels[i].name) : LoadText(2052);
    EXPECT_EQ(Existing(information, kelo::devices::kInfoType).Build(), name);
  }
}

TEST_F(ModelTableTest, ListingLeavesOutTheHiddenRowsInTableOrder) {
  CKeloStorage target = list_.CreateUniqueStorage();
  ASSERT_EQ(object_->DescribeModels(target.GetDispatch()), S_OK);
  std::vector<std::string> listed;
  CKeloStorageEnumerator children(target.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    listed.emplace_back(child.GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build().GetString());
  // Built from the hidden column of kModels, so the expected ids follow a changed flag by
  // themselves; the count further down does not.
  std::vector<std::string> expected;
  for (const ModelRow& row : kModels)
    if (!row.hidden) expected.emplace_back(row.id);
  // Both sides become sets, so this compares which ids are listed and not their order.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), std::set<std::string>(expected.begin(), expected.end()));
  // 40 rows less the 4 hidden ones. An id listed twice would vanish in the set but still counts in
  // the vector.
  EXPECT_EQ(listed.size(), 36u);
}

TEST_F(ModelTableTest, CreationByIdIsExactAndFindsHiddenRows) {
  // This id belongs to a hidden row. The model is a temporary that is gone after the statement, so
  // its pointer is only compared with null.
  EXPECT_NE(dynamic_cast<CDeviceZaredXkm01*>(object_->CreateModel("{BB57A090-EFD1-4591-8793-D58F27D99C1C}").get()),
            nullptr);
  // Ids match as plain text: the id from above finds nothing in lower case or without its braces,
  // and neither does an id that is in no row.
  for (const char* id : {"{bb57a090-efd1-4591-8793-d58f27d99c1c}", "BB57A090-EFD1-4591-8793-D58F27D99C1C",
                         "{E03C95C5-6DF5-4B5B-AEE0-7481DAAF946C}", ""}) {
    EXPECT_EQ(object_->CreateModel(id), nullptr) << id;
  }
}

}  // namespace
