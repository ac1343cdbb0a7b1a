// The field definition dialogs on the real storage objects: the buttons
// follow the input, a definition makes the round trip through the dialog,
// a field added to a device in a device file is read back from the file
// after it was closed, a field is edited in place, and what the store
// cannot hold or the user cancels changes nothing. Screenshots go into the
// build tree.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/temporary_profile.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/fields/dialog_property_edit.h"
#include "frame/dialogs/fields/dialog_property_edit_ext.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_user_defined.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreUserDefined;
using kelo::store::CKeloStoreUserFields;

namespace {

using namespace kelo::dialogs;
using kelo::ui::testing::modal::Press;
using kelo::ui::testing::modal::WhenShown;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// Given to the fixture's storage as its class before any test wraps that storage in a
// CKeloStoreDevice.
constexpr const char* kDeviceClass = "{13A66127-23AF-4680-867E-3C06B57F0887}";

// Keeps the order shown, so one comparison checks both the texts and their positions.
std::vector<std::string> Entries(wxListBox* list) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
  return entries;
}

// Reads the stored array without the dialog's own ChoiceTexts, so a mistake there cannot confirm
// itself here. A field whose choices are not an array of strings gives an empty result.
std::vector<std::string> Choices(const CKeloProperty& field) {
  std::vector<std::string> texts;
  const CComVariant choices = field.GetChoices();
  if (choices.vt != (VT_ARRAY | VT_BSTR)) return texts;
  LONG upper = -1;
  SafeArrayGetUBound(choices.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    BSTR text = nullptr;
    SafeArrayGetElement(choices.parray, &i, &text);
    texts.push_back(CString(text).GetString());
    // The element was handed out as a copy and is freed once its text has been taken.
    SysFreeString(text);
  }
  return texts;
}

// Types into an edit as the keyboard would: the dialog hears the change.
void Type(wxTextCtrl* edit, const wxString& text) { edit->SetValue(text); }

// Selects an entry as a click would: the dialog hears the selection.
void Select(wxListBox* list, int index) {
  // SetSelection sends no event of its own, so the event is built and delivered by hand; without
  // it the buttons would not follow the new selection.
  list->SetSelection(index);
  wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
  selected.SetEventObject(list);
  selected.SetInt(index);
  list->GetEventHandler()->ProcessEvent(selected);
}

// Walks the enumerator until it hands out an invalid property, which marks the end. An empty
// storage gives 0.
int PropertyCount(const CKeloStorage& storage) {
  int count = 0;
  CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  for (CKeloProperty p = properties.GetFirst(); p.IsValid(); p = properties.GetNext()) ++count;
  return count;
}

// Gives each test a new file in a temporary profile, holding one storage for a device. Message
// boxes go to boxes_, which keeps their texts for the tests to check.
class FieldDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded before any dialog is built, because the tests compare captions with their English
    // wording.
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    kelo::ui::SetDialogProvider(&boxes_);
    file_ = (profile_.root() / "devices.vdb").string();
    root_ = CKeloStorage::CreateFile(file_.c_str(), 1);
    ASSERT_TRUE(root_.IsValid());
    device_ = root_.CreateStorage("Autoclave");
    ASSERT_TRUE(device_.SetClass(kDeviceClass));
  }
  void TearDown() override {
    Settle();
    // The device is let go before the root that contains it, and both before the profile with the
    // file goes away.
    device_ = CKeloStorage();
    root_ = CKeloStorage();
    // The provider points into this fixture, so it must be taken back before the fixture is
    // destroyed.
    kelo::ui::SetDialogProvider(nullptr);
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  // The device as the file holds it after it was committed and closed.
  CKeloStorage Reopened() {
    // Both levels are committed, the device first and then the root that contains it.
    EXPECT_TRUE(device_.Commit());
    EXPECT_TRUE(root_.Commit());
    // Both handles are dropped so that what is read next comes from the file and not from the
    // objects that wrote it. device_ stays empty afterwards; the reopened device exists only in
    // the returned value.
    device_ = CKeloStorage();
    root_ = CKeloStorage();
    root_ = CKeloStorage::OpenFile(file_.c_str(), 1);
    return root_.IsValid() ? root_.GetStorage("Autoclave") : CKeloStorage();
  }

  // Runs the dialog; `act` fills it in and ends it.
  template <class Dialog>
  int Run(Dialog& dialog, std::function<void(Dialog&)> act) {
    // The action has to be registered before DoModal, which returns only when the dialog has
    // ended. An action that leaves the dialog open would keep the test waiting.
    WhenShown<Dialog>(std::move(act));
    return dialog.DoModal();
  }

  // Declared before the storages and therefore destroyed after them.
  kelo::app::testing::TemporaryProfile profile_;
  kelo::ui::testing::CAnsweringDialogs boxes_;
  std::string file_;
  CKeloStorage root_;
  CKeloStorage device_;
};

TEST_F(FieldDialogs, TheButtonsFollowTheInputAndTheDefinitionMakesTheRoundTrip) {
  CDialogPropertyEdit dialog;
  dialog.SetFieldName("Load");
  dialog.SetValues({"small", "", "large"});
  dialog.SetRequired(true);
  const int result = Run<CDialogPropertyEdit>(dialog, [](CDialogPropertyEdit& d) {
    wxListBox* list = d.GetValueList();
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"small", "large"})) << "blank entries are not shown";
    // No caption was set, so this is the dialog's own, which reads the same as the one for user
    // fields.
    EXPECT_EQ(d.GetTitle(), "User fields");
    EXPECT_TRUE(static_cast<wxCheckBox*>(d.GetControl(CDialogPropertyEdit::kIdRequired))->GetValue());
    struct Expected {
      bool add, remove, up, down;
    };
    auto states = [&] {
      return Expected{d.GetControl(CDialogPropertyEdit::kIdAdd)->IsEnabled(),
                      d.GetControl(CDialogPropertyEdit::kIdRemove)->IsEnabled(),
                      d.GetControl(CDialogPropertyEdit::kIdUp)->IsEnabled(),
                      d.GetControl(CDialogPropertyEdit::kIdDown)->IsEnabled()};
    };
    // Expected has no comparison operator, so the four states are compared one by one.
    auto same = [](Expected a, Expected b) { return a.add == b.add && a.remove == b.remove && a.up == b.up && a.down == b.down; };
    EXPECT_TRUE(same(states(), {false, false, false, false})) << "no value typed, nothing selected";
    Type(d.GetValueEdit(), "   ");
    EXPECT_FALSE(d.GetControl(CDialogPropertyEdit::kIdAdd)->IsEnabled()) << "blanks are no value";
    Type(d.GetValueEdit(), "  medium ");
    // Adding trims the text, puts it at the end of the list and empties the edit: "  medium "
    // becomes the third entry, "medium".
    EXPECT_TRUE(Press(&d, CDialogPropertyEdit::kIdAdd));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"small", "large", "medium"}));
    EXPECT_TRUE(d.GetValueEdit()->GetValue().empty());
    // The selection decides which moves are offered.
    const struct {
      int selected;
      Expected expected;
    } cases[] = {{0, {false, true, false, true}}, {1, {false, true, true, true}}, {2, {false, true, true, false}}};
    // With three entries, index 0 can only move down, 1 can move both ways and 2 only up. Add is
    // expected to stay off, as nothing has been typed since the last value was added.
    for (const auto& c : cases) {
      Select(list, c.selected);
      EXPECT_TRUE(same(states(), c.expected)) << c.selected;
    }
    // Index 2 is still selected from the last case, so "medium" moves from 2 to 1, changing places
    // with "large", and the selection moves along with it.
    EXPECT_TRUE(Press(&d, CDialogPropertyEdit::kIdUp));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"small", "medium", "large"}));
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_TRUE(Screenshot(&d, "field-definition"));
    // A blank name cannot be confirmed.
    Type(d.GetNameEdit(), "  ");
    // Two blanks count as no name, just as blanks count as no value above.
    EXPECT_FALSE(d.GetControl(IDOK)->IsEnabled());
    Type(d.GetNameEdit(), " Load size ");
    // SetValue on a check box sends no event, so IsAtClearing can be true below only if the box
    // itself is read on OK.
    static_cast<wxCheckBox*>(d.GetControl(CDialogPropertyEdit::kIdClearing))->SetValue(true);
    EXPECT_TRUE(Press(&d, IDOK));
  });
  EXPECT_EQ(result, IDOK);
  // The name comes back without the blanks typed around it, and the values in the order left by
  // the move. Required was set before the dialog and not touched in it, so it has to survive the
  // trip.
  EXPECT_EQ(std::string(dialog.GetFieldName()), "Load size");
  std::vector<std::string> values;
  for (const CString& value : dialog.GetValues()) values.push_back(value.GetString());
  EXPECT_EQ(values, (std::vector<std::string>{"small", "medium", "large"}));
  EXPECT_TRUE(dialog.IsRequired());
  EXPECT_TRUE(dialog.IsAtClearing());
}

TEST_F(FieldDialogs, RemovingTheLastEntryLeavesNothingSelectedAndItsTextInTheEdit) {
  CDialogPropertyEdit dialog;
  dialog.SetFieldName("Shift");
  dialog.SetValues({"early"});
  EXPECT_EQ(Run<CDialogPropertyEdit>(dialog, [](CDialogPropertyEdit& d) {
              Select(d.GetValueList(), 0);
              // The only entry goes, so there is no neighbour to select and the three buttons that
              // need a selection must go off.
              EXPECT_TRUE(Press(&d, CDialogPropertyEdit::kIdRemove));
              EXPECT_EQ(d.GetValueList()->GetCount(), 0u);
              EXPECT_EQ(d.GetValueEdit()->GetValue(), "early");
              for (int id : {CDialogPropertyEdit::kIdRemove, CDialogPropertyEdit::kIdUp, CDialogPropertyEdit::kIdDown})
                EXPECT_FALSE(d.GetControl(id)->IsEnabled()) << id;
              EXPECT_TRUE(Press(&d, IDCANCEL));
            }),
            IDCANCEL);
}

TEST_F(FieldDialogs, AddedFieldsAreStoredInTheDeviceFileAndReadBackAfterItClosed) {
  struct Case {
    int kind;
    std::vector<std::string> values;
  };
  // All cases share one device. The first has to make the user fields section, the second has to
  // find it and add to it, and the third makes the routine test section with a field that has no
  // value.
  const Case cases[] = {{CDialogPropertyEditExt::kKindUserFields, {"Sterilisation 2"}},
                        {CDialogPropertyEditExt::kKindUserFields, {"early", "late"}},
                        {CDialogPropertyEditExt::kKindRoutineTest, {}}};
  int index = 0;
  for (const Case& c : cases) {
    // The trace is taken before the increment and the name after it, so trace 0 belongs to "Field
    // 1".
    SCOPED_TRACE(index);
    const std::string name = "Field " + std::to_string(++index);
    // A new dialog for each case, destroyed at the end of the pass, so none of them still holds
    // the device when the file is reopened.
    CDialogPropertyEditExt dialog(c.kind, false);
    dialog.SetStorage(device_);
    ASSERT_EQ(Run<CDialogPropertyEditExt>(dialog,
                                          [&](CDialogPropertyEditExt& d) {
                                            Type(d.GetNameEdit(), name);
                                            for (const std::string& value : c.values) {
                                              Type(d.GetValueEdit(), value);
                                              Press(&d, CDialogPropertyEdit::kIdAdd);
                                            }
                                            static_cast<wxCheckBox*>(d.GetControl(CDialogPropertyEdit::kIdRequired))
                                                ->SetValue(true);
                                            // The index has already been raised, so 1 means the
                                            // first case and only one picture is taken.
                                            if (index == 1) {
                                              EXPECT_TRUE(Screenshot(&d, "field-definition-new"));
                                            }
                                            EXPECT_TRUE(Press(&d, IDOK));
                                          }),
              IDOK);
    // The dialog keeps the new field only after the store has read back as asked.
    EXPECT_TRUE(dialog.GetField().IsValid());
  }
  CKeloStoreDevice device(Reopened());
  CManagedObjectPtr<CKeloStoreUserFields> fields = device.GetUserFields(false, false);
  ASSERT_TRUE(fields);
  // The section did not exist before, so its caption must have been written while the first field
  // was added. The text is kept as the name of the caption property.
  EXPECT_EQ(std::string(fields->GetStorage().GetProperty(CKeloStoreUserDefined::CAPTION).GetName()), "User fields");
  const CKeloProperty text = fields->FindFieldByName("Field 1");
  ASSERT_TRUE(text.IsValid());
  EXPECT_EQ(text.GetControl(), ULONG{spcEdit});
  EXPECT_EQ(std::string(text.Build()), "Sterilisation 2");
  // The whole value is compared: only the required box was ticked, so no other option may be set.
  EXPECT_EQ(text.GetUi(), ULONG{spuRequired});
  EXPECT_EQ(text.GetDisplay(), ULONG{spdDevice | spdRecord | spdPrint});
  const CKeloProperty choice = fields->FindFieldByName("Field 2");
  ASSERT_TRUE(choice.IsValid());
  EXPECT_EQ(choice.GetControl(), ULONG{spcCombo});
  EXPECT_EQ(Choices(choice), (std::vector<std::string>{"early", "late"}));
  // A new choice field starts with its first value, "early", as the chosen one.
  EXPECT_EQ(std::string(choice.Build()), "early");
  CManagedObjectPtr<CKeloStoreRoutineTest> test = device.GetRoutineTest(false, false);
  ASSERT_TRUE(test);
  const CKeloProperty empty = test->FindFieldByName("Field 3");
  ASSERT_TRUE(empty.IsValid());
  // OK without any value still makes a field, and its text is empty.
  EXPECT_TRUE(std::string(empty.Build()).empty());
}

TEST_F(FieldDialogs, AFieldIsEditedInPlaceAndBothBoxesClearedLeaveItsOptionsEmpty) {
  CManagedObjectPtr<CKeloStoreUserFields> fields = CKeloStoreDevice(device_).GetUserFields(true, false);
  ASSERT_TRUE(fields);
  CStringArray sizes;
  sizes.Add("S");
  sizes.Add("M");
  // Both options start switched on, so clearing the boxes below has something to change.
  const CKeloProperty size = fields->AddChoiceField("Size", sizes, 28, true, true, false);
  ASSERT_TRUE(size.IsValid());
  // With this kind the dialog has to find the section from the field's parent. The title checked
  // below shows that it recognised the user fields.
  CDialogPropertyEditExt dialog(CDialogPropertyEditExt::kKindOfField, true);
  dialog.SetField(size);
  ASSERT_EQ(Run<CDialogPropertyEditExt>(dialog,
                                        [](CDialogPropertyEditExt& d) {
                                          EXPECT_EQ(d.GetTitle(), "User fields");
                                          EXPECT_EQ(Entries(d.GetValueList()), (std::vector<std::string>{"S", "M"}));
                                          for (int id : {CDialogPropertyEdit::kIdRequired, CDialogPropertyEdit::kIdClearing})
                                            static_cast<wxCheckBox*>(d.GetControl(id))->SetValue(false);
                                          // One value left: a text field.
                                          Select(d.GetValueList(), 0);
                                          // Removing "S" leaves "M" alone. One value is too few
                                          // for a choice, so the field must change from spcCombo
                                          // to spcEdit with the text "M".
                                          Press(&d, CDialogPropertyEdit::kIdRemove);
                                          Type(d.GetNameEdit(), "Size of load");
                                          EXPECT_TRUE(Press(&d, IDOK));
                                        }),
            IDOK);
  fields = nullptr;
  CKeloStoreDevice device(Reopened());
  // The new name finds the field after reopening, so the rename reached the file together with the
  // other changes.
  const CKeloProperty edited = device.GetUserFields(false, false)->FindFieldByName("Size of load");
  ASSERT_TRUE(edited.IsValid());
  EXPECT_EQ(edited.GetUi(), 0u);
  EXPECT_EQ(edited.GetControl(), ULONG{spcEdit});
  EXPECT_EQ(std::string(edited.Build()), "M");
}

TEST_F(FieldDialogs, WhatCannotBeEditedOrStoredOrIsCancelledChangesNothing) {
  CManagedObjectPtr<CKeloStoreRoutineTest> test = CKeloStoreDevice(device_).GetRoutineTest(true, false);
  ASSERT_TRUE(test);
  CKeloProperty flag = test->AddField("Checked", "", 28, false, false, false);
  // The field is first made as a text field and then given a control that Prepare does not accept.
  ASSERT_TRUE(flag.SetControl(spcBox));
  ASSERT_TRUE(test->Commit());
  {
    // A field of another control is not edited here: no dialog shows.
    CDialogPropertyEditExt other(CDialogPropertyEditExt::kKindOfField, true);
    other.SetField(flag);
    EXPECT_EQ(other.DoModal(), IDCANCEL);
    // No window shows that DoModal gave up in Prepare, before the base class could build the
    // dialog.
    EXPECT_FALSE(other.HasWindow());
  }
  // Nor one of no known section, nor a new one without a device.
  CKeloStorage loose = CKeloStorage::CreateTemporary(1);
  CDialogPropertyEditExt unknown(CDialogPropertyEditExt::kKindOfField, true);
  // The parent is a plain temporary storage and neither of the two sections, so the kind stays
  // unsettled.
  unknown.SetField(loose.CreateProperty(5));
  EXPECT_EQ(unknown.DoModal(), IDCANCEL);
  // Here the kind is known, but SetStorage was never called, so there is no valid storage to add
  // to.
  EXPECT_EQ(CDialogPropertyEditExt(CDialogPropertyEditExt::kKindUserFields, false).DoModal(), IDCANCEL);

  // A name the stored texts cannot hold is refused with a message; the
  // dialog stays open, and cancelling it then stores nothing.
  auto dialog_holder = std::make_unique<CDialogPropertyEditExt>(CDialogPropertyEditExt::kKindUserFields, false);
  CDialogPropertyEditExt& dialog = *dialog_holder;
  dialog.SetStorage(device_);
  ASSERT_EQ(Run<CDialogPropertyEditExt>(dialog,
                                        [this](CDialogPropertyEditExt& d) {
                                          Type(d.GetNameEdit(), wxString::FromUTF8("Temperatur \xE2\x9C\x93"));
                                          Press(&d, IDOK);
                                          Settle();
                                          EXPECT_TRUE(d.IsShown());
                                          // Just one message: the base class refuses the name, and
                                          // CanCloseWithOk returns before it tries to store, so
                                          // the text about a failed store does not follow. The
                                          // message has to show the character at fault.
                                          ASSERT_EQ(boxes_.texts.size(), 1u);
                                          EXPECT_NE(boxes_.texts[0].find("\xE2\x9C\x93"), std::string::npos)
                                              << boxes_.texts[0];
                                          EXPECT_TRUE(Press(&d, IDCANCEL));
                                        }),
            IDCANCEL);
  // The field is set only after a successful add, so it is still empty here.
  EXPECT_FALSE(dialog.GetField().IsValid());
  // The file is read back once nothing holds the device any more.
  dialog_holder.reset();
  // The section and the field belong to the same device and have to be let go as well.
  test = nullptr;
  flag = CKeloProperty();
  CKeloStoreDevice device(Reopened());
  // Asked this way, GetUserFields returns nothing for a missing section instead of making one, so
  // the check does not change what it looks at.
  EXPECT_FALSE(device.GetUserFields(false, false)) << "no section was made";
  // A field left behind by the refused dialogs in this section would make it 3.
  EXPECT_EQ(PropertyCount(device.GetRoutineTest(false, false)->GetStorage()), 2) << "caption and the one field";
}

}  // namespace
