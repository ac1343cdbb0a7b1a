// The property view as the frame's pages host it: created by class id
// under a virtual display, bound to a storage whose properties become rows
// of every kind, edited by keyboard, validated, written late, following
// change events, and keeping its column position in the settings.
#include "views/property/property_view.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "devices/framework/testing/test_sink.h"
#include "platform/atl/ccomvariant.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/view_control.h"
#include "views/colour_popup/colour_popup.h"
#include "views/common/filter_edit.h"
#include "views/option_tree/option_tree_info.h"
#include "views/option_tree/option_tree_item_check_box.h"
#include "views/option_tree/option_tree_item_color.h"
#include "views/option_tree/option_tree_item_combo_box.h"
#include "views/option_tree/option_tree_item_edit.h"
#include "views/option_tree/option_tree_item_file.h"
#include "views/option_tree/option_tree_item_filter_edit.h"
#include "views/option_tree/option_tree_item_ip_address.h"
#include "views/option_tree/option_tree_item_radio.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_window.h"
#include "views/property/notify_codes.h"

namespace kelo::views::property {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

namespace ot = kelo::views::option_tree;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr ULONG kRecord = 0x8;  // display: a record property

struct Planned {
  ULONG id;
  const char* name;
  ULONG control;
  ULONG type;
  CComVariant value;
  ULONG display = kRecord;
};

CKeloProperty Add(const CKeloStorage& storage, const Planned& planned) {
  CKeloProperty property = storage.CreateProperty(planned.id);
  property.SetName(planned.name);
  property.SetControl(planned.control);
  property.SetType(planned.type);
  property.SetDisplay(planned.display);
  property.SetValue(planned.value, false, true);
  return property;
}

CComVariant Text(const char* text) { return CComVariant(kelo::text::Utf8ToUtf16(text).c_str()); }

class PropertyView : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "property view", wxDefaultPosition, wxSize(420, 480));
    ASSERT_EQ(host_.Create(kelo::views::CLSID_ComGuiPropertyView, frame_, 201), S_OK);
    view_ = host_.Query<IGuiPropertyView2>();
    ASSERT_TRUE(view_);
    control_ = static_cast<CComGuiPropertyView*>(view_.Get());
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
    root_.SetClass("{6E1C0B52-3F4A-4C55-9F3E-0D5A7E1B2C41}");
  }
  void TearDown() override {
    if (view_) view_->SetStorage(nullptr);
    view_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }
  ot::COptionTree& Tree() const { return control_->GetTreeWindow()->Model(); }
  ot::COptionTreeList& List() const { return *control_->GetTreeWindow()->GetList(); }
  template <class Row = ot::COptionTreeItem>
  Row* RowOf(const CKeloProperty& property) const {
    return dynamic_cast<Row*>(control_->FindRow(property));
  }
  void Bind() {
    ASSERT_EQ(view_->SetStorage(root_.GetDispatch()), S_OK);
    Settle();
  }

  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiPropertyView2> view_;
  CComGuiPropertyView* control_ = nullptr;
  CKeloStorage root_ = CKeloStorage::CreateTemporary(1);
};

TEST_F(PropertyView, EveryPropertyBecomesARowOfItsKindShowingItsValue) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {11, "Cycle", 1, 0x10000, Text("Section"), kRecord | 0x1});
  const CKeloProperty name = Add(section, {12, "Operator", 2, 0x10000, Text("Anna")});
  const CKeloProperty secret = Add(section, {13, "Password", 2, 0x100000, Text("abc")});
  const CKeloProperty note = Add(section, {14, "Note", 2, 0x200000, Text("two\nlines")});
  const CKeloProperty count = Add(section, {15, "Count", 2, 0xC0000, CComVariant(42u)});
  const CKeloProperty address = Add(section, {16, "Address", 2, 0x70000, CComVariant(0xC0A80001u)});
  const CKeloProperty released = Add(section, {17, "Released", 5, 0, CComVariant(true)});
  const CKeloProperty program = Add(section, {18, "Program", 7, 0, Text("Fast")});
  program.SetChoiceList([] {
    CStringArray choices;
    choices.Add("Normal");
    choices.Add("Fast");
    return choices;
  }());
  program.SetValue(Text("Fast"), false, true);
  const CKeloProperty colour = Add(section, {19, "Colour", 9, 0x30000, CComVariant(0x0000FFu)});
  const CKeloProperty folder = Add(section, {20, "Folder", 9, 0x110000, Text("/srv/records")});
  const CKeloProperty serial = Add(section, {21, "Serial", 1, 0, Text("SN-1")});
  const CKeloProperty none = Add(section, {22, "Nothing", 2, 0x30000, Text("x")});
  Bind();

  const struct {
    const CKeloProperty& property;
    int kind;
    const char* shown;
  } rows[] = {
      {name, ot::kKindEdit, "Anna"},         {secret, ot::kKindEdit, "***"},
      {count, ot::kKindFilterEdit, "42"},    {address, ot::kKindIpAddress, "192.168.0.1"},
      {released, ot::kKindCheckBox, "Checked"}, {program, ot::kKindComboBox, "Fast"},
      {colour, ot::kKindColor, "RGB (255, 0, 0)"}, {folder, ot::kKindFile, "/srv/records"},
      {serial, ot::kKindStatic, "SN-1"},
  };
  for (const auto& r : rows) {
    ot::COptionTreeItem* row = RowOf(r.property);
    ASSERT_TRUE(row) << r.shown;
    EXPECT_EQ(row->GetKind(), r.kind) << r.shown;
    EXPECT_EQ(row->GetValueText(), r.shown);
    EXPECT_EQ(row->GetId(), reinterpret_cast<ot::COptionTreeItem::Id>(r.property.GetInterface()));
  }
  ot::COptionTreeItem* multi = RowOf(note);
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->GetRowHeight(), 44);
  EXPECT_EQ(RowOf(none), nullptr);  // a control and type without a row
  // The rows stand under the section's folder row, in id order.
  ot::COptionTreeItem* folder_row = RowOf(name)->GetParent();
  ASSERT_TRUE(folder_row);
  EXPECT_EQ(folder_row->GetLabel(), "Cycle");
  EXPECT_EQ(folder_row->GetChildren().front().get(), RowOf(name));
  EXPECT_TRUE(Screenshot(frame_, "property_view_rows"));

  // The colour row opens its pop-up with the row's colour marked.
  auto* colour_row = RowOf<ot::COptionTreeItemColor>(colour);
  ASSERT_TRUE(colour_row);
  Tree().SelectItem(colour_row);
  colour_row->Activate();
  ASSERT_TRUE(colour_row->GetPopup());
  EXPECT_EQ(colour_row->GetPopup()->GetChosenCell(), 16);  // red
  Settle();
  EXPECT_TRUE(WaitUntil([&] { return colour_row->GetPopup()->IsShownOnScreen(); }));
  EXPECT_TRUE(Screenshot(colour_row->GetPopup(), "property_view_colour_popup"));
  colour_row->GetPopup()->MoveHighlight(13);  // blue
  colour_row->GetPopup()->HandleKey(WXK_RETURN);
  EXPECT_EQ(colour.GetValueULong(), 0xFF0000u);
  EXPECT_EQ(colour_row->GetPopup(), nullptr);

  // An IP address is taken from its four fields.
  auto* ip_row = RowOf<ot::COptionTreeItemIPAddress>(address);
  ip_row->GetField(3)->ChangeValue("7");
  ip_row->Commit();
  EXPECT_EQ(address.GetValueULong(), 0xC0A80007u);
  // A value that does not parse under the property's format writes nothing.
  auto* count_row = RowOf<ot::COptionTreeItemEdit>(count);
  count_row->Activate();
  count_row->SetText("not a number");
  count_row->Commit();
  EXPECT_EQ(count.GetValueULong(), 42u);
  // A check box writes at once.
  auto* check_row = RowOf<ot::COptionTreeItemCheckBox>(released);
  check_row->Toggle();
  EXPECT_FALSE(released.GetValueBool());
}

TEST_F(PropertyView, AMaskedRowMarksAMismatchAndItsFormatDecidesTheValue) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Batch data", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty batch = Add(section, {11, "Batch", 2, 0x10000, Text("AB-1")});
  ASSERT_TRUE(batch.SetMask("[A-Z]{2}-[0-9]+"));
  const CKeloProperty load = Add(section, {12, "Load", 2, 0x10000, Text("7")});
  Bind();
  auto* row = RowOf<ot::COptionTreeItemFilterEdit>(batch);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->GetKind(), ot::kKindFilterEdit);
  EXPECT_EQ(row->GetExpression(), "[A-Z]{2}-[0-9]+");
  ASSERT_TRUE(row->GetFilterEdit());
  // A text the mask cannot match is typed all the same and marked once
  // the box loses the focus.
  row->Activate();
  row->SetText("ab");
  EXPECT_EQ(row->GetText(), "ab");
  wxFocusEvent left(wxEVT_KILL_FOCUS, row->GetFilterEdit()->GetId());
  left.SetEventObject(row->GetFilterEdit());
  row->GetFilterEdit()->ProcessWindowEvent(left);
  EXPECT_TRUE(row->GetFilterEdit()->ShowsError());
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "property_view_masked_row"));
  // The row's text goes to the property as its format parses it.
  row->Commit();
  EXPECT_STREQ(CComVariantExt(batch.GetValue()).GetString().GetString(), "ab");
}

TEST_F(PropertyView, AFreshViewKeepsCollapsedRowsAndExpandedBindsExpandEverything) {
  const CKeloStorage section = root_.CreateStorage("section");
  const CKeloProperty head = Add(section, {11, "Head", 1, 0, Text(""), kRecord | 0x1 | 0x10000});
  const CKeloProperty child = Add(section, {12, "Child", 2, 0x10000, Text("x")});
  VARIANT_BOOL expanded = VARIANT_TRUE;
  ASSERT_EQ(view_->get_Expanded(&expanded), S_OK);
  EXPECT_EQ(expanded, VARIANT_FALSE);  // the default: each row keeps its own state
  Bind();
  ASSERT_TRUE(RowOf(head));
  EXPECT_FALSE(RowOf(head)->IsExpanded());
  EXPECT_FALSE(Tree().IsVisible(RowOf(child)));

  ASSERT_EQ(view_->put_Expanded(1), S_OK);  // any true value
  Bind();
  EXPECT_TRUE(RowOf(head)->IsExpanded());
  EXPECT_TRUE(Tree().IsVisible(RowOf(child)));
  EXPECT_EQ(Tree().GetSelection(), RowOf(head));
}

TEST_F(PropertyView, ValidationMarksRequiredRowsWithoutAValue) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Batch data", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty required = Add(section, {11, "Batch", 2, 0x10000, CComVariant()});
  required.SetUi(0x1);
  const CKeloProperty filled = Add(section, {12, "Load", 2, 0x10000, Text("7")});
  filled.SetUi(0x1);
  required.SetInfo("The batch number printed on the label.");
  Bind();
  ULONG marking = 0x0000FF;
  VARIANT_BOOL valid = VARIANT_TRUE;
  ASSERT_EQ(view_->Validate(&marking, &valid), S_OK);
  EXPECT_EQ(valid, VARIANT_FALSE);
  EXPECT_EQ(RowOf(required)->GetLabelColorIndex(true), 10);
  EXPECT_EQ(RowOf(required)->GetColor(10), 0x0000FFu);
  EXPECT_EQ(RowOf(filled)->GetLabelColorIndex(true), 6);
  EXPECT_EQ(view_->SetColor(2, 0), E_FAIL);
  EXPECT_EQ(RowOf(required)->GetColor(10), 0x0000FFu);
  // The info pane shows the selected row's description.
  Tree().SelectItem(RowOf(required));
  ot::COptionTreeInfo* info = control_->GetTreeWindow()->GetInfo();
  EXPECT_TRUE(info->IsShown());
  EXPECT_EQ(info->GetShownTexts().second, "The batch number printed on the label.");
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "property_view_invalid"));
  ASSERT_EQ(view_->SetGui(pvgfNoValidate | pvgfCheckbox3d), S_OK);
  ASSERT_EQ(view_->Validate(nullptr, &valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
}

TEST_F(PropertyView, TheKeyboardWalksTheRowsAndEnterWritesTheEditedValue) {
  // Rows under a folder row: the top-level rows are categories.
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Section", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty first = Add(section, {11, "First", 2, 0x10000, Text("a")});
  const CKeloProperty second = Add(section, {12, "Second", 2, 0x10000, Text("b")});
  Bind();
  CComVariant item(static_cast<IDispatch*>(first.GetInterface()));
  ASSERT_EQ(view_->SetFocusedItem(item, VARIANT_FALSE), S_OK);
  EXPECT_EQ(Tree().GetSelection(), RowOf(first));
  List().HandleKey(WXK_DOWN, false, false);
  EXPECT_EQ(Tree().GetSelection(), RowOf(second));
  List().HandleKey(WXK_UP, false, false);
  EXPECT_EQ(Tree().GetSelection(), RowOf(first));
  // Enter opens the editor, Enter again writes and moves on.
  List().HandleKey(WXK_RETURN, false, false);
  auto* editor = RowOf<ot::COptionTreeItemEdit>(first);
  ASSERT_TRUE(editor->IsActive());
  editor->SetText("typed");
  List().HandleKey(WXK_RETURN, false, false);
  EXPECT_EQ(first.Build(), CString("typed"));
  EXPECT_EQ(Tree().GetSelection(), RowOf(second));
  // Tab activates the next row; Escape there puts the value back.
  List().HandleKey(WXK_TAB, true, false);
  EXPECT_EQ(Tree().GetSelection(), RowOf(first));
  EXPECT_TRUE(editor->IsActive());
  editor->SetText("dropped");
  editor->Cancel();
  EXPECT_EQ(editor->GetText(), "typed");
  CComVariant focused;
  ASSERT_EQ(view_->GetFocusedItem(&focused), S_OK);
  EXPECT_EQ(focused.pdispVal, static_cast<IDispatch*>(first.GetInterface()));
  // Enter on the last row writes it and keeps it selected.
  auto* last = RowOf<ot::COptionTreeItemEdit>(second);
  Tree().SelectItem(last);
  last->Activate();
  last->SetText("last");
  List().HandleKey(WXK_RETURN, false, false);
  EXPECT_EQ(second.Build(), CString("last"));
  EXPECT_EQ(Tree().GetSelection(), last);
  EXPECT_FALSE(last->IsActive());
}

// On a Polish or Greek installation a name in its letters shows as it is
// stored and what the user types is stored whole, not as "?".
TEST_F(PropertyView, TextsInTheInstallationsLettersShowAndAreWrittenWhole) {
  struct Case {
    UINT page;
    const char* stored;
    const char* typed;
  } cases[] = {
      {1250, "Za\u017C\u00F3\u0142\u0107", "g\u0119\u015Bl\u0105 ja\u017A\u0144"},
      {1253, "\u0391\u03C0\u03BF\u03C3\u03C4\u03B5\u03AF\u03C1\u03C9\u03C3\u03B7", "\u03A0\u03C1\u03CC\u03B3\u03C1\u03B1\u03BC\u03BC\u03B1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const kelo::text::testing::ScopedAnsiCodePage installation(c.page);
    ASSERT_TRUE(installation.switched());
    const CKeloStorage section = root_.CreateStorage("section");
    Add(section, {10, "Section", 1, 0, Text(""), kRecord | 0x1});
    const CKeloProperty program = Add(section, {11, "Program", 2, 0x10000, Text(c.stored)});
    Bind();
    auto* row = RowOf<ot::COptionTreeItemEdit>(program);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetValueText(), c.stored);
    CComVariant item(static_cast<IDispatch*>(program.GetInterface()));
    ASSERT_EQ(view_->SetFocusedItem(item, VARIANT_FALSE), S_OK);
    List().HandleKey(WXK_RETURN, false, false);
    ASSERT_TRUE(row->IsActive());
    row->SetText(c.typed);
    List().HandleKey(WXK_RETURN, false, false);
    const CComVariant written = program.GetValue();
    ASSERT_EQ(written.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(written.bstrVal), kelo::text::Utf8ToUtf16(c.typed));
    EXPECT_TRUE(Screenshot(frame_, "property_view_code_page_" + std::to_string(c.page)));
    EXPECT_TRUE(root_.RemoveStorage(section));
  }
}

TEST_F(PropertyView, LateWritesWaitForPersistAndRefreshDiscardsThem) {
  const CKeloProperty name = Add(root_, {11, "Name", 2, 0x10000, Text("old")});
  ASSERT_EQ(view_->SetMode(kModeLateWrite | kModeListen), S_OK);
  Bind();
  auto* row = RowOf<ot::COptionTreeItemEdit>(name);
  ASSERT_TRUE(row);
  row->Activate();
  row->SetText("new");
  row->Commit();
  EXPECT_EQ(name.Build(), CString("old"));
  CComVariant dirty;
  ASSERT_EQ(view_->IsDirty(&dirty), S_OK);
  EXPECT_EQ(dirty.boolVal, VARIANT_TRUE);
  CComVariant shown;
  ASSERT_EQ(view_->GetValue(CComVariant(), CComVariant(static_cast<IDispatch*>(name.GetInterface())), CComVariant(),
                            &shown),
            S_OK);
  EXPECT_EQ(shown.vt, VT_BSTR);
  ASSERT_EQ(view_->Persist(0), S_OK);
  EXPECT_EQ(name.Build(), CString("new"));

  row->Activate();
  row->SetText("discarded");
  row->Commit();
  ASSERT_EQ(view_->Refresh(0), S_OK);
  EXPECT_EQ(row->GetText(), "new");
}

TEST_F(PropertyView, InListenModeChangesOfTheStorageReachTheRows) {
  const CKeloProperty name = Add(root_, {11, "Name", 2, 0x10000, Text("first")});
  ASSERT_EQ(view_->SetMode(kModeListen), S_OK);
  Bind();
  auto* row = RowOf<ot::COptionTreeItemEdit>(name);
  ASSERT_TRUE(row);
  name.SetValue(Text("second"), true, true);
  EXPECT_TRUE(WaitUntil([&] { return row->GetText() == "second"; }));

  // A row asked for before it exists is focused once it is made.
  CKeloProperty later = root_.CreateProperty(12);
  later.SetControl(2);
  later.SetType(0x10000);
  later.SetDisplay(kRecord);
  CComVariant item(static_cast<IDispatch*>(later.GetInterface()));
  EXPECT_EQ(view_->SetFocusedItem(item, VARIANT_FALSE), S_OK);
  later.SetName("Later");
  root_.NotifyClients(STORE_CHANGE_TYPE_INSERT, later.GetInterface());
  EXPECT_TRUE(WaitUntil([&] { return RowOf(later) != nullptr && Tree().GetSelection() == RowOf(later); }));

  // Expand and GetValue find rows through the listen map.
  EXPECT_EQ(view_->Expand(item, VARIANT_TRUE), S_OK);
  root_.NotifyClients(STORE_CHANGE_TYPE_DELETE, later.GetInterface());
  EXPECT_TRUE(WaitUntil([&] { return RowOf(later) == nullptr; }));
}

TEST_F(PropertyView, NotificationsReachTheClientsOnlyUnderTheirMaskBits) {
  const CKeloProperty first = Add(root_, {11, "First", 2, 0x10000, Text("a")});
  const CKeloProperty second = Add(root_, {12, "Second", 2, 0x10000, Text("b")});
  CComPtr<CTestSink> sink(new CTestSink(DIID__IGuiPropertyViewEvents));
  ASSERT_NE(sink->Advise(host_.GetControl()), 0u);
  Bind();
  Tree().SelectItem(RowOf(first));
  EXPECT_TRUE(sink->Calls().empty());  // mask 0: never
  ASSERT_EQ(view_->SetNotifyMask(pvnfSelectionChanged), S_OK);
  Tree().SelectItem(RowOf(second));
  RowOf<ot::COptionTreeItemEdit>(second)->SetText("c");  // -1112 is not in the mask
  const auto calls = sink->Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1].ulVal, 7u);
  EXPECT_EQ(calls[0].args[0].pdispVal, static_cast<IDispatch*>(second.GetInterface()));
  sink->Unadvise();
}

TEST_F(PropertyView, TheColumnPositionIsKeptPerStorageClassInTheSettings) {
  constexpr const char16_t* kPath = u"Software\\KeloPropertyViewTest";
  struct Cleanup {
    ~Cleanup() { RegDeleteTreeW(HKEY_CURRENT_USER, kPath); }
  } cleanup;
  Add(root_, {11, "Name", 2, 0x10000, Text("a")});
  ASSERT_EQ(view_->SetRegistry(CComVariant(kPath)), S_OK);
  EXPECT_EQ(view_->SetRegistry(CComVariant(5u)), E_FAIL);
  Bind();
  Tree().SetColumn(211);
  ASSERT_EQ(view_->SetStorage(nullptr), E_FAIL);  // saves the column of the storage bound so far
  Tree().SetColumn(100);
  Bind();
  EXPECT_EQ(Tree().GetColumn(), 211);
  // A drag past the right edge stops 25 pixels before it.
  const int width = List().GetClientSize().x;
  List().StartTracking();
  List().SetTrackingX(width + 50);
  List().StopTracking(true);
  EXPECT_EQ(Tree().GetColumn(), width - 25);
  List().StartTracking();
  List().SetTrackingX(3);
  List().HandleKey(WXK_ESCAPE, false, false);
  EXPECT_EQ(Tree().GetColumn(), width - 25);
}

// Without a column of the user's, the column makes room for the longest
// label as the language words it, up to the middle of the list; short
// labels leave it where it starts.
TEST_F(PropertyView, TheColumnMakesRoomForTheLongestLabelUpToTheListsMiddle) {
  enum Column { kStays, kFits, kHalf };
  struct Case {
    const char* what;
    std::vector<const char*> labels;
    Column column;
  };
  const Case cases[] = {
      {"a German password form", {"Name", "Vorl\u00E4ufiges Kennwort", "Kennwort wiederholt"}, kFits},
      {"short labels", {"Name", "Count"}, kStays},
      {"a label wider than half the list",
       {"Name", "Eine Beschriftung, die breiter ist als die halbe Liste, in der sie steht"}, kHalf},
  };
  ASSERT_EQ(view_->put_Expanded(1), S_OK);
  for (const Case& c : cases) {
    CKeloStorage form = CKeloStorage::CreateTemporary(1);
    const CKeloStorage section = form.CreateStorage("section");
    Add(section, {10, "Kennworteingabe", 1, 0x10000, Text(""), kRecord | 0x1});
    std::vector<CKeloProperty> rows;
    for (const char* label : c.labels)
      rows.push_back(Add(section, {static_cast<ULONG>(11 + rows.size()), label, 2, 0x10000, Text("x")}));
    ASSERT_EQ(view_->SetStorage(form.GetDispatch()), S_OK) << c.what;
    List().Refresh();
    List().Update();
    Settle();
    const int column = Tree().GetColumn();
    const int middle = List().GetClientSize().x / 2;
    ASSERT_GT(middle, ot::COptionTree::kDefaultColumn) << c.what;
    switch (c.column) {
      case kStays: EXPECT_EQ(column, ot::COptionTree::kDefaultColumn) << c.what; break;
      case kFits:
        EXPECT_GT(column, ot::COptionTree::kDefaultColumn) << c.what;
        EXPECT_LE(column, middle) << c.what;
        break;
      case kHalf: EXPECT_EQ(column, middle) << c.what; break;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const ot::COptionTreeItem* row = RowOf(rows[i]);
      ASSERT_TRUE(row) << c.what;
      const bool cut = c.column == kHalf && i + 1 == rows.size();
      EXPECT_EQ((row->GetTruncation() & ot::kLabelTruncated) != 0, cut) << c.what << ": " << row->GetLabel();
      if (!cut) {
        EXPECT_LE(row->GetLabelTextRect().right, column) << c.what << ": " << row->GetLabel();
      }
    }
  }
}

TEST_F(PropertyView, RadioRowsGrowPerOptionAndSkipTheFirstChoiceWhenAsked) {
  const CKeloStorage section = root_.CreateStorage("section");
  section.SetClass("{0B7D8E2A-51C4-4E0F-8A3B-6C2D9F1E4A57}");
  Add(section, {10, "Cycle", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty program = Add(section, {11, "Program", 7, 0, CComVariant(1u)});
  CStringArray choices;
  choices.Add("none");
  choices.Add("fast");
  choices.Add("slow");
  program.SetChoiceList(choices);
  program.SetValue(CComVariant(1u), false, true);
  ASSERT_EQ(view_->SetAccessory(CComVariant(section.GetClass().GetString()), CComVariant(11u),
                                CComVariant(static_cast<unsigned int>(pvafComboAsRadio | pvafIgnoreFirstValue))),
            S_OK);
  Bind();
  auto* radio = RowOf<ot::COptionTreeItemRadio>(program);
  ASSERT_TRUE(radio);
  ASSERT_EQ(radio->GetOptions().size(), 2u);
  EXPECT_EQ(radio->GetOptions()[0].text, "fast");
  EXPECT_EQ(radio->GetRowHeight(), 2 * 16 + 2);
  EXPECT_EQ(radio->GetCheckedIndex(), 0);  // value 1 is the first shown option
  radio->MoveCheck(1);
  EXPECT_EQ(program.Build(), CString("slow"));
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "property_view_radio"));
}

TEST_F(PropertyView, AChoiceIsWrittenAtOnceAndTheFirstChoiceStandsForNone) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Cycle", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty label = Add(section, {11, "Label", 1, 0, Text("read only")});
  const CKeloProperty program = Add(section, {12, "Program", 7, 0, Text("-")});
  CStringArray choices;
  choices.Add("-");
  choices.Add("Fast");
  choices.Add("Slow");
  program.SetChoiceList(choices);
  program.SetValue(Text("-"), false, true);
  program.SetUi(0x1);
  Bind();
  VARIANT_BOOL valid = VARIANT_TRUE;
  ASSERT_EQ(view_->Validate(nullptr, &valid), S_OK);
  EXPECT_EQ(valid, VARIANT_FALSE);  // the first choice is no choice

  // The storage's first editable property takes the focus.
  ASSERT_EQ(view_->SetFocusedItem(CComVariant(section.GetDispatch()), VARIANT_TRUE), S_OK);
  auto* combo = RowOf<ot::COptionTreeItemComboBox>(program);
  ASSERT_EQ(Tree().GetSelection(), combo);
  EXPECT_TRUE(combo->IsActive());
  ASSERT_EQ(combo->GetCount(), 3);
  combo->GetChoice()->SetSelection(2);
  wxCommandEvent chosen(wxEVT_CHOICE, combo->GetChoice()->GetId());
  chosen.SetEventObject(combo->GetChoice());
  chosen.SetInt(2);
  combo->GetChoice()->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(program.Build(), CString("Slow"));
  EXPECT_TRUE(combo->IsActive());
  ASSERT_EQ(view_->Validate(nullptr, &valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  // Without late writes Persist writes nothing of its own.
  program.SetValue(Text("Fast"), false, true);
  ASSERT_EQ(view_->Persist(0), S_OK);
  EXPECT_EQ(program.Build(), CString("Fast"));
  EXPECT_EQ(RowOf(label)->CanEdit(), false);
}

// Containers that call by name pass the marking colour by reference, by
// value or not at all.
TEST_F(PropertyView, ValidateAndHighlightAreReachedByName) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Cycle", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty required = Add(section, {11, "Batch", 2, 0x10000, CComVariant()});
  required.SetUi(0x1);
  Bind();
  auto invoke = [&](const char16_t* name, std::vector<CComVariant> arguments, VARIANT* result) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = view_->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    std::reverse(arguments.begin(), arguments.end());  // DISPPARAMS hold them last first
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return view_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
  };
  ULONG marking = 0x0000FF;
  CComVariant by_reference;
  by_reference.vt = VT_BYREF | VT_UI4;
  by_reference.pulVal = &marking;
  CComVariant valid;
  ASSERT_EQ(invoke(u"Validate", {by_reference}, &valid), S_OK);
  EXPECT_EQ(valid.vt, VT_BOOL);
  EXPECT_EQ(valid.boolVal, VARIANT_FALSE);
  EXPECT_EQ(RowOf(required)->GetColor(10), 0x0000FFu);
  // Without a colour the colours before stay.
  ASSERT_EQ(invoke(u"Validate", {CComVariant()}, &valid), S_OK);
  EXPECT_EQ(RowOf(required)->GetColor(10), 0x0000FFu);
  EXPECT_EQ(invoke(u"Validate", {CComVariant("red")}, &valid), DISP_E_TYPEMISMATCH);

  const CComVariant item(static_cast<IDispatch*>(required.GetInterface()));
  CComVariant none;
  ASSERT_EQ(invoke(u"Highlight", {item, CComVariant(0x00FF00u)}, &none), S_OK);
  EXPECT_TRUE(RowOf(required)->IsHighlighted());
  EXPECT_EQ(RowOf(required)->GetColor(12), 0x00FF00u);
  CComVariant null;
  null.vt = VT_NULL;
  ASSERT_EQ(invoke(u"Highlight", {item, null}, &none), S_OK);
  EXPECT_FALSE(RowOf(required)->IsHighlighted());
  EXPECT_EQ(invoke(u"Highlight", {CComVariant(3u), null}, &none), E_FAIL);
}

// Out of listen mode the view keeps no map of its rows, but it still
// finds a row by its id: to highlight it and to read what it shows, which
// a page that does not listen asks for when the user changed a value.
TEST_F(PropertyView, WithoutListenModeHighlightAndGetValueFindRows) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Cycle", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty name = Add(section, {11, "Name", 2, 0x10000, Text("x")});
  Bind();
  const CComVariant item(static_cast<IDispatch*>(name.GetInterface()));
  ULONG marking = 0x00FF0000;
  ASSERT_EQ(view_->Highlight(item, &marking), S_OK);
  EXPECT_EQ(RowOf(name)->GetLabelColorIndex(true), 12);
  EXPECT_EQ(RowOf(name)->GetColor(12), 0x00FF0000u);
  ASSERT_EQ(view_->Highlight(item, nullptr), S_OK);
  EXPECT_EQ(RowOf(name)->GetLabelColorIndex(true), 6);
  EXPECT_EQ(view_->Expand(item, VARIANT_TRUE), E_FAIL);
  auto* row = RowOf<ot::COptionTreeItemEdit>(name);
  ASSERT_TRUE(row);
  row->Activate();
  row->SetText("typed");
  CComVariant value;
  ASSERT_EQ(view_->GetValue(CComVariant(), item, CComVariant(), &value), S_OK);
  EXPECT_STREQ(CComVariantExt(value).GetString().GetString(), "typed");
  EXPECT_EQ(name.Build(), CString("x"));
  EXPECT_EQ(view_->GetValue(CComVariant(), CComVariant(3u), CComVariant(), &value), E_FAIL);
  EXPECT_EQ(view_->Highlight(CComVariant(3u), nullptr), E_FAIL);
  // The gui flags read back as set.
  ASSERT_EQ(view_->SetGui(pvgfNone), S_OK);
  ULONG gui = 7;
  ASSERT_EQ(view_->GetGui(&gui), S_OK);
  EXPECT_EQ(gui, 0u);
  EXPECT_EQ(view_->GetGui(nullptr), E_INVALIDARG);
}

// Answers the folder choice as a user would.
class CFolderAnswer : public kelo::ui::IDialogProvider {
 public:
  explicit CFolderAnswer(std::optional<std::string> answer) : answer_(std::move(answer)) {
    kelo::ui::SetDialogProvider(this);
  }
  ~CFolderAnswer() override { kelo::ui::SetDialogProvider(nullptr); }
  int ShowMessageBox(const kelo::ui::MessageBoxRequest&) override { return 0; }
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest& request) override {
    asked_title = request.title;
    asked_start = request.initial_folder;
    return answer_;
  }
  std::string asked_title;
  std::string asked_start;

 private:
  std::optional<std::string> answer_;
};

TEST_F(PropertyView, AFolderRowAsksForTheFolderAndWritesItWhenCommitted) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Paths", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty folder = Add(section, {11, "Export folder", 9, 0x110000, Text("/srv/old")});
  const CKeloProperty empty = Add(section, {12, "Archive folder", 9, 0x110000, Text("")});
  Bind();
  auto* row = RowOf<ot::COptionTreeItemFile>(folder);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->GetDialogFlags(), 73u);
  EXPECT_EQ(RowOf(empty)->GetValueText(), ot::COptionTreeItemFile::kNoSelection);
  {
    CFolderAnswer cancelled(std::nullopt);
    Tree().SelectItem(row);
    row->Activate();
    EXPECT_EQ(cancelled.asked_title, "Export folder");
    EXPECT_EQ(cancelled.asked_start, "/srv/old");
    EXPECT_EQ(row->GetPath(), "/srv/old");
  }
  CFolderAnswer chosen(std::string("/srv/new"));
  row->Activate();
  EXPECT_EQ(row->GetPath(), "/srv/new");
  EXPECT_EQ(folder.Build(), CString("/srv/old"));  // written when committed
  row->Commit();
  EXPECT_EQ(folder.Build(), CString("/srv/new"));
}

TEST_F(PropertyView, TheDefaultBoxOfAColourRowStandsForThePropertysDefaultColour) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Looks", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty colour = Add(section, {11, "Curve", 9, 0x30000, CComVariant(0x00336699u)});
  colour.SetDefaultULong(0x00336699u);
  Bind();
  auto* row = RowOf<ot::COptionTreeItemColor>(colour);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->GetDefaultColour(), 0x00336699u);
  colour.SetValue(CComVariant(0x000000FFu), false, true);
  ASSERT_EQ(view_->Refresh(0), S_OK);
  Tree().SelectItem(row);
  row->Activate();
  ASSERT_TRUE(row->GetPopup());
  EXPECT_EQ(row->GetPopup()->GetChosenCell(), 16);
  row->GetPopup()->MoveHighlight(colour::kDefaultCell);
  row->GetPopup()->HandleKey(WXK_RETURN);
  EXPECT_EQ(colour.GetValueULong(), 0x00336699u);  // the colour itself, not a marker
}

wxKeyEvent Key(int code) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = code;
  return key;
}

TEST_F(PropertyView, KeysReachTheListAndTheEditorsAsEventsAndRowsTellWhatTheyDo) {
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Settings", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty released = Add(section, {11, "Released", 5, 0, CComVariant(false)});
  const CKeloProperty colour = Add(section, {12, "Colour", 9, 0x30000, CComVariant(0x00FF00u)});
  const CKeloProperty name = Add(section, {13, "A rather long label that needs room", 2, 0x10000, Text("x")});
  CComPtr<CTestSink> sink(new CTestSink(DIID__IGuiPropertyViewEvents));
  ASSERT_NE(sink->Advise(host_.GetControl()), 0u);
  ASSERT_EQ(view_->SetNotifyMask(pvnfItemEditing | pvnfItemCommitted), S_OK);
  Bind();
  const auto events = [&] {
    std::vector<ULONG> ids;
    for (const auto& call : sink->Calls()) ids.push_back(call.args[1].ulVal);
    return ids;
  };

  // Down as a key event walks the rows; Space on the open check box
  // reports the edit, then the commit, and writes at once.
  Tree().SelectItem(RowOf(section.GetProperty(10)));
  wxKeyEvent down = Key(WXK_DOWN);
  List().GetEventHandler()->ProcessEvent(down);
  auto* check = RowOf<ot::COptionTreeItemCheckBox>(released);
  ASSERT_EQ(Tree().GetSelection(), check);
  check->Activate();
  const std::size_t before = events().size();  // selecting a check box commits it
  wxKeyEvent space = Key(WXK_SPACE);
  check->GetEditorWindow()->GetEventHandler()->ProcessEvent(space);
  EXPECT_TRUE(released.GetValueBool());
  const std::vector<ULONG> after = events();
  EXPECT_EQ(std::vector<ULONG>(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()),
            (std::vector<ULONG>{11, 3}));

  // Cancelling the colour pop-up keeps the property's colour and still
  // reports the edit.
  auto* colour_row = RowOf<ot::COptionTreeItemColor>(colour);
  Tree().SelectItem(colour_row);
  colour_row->Activate();
  ASSERT_TRUE(colour_row->GetPopup());
  colour_row->GetPopup()->MoveHighlight(0);
  colour_row->GetPopup()->HandleKey(WXK_ESCAPE);
  EXPECT_EQ(colour_row->GetColour(), 0x00FF00u);
  EXPECT_EQ(colour.GetValueULong(), 0x00FF00u);
  EXPECT_EQ(events().back(), 11u);

  // Enter in the text box writes through the list.
  auto* edit = RowOf<ot::COptionTreeItemEdit>(name);
  Tree().SelectItem(edit);
  edit->Activate();
  edit->SetText("entered");
  wxKeyEvent enter = Key(WXK_RETURN);
  edit->GetTextBox()->GetEventHandler()->ProcessEvent(enter);
  EXPECT_TRUE(WaitUntil([&] { return name.Build() == CString("entered"); }));

  // In a box of several lines Enter stays in the box and Tab moves on.
  const CKeloProperty note = Add(section, {14, "Note", 2, 0x200000, Text("one")});
  Bind();
  auto* lines = RowOf<ot::COptionTreeItemEdit>(note);
  ASSERT_TRUE(lines);
  Tree().SelectItem(lines);
  lines->Activate();
  wxKeyEvent line_enter = Key(WXK_RETURN);
  lines->GetTextBox()->GetEventHandler()->ProcessEvent(line_enter);
  Settle();
  EXPECT_TRUE(lines->IsActive());
  wxKeyEvent tab = Key(WXK_TAB);
  lines->GetTextBox()->GetEventHandler()->ProcessEvent(tab);
  EXPECT_TRUE(WaitUntil([&] { return !lines->IsActive(); }));
  edit = RowOf<ot::COptionTreeItemEdit>(name);
  check = RowOf<ot::COptionTreeItemCheckBox>(released);

  // The read-only mode reaches every row at once.
  ASSERT_EQ(view_->SetMode(kModeReadOnly), S_OK);
  EXPECT_TRUE(edit->IsReadOnly());
  EXPECT_TRUE(check->IsReadOnly());
  ASSERT_EQ(view_->SetMode(0), S_OK);
  EXPECT_FALSE(edit->IsReadOnly());

  // A double click on the splitter fits the column to the widest label.
  Settle();
  List().Refresh();
  List().Update();
  List().AutoSizeColumn();
  EXPECT_EQ(Tree().GetColumn(), std::min(List().GetClientSize().x - 25, edit->GetLabelTextRect().right + 3));
  EXPECT_GT(Tree().GetColumn(), 150);
  sink->Unadvise();
}

// Types the text into the property's row as the user does: the row's text
// box, each key through the toolkit, then Enter.
void TypeInto(CComGuiPropertyView& control, const CKeloProperty& property, const std::string& text) {
  auto* row = dynamic_cast<ot::COptionTreeItemEdit*>(control.FindRow(property));
  ASSERT_NE(row, nullptr);
  control.GetTreeWindow()->Model().SelectItem(row);
  row->Activate();
  wxTextCtrl* box = row->GetTextBox();
  ASSERT_NE(box, nullptr);
  box->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == box; }));
  box->SelectAll();
  wxUIActionSimulator keys;
  for (std::size_t typed = 1; typed <= text.size(); ++typed) {
    const char key = text[typed - 1];
    const bool capital = std::isupper(static_cast<unsigned char>(key)) != 0;
    keys.Char(capital ? std::tolower(static_cast<unsigned char>(key)) : key, capital ? wxMOD_SHIFT : wxMOD_NONE);
    ASSERT_TRUE(WaitUntil([&] { return row->GetText() == text.substr(0, typed); })) << row->GetText();
  }
  wxKeyEvent enter = Key(WXK_RETURN);
  box->GetEventHandler()->ProcessEvent(enter);
  Settle();
}

// A save writes what the user changed and nothing else, so that a value
// another view wrote meanwhile stays; a value the user changed that was
// changed meanwhile too refuses the save, with a message.
TEST_F(PropertyView, ASaveWritesOnlyTheUsersChangesAndRefusesOverValuesChangedMeanwhile) {
  const CKeloProperty name = Add(root_, {11, "Name", 2, 0x10000, Text("Anna")});
  const CKeloProperty place = Add(root_, {12, "Place", 2, 0x10000, Text("Ward 1")});
  ASSERT_EQ(view_->SetMode(kModeLateWrite), S_OK);
  Bind();
  // Another view of the same storage, beside it, which writes at once.
  kelo::ui::CViewControlHost other_host;
  ASSERT_EQ(other_host.Create(kelo::views::CLSID_ComGuiPropertyView, frame_, 202), S_OK);
  CComPtr<IGuiPropertyView2> other = other_host.Query<IGuiPropertyView2>();
  ASSERT_TRUE(other);
  host_.GetWindow()->SetSize(0, 0, 210, 480);
  other_host.GetWindow()->SetSize(210, 0, 210, 480);
  ASSERT_EQ(other->SetMode(kModeListen), S_OK);
  ASSERT_EQ(other->SetStorage(root_.GetDispatch()), S_OK);
  Settle();
  auto& other_control = *static_cast<CComGuiPropertyView*>(other.Get());

  ASSERT_NO_FATAL_FAILURE(TypeInto(*control_, name, "Berg"));
  ASSERT_NO_FATAL_FAILURE(TypeInto(other_control, place, "Ward 2"));
  EXPECT_EQ(place.Build(), CString("Ward 2"));
  EXPECT_EQ(name.Build(), CString("Anna"));
  ASSERT_EQ(view_->Persist(0), S_OK);
  EXPECT_EQ(name.Build(), CString("Berg"));
  EXPECT_EQ(place.Build(), CString("Ward 2"));

  // Following the storage, the view keeps an unsaved change of the user's
  // when the stored value changes under it; the save is then refused whole.
  ASSERT_EQ(view_->SetMode(kModeLateWrite | kModeListen), S_OK);
  ASSERT_EQ(view_->Refresh(0), S_OK);
  ASSERT_NO_FATAL_FAILURE(TypeInto(*control_, place, "Ward 3"));
  ASSERT_NO_FATAL_FAILURE(TypeInto(*control_, name, "Carl"));
  ASSERT_NO_FATAL_FAILURE(TypeInto(other_control, place, "Ward 4"));
  Settle();
  EXPECT_EQ(RowOf<ot::COptionTreeItemEdit>(place)->GetText(), "Ward 3");
  kelo::ui::testing::CAnsweringDialogs dialogs;
  kelo::ui::SetDialogProvider(&dialogs);
  EXPECT_EQ(view_->Persist(0), E_FAIL);
  kelo::ui::SetDialogProvider(nullptr);
  ASSERT_EQ(dialogs.texts.size(), 1u);
  EXPECT_EQ(dialogs.texts[0], std::string(CComGuiPropertyView::kChangedBehindText) + "\nPlace");
  EXPECT_EQ(place.Build(), CString("Ward 4"));
  EXPECT_EQ(name.Build(), CString("Berg"));
  // The refused value shows as stored; the other change is saved next time.
  EXPECT_EQ(RowOf<ot::COptionTreeItemEdit>(place)->GetText(), "Ward 4");
  EXPECT_TRUE(Screenshot(frame_, "property-view-changed-meanwhile"));
  ASSERT_EQ(view_->Persist(0), S_OK);
  EXPECT_EQ(name.Build(), CString("Carl"));
  EXPECT_EQ(place.Build(), CString("Ward 4"));
  other->SetStorage(nullptr);
  other_host.Destroy();
}

// Two text rows typed into as a user does, with the keys alone: Enter
// opens the first row's editor, the text typed, Enter writes it and moves
// on, Enter opens the next row's editor, which takes the keys typed next.
TEST_F(PropertyView, EnterGoesFromRowToRowAndTheOpenedEditorTakesTheKeys) {
  using kelo::ui::testing::ClickOn;
  using kelo::ui::testing::PressKey;
  using kelo::ui::testing::TypeText;
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Section", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty first = Add(section, {11, "First", 2, 0x10000, Text("")});
  const CKeloProperty second = Add(section, {12, "Second", 2, 0x10000, Text("")});
  Bind();
  // Without a window manager the frame has the keyboard only once clicked.
  wxWindow* list = &List();
  ASSERT_TRUE(WaitUntil([&] {
    if (wxWindow::FindFocus() == list) return true;
    ClickOn(list, wxPoint(20, list->GetClientSize().y - 20));
    return false;
  }));
  ASSERT_EQ(view_->SetFocusedItem(CComVariant(static_cast<IDispatch*>(first.GetInterface())), VARIANT_FALSE), S_OK);
  for (const char* typed : {"Abc", "Def"}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(PressKey(WXK_RETURN));
    ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) != nullptr; }, 10000))
        << "the opened editor has not the keys";
    ASSERT_TRUE(TypeText(typed));
    ASSERT_TRUE(PressKey(WXK_RETURN));
  }
  EXPECT_TRUE(Screenshot(frame_, "property-view-typed-row-to-row"));
  EXPECT_EQ(first.Build(), CString("Abc"));
  EXPECT_EQ(second.Build(), CString("Def"));
}


// A tick in a check box row, given with the mouse as a user gives it: the
// first click on the box ticks it and writes the value, also when another
// row held the selection (as after typing a name); a click on the open
// box clears it again.
TEST_F(PropertyView, EachClickOnACheckBoxTicksOrClearsItFromTheFirstOn) {
  using kelo::ui::testing::ClickOn;
  const CKeloStorage section = root_.CreateStorage("section");
  Add(section, {10, "Account", 1, 0, Text(""), kRecord | 0x1});
  const CKeloProperty name = Add(section, {11, "Name", 2, 0x10000, Text("Anna")});
  const CKeloProperty change = Add(section, {12, "Change password", 5, 0, CComVariant(false)});
  Bind();
  auto* check = RowOf<ot::COptionTreeItemCheckBox>(change);
  ASSERT_NE(check, nullptr);
  // The box stands at the start of the row's value, as the row draws it.
  const auto middle_of = [](const ot::OptionRect& value, int x) { return wxPoint(value.left + x, (value.top + value.bottom) / 2); };
  const wxPoint box = middle_of(check->GetValueRect(), 6);
  const wxPoint name_value = middle_of(RowOf(name)->GetValueRect(), 40);
  const struct {
    bool from_another_row;
    bool ticked;
  } clicks[] = {{true, true}, {false, false}, {true, true}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(testing::Message() << "from another row " << click.from_another_row << ", ticked " << click.ticked);
    if (click.from_another_row) {
      // A window manager may still be placing the frame just shown, and a
      // click where it stood a moment ago misses: it is given again.
      bool opened = false;
      for (int tries = 0; tries < 5 && !opened; ++tries) {
        ASSERT_TRUE(ClickOn(&List(), name_value));
        opened = WaitUntil([&] { return RowOf(name)->IsActive(); }, 2000);
      }
      ASSERT_TRUE(opened) << "the name's row did not open";
    }
    ASSERT_TRUE(ClickOn(&List(), box));
    EXPECT_TRUE(WaitUntil([&] { return change.GetValueBool() == click.ticked; }, 5000))
        << "one click left the box as it was";
    EXPECT_EQ(check->GetCheck(), click.ticked);
  }
  EXPECT_TRUE(Screenshot(frame_, "property-view-ticked-with-one-click"));
  EXPECT_EQ(name.Build(), CString("Anna"));
}

}  // namespace
}  // namespace kelo::views::property
