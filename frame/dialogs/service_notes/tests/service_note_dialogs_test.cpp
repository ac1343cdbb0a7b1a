// The service-note dialogs on the real storage objects: a note is created
// with a condition through both dialogs and stored in the device once,
// an edited note replaces the stored one, the condition dialog keeps what
// was typed for each kind, and the advice lists the due notes and
// postpones them. Screenshots go into the build tree.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/temporary_profile.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/service_notes/dialog_service_note_advice.h"
#include "frame/dialogs/service_notes/dialog_service_note_condition.h"
#include "frame/dialogs/service_notes/dialog_service_notes.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/atl/cstringarray.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNoteCondition;

using kelo::store::CKeloStoreServiceNoteConditions;
using kelo::store::CKeloStoreServiceNotes;

namespace {

using namespace kelo::dialogs;
using kelo::ui::testing::modal::Press;
using kelo::ui::testing::modal::WhenShown;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using Condition = CKeloStoreServiceNoteCondition;
using Note = CKeloStoreServiceNote;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// Chooses an entry as a click would: the dialog hears the selection.
void Choose(wxChoice* combo, const std::string& text) {
  // A missing entry fails the test, but ASSERT leaves only this function; the calling test goes on
  // with the old selection.
  const int index = combo->FindString(wxString::FromUTF8(text));
  ASSERT_NE(index, wxNOT_FOUND) << text;
  // SetSelection sends no event in wxWidgets, so the selection event is built and delivered by
  // hand; without it the dialog would keep the fields of the former kind.
  combo->SetSelection(index);
  wxCommandEvent chosen(wxEVT_CHOICE, combo->GetId());
  chosen.SetEventObject(combo);
  chosen.SetInt(index);
  combo->GetEventHandler()->ProcessEvent(chosen);
}

std::vector<std::string> Entries(wxChoice* combo) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < combo->GetCount(); ++i) entries.push_back(combo->GetString(i).utf8_string());
  return entries;
}

// A device without a note list gives an empty vector. The notes are collected because the list is
// walked with GetFirst and GetNext, while the tests want to count and index them.
std::vector<CManagedObjectPtr<Note>> NotesOf(CKeloStoreDevice& device) {
  std::vector<CManagedObjectPtr<Note>> notes;
  if (CManagedObjectPtr<CKeloStoreServiceNotes> list = device.GetServiceNotes(false, false))
    for (CManagedObjectPtr<Note> note = list->GetFirst(); note; note = list->GetNext()) notes.push_back(note);
  return notes;
}

// Seven names, each ended by a line feed. By the rule of FormatEntries the last one needs its line
// feed too, or "Each cycle" would be no entry.
constexpr const char* kKinds = "Counter\nHours\nDays\nWeeks\nMonths\nYears\nEach cycle\n";

// Gives each test a fresh temporary storage holding one device without notes or counters. Tests
// add stored notes through AddNote, run a dialog on the device and then read the device again to
// see what was kept.
class ServiceNoteDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    root_ = CKeloStorage::CreateTemporary(1);
    CKeloStorage device = root_.CreateStorage("Autoclave");
    ASSERT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
    CKeloStorage information = device.CreateStorage("0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    // The device name differs from the storage name "Autoclave", so the advice test, which looks
    // for "Autoclave 3" in the title, can tell which of the two is shown.
    information.CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetValueString("Autoclave 3", false, true);
    device_ = new CKeloStoreDevice(device);
  }
  void TearDown() override {
    // Pending window events run first, while the device and the texts still exist. Then the device
    // object goes before the root storage it lies in, and the texts go last.
    Settle();
    device_ = nullptr;
    root_ = CKeloStorage();
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  // A stored note with one condition of the kind, due or not.
  CManagedObjectPtr<Note> AddNote(const char* name, ULONG kind, bool due) {
    CManagedObjectPtr<CKeloStoreServiceNotes> list = device_->GetServiceNotes(true, false);
    CManagedObjectPtr<Note> note = list->AddServiceNote(false);
    note->SetName(name, false);
    note->SetDescription("Change the door seal", false);
    CStringArray results;
    results.Add("done");
    note->SetResultChoices(results);
    note->SetResultRequest("done", false);
    CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = note->GetConditions(true, false);
    CManagedObjectPtr<Condition> condition = conditions->AddCondition(false);
    // The store model's code in this program has no texts of the frame:
    // the kinds' names and the values' forms are given as the frame's are.
    condition->GetProperty(Condition::INTERVAL).SetFormat(kKinds);
    condition->SetInterval(kind, nullptr);
    // Matched as a whole, the mask takes an empty text or a whole number without a leading zero:
    // "1" and "30" pass, "x" and "0" do not.
    condition->SetFormatAndMask(Condition::VALUE, "0\n0\n0\n\n\n1", "([1-9][0-9]*)?");
    condition->SetFormatAndMask(Condition::START_VALUE, "%d.%m.%Y %H:%M:%S", ".*");
    condition->SetFormatAndMask(Condition::CURRENT_VALUE, "%d.%m.%Y %H:%M:%S", ".*");
    condition->SetValueFromText("1", false);
    condition->Reset(device_.Get(), Condition::RESET_START | Condition::RESET_CURRENT);
    // This follows the reset, which would otherwise replace the old start. With the value 1, a
    // start in 2020 lies far more than one hour or day back, so the note is due; a start just
    // reset leaves the whole interval ahead.
    if (due) condition->SetStartFromText("01.01.2020 00:00:00", false);
    // As the device's owner keeps them: what is opened again is committed.
    condition->Commit();
    // The commits go from the inside out: the condition, then the list that holds it, then the
    // note that holds the list.
    conditions->Commit();
    note->Commit();
    return note;
  }

  // The program's store model texts (names of kinds and types) and no
  // engines: no device module answers.
  kelo::app::CKeloApp app_;
  // Declared before device_, so that members destroyed in reverse order release the device object
  // ahead of its storage, even when SetUp stops early.
  CKeloStorage root_;
  CManagedObjectPtr<CKeloStoreDevice> device_;
};

TEST_F(ServiceNoteDialogs, ANewNoteWithAConditionIsStoredInTheDeviceOnceWithTheResultTypedOffered) {
  // The dialog keeps a reference to the engines, so they are declared first and destroyed after
  // it.
  const kelo::app::CEngineServices no_engines;
  CDialogServiceNotes dialog(no_engines);
  dialog.SetDevice(device_->GetStorage());
  // Registered before DoModal, which returns only when the dialog has ended; steps written after
  // that call would come too late to act on it.
  WhenShown<CDialogServiceNotes>([](CDialogServiceNotes& d) {
    // Without a device module only the new empty note is offered.
    EXPECT_EQ(Entries(d.GetNoteCombo()), std::vector<std::string>{"(new service note)"});
    EXPECT_FALSE(d.GetControl(IDOK)->IsEnabled());
    static_cast<wxTextCtrl*>(d.GetControl(CDialogServiceNotes::kIdName))->SetValue("Door seal");
    static_cast<wxTextCtrl*>(d.GetControl(CDialogServiceNotes::kIdDescription))->SetValue("Change the door seal");
    static_cast<wxComboBox*>(d.GetControl(CDialogServiceNotes::kIdResult))->SetValue("seal changed");
    EXPECT_FALSE(d.GetControl(IDOK)->IsEnabled()) << "a note needs a condition";
    // Cancelled, the condition goes again.
    WhenShown<CDialogServiceNoteCondition>([](CDialogServiceNoteCondition& c) { EXPECT_TRUE(Press(&c, IDCANCEL)); });
    // The click is handled within Press, and the condition dialog it opens is modal, so the
    // handler for that dialog must be registered beforehand. When Press returns, the condition
    // dialog has ended and the list can be checked.
    EXPECT_TRUE(Press(&d, CDialogServiceNotes::kIdAdd));
    EXPECT_EQ(d.GetConditionList()->GetItemCount(), 0);
    WhenShown<CDialogServiceNoteCondition>([](CDialogServiceNoteCondition& c) {
      const std::vector<std::string> kinds = Entries(c.GetKindCombo());
      ASSERT_FALSE(kinds.empty());
      EXPECT_EQ(kinds.size(), 6u) << "no counter kind on a device without counters";
      // The index counts the kinds offered, not those of the model: with the counter kind left
      // out, hours is 0 and days is 1.
      Choose(c.GetKindCombo(), kinds[1]);  // days
      EXPECT_FALSE(c.GetCounterCombo()->IsEnabled());
      c.GetEdit(CDialogServiceNoteCondition::kIdValue)->SetValue("x");
      EXPECT_FALSE(c.GetControl(IDOK)->IsEnabled()) << "the value must match its mask";
      c.GetEdit(CDialogServiceNoteCondition::kIdValue)->SetValue("30");
      EXPECT_TRUE(c.GetControl(IDOK)->IsEnabled());
      EXPECT_TRUE(Screenshot(&c, "service-note-condition"));
      EXPECT_TRUE(Press(&c, IDOK));
    });
    EXPECT_TRUE(Press(&d, CDialogServiceNotes::kIdAdd));
    // ASSERT rather than EXPECT, since the next check reads row 0, which must exist.
    ASSERT_EQ(d.GetConditionList()->GetItemCount(), 1);
    EXPECT_EQ(d.GetConditionList()->GetItemText(0, 1), "30");
    EXPECT_TRUE(d.GetControl(IDOK)->IsEnabled());
    EXPECT_TRUE(Screenshot(&d, "service-notes"));
    EXPECT_TRUE(Press(&d, IDOK));
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The notes are read from the device again, so the checks below see what was stored and not the
  // copy the dialog worked on.
  const std::vector<CManagedObjectPtr<Note>> notes = NotesOf(*device_);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->GetName().str(), "Door seal");
  EXPECT_EQ(notes[0]->GetResultRequest().str(), "seal changed");
  CStringArray choices;
  notes[0]->GetResultChoices(choices);
  ASSERT_GE(choices.GetSize(), 1);
  // The result typed in the dialog is expected as the last choice; the size check above keeps the
  // index from becoming -1.
  EXPECT_EQ(choices[choices.GetSize() - 1].str(), "seal changed");
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = notes[0]->GetConditions(false, false);
  ASSERT_TRUE(conditions);
  CManagedObjectPtr<Condition> condition = conditions->GetFirst();
  ASSERT_TRUE(condition);
  EXPECT_EQ(condition->GetInterval(), ULONG{Condition::INTERVAL_DAYS});
  EXPECT_EQ(condition->GetValueText().str(), "30");
}

// Cancel runs before OK on the same note. Had cancelling stored the new name, the second pass
// would find "Yearly validation" in the combo where it expects "Validation".
TEST_F(ServiceNoteDialogs, AnEditedNoteReplacesTheStoredOneAndCancelLeavesItAsItWas) {
  CManagedObjectPtr<Note> stored = AddNote("Validation", Condition::INTERVAL_YEARS, false);
  // A note whose type and requested result the model fixes.
  stored->SetOptions(Note::OPTION_FIXED, false);
  stored->Commit();
  // This is the name of the note's storage, not the name the operator sees; it shows at the end
  // whether the note was replaced or changed in place.
  const std::string old_name = stored->GetStorage().GetName().str();
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button);
    const kelo::app::CEngineServices no_engines;
    CDialogServiceNotes dialog(no_engines);
    dialog.SetDevice(device_->GetStorage());
    dialog.SetServiceNote(NotesOf(*device_)[0]->GetStorage());
    WhenShown<CDialogServiceNotes>([button](CDialogServiceNotes& d) {
      EXPECT_EQ(Entries(d.GetNoteCombo()), std::vector<std::string>{"Validation"});
      EXPECT_FALSE(d.GetControl(CDialogServiceNotes::kIdType)->IsEnabled());
      EXPECT_FALSE(d.GetControl(CDialogServiceNotes::kIdResult)->IsEnabled());
      EXPECT_TRUE(d.GetControl(CDialogServiceNotes::kIdName)->IsEnabled());
      EXPECT_TRUE(d.GetControl(CDialogServiceNotes::kIdDescription)->IsEnabled());
      static_cast<wxTextCtrl*>(d.GetControl(CDialogServiceNotes::kIdName))->SetValue("Yearly validation");
      EXPECT_TRUE(Press(&d, button));
    });
    dialog.DoModal();
  }
  // The second pass replaced the note this pointer refers to, so it is let go before the device's
  // notes are read again.
  stored = nullptr;
  const std::vector<CManagedObjectPtr<Note>> notes = NotesOf(*device_);
  ASSERT_EQ(notes.size(), 1u) << "the device holds the note once";
  EXPECT_EQ(notes[0]->GetName().str(), "Yearly validation");
  EXPECT_NE(notes[0]->GetStorage().GetName().str(), old_name) << "a copy under a new name";
}

TEST_F(ServiceNoteDialogs, TheConditionKeepsTheTextsTypedForEachKindAndAnUnofferedKindBecomesTheFirst) {
  CManagedObjectPtr<Note> note = AddNote("Check", Condition::INTERVAL_DAYS, false);
  CManagedObjectPtr<Condition> condition = note->GetConditions(false, false)->GetFirst();
  ASSERT_TRUE(condition);
  std::vector<std::string> kinds;
  CDialogServiceNoteCondition dialog;
  dialog.SetDevice(device_.Get());
  // The dialog gets a plain pointer, so the managed pointer above must live until DoModal returns;
  // the results are then read from the same condition.
  dialog.SetCondition(condition.Get());
  WhenShown<CDialogServiceNoteCondition>([&](CDialogServiceNoteCondition& c) {
    kinds = Entries(c.GetKindCombo());
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_EQ(c.GetKindCombo()->GetStringSelection().utf8_string(), kinds[1]);
    // The texts are followed per kind: days gets "14", hours starts empty and gets "8", then days
    // shows "14" and hours "8" again. Days is chosen last, so OK must store 14 and not the 8 typed
    // later.
    c.GetEdit(CDialogServiceNoteCondition::kIdValue)->SetValue("14");
    Choose(c.GetKindCombo(), kinds[0]);  // hours
    EXPECT_TRUE(c.GetEdit(CDialogServiceNoteCondition::kIdValue)->GetValue().empty());
    c.GetEdit(CDialogServiceNoteCondition::kIdValue)->SetValue("8");
    Choose(c.GetKindCombo(), kinds[1]);
    EXPECT_EQ(c.GetEdit(CDialogServiceNoteCondition::kIdValue)->GetValue(), "14");
    Choose(c.GetKindCombo(), kinds[0]);
    EXPECT_EQ(c.GetEdit(CDialogServiceNoteCondition::kIdValue)->GetValue(), "8");
    Choose(c.GetKindCombo(), kinds[5]);  // each new cycle: nothing to type
    EXPECT_FALSE(c.GetEdit(CDialogServiceNoteCondition::kIdValue)->IsEnabled());
    Choose(c.GetKindCombo(), kinds[1]);
    EXPECT_TRUE(Press(&c, IDOK));
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(condition->GetInterval(), ULONG{Condition::INTERVAL_DAYS});
  EXPECT_EQ(condition->GetValueText().str(), "14");

  // A counter condition on a device without counters: the first kind
  // offered is shown and stored.
  condition->SetInterval(Condition::INTERVAL_COUNTER, nullptr);
  // A second dialog on the same condition, whose kind was just set to one the device cannot offer.
  // Hours, the first entry, must be selected without any choice by the operator, and OK must store
  // it.
  CDialogServiceNoteCondition counter;
  counter.SetDevice(device_.Get());
  counter.SetCondition(condition.Get());
  WhenShown<CDialogServiceNoteCondition>([&](CDialogServiceNoteCondition& c) {
    EXPECT_EQ(c.GetSelectedKind(), ULONG{Condition::INTERVAL_HOURS});
    c.GetEdit(CDialogServiceNoteCondition::kIdValue)->SetValue("12");
    EXPECT_TRUE(Press(&c, IDOK));
  });
  ASSERT_EQ(counter.DoModal(), IDOK);
  EXPECT_EQ(condition->GetInterval(), ULONG{Condition::INTERVAL_HOURS});
}

// Two of the three notes are due. The first pass postpones both for a while; the second makes only
// the filter due again and postpones it for good, so each note ends in a different situation.
TEST_F(ServiceNoteDialogs, TheAdviceListsTheDueNotesAndPostponesThem) {
  CManagedObjectPtr<Note> due = AddNote("Door seal", Condition::INTERVAL_DAYS, true);
  CManagedObjectPtr<Note> later = AddNote("Validation", Condition::INTERVAL_YEARS, false);
  CManagedObjectPtr<Note> forever = AddNote("Filter", Condition::INTERVAL_HOURS, true);
  for (bool never_again : {false, true}) {
    SCOPED_TRACE(never_again);
    // The filter falls due again; the door seal stays postponed.
    if (never_again) forever->SetPostponedUntil(COleDateTime(0.0), false);
    CDialogServiceNoteAdvice dialog;
    dialog.SetDevice(device_.Get());
    WhenShown<CDialogServiceNoteAdvice>([&](CDialogServiceNoteAdvice& d) {
      EXPECT_NE(d.GetTitle().find("Autoclave 3"), wxString::npos) << d.GetTitle();
      std::vector<std::string> shown;
      for (unsigned i = 0; i < d.GetNoteList()->GetCount(); ++i) shown.push_back(d.GetNoteList()->GetString(i).utf8_string());
      // Sorted because the test checks which notes are listed, not their order.
      std::sort(shown.begin(), shown.end());
      if (!never_again) {
        EXPECT_EQ(shown, (std::vector<std::string>{"Door seal", "Filter"}));
        // AddNote gives all notes the same description, so this holds whichever entry is selected
        // at the start.
        EXPECT_EQ(static_cast<wxTextCtrl*>(d.GetControl(CDialogServiceNoteAdvice::kIdDescription))->GetValue(),
                  "Change the door seal");
        EXPECT_TRUE(Screenshot(&d, "service-note-advice"));
      } else {
        EXPECT_EQ(shown, std::vector<std::string>{"Filter"}) << "postponed notes are not listed again";
      }
      // SetValue sends no event in wxWidgets, so this works only if the dialog reads the box
      // itself when OK is pressed.
      static_cast<wxCheckBox*>(d.GetControl(CDialogServiceNoteAdvice::kIdNeverAgain))->SetValue(never_again);
      EXPECT_TRUE(Press(&d, IDOK));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  // The door seal keeps its state from the first pass, the filter has its own from the second, and
  // the validation was never listed because its year is not over.
  EXPECT_EQ(due->GetState(), ULONG{Note::STATE_POSTPONED});
  EXPECT_EQ(forever->GetState(), ULONG{Note::STATE_POSTPONED});
  EXPECT_EQ(later->GetState(), ULONG{Note::STATE_NOT_DUE});
  EXPECT_GT(due->GetPostponedUntil(), COleDateTime::GetCurrentTime());
  EXPECT_LT(due->GetPostponedUntil().GetYear(), 9999) << "until tomorrow";
  // Year 9999 stands for never again here, while the door seal's date above must lie ahead but
  // before that year.
  EXPECT_EQ(forever->GetPostponedUntil().GetYear(), 9999);
}

}  // namespace
