// Fields users define on a device and in a routine test, routine-test files
// made from a device, and tables of rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_table.h"
#include "store/kelo_store_user_defined.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdUser;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::storage::spuClearing;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// AddField refuses a display that no visible field shares, so the tests pass this combination
// whenever a field is meant to be accepted.
constexpr ULONG kDisplay = spdDevice | spdRecord | spdPrint;

CStringArray Texts(std::initializer_list<LPCSTR> texts) {
  CStringArray array;
  for (LPCSTR text : texts) array.Add(text);
  return array;
}

// Reads the choices of a field back as plain texts. Anything but an array of strings gives an
// empty vector, so a field without choices and one with a wrong type look alike here.
std::vector<CString> Choices(const CKeloProperty& field) {
  std::vector<CString> texts;
  CComVariant choices = field.GetChoices();
  if (choices.vt != (VT_ARRAY | VT_BSTR)) return texts;
  // The upper bound is inclusive: two choices give 1 and the loop runs for 0 and 1. Starting at -1
  // keeps the loop from running if the bound cannot be read.
  LONG upper = -1;
  SafeArrayGetUBound(choices.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    // SafeArrayGetElement hands out a copy of the string that the caller owns. It is freed in each
    // round, after the CString has been made from it.
    BSTR text = nullptr;
    SafeArrayGetElement(choices.parray, &i, &text);
    texts.emplace_back(text);
    SysFreeString(text);
  }
  return texts;
}

// The device works directly on root_, so the sections it creates are children of that root, and
// tests can look at them from either side.
class UserDefinedTest : public StoreTest {
 protected:
  CManagedObjectPtr<CKeloStoreUserFields> Fields() { return device_.GetUserFields(true, false); }
  CKeloStoreDevice device_{root_};
};

TEST_F(UserDefinedTest, FieldsTakeTheLowestFreeIdAboveTheCaption) {
  CManagedObjectPtr<CKeloStoreUserFields> fields = Fields();
  ASSERT_TRUE(fields);
  // The caption occupies id 3 as soon as the section exists, which is why the first user field
  // gets 4.
  CKeloProperty caption = fields->GetProperty(3);
  EXPECT_EQ(caption.GetName(), "Caption");
  EXPECT_EQ(caption.GetDisplay(), ULONG{0x1D});
  EXPECT_EQ(fields->GetFreeFieldId(), 4u);

  CKeloProperty first = fields->AddField("Operator", "", kDisplay, true, true, false);
  ASSERT_TRUE(first.IsValid());
  EXPECT_EQ(first.GetId(), 4u);
  EXPECT_EQ(first.GetControl(), ULONG{spcEdit});
  EXPECT_EQ(first.GetType(), ULONG{sptText});
  // The first of the three flags makes the field required and the second ties it to the clearing.
  EXPECT_EQ(first.GetUi(), ULONG{spuRequired | spuClearing});
  EXPECT_FALSE(first.HasValue()) << "an empty text sets no value";

  // Creating the property on the storage itself bypasses AddField and puts an invisible one at id
  // 6. The free ids are then 5 and 7, so Second takes the gap at 5 and Third has to skip 6.
  CKeloProperty hidden = fields->GetStorage().CreateProperty(6);
  hidden.SetName("Hidden");
  hidden.SetDisplay(spdInvisible);
  EXPECT_EQ(fields->AddField("Second", "x", kDisplay, false, false, false).GetId(), 5u);
  EXPECT_EQ(fields->AddField("Third", "y", kDisplay, false, false, false).GetId(), 7u) << "6 is used, if hidden";
  // With both flags off, no such property is written at all, rather than one with the value 0.
  EXPECT_FALSE(fields->GetProperty(5).HasUi());

  EXPECT_FALSE(fields->AddField(nullptr, "x", kDisplay, false, false, false).IsValid());
  EXPECT_FALSE(fields->AddField("Nowhere", "x", spdUser, false, false, false).IsValid())
      << "a display that no visible field shares";
  // The two refused fields used up no id: 7 was the last one taken, so 8 is next.
  EXPECT_EQ(fields->GetFreeFieldId(), 8u);
}

TEST_F(UserDefinedTest, ChoiceFieldsCollectTheirValues) {
  CManagedObjectPtr<CKeloStoreUserFields> fields = Fields();
  ASSERT_TRUE(fields);
  // A choice field needs at least one choice, because its initial value is the first of them.
  EXPECT_FALSE(fields->AddChoiceField("Tray", CStringArray(), kDisplay, false, false, false).IsValid());
  CKeloProperty tray = fields->AddChoiceField("Tray", Texts({"A", "B"}), kDisplay, false, false, false);
  ASSERT_TRUE(tray.IsValid());
  EXPECT_EQ(tray.GetControl(), ULONG{spcCombo});
  EXPECT_EQ(tray.Build(), "A");
  fields->AddValueToChoices(tray);
  EXPECT_EQ(Choices(tray), (std::vector<CString>{"A", "B"})) << "not added twice";
  // Setting a value outside the choices is accepted and leaves the list as it is.
  // AddValueToChoices then appends the current value, turning A, B into A, B, C.
  tray.SetValueString("C", false, true);
  fields->AddValueToChoices(tray);
  EXPECT_EQ(Choices(tray), (std::vector<CString>{"A", "B", "C"}));

  CKeloProperty plain = fields->AddField("Plain", "v", kDisplay, false, false, false);
  plain.SetControl(spcCombo);
  // Choices that are a single string cannot be extended. The call must leave them alone, which the
  // unchanged variant type shows.
  plain.SetChoices(CComVariant("not an array"));
  fields->AddValueToChoices(plain);
  EXPECT_EQ(plain.GetChoices().vt, VT_BSTR);
}

TEST_F(UserDefinedTest, RemovingTheLastFieldRemovesTheSection) {
  CManagedObjectPtr<CKeloStoreUserFields> fields = Fields();
  ASSERT_TRUE(fields);
  CKeloProperty a = fields->AddField("A", "1", kDisplay, false, false, false);
  CKeloProperty b = fields->AddField("B", "2", kDisplay, false, false, false);
  // The counter listens on the root because the section itself is about to disappear, and the
  // deletion is told on its parent.
  ScopedChangeCounter events(root_);
  ASSERT_TRUE(fields->RemoveField(a, true));
  EXPECT_TRUE(fields->HasNode());
  // B is the last user field. The caption is still there at this point but does not keep the
  // section alive.
  ASSERT_TRUE(fields->RemoveField(b, true));
  EXPECT_FALSE(fields->HasNode());
  EXPECT_FALSE(root_.GetStorage("1000.UserDefined").IsValid());
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_DELETE), 1) << "the device tells of the removed section";
  // With creation off, asking again gives nothing, so the removed section does not come back
  // merely by being looked up.
  EXPECT_FALSE(device_.GetUserFields(false, false));
}

TEST_F(UserDefinedTest, CopyingFieldsReplacesThoseOfTheSameName) {
  CManagedObjectPtr<CKeloStoreUserFields> target = Fields();
  ASSERT_TRUE(target);
  target->AddField("Operator", "local", kDisplay, false, false, false);
  // The source lives under a root of its own, so source and target share no storage and each hands
  // out its own ids.
  CKeloStorage other = NewMemoryRoot();
  CManagedObjectPtr<CKeloStoreUserFields> source = CKeloStoreDevice(other).GetUserFields(true, false);
  ASSERT_TRUE(source);
  // At this point the source holds nothing but its caption, which does not count as a field to
  // copy.
  EXPECT_FALSE(target->CopyFrom(source.Get(), false)) << "a source without fields";
  source->AddField("Operator", "device", kDisplay, true, false, false);
  source->AddChoiceField("Tray", Texts({"A", "B"}), kDisplay, false, false, false);
  // The device flag is set as well, so it is the invisible flag that keeps this property from
  // being copied.
  CKeloProperty hidden = source->GetStorage().CreateProperty(9);
  hidden.SetName("Hidden");
  hidden.SetDisplay(spdInvisible | spdDevice);

  // The counter starts after the local Operator field was added, so it sees just what the copy
  // inserts.
  ScopedChangeCounter events(target->GetStorage());
  ASSERT_TRUE(target->CopyFrom(source.Get(), true));
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 1) << "only Tray is new";
  // Operator is overwritten in place: it keeps its id 4 in the target but takes the value and the
  // required flag of the source.
  EXPECT_EQ(target->FindFieldByName("Operator").Build(), "device");
  EXPECT_EQ(target->FindFieldByName("Operator").GetId(), 4u);
  EXPECT_EQ(target->FindFieldByName("Operator").GetUi(), ULONG{spuRequired});
  EXPECT_EQ(target->FindFieldByName("Tray").Build(), "A");
  EXPECT_FALSE(target->FindFieldByName("Hidden").IsValid());
  EXPECT_FALSE(target->FindFieldByName("operator").IsValid()) << "names compare exactly";
  EXPECT_FALSE(target->CopyFrom(nullptr, false));
}

// FromProperty goes from a field back to the section that holds it, and so tells user fields from
// routine-test fields. A property directly on the device root belongs to no such section, and an
// empty property gives nothing either.
TEST_F(UserDefinedTest, APropertyNamesItsSection) {
  CManagedObjectPtr<CKeloStoreUserFields> fields = Fields();
  CManagedObjectPtr<CKeloStoreRoutineTest> routine = device_.GetRoutineTest(true, false);
  ASSERT_TRUE(fields && routine);
  EXPECT_EQ(routine->GetProperty(3).GetName(), "Caption");
  CKeloProperty a = fields->AddField("A", "1", kDisplay, false, false, false);
  CKeloProperty b = routine->AddField("B", "2", kDisplay, false, false, false);
  CManagedObjectPtr<CKeloStoreUserDefined> ofA = CKeloStoreUserDefined::FromProperty(a);
  CManagedObjectPtr<CKeloStoreUserDefined> ofB = CKeloStoreUserDefined::FromProperty(b);
  ASSERT_TRUE(ofA && ofB);
  EXPECT_EQ(ofA->GetName(), "1000.UserDefined");
  EXPECT_EQ(ofB->GetName(), "1001.RoutineTest");
  EXPECT_FALSE(CKeloStoreUserDefined::FromProperty(root_.CreateProperty(4)));
  EXPECT_FALSE(CKeloStoreUserDefined::FromProperty(CKeloProperty()));
}

TEST_F(UserDefinedTest, ARoutineTestFileIsMadeFromADevice) {
  // Creation depends on two conditions that are met one after the other: the root must have the
  // device class, and the device must have a routine test. A failed attempt must not leave
  // sections behind on the device.
  EXPECT_FALSE(CKeloStoreFileRoutineTest::CreateFromDevice(root_)) << "no device class";
  root_.SetClass(CKeloStoreDevice::GetClassId());
  EXPECT_FALSE(CKeloStoreFileRoutineTest::CreateFromDevice(root_)) << "no routine test";
  EXPECT_EQ(root_.GetChildCount(), 0u) << "nothing was created";

  CManagedObjectPtr<CKeloStoreRoutineTest> routine = device_.GetRoutineTest(true, false);
  routine->AddField("Result", "fine", kDisplay, true, false, false);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device_.GetDeviceInformation(true, false);
  // Property 4 is set directly; it is the one that GetDeviceName reads from the copy below.
  information->GetStorage().CreateProperty(4).SetValueString("Washer 1", false, true);

  CManagedObjectPtr<CKeloStoreFileRoutineTest> file = CKeloStoreFileRoutineTest::CreateFromDevice(root_);
  ASSERT_TRUE(file);
  EXPECT_TRUE(CKeloStoreFileRoutineTest::IsKindOf(file->GetStorage()));
  CManagedObjectPtr<CKeloStoreRoutineTest> copy = file->GetRoutineTest(false, false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->FindFieldByName("Result").Build(), "fine");
  CKeloStorage infoCopy = file->GetStorage().GetStorage(CKeloStoreDeviceInformation::GetClassId());
  EXPECT_EQ(CKeloStoreDeviceInformation(infoCopy).GetDeviceName(), "Washer 1");
  // The device has no process data, so the new file gets no empty section for it.
  EXPECT_FALSE(file->GetStorage().GetStorage(CKeloStoreProcessData::GetClassId()).IsValid());
  // The test gave the device no clearing, yet the new file has one, made along with it.
  CManagedObjectPtr<CKeloStoreClearing> clearing = file->GetClearing(false, false);
  ASSERT_TRUE(clearing);
  EXPECT_EQ(clearing->GetProperty(8).GetType(), ULONG{sptEnum}) << "a routine-test release";
  EXPECT_FALSE(file->GetRecordsTable(false, false));
}

TEST_F(UserDefinedTest, TablesHoldTitlesAndRows) {
  CKeloStoreFileRoutineTest file(root_);
  CManagedObjectPtr<CKeloStoreTable> table = file.GetRecordsTable(true, false);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetName(), "RecordsTable");
  EXPECT_FALSE(table->HasRows());
  // Cells set on the table itself are its titles. They do not count as rows, so HasRows turns true
  // only after AddRow.
  ASSERT_TRUE(table->SetCell("Record", 0));
  ASSERT_TRUE(table->SetCell("Date", 1));
  EXPECT_FALSE(table->SetCell(nullptr, 2));
  std::vector<CString> titles;
  CString text;
  // The table keeps the position between calls, so GetFirstCell must start each pass. Both calls
  // return false once no cell is left.
  for (bool more = table->GetFirstCell(text); more; more = table->GetNextCell(text)) titles.push_back(text);
  EXPECT_EQ(titles, (std::vector<CString>{"Record", "Date"}));

  // Counting starts after the table and its titles exist, leaving two insertions for the two rows.
  ScopedChangeCounter events(table->GetStorage());
  for (LPCSTR record : {"r1.vrf", "r2.vrf"}) {
    CManagedObjectPtr<CKeloStoreRow> row = table->AddRow(true);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetName().GetLength(), 26);
    row->SetCell(record, 0);
  }
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 2);
  EXPECT_TRUE(table->HasRows());
  std::vector<CString> cells;
  // The table holds the position among the rows and each row its own among its cells, so the two
  // loops do not disturb each other.
  for (CManagedObjectPtr<CKeloStoreRow> row = table->GetFirstRow(); row; row = table->GetNextRow()) {
    for (bool more = row->GetFirstCell(text); more; more = row->GetNextCell(text)) cells.push_back(text);
  }
  // Sorting keeps the check independent of the order in which the table returns its rows.
  std::sort(cells.begin(), cells.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  EXPECT_EQ(cells, (std::vector<CString>{"r1.vrf", "r2.vrf"}));
}

}  // namespace
}  // namespace kelo::store::test
