// The store base: class-based sections, the typed access shapes, property
// collection, data streams, file stores, permission objects, the store
// manager and the property factory.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/com/module_resources.h"
#include "store/kelo_store.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_manager_kelo.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_property_factory.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleWriter;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spfReadOnly;
using kelo::storage::sptBoolean;
using kelo::storage::sptEnum;
using kelo::storage::spuNone;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CPropertyMap;
using kelo::corelib::CManagedObjectPtr;

namespace {

// The texts that the string ids in these tests lead to. A format text holds the choices of a
// property, split by a bar.
constexpr com::StringEntry kStrings[] = {
    {kCaptionText, u"Caption"},
    {kFormatText, u"No|Yes"},
    {kRightText, u"Right"},
};
KELO_STRING_TABLE(kStrings);

constexpr char kClassA[] = "{11111111-2222-3333-4444-555555555555}";
// Made up of letters only, so that a spelling in small letters differs in every digit when the
// comparison of classes is tested.
constexpr char kClassB[] = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

// Makes a child node; with a null class the node is left without one.
CKeloStorage Child(const CKeloStorage& parent, LPCSTR name, LPCSTR classId) {
  CKeloStorage child = parent.CreateStorage(name);
  if (classId != nullptr) child.SetClass(classId);
  return child;
}

using StoreBaseTest = StoreTest;

TEST_F(StoreBaseTest, SectionsAreFoundByClassAndCreatedUnderTheirName) {
  CKeloStore store(root_);
  // The node's name differs from the one asked for below, so it can be found only through its
  // class.
  Child(root_, "Renamed", kClassA).CreateProperty(4).SetValueULong(7, false, true);
  CKeloStorage found = store.OpenChildStorage(kClassA, "Section", false, false);
  ASSERT_TRUE(found.IsValid());
  EXPECT_EQ(found.GetName(), "Renamed");
  EXPECT_EQ(found.GetProperty(4).GetValueULong(), 7u);

  EXPECT_FALSE(store.OpenChildStorage(kClassB, "New", false, false).IsValid());
  EXPECT_FALSE(root_.GetStorage("New").IsValid()) << "create false makes nothing";

  // Counting starts after the first child was made, so the one insert expected below belongs to
  // New.
  ScopedChangeCounter events(root_);
  ASSERT_TRUE(events.advised());
  CKeloStorage created = store.OpenChildStorage(kClassB, "New", true, true);
  ASSERT_TRUE(created.IsValid());
  EXPECT_EQ(created.GetName(), "New");
  EXPECT_EQ(created.GetClass(), kClassB);
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 1);
  // The same interface pointer shows that the second call found the node and did not make another.
  EXPECT_EQ(store.OpenChildStorage(kClassB, "New", true, true).GetInterface(), created.GetInterface());
  EXPECT_EQ(events->Total(), 1u) << "a found section is not announced";
  // With a null class the search goes by name, without regard to case.
  EXPECT_EQ(store.OpenChildStorage(nullptr, "new", true, false).GetName(), "New") << "by name, never created";
}

// When the wanted name belongs to a node of another class, opening fails even with create set. The
// foreign node keeps its class and values, and no second node appears beside it.
TEST_F(StoreBaseTest, ASectionNameHeldByAnotherClassIsNeitherFoundNorTakenOver) {
  CKeloStore store(root_);
  Child(root_, "Section", kClassB).CreateProperty(4).SetValueULong(9, false, true);
  EXPECT_FALSE(store.OpenChildStorage(kClassA, "Section", true, true).IsValid());
  CKeloStorage foreign = root_.GetStorage("Section");
  EXPECT_EQ(foreign.GetClass(), kClassB);
  EXPECT_EQ(foreign.GetProperty(4).GetValueULong(), 9u);
  EXPECT_EQ(root_.GetChildCount(), 1u);
}

// The stage class is written as the record format spells it, partly in
// small letters, and given back in capitals: one GUID either way.
TEST_F(StoreBaseTest, ClassTestsCompareTheGuids) {
  CKeloStorage stage = Child(root_, "Stage", SectionClass(Section::Stage));
  EXPECT_TRUE(CKeloStore::IsOfClass(stage, SectionClass(Section::Stage)));
  EXPECT_TRUE(CKeloStore::IsOfClass(stage, "{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}"));
  EXPECT_FALSE(CKeloStore::IsOfClass(stage, SectionClass(Section::Stages)));
  // An empty storage is of no class, and asking is allowed.
  EXPECT_FALSE(CKeloStore::IsOfClass(CKeloStorage(), kClassA));
}

TEST_F(StoreBaseTest, TypedAccessNeverCreatesAndSettersForce) {
  CKeloStore store(root_);
  // None of the three properties exists yet, so each setter has to report false.
  EXPECT_FALSE(store.SetPropertyText(4, "x", false));
  EXPECT_FALSE(store.SetPropertyNumber(5, 1, false));
  EXPECT_FALSE(store.SetPropertyDate(6, COleDateTime(2024, 5, 1, 8, 0, 0), false));
  EXPECT_TRUE(root_.GetAllPropertyIds().empty()) << "setters never create a property";
  // Absent properties read as an empty text, 0 and a null date, so a caller cannot tell a missing
  // number from a stored 0.
  EXPECT_TRUE(store.GetPropertyText(4).IsEmpty());
  EXPECT_EQ(store.GetPropertyNumber(5), 0u);
  EXPECT_EQ(store.GetPropertyDate(6).GetStatus(), COleDateTime::null);

  root_.CreateProperty(4).SetValueString("old", false, true);
  root_.CreateProperty(5).SetValueULong(1, false, true);
  // A text in a property that is later read as a date; the reader must give null and not try to
  // convert it.
  root_.CreateProperty(6).SetValueString("no date", false, true);
  root_.CreateProperty(7).SetValueDate(COleDateTime(2024, 5, 1, 8, 0, 0), false, true);
  // Has a name but no value. Read carelessly it would give the date 0.0, which is a real day in
  // OLE dates.
  root_.CreateProperty(8).SetName("A time stamp without a value");
  EXPECT_TRUE(store.SetPropertyText(4, "new", false));
  EXPECT_TRUE(store.SetPropertyNumber(5, 2, false));
  EXPECT_EQ(store.GetPropertyText(4), "new");
  EXPECT_EQ(store.GetPropertyNumber(5), 2u);
  EXPECT_EQ(store.GetPropertyDate(6).GetStatus(), COleDateTime::null) << "a value of the wrong type";
  EXPECT_EQ(store.GetPropertyDate(7), COleDateTime(2024, 5, 1, 8, 0, 0));
  EXPECT_EQ(store.GetPropertyDate(8).GetStatus(), COleDateTime::null) << "not 30 December 1899";
}

// A store made without a node can still be called: opening, copying, collecting and committing all
// fail quietly, even with create set.
TEST_F(StoreBaseTest, AStoreWithoutANodeAnswersEmpty) {
  CKeloStore store;
  EXPECT_FALSE(store.HasNode());
  EXPECT_FALSE(store.OpenChildStorage(kClassA, "A", true, true).IsValid());
  EXPECT_FALSE(store.GetChildA("A"));
  EXPECT_FALSE(store.OpenStoreStream(true, true));
  EXPECT_FALSE(store.AddCopyOf(root_, true));
  EXPECT_FALSE(store.Commit());
  CPropertyMap map;
  EXPECT_FALSE(store.CollectProperties(map, 0xFFFFFFFF, false, true));
  ULONG id = 0;
  EXPECT_FALSE(store.CheckRequired(&id));
}

// A property is collected when its display shares at least one bit with the mask. Skipping empty
// ones spares the title, and invisible ones come along only on request.
TEST_F(StoreBaseTest, CollectPropertiesFiltersByDisplayAndContent) {
  struct Row {
    ULONG id;
    ULONG display;
    LPCSTR value;
  };
  const Row rows[] = {
      {3, spdTitle | spdRecord, nullptr},  // a title counts even when empty
      {4, spdRecord, "shown"},
      {5, spdRecord, nullptr},
      {6, spdRecord | spdInvisible, "hidden"},
      {7, spdDevice, "elsewhere"},
  };
  for (const Row& row : rows) {
    CKeloProperty property = root_.CreateProperty(row.id);
    property.SetName("P");
    property.SetDisplay(row.display);
    if (row.value != nullptr) property.SetValueString(row.value, false, true);
  }
  struct Case {
    ULONG mask;
    bool skipEmpty;
    bool includeInvisible;
    std::vector<ULONG> ids;
  };
  // In the fourth case the mask asks for device or record: 3 stays as the title, 4, 6 and 7 have
  // values and a matching bit, and 5 drops out because it is empty.
  const Case cases[] = {
      {spdRecord, false, false, {3, 4, 5}},
      {spdRecord, true, false, {3, 4}},
      {spdRecord, false, true, {3, 4, 5, 6}},
      {spdDevice | spdRecord, true, true, {3, 4, 6, 7}},
      {spdPrint, false, true, {}},
  };
  CKeloStore store(root_);
  for (const Case& c : cases) {
    CPropertyMap map;
    // The result tells whether anything was collected, so the print mask, which matches no row,
    // gives false.
    EXPECT_EQ(store.CollectProperties(map, c.mask, c.skipEmpty, c.includeInvisible), !c.ids.empty());
    std::vector<ULONG> ids;
    // The map keeps the title apart from the walk by GetFirst and GetNext, so it is fetched
    // separately and put in front.
    if (CKeloProperty* title = map.GetTitleProperty()) ids.push_back(title->GetId());
    for (CKeloProperty* p = map.GetFirst(); p != nullptr; p = map.GetNext()) ids.push_back(p->GetId());
    EXPECT_EQ(ids, c.ids) << "mask " << c.mask << " skip " << c.skipEmpty << " invisible " << c.includeInvisible;
  }
}

TEST_F(StoreBaseTest, CheckRequiredNamesTheFirstEmptyRequiredProperty) {
  CKeloStore store(root_);
  for (ULONG id : {4u, 5u, 6u}) {
    CKeloProperty property = root_.CreateProperty(id);
    property.SetName("Field");
    // Property 4 is empty too but not required, so it must not be the one reported.
    property.SetUi(id == 4 ? spuNone : spuRequired);
  }
  root_.GetProperty(5).SetValueString("filled", false, true);
  ULONG missing = 0;
  EXPECT_FALSE(store.CheckRequired(&missing));
  // 4 is not required and 5 is filled, which leaves 6 as the first one missing.
  EXPECT_EQ(missing, 6u);
  root_.GetProperty(6).SetValueString("filled too", false, true);
  EXPECT_TRUE(store.CheckRequired(&missing));
}

// The stream is looked for under the name of its node and then under Packed. A stream made on
// request gets the node's name.
TEST_F(StoreBaseTest, TheDataStreamBearsTheNodeNameElsePacked) {
  CKeloStorage node = Child(root_, "Node", kClassA);
  CKeloStore store(node);
  EXPECT_FALSE(store.OpenStoreStream(false, false));

  CKeloStream packed = node.CreateStream("Packed");
  ASSERT_TRUE(packed.Write("old", 3));
  CManagedObjectPtr<CKeloStoreStream> fallback = store.OpenStoreStream(false, false);
  ASSERT_TRUE(fallback);
  std::vector<BYTE> bytes;
  ULONG size = 0;
  ASSERT_TRUE(fallback->ReadAll(bytes, size));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");

  // With Packed gone there is nothing to fall back on, so the next call has to create the stream.
  node.RemoveStream("Packed");
  ScopedChangeCounter events(node);
  CManagedObjectPtr<CKeloStoreStream> created = store.OpenStoreStream(true, true);
  ASSERT_TRUE(created);
  EXPECT_TRUE(node.GetStream("Node").IsValid());
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 1);
  ASSERT_TRUE(created->Write("0123456789", 10));
  created->Clear();
  // An emptied stream has nothing to read, and ReadAll reports that as false.
  EXPECT_FALSE(created->ReadAll(bytes, size)) << "cleared";
  EXPECT_TRUE(created->CopyFrom(node.GetStream("Node")));
  // A null buffer with a length of 3 is refused.
  EXPECT_FALSE(created->Write(nullptr, 3));
}

TEST_F(StoreBaseTest, ChildrenAreReachedByNameAndRemovedWithNotice) {
  CKeloStore store(root_);
  Child(root_, "Data", kClassA).CreateProperty(4).SetValueULong(1, false, true);
  CManagedObjectPtr<CKeloStore> child = store.GetChildA("Data");
  ASSERT_TRUE(child);
  EXPECT_FALSE(store.GetChildA("Missing"));
  // A lookup that fails must not leave a node behind.
  EXPECT_FALSE(root_.GetStorage("Missing").IsValid());
  EXPECT_TRUE(store.GetChild(u"Data"));

  CKeloStorage copyTarget = root_.CreateStorage("Target");
  CKeloStore target(copyTarget);
  // The copy is made below the target under the child's own name, with its class and properties,
  // which is how GetChildNamedAs finds it again.
  ASSERT_TRUE(target.AddCopyOf(*child, true));
  EXPECT_EQ(copyTarget.GetStorage("Data").GetClass(), kClassA);
  EXPECT_EQ(copyTarget.GetStorage("Data").GetProperty(4).GetValueULong(), 1u);
  EXPECT_TRUE(target.GetChildNamedAs(child->GetStorage()));

  ScopedChangeCounter events(root_);
  EXPECT_TRUE(store.RemoveChild(child.Get(), true));
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_DELETE), 1);
  EXPECT_FALSE(root_.GetStorage("Data").IsValid());
  EXPECT_TRUE(store.RemoveChildA("Target"));
  // The second removal fails because the node is already gone.
  EXPECT_FALSE(store.RemoveChildA("Target"));
}

// A file store that marks its new files.
class MarkedFile : public CKeloStoreFile {
 public:
  // Called for a newly created file or memory storage but not when an existing file is opened. The
  // class set here stays in the file, which lets the test recognise it after reopening.
  bool InitNewFile() override {
    ++marked;
    return storage_.SetClass(kClassA);
  }
  // Counts the calls of InitNewFile, so that an unwanted second marking shows up.
  int marked = 0;
};

// The first Open has create set to false and must leave the disk untouched; the second makes the
// file and marks it once.
TEST(StoreFileTest, OpenCreatesOnlyWhatIsMissingAndMarksNewFiles) {
  const std::string path = TempPath("folder/sub/file.vrf");
  MarkedFile file;
  EXPECT_FALSE(file.Open(path.c_str(), smfSingleWriter, false));
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(file.Open(path.c_str(), smfSingleWriter, true));
  EXPECT_EQ(file.marked, 1);
  EXPECT_EQ(file.GetStorage().GetClass(), kClassA);
  file.GetStorage().CreateProperty(4).SetValueString("kept", false, true);
  ASSERT_TRUE(file.Commit());

  // Reopen takes no arguments: it uses the path and mode of the earlier Open. The text was
  // committed before, so it can be read back.
  ASSERT_TRUE(file.Reopen());
  EXPECT_EQ(file.GetMode(), ULONG{smfSingleWriter});
  EXPECT_EQ(file.GetPropertyText(4), "kept");
  EXPECT_EQ(file.marked, 1) << "an existing file is not marked again";

  MarkedFile memory;
  ASSERT_TRUE(memory.Create(smfSingleWriter));
  // A storage in memory is new as well and gets marked like a file.
  EXPECT_EQ(memory.marked, 1);
  EXPECT_FALSE(memory.Reopen()) << "a storage in memory has no path";
  EXPECT_FALSE(memory.Open(nullptr, smfSingleWriter, true));
}

// Permission to create does not extend to replacing: when the path holds something that cannot be
// read as a storage, Open fails and the content stays.
TEST(StoreFileTest, AnExistingFileThatIsNoStorageIsNeverReplaced) {
  const std::string path = TempPath("notes.txt");
  { std::ofstream(path) << "user data"; }
  CKeloStoreFile file;
  EXPECT_FALSE(file.Open(path.c_str(), smfSingleWriter, true));
  std::ifstream in(path);
  std::string text;
  // Read back through a plain stream, apart from the store, to see what is really on disk.
  std::getline(in, text);
  EXPECT_EQ(text, "user data");
}

class PermissionTest : public StoreTest {
 protected:
  // One right as the walk gives it, with the read-only flag added from the property that holds it.
  struct Right {
    ULONG id;
    ULONG value;
    bool readOnly;
  };
  // Walks the rights from the first to the last. The walk gives ids and values; the flags have to
  // be fetched from the property with the same id.
  static std::vector<Right> Rights(CKeloStoreObject& object) {
    std::vector<Right> rights;
    ULONG id = 0, value = 0;
    for (bool more = object.GetFirstRight(&id, &value); more; more = object.GetNextRight(&id, &value)) {
      rights.push_back({id, value, (object.GetProperty(id).GetFlags() & spfReadOnly) != 0});
    }
    return rights;
  }
  // The name of an object that has built-in rights. A name not known to the list gives no object.
  static constexpr char kRecords[] = "Rlqthb14FmybutonOlsqn3c1Ff";
};

// Which rights the object has, their values and whether they can be changed all depend on the kind
// of the group. For kind 4 the first two rights are fixed at 1, while right 6 starts at 0 and can
// be changed; for kind 5 all three are fixed at 1.
TEST_F(PermissionTest, TheRecordsObjectGetsTheRightsOfItsGroupKind) {
  CKeloStoreObjects list(root_);
  struct Case {
    ULONG kind;
    std::vector<std::tuple<ULONG, ULONG, bool>> rights;  // id, value, read-only
  };
  const Case cases[] = {
      {3, {{5, 1, false}}},
      {6, {{4, 0, true}}},
      {4, {{4, 1, true}, {5, 1, true}, {6, 0, false}}},
      {5, {{4, 1, true}, {5, 1, true}, {6, 1, true}}},
  };
  for (const Case& c : cases) {
    // Each kind gets a node of its own, since rights already present are kept and would mix with
    // those of the next kind.
    CKeloStorage groupNode = root_.CreateStorage(nullptr);
    CKeloStoreObjects group(groupNode);
    CManagedObjectPtr<CKeloStoreObject> object = group.GetObject(kRecords, c.kind);
    ASSERT_TRUE(object) << "kind " << c.kind;
    std::vector<std::tuple<ULONG, ULONG, bool>> got;
    for (const Right& r : Rights(*object)) got.emplace_back(r.id, r.value, r.readOnly);
    EXPECT_EQ(got, c.rights) << "kind " << c.kind;
    // Property 3 holds the caption and does not turn up among the rights.
    CKeloProperty caption = object->GetProperty(3);
    EXPECT_EQ(caption.GetName(), "Caption");
    EXPECT_EQ(caption.GetDisplay(), ULONG{0x39});
    // Kind 3 has right 5 alone, so right 4 has no name there.
    EXPECT_EQ(object->GetRightName(4).IsEmpty(), c.kind == 3);
    EXPECT_EQ(object->GetStorage().GetClass(), CKeloStoreObject::GetClassId());
  }
  EXPECT_FALSE(list.GetObject("NoSuchObjectName0000000000", 1));
  EXPECT_FALSE(list.GetObject(nullptr, 1));
  // The four nodes are those made in the loop, one for each kind.
  EXPECT_EQ(root_.GetChildCount(), 4u) << "an unknown name leaves no node";
}

TEST_F(PermissionTest, DefaultsNeverOverwriteAGrantedRight) {
  CKeloStoreObjects list(root_);
  CManagedObjectPtr<CKeloStoreObject> object = list.GetObject(kRecords, 4);
  ASSERT_TRUE(object);
  // Right 6 is 0 by default for this kind; the 1 stands for a right granted later.
  object->GetProperty(6).SetValueULong(1, false, true);
  // Getting the object again must leave the granted value alone.
  ASSERT_TRUE(list.GetObject(kRecords, 4));
  EXPECT_EQ(object->GetRight(6), 1u);
  // The given default of 0 is ignored because the right has a value already. The rest of the
  // description is still applied: flags, format, display, control and type are checked below.
  EXPECT_TRUE(object->AddRight(6, kRightText, kFormatText, 0, true));
  EXPECT_EQ(object->GetRight(6), 1u) << "kept";
  CKeloProperty right = object->GetProperty(6);
  EXPECT_EQ(right.GetFlags(), ULONG{spfReadOnly});
  EXPECT_EQ(right.GetFormat(), "No|Yes");
  EXPECT_EQ(right.GetDisplay(), ULONG{0x38});
  EXPECT_EQ(right.GetControl(), ULONG{spcCombo});
  EXPECT_EQ(right.GetType(), ULONG{sptEnum});
  // An empty list of rights is reported as false.
  EXPECT_FALSE(object->AddRights(4, nullptr, 0));

  CManagedObjectPtr<CKeloStoreObject> first = list.GetFirst();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetName(), kRecords);
  EXPECT_FALSE(list.GetNext());
  // A child whose class is not that of a permission object, put in the list to see what the walk
  // makes of it.
  Child(root_, "Foreign", kClassA);
  CManagedObjectPtr<CKeloStoreObject> foreign = list.GetFirst();
  // Stops at the first object without a node, or with null at the end of the list. Null would mean
  // that the foreign child was left out.
  for (; foreign && foreign->HasNode(); foreign = list.GetNext()) {
  }
  ASSERT_TRUE(foreign) << "a child of another class comes as an empty object";
  EXPECT_FALSE(foreign->HasNode());
}

// A lookup takes the first row that fits class, id and kind. An id of -1 fits any id, and
// STORE_TEXT_ANY any kind, so specific rows have to stand before general ones.
TEST(StoreManagerTest, EntriesMatchInTableOrderByTheirClassGuid) {
  class Manager : public CKeloStoreManager {
   public:
    bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
      // Static because the caller gets only a pointer to the rows, which must outlive this call.
      static const KeloStoreManagerEntry kTable[] = {
          {kClassA, 4, STORE_TEXT_FORMAT, 0x12345},
          {kClassA, -1, STORE_TEXT_ANY, 20},
          {kClassA, 4, STORE_TEXT_CAPTION, 30},  // never reached: the row above matches first
          {kClassB, 5, STORE_TEXT_CAPTION, 40},
      };
      *entries = kTable;
      *count = static_cast<int>(std::size(kTable));
      return true;
    }
  };
  CManagedObjectPtr<CKeloStoreManager> manager(new Manager);
  struct Case {
    LPCSTR classText;
    LONG id;
    LONG kind;
    UINT expected;
  };
  // For class A and id 4 the format finds the first row, 0x12345. The caption passes it by and
  // stops at the second, 20, before the row with 30. Class B has no general row, so its format
  // gives 0.
  const Case cases[] = {
      {kClassA, 4, STORE_TEXT_FORMAT, 0x12345}, {kClassA, 4, STORE_TEXT_CAPTION, 20},
      {kClassA, 99, STORE_TEXT_MASK, 20},       {kClassB, 5, STORE_TEXT_CAPTION, 40},
      {kClassB, 5, STORE_TEXT_FORMAT, 0},       {"{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}", 5, STORE_TEXT_CAPTION, 40},
      {"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEF}", 5, STORE_TEXT_CAPTION, 0},
      {nullptr, 5, STORE_TEXT_CAPTION, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->FindStringId(c.classText, c.id, c.kind), c.expected) << c.id << "/" << c.kind;
  }
  EXPECT_TRUE(manager->HasEntry(kClassB, 5));
  EXPECT_FALSE(manager->HasEntry(kClassA, 99)) << "an entry for any id does not count";
  // The caption lookup leads to id 20, and the text that comes back is empty.
  EXPECT_TRUE(manager->GetString(kClassA, 4, STORE_TEXT_CAPTION).IsEmpty());

  // Makes this manager the module's own for the rest of the test. Installing another while it is
  // in place fails.
  ScopedStoreManager installed(manager);
  CManagedObjectPtr<CKeloStoreManager> second(new Manager);
  EXPECT_FALSE(InstallModuleStoreManager(second)) << "the module keeps its manager";
  EXPECT_FALSE(InstallModuleStoreManager(new Manager)) << "refused and released";
  EXPECT_EQ(GetModuleStoreManager(), manager.Get());
  // The lookup through the module cuts the id to its low 16 bits, so 0x12345 becomes 0x2345.
  // FindStringId above returned it whole.
  EXPECT_EQ(FindModuleStringId(kClassA, 4, STORE_TEXT_FORMAT), 0x2345u) << "ids are 16 bits";
  // The base class has no rows to offer, so each lookup ends with 0.
  EXPECT_EQ(CKeloStoreManager().FindStringId(kClassA, 4, 1), 0u);
}

TEST(StoreManagerTest, TheFrameTableNamesItsOwnSections) {
  CManagedObjectPtr<CKeloStoreManager> frame(new CKeloStoreManagerKelo);
  struct Case {
    Section section;
    LONG id;
    LONG kind;
    UINT expected;
  };
  // Columns are section, property id, kind of text and the string id expected. Clearing 8 and 9
  // share the same pair of texts. A 0 means that this table has no text for the property.
  const Case cases[] = {
      {Section::Clearing, 3, 1, 9550},     {Section::Clearing, 6, 1, 9551},  {Section::Clearing, 7, 1, 9552},
      {Section::Clearing, 7, 2, 9553},     {Section::Clearing, 8, 1, 9554},  {Section::Clearing, 8, 2, 9555},
      {Section::Clearing, 9, 1, 9554},     {Section::Clearing, 9, 2, 9555},  {Section::Clearing, 4, 1, 0},
      {Section::OutputOptions, 77, 3, 57344}, {Section::UserFields, 3, 1, 16000}, {Section::RoutineTest, 3, 1, 16100},
      {Section::OutputOptionsPdf, 4, 1, 0}, {Section::Certificate, 3, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame->FindStringId(SectionClass(c.section), c.id, c.kind), c.expected)
        << SectionClass(c.section) << " " << c.id << "/" << c.kind;
  }
}

// The factory looks up texts by the class of the node and the property id. Where none are found it
// describes nothing, unless the caller names the string ids.
TEST_F(StoreBaseTest, ThePropertyFactoryDescribesOnlyOptionsWithTexts) {
  CKeloStorage options = Child(root_, "OptionsPdf", SectionClass(Section::OutputOptionsPdf));
  CKeloStorage unnamed = Child(root_, "Other", kClassA);
  CKeloStorePropertyFactory factory(options);
  EXPECT_TRUE(factory.AddCaption(spdDevice, 0, 3));
  // AddCaption adds the title bit itself; the caller passed spdDevice alone.
  EXPECT_EQ(options.GetProperty(3).GetDisplay(), ULONG{spdDevice | spdTitle});
  EXPECT_EQ(options.GetProperty(3).GetName(), "Caption");
  // The two zeros stand for no string ids given, so name and format are looked up by class and
  // property.
  ASSERT_TRUE(factory.AddBoolean(4, true, spdDevice, 0, 0));
  CKeloProperty option = options.GetProperty(4);
  EXPECT_EQ(option.GetValueULong(), 1u);
  EXPECT_EQ(option.GetType(), ULONG{sptBoolean});
  EXPECT_EQ(option.GetControl(), ULONG{spcBox});
  EXPECT_EQ(option.GetFormat(), "No|Yes");

  CKeloStorePropertyFactory bare(unnamed);
  EXPECT_FALSE(bare.AddCaption(spdDevice, 0, 3));
  EXPECT_FALSE(bare.AddBoolean(4, true, spdDevice, 0, 0));
  // A refused option must not leave a value behind, although true was passed.
  EXPECT_FALSE(unnamed.GetProperty(4).HasValue());
  // Ids given by the caller make the lookup unnecessary, so this works for a class without texts.
  // The default false is stored as 0.
  EXPECT_TRUE(bare.AddBoolean(5, false, spdDevice, kCaptionText, kFormatText)) << "ids given by the caller";
  EXPECT_EQ(unnamed.GetProperty(5).GetValueULong(), 0u);
}

}  // namespace
}  // namespace kelo::store::test
