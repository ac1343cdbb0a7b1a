/*
 * Tests the service notes of a device: their states, postponement, conditions, result choices,
 * change events and the files made from them. The test cases start from a Device node in a
 * temporary storage and a clock that stands still until SetNow moves it, so a due date can be
 * checked to the second. Notes hang in a list below the device, and the conditions of a note in a
 * list below that note. Update on one note, or Apply on a list or file, weighs the conditions
 * against the clock and sets the state. The tests therefore move the clock first, then call Update
 * or Apply, and read the state last.
 */
#include <gtest/gtest.h>

#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"
#include "store/tests/service_store_fixture.h"
#include "store/tests/store_test_support.h"

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNoteCondition;
using kelo::store::CKeloStoreServiceNoteConditions;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreFileServiceNotes;
using kelo::store::CKeloStoreServiceNotes;

namespace kelo::store_test {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::spfNone;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using Note = CKeloStoreServiceNote;
using Condition = CKeloStoreServiceNoteCondition;

// Gives each test a device without notes. The stores work on nodes of the storage tree, so a test
// can go past device_ and inspect or spoil the nodes directly.
class ServiceNoteTest : public FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    root_ = NewRoot();
    // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no test
    // runs on an invalid root.
    ASSERT_TRUE(root_.IsValid());
    CKeloStorage node = root_.CreateStorage("Device");
    // The class is what makes the node count as a device: CreateFromDevice turns down root_, whose
    // class is never set here.
    ASSERT_TRUE(node.SetClass(CKeloStoreDevice::GetClassId()));
    device_.Attach(node);
  }

  // The first argument asks for the list to be made when it is missing. With false the same call
  // gives null, which later tests use to see whether the device has a list at all.
  CManagedObjectPtr<CKeloStoreServiceNotes> Notes() {
    auto notes = device_.GetChildStore<CKeloStoreServiceNotes>(true, false);
    if (notes) notes->SetDefaults();
    return notes;
  }

  // A note that falls due 30 days after it was last carried out.
  CManagedObjectPtr<Note> AddPeriodNote(CKeloStoreServiceNotes& notes, const COleDateTime& start) {
    auto note = notes.AddServiceNote(false);
    // A new note has no condition list, so it must be asked for with true here; with false the
    // result would be null.
    auto conditions = note->GetConditions(true, false);
    auto condition =
        conditions->AddIntervalCondition(Condition::INTERVAL_DAYS, CComVariant(30u), 0, 0, 0, 0, 0, 0, false);
    // The start is stored as an OLE date, a double that counts days and keeps the time of day as
    // its fraction. 1 December 2023 08:00 is about 45261.33, and 30 days later is 45291.33, which
    // is 31 December 08:00.
    condition->SetStartValue(CComVariant(static_cast<double>(start), VT_R8), false);
    return note;
  }

  // The temporary storage above the device. As it has no class set, tests also pass it where a
  // storage of the wrong class is needed.
  CKeloStorage root_;
  CKeloStoreDevice device_;
};

// The argument of TestState says whether postponed notes are left out. State 2 counts as due
// either way, state 3 only when the argument is false, and 0 and 1 never count.
TEST_F(ServiceNoteTest, TestStateByStateAndPostponement) {
  auto note = Notes()->AddServiceNote(false);
  ASSERT_TRUE(note);
  struct Case {
    ULONG state;
    bool excluding;
    bool including;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, false, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(note->SetState(c.state, false));
    EXPECT_EQ(note->TestState(true), c.excluding) << c.state;
    EXPECT_EQ(note->TestState(false), c.including) << c.state;
  }
}

TEST_F(ServiceNoteTest, NewNoteHasItsDefinition) {
  auto notes = Notes();
  auto note = notes->AddServiceNote(false);
  ASSERT_TRUE(note);
  // The qualified call gives the name of the storage node, 26 characters long. The note's own
  // GetName gives the text set by SetName, so the two must not be mixed up.
  EXPECT_EQ(note->CKeloStore::GetName().GetLength(), 26);
  EXPECT_TRUE(Note::IsKindOf(note->GetStorage()));
  EXPECT_EQ(note->GetType(), 0u);
  EXPECT_EQ(note->GetProperty(3).GetDisplay(), 0x0Du);
  EXPECT_EQ(note->GetProperty(9).GetFlags(), static_cast<ULONG>(spfVolatile));
  // Mode 0 as kept in the device.
  EXPECT_EQ(note->GetProperty(8).GetDisplay(), 0x0Eu);
  EXPECT_EQ(note->GetProperty(4).GetFlags(), static_cast<ULONG>(spfReadOnly));
  // A mode rewrites how the properties are shown and whether they can be edited: property 8 goes
  // from display 0x0E to 0x1C and ends without flags.
  note->ApplyMode(Note::MODE_EXECUTION);
  EXPECT_EQ(note->GetProperty(8).GetDisplay(), 0x1Cu);
  EXPECT_EQ(note->GetProperty(8).GetFlags(), static_cast<ULONG>(spfNone));
  // Null status stands for a note that is not postponed.
  EXPECT_TRUE(note->GetPostponedUntil().GetStatus() == COleDateTime::null);
  EXPECT_TRUE(note->SetName("Change the door seal", false));
  // A null name is refused and the name set before stays, as the next check shows.
  EXPECT_FALSE(note->SetName(nullptr, false));
  EXPECT_EQ(note->GetName(), "Change the door seal");
  EXPECT_TRUE(note->SetOptions(Note::OPTION_FIXED, false));
  EXPECT_EQ(note->GetOptions(), static_cast<ULONG>(Note::OPTION_FIXED));
}

// Choices form a plain list, not a set: a repeated text is added again and keeps its place.
TEST_F(ServiceNoteTest, ResultChoicesKeepOrderAndRepeats) {
  auto note = Notes()->AddServiceNote(false);
  CStringArray choices;
  // With no choices stored the getter reports false, and an empty array is refused by the setter
  // as well.
  EXPECT_FALSE(note->GetResultChoices(choices));
  EXPECT_FALSE(note->SetResultChoices(choices));
  EXPECT_TRUE(note->AddResultChoice("Done"));
  EXPECT_TRUE(note->AddResultChoice("Not possible"));
  EXPECT_TRUE(note->AddResultChoice("Done"));
  EXPECT_FALSE(note->AddResultChoice(nullptr));
  ASSERT_TRUE(note->GetResultChoices(choices));
  ASSERT_EQ(choices.GetSize(), 3);
  EXPECT_EQ(choices[0], "Done");
  EXPECT_EQ(choices[1], "Not possible");
  EXPECT_EQ(choices[2], "Done");
}

// Follows one note through due, postponed, due again, postponed without end, carried out and due
// once more. The result of Update follows the conditions and not the state: it is true while the
// period has run out, even for a postponed note, and false once the period starts afresh.
TEST_F(ServiceNoteTest, PostponingCarryingOutAndEvaluating) {
  auto notes = Notes();
  auto note = AddPeriodNote(*notes, Date(2023, 12, 1, 8));  // due since 31 December
  SetNow(2024, 1, 15, 10, 30);

  EXPECT_TRUE(note->Update(&device_, Note::UPDATE_EVALUATE));
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_DUE));

  EXPECT_TRUE(note->Update(&device_, Note::UPDATE_POSTPONE_TOMORROW));
  // Tomorrow means the next midnight, not 24 hours on: from 15 January 10:30 the note is postponed
  // to 16 January 00:00.
  EXPECT_EQ(note->GetPostponedUntil(), Date(2024, 1, 16));
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_POSTPONED));
  EXPECT_TRUE(notes->HasDueNote(false));
  // The list makes the same distinction as TestState: with true, a postponed note no longer counts
  // as due.
  EXPECT_FALSE(notes->HasDueNote(true));
  // One second before the end the postponement still holds; at the very moment it ends, 16 January
  // 00:00, the note is due again.
  SetNow(2024, 1, 15, 23, 59, 59);
  note->Update(&device_, Note::UPDATE_EVALUATE);
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_POSTPONED));
  SetNow(2024, 1, 16);
  note->Update(&device_, Note::UPDATE_EVALUATE);
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_DUE));

  // With both flags given, the indefinite one wins. It is stored as the far date 1 January 9999,
  // so it needs no state of its own.
  EXPECT_TRUE(note->Update(&device_, Note::UPDATE_POSTPONE_INDEFINITELY | Note::UPDATE_POSTPONE_TOMORROW));
  EXPECT_EQ(note->GetPostponedUntil(), Date(9999, 1, 1));
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_POSTPONED));

  // Carried out: the postponement goes and the note is not due again at once.
  EXPECT_FALSE(note->Update(&device_, Note::UPDATE_CARRIED_OUT));
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_NOT_DUE));
  EXPECT_EQ(note->GetPostponedUntil().GetStatus(), COleDateTime::null);
  // Clearing the postponement leaves a date property with the value 0.0. The getter reports that
  // as null, not as 30 December 1899, which is what 0.0 means as an OLE date.
  CKeloProperty postponed = note->GetProperty(Note::POSTPONED_UNTIL);
  EXPECT_EQ(postponed.GetValue().vt, VT_DATE);
  EXPECT_EQ(postponed.GetValue().date, 0.0);
  // The note was carried out at 16 January 00:00, and 30 days later is exactly 15 February 00:00.
  // The note is thus due at the limit itself, not just after it.
  SetNow(2024, 2, 15);
  EXPECT_TRUE(notes->Apply(&device_, Note::UPDATE_EVALUATE | Note::UPDATE_REFRESH));
  EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_DUE));
  auto condition = note->GetConditions(false, false)->GetFirst();
  // The refresh has written the present time into the condition as its current value, again as a
  // double.
  EXPECT_EQ(COleDateTime(condition->GetCurrentValue().dblVal), Date(2024, 2, 15));
}

// With no condition to weigh, Update has nothing to decide by: it returns true and leaves a state
// set by hand alone, even when the note is reported as carried out.
TEST_F(ServiceNoteTest, NoteWithoutConditionsKeepsItsState) {
  auto note = Notes()->AddServiceNote(false);
  note->SetState(Note::STATE_DUE, false);
  for (ULONG flags : {Note::UPDATE_CARRIED_OUT, Note::UPDATE_EVALUATE, Note::UPDATE_REFRESH}) {
    EXPECT_TRUE(note->Update(&device_, flags)) << flags;
    EXPECT_EQ(note->GetState(), static_cast<ULONG>(Note::STATE_DUE)) << flags;
  }
  EXPECT_EQ(note->GetPostponedUntil().GetStatus(), COleDateTime::null);
  // None of the updates may create a condition list as a side effect.
  EXPECT_FALSE(note->GetConditions(false, false));
}

TEST_F(ServiceNoteTest, ListAddsCopiesAndRemoves) {
  auto notes = Notes();
  EXPECT_FALSE(notes->HasDueNote(false));
  auto note = AddPeriodNote(*notes, Date(2024, 1, 1));
  note->SetName("Validate", false);
  auto copy = notes->AddCopy(note, false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Validate");
  // The copy takes the conditions along, so it falls due by itself.
  EXPECT_EQ(copy->GetConditions(false, false)->GetCount(), 1);
  EXPECT_FALSE(notes->AddCopy(nullptr, false));
  EXPECT_EQ(notes->GetCount(), 2);
  // Lookup goes by node name. The visible name would not do, since the note and its copy are both
  // called Validate.
  EXPECT_TRUE(notes->GetByName(copy->CKeloStore::GetName()));
  EXPECT_FALSE(notes->GetByName("missing"));

  // Without an owner the emptied list stays; with one it goes.
  EXPECT_TRUE(notes->RemoveNote(copy, nullptr, false));
  EXPECT_TRUE(device_.GetChildStore<CKeloStoreServiceNotes>(false, false));
  EXPECT_TRUE(notes->RemoveNote(note, &device_, false));
  // The pointer still holds the list after the device has dropped it. It then answers as empty,
  // and removing the same note a second time fails.
  EXPECT_FALSE(notes->HasNotes());
  EXPECT_FALSE(device_.GetChildStore<CKeloStoreServiceNotes>(false, false));
  EXPECT_FALSE(notes->RemoveNote(note, &device_, false));
}

TEST_F(ServiceNoteTest, ChangesAreToldOnlyWhenAsked) {
  using kelo::store::test::ScopedChangeCounter;
  auto notes = Notes();
  ScopedChangeCounter listEvents(notes->GetStorage());
  ScopedChangeCounter deviceEvents(device_.GetStorage());
  // Without this check a counter that never got connected would let the expected counts of zero
  // pass.
  ASSERT_TRUE(listEvents.advised() && deviceEvents.advised());
  auto quiet = notes->AddServiceNote(false);
  auto told = notes->AddServiceNote(true);
  auto copy = notes->AddCopy(told, true);
  // Two inserts come from told and its copy; quiet was added with false and raises none.
  EXPECT_EQ(listEvents->Count(STORE_CHANGE_TYPE_INSERT), 2);
  auto conditions = told->GetConditions(true, false);
  ScopedChangeCounter conditionEvents(conditions->GetStorage());
  auto condition = conditions->AddCondition(true);
  conditions->AddCopy(condition, false);
  EXPECT_TRUE(conditions->RemoveCondition(condition, true));
  EXPECT_EQ(conditionEvents->Count(STORE_CHANGE_TYPE_INSERT), 1);
  EXPECT_EQ(conditionEvents->Count(STORE_CHANGE_TYPE_DELETE), 1);

  notes->RemoveNote(quiet, &device_, false);
  notes->RemoveNote(told, &device_, true);
  EXPECT_EQ(listEvents->Count(STORE_CHANGE_TYPE_DELETE), 1);
  // The device has heard nothing so far, because adding and removing notes is reported at the
  // list. The list still holds the copy and so stays in place.
  EXPECT_EQ(deviceEvents->Total(), 0u);
  notes->RemoveNote(copy, &device_, true);  // the last one takes the list along
  // Removing the last note also removes the list, and as the list is a child of the device, that
  // deletion is reported there.
  EXPECT_EQ(deviceEvents->Count(STORE_CHANGE_TYPE_DELETE), 1);
}

TEST_F(ServiceNoteTest, ServiceNotesFileFromDeviceAndNoteFileFromIt) {
  // Neither a storage of another class nor a device without notes gives a file.
  EXPECT_FALSE(CKeloStoreFileServiceNotes::CreateFromDevice(root_));
  EXPECT_FALSE(CKeloStoreFileServiceNotes::CreateFromDevice(device_.GetStorage()));
  // The failed attempt must not leave an empty list behind in the device.
  EXPECT_FALSE(device_.GetChildStore<CKeloStoreServiceNotes>(false, false));

  // Made beforehand so that the file has device information to take over. The device has no
  // process data, and the file accordingly gives none.
  auto information = device_.GetDeviceInformation(true, false);
  ASSERT_TRUE(information);
  auto notes = Notes();
  auto note = AddPeriodNote(*notes, Date(2023, 1, 1));
  note->SetResultRequest("Seal changed?", false);

  auto file = CKeloStoreFileServiceNotes::CreateFromDevice(device_.GetStorage());
  ASSERT_TRUE(file);
  EXPECT_TRUE(CKeloStoreFileServiceNotes::IsKindOf(file->GetStorage()));
  EXPECT_TRUE(file->GetDeviceInformation());
  EXPECT_FALSE(file->GetProcessData());
  // Apply needs a device as its source and refuses the root, as CreateFromDevice does.
  EXPECT_FALSE(file->Apply(root_, Note::UPDATE_EVALUATE));
  EXPECT_TRUE(file->Apply(device_.GetStorage(), Note::UPDATE_EVALUATE | Note::UPDATE_REFRESH));
  // The period ran out on 31 January 2023, long before the clock's 15 January 2024. The due state
  // lands in the file's copy of the note.
  EXPECT_TRUE(file->HasDueNote(true));
  EXPECT_EQ(note->GetState(), 0u);  // the device's own note is not touched
  file->ApplyMode(Note::MODE_OVERVIEW);
  auto copied = file->GetServiceNotes(false, false)->GetFirst();
  EXPECT_EQ(copied->GetProperty(Note::TYPE).GetDisplay(), 0x0Eu);

  // The first argument has to be a service notes file, the second a note in it.
  EXPECT_FALSE(CKeloStoreFileServiceNote::CreateFromNote(root_, copied->GetStorage()));
  auto noteFile = CKeloStoreFileServiceNote::CreateFromNote(file->GetStorage(), copied->GetStorage());
  ASSERT_TRUE(noteFile);
  EXPECT_TRUE(CKeloStoreFileServiceNote::IsKindOf(noteFile->GetStorage()));
  auto single = noteFile->GetServiceNote();
  ASSERT_TRUE(single);
  // The single note keeps its node name, the one GetByName searches for, so it can be matched with
  // the note it came from.
  EXPECT_EQ(single->CKeloStore::GetName(), copied->CKeloStore::GetName());
  // CreateFromNote has already made the clearing, so it is found here with both arguments false.
  auto clearing = noteFile->OpenClearing(false, false);
  ASSERT_TRUE(clearing);
  EXPECT_EQ(clearing->GetName(), CKeloStoreClearing::GetStorageName());
  noteFile->ApplyMode(Note::MODE_EXECUTION);
  EXPECT_EQ(single->GetProperty(Note::COMMENT).GetFlags(), static_cast<ULONG>(spfNone));
}

TEST_F(ServiceNoteTest, NotesSurviveCommitAndReopen) {
  const std::string path = TempPath("device.vsf");
  {
    // The writer lives in a block of its own, so that file and stores are released before the same
    // path is opened for reading.
    CKeloStorage file = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_TRUE(file.IsValid());
    CKeloStorage node = file.CreateStorage("Device");
    node.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStoreDevice device(node);
    auto notes = device.GetChildStore<CKeloStoreServiceNotes>(true, false);
    auto note = AddPeriodNote(*notes, Date(2024, 1, 1, 6));
    note->SetName("Clean the chamber", false);
    note->SetType(Note::TYPE_CLEANING, false);
    note->AddResultChoice("Clean");
    note->Update(&device, Note::UPDATE_POSTPONE_INDEFINITELY);
    // What is checked below comes from the file on disk, so the changes must be committed before
    // the block ends.
    ASSERT_TRUE(file.Commit());
  }
  CKeloStorage file = CKeloStorage::OpenFile(path.c_str(), smfSingleReader);
  ASSERT_TRUE(file.IsValid());
  CKeloStoreDevice device(file.GetStorage("Device"));
  auto notes = device.GetChildStore<CKeloStoreServiceNotes>(false, false);
  ASSERT_TRUE(notes);
  auto note = notes->GetFirst();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetName(), "Clean the chamber");
  EXPECT_EQ(note->GetType(), static_cast<ULONG>(Note::TYPE_CLEANING));
  EXPECT_EQ(note->GetPostponedUntil(), Date(9999, 1, 1));
  CStringArray choices;
  ASSERT_TRUE(note->GetResultChoices(choices));
  EXPECT_EQ(choices[0], "Clean");
  auto condition = note->GetConditions(false, false)->GetFirst();
  ASSERT_TRUE(condition);
  // Postponing has not moved the start of the period; the time of day survives as well.
  EXPECT_EQ(COleDateTime(condition->GetStartValue().dblVal), Date(2024, 1, 1, 6));
  EXPECT_FALSE(notes->GetNext());
}

TEST_F(ServiceNoteTest, DamagedNotesReadAsFarAsTheyAreSound) {
  auto notes = Notes();
  auto note = notes->AddServiceNote(false);
  // Values of the wrong type and a condition list of another class.
  note->GetStorage().CreateProperty(Note::POSTPONED_UNTIL).SetValueString("tomorrow", false, true);
  note->GetStorage().CreateProperty(Note::STATE).SetValueString("due", false, true);
  // The right name with the wrong class: the list is not accepted by name alone.
  CKeloStorage conditions = note->GetStorage().CreateStorage(CKeloStoreServiceNoteConditions::GetStorageName());
  conditions.SetClass(Note::GetClassId());
  EXPECT_EQ(note->GetPostponedUntil().GetStatus(), COleDateTime::null);
  EXPECT_FALSE(note->TestState(false));
  EXPECT_FALSE(note->GetConditions(false, false));
  // The unusable condition list counts as none, so Update returns true as it does for a note
  // without conditions.
  EXPECT_TRUE(note->Update(&device_, Note::UPDATE_EVALUATE));
  // A list child of another class is wrapped empty and ends nothing.
  ASSERT_TRUE(notes->GetStorage().CreateStorage("Stray").IsValid());
  // The count takes in every child of the list, the stray one included, while the search for due
  // notes passes over it.
  EXPECT_EQ(notes->GetCount(), 2);
  EXPECT_FALSE(notes->HasDueNote(false));
}

}  // namespace
}  // namespace kelo::store_test
