// The property view's headless rules: the display filter, the row
// factory's plans and fits, the read-only rule, the forwarded
// notifications, the merging of queued changes, accessory flags and the
// value difference.
#include <gtest/gtest.h>

#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccomvariant.h"
#include "views/option_tree/option_tree_item.h"
#include "views/property/map_accessory.h"
#include "views/property/map_changes.h"
#include "views/property/notify_codes.h"
#include "views/property/property_rules.h"
#include "views/property/value_difference.h"

namespace kelo::views::property {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_NONE;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::views::option_tree;

// Covers the filter behind IsShownProperty. A property needs a display bit that matches the view's
// type, must not be hidden, and has to meet the extra condition of a required or clearing view.
TEST(PropertyRules, TheDisplayFilter) {
  // The hidden bit 0x2 gives way only when 0x1000 and a surveillance view come together; either
  // one alone leaves the property out. A required view accepts ui 0x1 or display 0x1, while a
  // clearing view wants ui 0x8 and refuses 0x1.
  const struct {
    std::uint32_t type, display, ui;
    bool shown;
  } cases[] = {
      {kDefaultPropertyType, 0x4, 0, true},
      {kDefaultPropertyType, 0x8, 0, true},
      {kDefaultPropertyType, 0x20, 0, true},
      {kDefaultPropertyType, 0x0, 0, false},              // belongs to no group
      {pvptDevice, 0x8, 0, false},                        // a record property on a device view
      {kDefaultPropertyType, 0x4 | 0x2, 0, false},        // hidden
      {kDefaultPropertyType, 0x4 | 0x2 | 0x1000, 0, false},
      {kDefaultPropertyType | pvptSurveillance, 0x4 | 0x2 | 0x1000, 0, true},
      {kDefaultPropertyType | pvptSurveillance, 0x4 | 0x2, 0, false},
      {pvptRecord | pvptRequired, 0x8, 0, false},
      {pvptRecord | pvptRequired, 0x8, 0x1, true},
      {pvptRecord | pvptRequired, 0x8 | 0x1, 0, true},    // the primary heads its folder
      {pvptRecord | pvptClearing, 0x8, 0x8, true},
      {pvptRecord | pvptClearing, 0x8, 0x1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsShown(c.type, c.display, c.ui), c.shown) << std::hex << c.type << " " << c.display << " " << c.ui;
}

// PlanRow decides what CreateRow builds, and RowFits decides whether ApplyChange may reload an
// existing row. Both work from the same inputs and have to agree.
TEST(PropertyRules, TheRowFactoryPlansAKindAndItsOptionsPerControlAndType) {
  // Inputs left out take their defaults: {2, 0x10000} has no mask and plans a plain edit, while
  // the same pair with false has one and plans a filter edit. The accessory flag and the look flag
  // follow, so a combo box with its flag set becomes a radio row.
  const struct {
    RowInputs in;
    std::optional<RowPlan> plan;
  } cases[] = {
      {{1, 0x30000}, RowPlan{kKindStatic, BindingKind::kStatic}},
      {{2, 0x10000}, RowPlan{kKindEdit, BindingKind::kEdit}},
      {{2, 0x100000}, RowPlan{kKindEdit, BindingKind::kEdit, 0x400}},
      {{2, 0x200000}, RowPlan{kKindEdit, BindingKind::kEdit, 0x40000, 0x40}},
      {{2, 0x10000, false}, RowPlan{kKindFilterEdit, BindingKind::kFilterEdit}},
      {{2, 0x70000}, RowPlan{kKindIpAddress, BindingKind::kIpAddress}},
      {{2, 0xC0000}, RowPlan{kKindFilterEdit, BindingKind::kFilterEdit, 0, 0, true}},
      {{2, 0x80000, false}, RowPlan{kKindFilterEdit, BindingKind::kFilterEdit}},
      {{2, 0x30000}, std::nullopt},
      {{5, 0}, RowPlan{kKindCheckBox, BindingKind::kCheckBox, 0xC00}},
      {{5, 0, true, 0, pvgfCheckbox3d}, RowPlan{kKindCheckBox, BindingKind::kCheckBox, 0xE00}},
      {{7, 0}, RowPlan{kKindComboBox, BindingKind::kComboBox}},
      {{7, 0, true, pvafComboAsRadio}, RowPlan{kKindRadio, BindingKind::kRadio, 0x800}},
      {{9, 0x30000}, RowPlan{kKindColor, BindingKind::kColor, 0x20000}},
      {{9, 0x110000}, RowPlan{kKindFile, BindingKind::kFile, 0x48000, 0, false, false, 73}},
      {{9, 0x10000}, std::nullopt},
      {{3, 0}, RowPlan{kKindStatic, BindingKind::kEmpty}},
  };
  for (const auto& c : cases) {
    // An expected nullopt means that CreateRow makes no row for this control and type.
    EXPECT_EQ(PlanRow(c.in), c.plan) << c.in.control << " " << std::hex << c.in.type;
    // A planned kind must fit its own inputs, or a fresh row would be treated as outdated on its
    // first update. Control 3 is left out because its plain row never fits, although its plan
    // names a kind.
    if (c.plan && c.in.control != 3) {
      EXPECT_TRUE(RowFits(c.in, c.plan->kind));
    }
  }
  EXPECT_FALSE(RowFits({3, 0}, kKindStatic));  // plain rows never fit
  // Without the accessory flag a combo property no longer fits a radio row; with the flag, on the
  // next line, it does.
  EXPECT_FALSE(RowFits({7, 0}, kKindRadio));
  EXPECT_TRUE(RowFits({7, 0, true, pvafComboAsRadio}, kKindRadio));
  // A mask calls for a filter edit, so a plain edit row stops fitting when the property gains one.
  EXPECT_FALSE(RowFits({2, 0x10000, false}, kKindEdit));
}

// The view's mode and the property's own lock each suffice to make a row read-only. Only when
// neither applies does the edit word count.
TEST(PropertyRules, ReadOnlyRowsAndFocusableProperties) {
  // The edit word is matched with the view's type: 0x1 lets a device view edit but not a record
  // view, and 0x2 opens the record view. With no word the row is editable, and a word of 0 locks
  // it for the default type.
  const struct {
    bool view, itself;
    std::optional<std::uint32_t> edit;
    std::uint32_t type;
    bool read_only;
  } cases[] = {
      {true, false, std::nullopt, kDefaultPropertyType, true}, {false, true, std::nullopt, kDefaultPropertyType, true},
      {false, false, std::nullopt, pvptNone, false},            {false, false, 0x1, pvptDevice, false},
      {false, false, 0x1, pvptRecord, true},                    {false, false, 0x2, pvptRecord, false},
      {false, false, 0x4, pvptUser, false},                     {false, false, 0x0, kDefaultPropertyType, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRowReadOnly(c.view, c.itself, c.edit, c.type), c.read_only);
  // Display 0x4 with control 2 or 9 can take the focus. A static control, a true first argument or
  // the hidden bit 0x2 each rule it out.
  EXPECT_TRUE(IsFocusable(false, 0x4, 2));
  EXPECT_TRUE(IsFocusable(false, 0x4, 9));
  EXPECT_FALSE(IsFocusable(false, 0x4, 1));
  EXPECT_FALSE(IsFocusable(true, 0x4, 2));
  EXPECT_FALSE(IsFocusable(false, 0x2, 5));
}

// Each tree code has one mask bit and one event number. The numbers do not follow the order of the
// codes, so the table spells out each triple: -1103 needs bit 256 and gives event 6.
TEST(PropertyRules, TreeNotificationsMapToEventsUnderTheirMaskBits) {
  const struct {
    int code;
    std::uint32_t bit, event;
  } cases[] = {{-1101, 1, 1},    {-1102, 2, 2},    {-1103, 256, 6},  {-1105, 4, 3},    {-1106, 16, 5},
               {-1107, 512, 7},  {-1108, 8, 4},    {-1109, 1024, 8}, {-1110, 2048, 9}, {-1111, 4096, 10},
               {-1112, 32, 11},  {-1113, 64, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(EventForNotification(c.code, c.bit), c.event) << c.code;
    // With every bit except its own set, the code must still give nothing, which shows that no
    // other bit lets it through.
    EXPECT_EQ(EventForNotification(c.code, ~c.bit), std::nullopt) << c.code;
    EXPECT_EQ(EventForNotification(c.code, 0), std::nullopt) << c.code;
  }
  // -1104 is a gap inside the range and -2 lies outside it; even a full mask yields no event for
  // them.
  EXPECT_EQ(EventForNotification(-1104, ~0u), std::nullopt);
  EXPECT_EQ(EventForNotification(-2, ~0u), std::nullopt);
}

// The return value of the two Add methods matters as much as the merged type, because OnChanged
// uses it to decide whether a storage's change has to post a pass.
TEST(PropertyRules, QueuedChangesMergePerObjectAndKeepTheirFirstPlace) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  ASSERT_TRUE(root.IsValid());
  const CKeloProperty a = root.CreateProperty(1);
  const CKeloProperty b = root.CreateProperty(2);
  const CKeloProperty c = root.CreateProperty(3);
  const CKeloStorage child = root.CreateStorage("child");
  ASSERT_TRUE(a.IsValid() && b.IsValid() && c.IsValid() && child.IsValid());

  CMapChanges changes;
  // True comes back only for this first change. The valid ones that follow join a queue that
  // already has its pass on the way.
  EXPECT_TRUE(changes.AddPropertyChange(a, STORE_CHANGE_TYPE_UPDATE));   // the queue was empty
  EXPECT_FALSE(changes.AddPropertyChange(a, STORE_CHANGE_TYPE_UPDATE));  // once only
  EXPECT_FALSE(changes.AddPropertyChange(b, STORE_CHANGE_TYPE_INSERT));
  EXPECT_FALSE(changes.AddPropertyChange(b, STORE_CHANGE_TYPE_DELETE));  // insert then delete: delete
  EXPECT_FALSE(changes.AddPropertyChange(c, STORE_CHANGE_TYPE_DELETE));
  EXPECT_FALSE(changes.AddPropertyChange(c, STORE_CHANGE_TYPE_UPDATE));  // delete stays
  EXPECT_FALSE(changes.AddStorageChange(child, STORE_CHANGE_TYPE_INSERT));
  EXPECT_FALSE(changes.AddStorageChange(child, STORE_CHANGE_TYPE_UPDATE));  // insert stays
  // An invalid property is not queued, so the final Pop below finds nothing left.
  EXPECT_FALSE(changes.AddPropertyChange(CKeloProperty(), STORE_CHANGE_TYPE_UPDATE));

  // Holds a plain pointer; the properties and the child storage above keep the objects alive for
  // the whole test.
  struct Popped {
    LONG type;
    IUnknown* object;
  };
  // Nine calls leave four entries, in the order in which the objects first came. The later delete
  // of `b` changes its type but not its second place.
  const std::vector<Popped> expected = {{STORE_CHANGE_TYPE_UPDATE, a.GetInterface()},
                                        {STORE_CHANGE_TYPE_DELETE, b.GetInterface()},
                                        {STORE_CHANGE_TYPE_DELETE, c.GetInterface()},
                                        {STORE_CHANGE_TYPE_INSERT, child.GetInterface()}};
  for (const Popped& p : expected) {
    LONG type = -1;
    // Both are fresh on each turn, so an object left from the previous entry cannot be taken for
    // the current one.
    CKeloStorage storage;
    CKeloProperty property;
    ASSERT_TRUE(changes.Pop(type, storage, property));
    EXPECT_EQ(type, p.type);
    // An entry carries either a property or a storage, and the valid property tells which, as in
    // ApplyChange. The cast gives both branches one pointer type.
    IUnknown* object = property.IsValid() ? static_cast<IUnknown*>(property.GetInterface()) : storage.GetInterface();
    EXPECT_EQ(object, p.object);
  }
  LONG type = -1;
  CKeloStorage storage;
  CKeloProperty property;
  EXPECT_FALSE(changes.Pop(type, storage, property));
  // Once drained, the queue reports true again, so the next burst of changes gets its own pass. A
  // change of type NONE counts too.
  EXPECT_TRUE(changes.AddPropertyChange(a, STORE_CHANGE_TYPE_NONE));  // empty again
}

// Flags belong to a storage class and a property id, not to one object, so each property with that
// id in a storage of that class shares them.
TEST(PropertyRules, AccessoryFlagsAreKeptPerStorageClassAndPropertyId) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  root.SetClass("{11111111-2222-3333-4444-555555555555}");
  const CKeloProperty shown = root.CreateProperty(7);
  CMapAccessory map;
  // The class is read back from the storage, so the key has the spelling that the storage itself
  // reports.
  const std::string klass = root.GetClass().GetString();
  EXPECT_TRUE(map.Set(klass, 7, CComVariant(3u)));
  EXPECT_EQ(map.Lookup(shown), 3u);
  // An id without an entry gives 0, the same as no flags; Lookup does not tell the two apart.
  EXPECT_EQ(map.Lookup(klass, 8), 0u);
  // An empty variant takes the flags away again, and Set still reports success.
  EXPECT_TRUE(map.Set(klass, 7, CComVariant()));
  EXPECT_EQ(map.Lookup(shown), 0u);
  // An invalid property has no class to look under and gives 0 as well.
  EXPECT_EQ(map.Lookup(CKeloProperty()), 0u);

  // The stage class as the record format spells it, partly in small
  // letters: the storage gives it back in capitals, one key either way.
  CKeloStorage stage = root.CreateStorage("Stage");
  stage.SetClass("{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1}");
  EXPECT_TRUE(map.Set("{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1}", 4, CComVariant(2u)));
  // The flags were stored under the mixed spelling and are found through the storage, whose class
  // reads back in capitals.
  EXPECT_EQ(map.Lookup(stage.CreateProperty(4)), 2u);
}

// Stored and shown values are compared by meaning and not by variant type, so a value that merely
// changed its type on the way through an editor is no difference.
TEST(PropertyRules, ValueDifferences) {
  // Empty equals both blank text and zero, in either order, but it differs from "12" and from a
  // true boolean.
  CComVariant empty;
  CComVariant blank(u"");
  CComVariant text(u"12");
  CComVariant zero(0u);
  CComVariant twelve(12u);
  CComVariant other(13u);
  // Signed and unsigned 12 are equal, and so are the text "12" and the number 12; against 13 the
  // text differs.
  CComVariant signed_twelve(12L);
  // The members are references. The temporary boolean in the last row lives as long as the array,
  // because brace initialisation binds it directly to the member.
  const struct {
    const VARIANT& stored;
    const VARIANT& shown;
    bool differ;
  } cases[] = {
      {empty, empty, false},   {empty, blank, false},         {blank, empty, false},  {empty, zero, false},
      {zero, empty, false},    {empty, text, true},           {text, empty, true},    {twelve, twelve, false},
      {twelve, other, true},   {signed_twelve, twelve, false}, {text, twelve, false}, {text, other, true},
      {empty, CComVariant(true), true},
  };
  int n = 0;
  for (const auto& c : cases) EXPECT_EQ(ValuesDiffer(c.stored, c.shown), c.differ) << n++;
}

}  // namespace
}  // namespace kelo::views::property
