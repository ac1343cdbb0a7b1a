// The rows of a node's properties in one call: the same ids in the same
// order as the property enumerator, and for each the flags, display and
// value its property object answers, whether or not an object was handed
// out before, in memory and read back from a file.
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/corelib/storage_client/property_rows.h"
#include "platform/oleaut/safearray.h"
#include "storage/generic/tests/storage_test_support.h"

namespace kelo::storage::test {

using kelo::corelib::IKeloPropertyRowSink;
using kelo::corelib::IKeloPropertyRows;

namespace {

// Holds copies of the texts rather than pointers, so a row outlives the VARIANT it came from and
// two rows compare by content.
struct Row {
  ULONG id = 0;
  ULONG flags = 0;
  ULONG display = 0;
  std::vector<std::u16string> texts;  // a text, or the elements of an array of texts
  VARTYPE vt = VT_EMPTY;
  ULONGLONG bits = 0;  // a scalar's bytes

  bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages. It gives only the
// number of texts, so rows that differ in a text alone print alike.
void PrintTo(const Row& row, std::ostream* out) {
  *out << "{id " << row.id << ", flags " << row.flags << ", display " << row.display << ", vt " << row.vt << ", bits "
       << row.bits << ", " << row.texts.size() << " texts}";
}

// How many bytes of the VARIANT's union the type really uses. The bytes beyond may hold anything
// and would make equal values compare as different.
std::size_t ScalarBytes(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY: return 0;
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: case VT_CY: return 8;
    default: return 4;
  }
}

// A text goes into texts, an array of texts adds one entry per element, and a scalar goes into
// bits. An array of another type leaves only its vt in the row.
Row RowOf(ULONG id, ULONG flags, ULONG display, const VARIANT& value) {
  Row row{id, flags, display, {}, value.vt, 0};
  if (value.vt == VT_BSTR) {
    row.texts.push_back(Text(value.bstrVal));
  } else if (value.vt == (VT_ARRAY | VT_BSTR)) {
    // With these starting bounds the loop below does not run if the bounds cannot be read.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(value.parray, 1, &lower);
    SafeArrayGetUBound(value.parray, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
      BSTR element = nullptr;
      // SafeArrayGetElement hands out a copy of the string, which Take frees.
      SafeArrayGetElement(value.parray, &i, &element);
      row.texts.push_back(Take(element));
    }
  } else if ((value.vt & VT_ARRAY) == 0) {
    // bits starts at zero and only the low bytes are filled on a little-endian machine: I4(-2)
    // gives 0xFFFFFFFE, not a sign-extended 64-bit number.
    std::memcpy(&row.bits, &value.llVal, ScalarBytes(value.vt));
  }
  return row;
}

class RowList final : public IKeloPropertyRowSink {
 public:
  HRESULT OnRow(ULONG id, ULONG flags, ULONG display, const VARIANT& value) override {
    rows.push_back(RowOf(id, flags, display, value));
    return S_OK;
  }
  std::vector<Row> rows;
};

// Uses EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a value and so do
// not compile in a function that returns one.
std::vector<Row> ReadRows(IKeloStorage* node) {
  RowList list;
  CComPtr<IKeloPropertyRows> rows;
  EXPECT_EQ(node->QueryInterface(&rows), S_OK);
  if (rows) {
    EXPECT_EQ(rows->ReadPropertyRows(&list), S_OK);
  }
  return list.rows;
}

// What the enumerator and the property objects answer, 0 and empty where a
// call fails.
std::vector<Row> AskEachProperty(IKeloStorage* node) {
  IDispatch* listed = nullptr;
  EXPECT_EQ(node->GetPropertyEnumerator(&listed), S_OK);
  CComPtr<IKeloPropertyEnumerator> ids = Adopt<IKeloPropertyEnumerator>(listed);
  std::vector<Row> rows;
  ULONG id = 0;
  for (HRESULT hr = ids->GetFirst(&id); hr == S_OK; hr = ids->GetNext(&id)) {
    // Asking this way leaves property objects behind in the node, so a caller that wants rows read
    // without them must call ReadRows first.
    CComPtr<IKeloProperty3> property = Property(node, id);
    ULONG flags = 0, display = 0;
    // FAILED, not a comparison with S_OK: a first read may answer S_FALSE, which still counts as
    // an answer.
    if (FAILED(property->GetFlags(&flags))) flags = 0;
    if (FAILED(property->GetDisplay(&display))) display = 0;
    Var value;
    if (FAILED(property->GetValue(&value))) VariantInit(&value.v);
    rows.push_back(RowOf(id, flags, display, value.v));
  }
  return rows;
}

// Writes eight properties with ids out of order, so that a listing sorted by id would be noticed.
// An ASSERT that fails here leaves only this function, not the test that called it.
void Fill(IKeloStorage* node) {
  Var text(u"Cycle 4711");
  Var empty(u"");
  Var texts;
  texts.v.vt = VT_ARRAY | VT_BSTR;
  texts.v.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  for (LONG i = 0; i < 2; ++i) {
    CComBSTR element(i == 0 ? "134 C" : "121 C");
    // The array stores its own copy of the string, so element may go at the end of each round.
    SafeArrayPutElement(texts.v.parray, &i, element.m_str);
  }
  // The VARIANTs in the table are plain copies that share the strings and the array with text,
  // empty and texts; those three own them and must outlive the table.
  const struct {
    ULONG id;
    VARIANT value;
    ULONG flags;
    ULONG display;
  } cases[] = {
      {9, UI4(134), 0, 0},          {3, text.v, 0, spdTitle}, {12, R8(3.5), spfReadOnly, 0},
      {5, empty.v, 0, 0},           {7, I4(-2), spfVolatile, spdTitle}, {4, texts.v, 0, spdPrint},
      {30, UI4(0), 0, spdInvisible},
  };
  for (const auto& c : cases) {
    CComPtr<IKeloProperty3> p = Property(node, c.id);
    // The value is set before the flags because a property that is already volatile would keep it
    // in memory only, and -2 for id 7 would not reach the file.
    ASSERT_EQ(p->SetValue(c.value, VARIANT_FALSE), S_OK);
    if (c.flags != 0) {
      ASSERT_EQ(p->SetFlags(c.flags), S_OK);
    }
    if (c.display != 0) {
      ASSERT_EQ(p->SetDisplay(c.display), S_OK);
    }
  }
  // Made volatile, changed, and made lasting again: its object and its sets
  // no longer agree, and the object's word counts while it lives.
  CComPtr<IKeloProperty3> changed = Property(node, 20);
  ASSERT_EQ(changed->SetValue(UI4(20), VARIANT_FALSE), S_OK);
  ASSERT_EQ(changed->SetFlags(spfVolatile), S_OK);
  ASSERT_EQ(changed->SetValue(UI4(21), VARIANT_FALSE), S_OK);
  // Clearing the flag is itself a change to a volatile property and stays in the object. The
  // object now answers flags 0 and value 21, while the sets keep spfVolatile and 20.
  ASSERT_EQ(changed->SetFlags(0), S_OK);
}

class PropertyRowsTest : public ::testing::TestWithParam<RootKind> {
 protected:
  void SetUp() override { root_ = NewRoot(GetParam(), &path_); }
  CComPtr<IKeloStorage2> root_;
  std::string path_;
};

TEST_P(PropertyRowsTest, RowsAreWhatEachPropertyAnswers) {
  CComPtr<IKeloStorage2> node = CreateChild(root_, "Cycle");
  Fill(node);
  const std::vector<Row> asked = AskEachProperty(node);
  ASSERT_EQ(asked.size(), 8u);
  // Id 20 was written last and is listed last, after 30. Its value 21 lives only in the property
  // object, which has to survive Fill's own pointer to it; node must therefore stay held up to
  // here.
  EXPECT_EQ(asked.back(), RowOf(20, 0, 0, UI4(21)));
  EXPECT_EQ(ReadRows(node), asked);

  // Without the objects: the file opened again, whose rows come from its sets.
  if (GetParam() == RootKind::kMemory) return;
  // Letting go of the node and then the root drops the objects with their unsaved state, so the
  // rows below can only come from the file.
  node = nullptr;
  ASSERT_EQ(root_->Commit(), S_OK);
  root_ = nullptr;
  root_ = OpenRoot(path_, smfSingleWriter);
  ASSERT_TRUE(root_);
  CComPtr<IKeloStorage2> again = GetChild(root_, "Cycle");
  ASSERT_TRUE(again);
  // Must run before AskEachProperty, which would create the objects.
  const std::vector<Row> read = ReadRows(again);
  ASSERT_EQ(read.size(), 8u);
  EXPECT_EQ(read.back(), RowOf(20, spfVolatile, 0, UI4(20)));
  EXPECT_EQ(read, AskEachProperty(again));
  EXPECT_EQ(read, ReadRows(again));  // now with the objects
}

TEST_P(PropertyRowsTest, OnceOneIsNamedOnlyTheNamedAreRows) {
  Fill(root_);
  // One name is enough to change the listing: of the eight properties only 12 remains, for the
  // rows and the enumerator alike.
  ASSERT_EQ(Property(root_, 12)->SetName(CComBSTR("Temperature")), S_OK);
  const std::vector<Row> rows = ReadRows(root_);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, 12u);
  EXPECT_EQ(rows, AskEachProperty(root_));
}

TEST_P(PropertyRowsTest, ANodeWithoutPropertiesHasNoRowsAndASinkStopsTheReading) {
  CComPtr<IKeloStorage2> bare = CreateChild(root_, "Bare");
  RowList list;
  CComPtr<IKeloPropertyRows> rows;
  ASSERT_EQ(bare->QueryInterface(&rows), S_OK);
  EXPECT_TRUE(FAILED(rows->ReadPropertyRows(&list)));  // as its enumerator cannot be made
  EXPECT_TRUE(list.rows.empty());
  EXPECT_EQ(rows->ReadPropertyRows(nullptr), E_INVALIDARG);

  // Refuses the first row. The sink's own error comes back from ReadPropertyRows, and none of the
  // other seven rows is delivered.
  struct Refusing final : IKeloPropertyRowSink {
    HRESULT OnRow(ULONG, ULONG, ULONG, const VARIANT&) override {
      ++calls;
      return E_ABORT;
    }
    int calls = 0;
  } refusing;
  Fill(root_);
  CComPtr<IKeloPropertyRows> root_rows;
  ASSERT_EQ(root_->QueryInterface(&root_rows), S_OK);
  EXPECT_EQ(root_rows->ReadPropertyRows(&refusing), E_ABORT);
  EXPECT_EQ(refusing.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Roots, PropertyRowsTest, ::testing::Values(RootKind::kDisk, RootKind::kMemory), RootKindName);

}  // namespace
}  // namespace kelo::storage::test
