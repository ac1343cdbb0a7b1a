// The stream object: what each kind of buffer carries, start positions,
// short reads, sizes, clones, names and paths of storage and memory streams.
#include "platform/oleaut/safearray.h"
#include "platform/stg/storage.h"
#include "storage/generic/tests/storage_test_support.h"

namespace kelo::storage::test {
namespace {

// The bytes count up from first: Bytes(30, 1) holds 1 to 30. The caller owns the array and must
// clear the VARIANT or hand it to a Var.
VARIANT Bytes(ULONG n, BYTE first = 0) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = SafeArrayCreateVector(VT_UI1, 0, n);
  auto* data = static_cast<BYTE*>(v.parray->pvData);
  for (ULONG i = 0; i < n; ++i) data[i] = static_cast<BYTE>(first + i);
  return v;
}

ULONG Count(const Var& v) { return v.v.vt == VT_UI4 ? v.v.ulVal : 0xFFFFFFFF; }

LONG Size(IKeloStream* s) {
  Var size;
  EXPECT_EQ(s->GetSize(&size), S_OK);
  EXPECT_EQ(size.v.vt, VT_I4);
  return size.v.lVal;
}

class StreamTest : public ::testing::TestWithParam<RootKind> {
 protected:
  void SetUp() override {
    root_ = NewRoot(GetParam());
    stream_ = NewStream(root_, "Data");
    ASSERT_TRUE(stream_);
  }
  CComPtr<IKeloStorage2> root_;
  CComPtr<IKeloStream> stream_;
};

TEST_P(StreamTest, EachBufferTypeCarriesItsOwnBytes) {
  struct Case {
    const char* what;
    VARIANT buffer;
    HRESULT expected;
    ULONG bytes;
  };
  VARIANT empty, dispatch, text, i2, r8, empty_array;
  VariantInit(&empty);
  VariantInit(&dispatch);
  dispatch.vt = VT_DISPATCH;
  dispatch.pdispVal = nullptr;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"abc");
  VariantInit(&i2);
  i2.vt = VT_I2;
  i2.iVal = 7;
  r8 = R8(1.5);
  empty_array = Bytes(0);
  // Text counts two bytes a character without the terminator, so "abc" is 6. The table below
  // copies the VARIANTs shallowly; text and empty_array are freed through it and not a second
  // time.
  Case cases[] = {
      {"bytes", Bytes(5), S_OK, 5},     {"text", text, S_OK, 6},  {"i2", i2, S_OK, 2},
      {"i4", I4(1), S_OK, 4},           {"r8", r8, S_OK, 8},      {"empty", empty, E_FAIL, 0},
      {"no elements", empty_array, E_FAIL, 0}, {"dispatch", dispatch, E_FAIL, 0},
  };
  // Each write starts where the last ended, so the size grows 5, 11, 13, 17, 25 and then holds: a
  // refused buffer adds nothing.
  LONG total = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Var written;
    EXPECT_EQ(stream_->Write(c.buffer, nullptr, &written), c.expected);
    if (c.expected == S_OK) {
      EXPECT_EQ(Count(written), c.bytes);
    }
    total += static_cast<LONG>(c.bytes);
    EXPECT_EQ(Size(stream_), total);
    VariantClear(&c.buffer);
  }
}

TEST_P(StreamTest, ReadsStopAtTheEndAndScalarsNeedAllTheirBytes) {
  // Offset n holds n + 1, so a value read below shows where it came from.
  VARIANT thirty = Bytes(30, 1);
  ASSERT_EQ(stream_->Write(thirty, nullptr, nullptr), S_OK);
  VariantClear(&thirty);
  VARIANT at0 = UI4(0);
  Var hundred, count;
  hundred.v = Bytes(100);
  // A short read into an array succeeds: 100 bytes fit, 30 are there, and the position ends at 30.
  ASSERT_EQ(stream_->Read(&hundred.v, &at0, &count), S_OK);
  EXPECT_EQ(Count(count), 30u);
  EXPECT_EQ(static_cast<BYTE*>(hundred.v.parray->pvData)[29], 30);
  // With no start position the read goes on from the end, finds nothing and fails with a count of
  // 0.
  EXPECT_EQ(stream_->Read(&hundred.v, nullptr, &count), E_FAIL);
  EXPECT_EQ(Count(count), 0u);

  Var word;
  word.v.vt = VT_I4;
  VARIANT at26 = I4(26);
  ASSERT_EQ(stream_->Read(&word.v, &at26, &count), S_OK);
  // Offsets 26 to 29 hold 1B 1C 1D 1E, lowest byte first.
  EXPECT_EQ(word.v.lVal, 0x1E1D1C1B);
  VARIANT at28 = I4(28);
  word.v.vt = VT_UI4;
  EXPECT_EQ(stream_->Read(&word.v, &at28, &count), E_FAIL);  // two bytes are no number
  EXPECT_EQ(Count(count), 2u);

  Var text;
  text.v.vt = VT_BSTR;
  text.v.bstrVal = SysAllocStringLen(nullptr, 4096);
  ASSERT_EQ(stream_->Read(&text.v, &at0, &count), S_OK);
  EXPECT_EQ(Count(count), 30u);
}

TEST_P(StreamTest, StartPositions) {
  VARIANT ten = Bytes(10);
  ASSERT_EQ(stream_->Write(ten, nullptr, nullptr), S_OK);
  VariantClear(&ten);
  // A negative number, a double and an empty VARIANT. Var().v is copied out before the temporary
  // clears itself, which does no harm as it owns nothing.
  VARIANT bad_positions[] = {I4(-1), R8(2.0), Var().v};
  Var word;
  word.v.vt = VT_UI1;
  for (VARIANT& at : bad_positions) {
    EXPECT_EQ(stream_->Read(&word.v, &at, nullptr), E_FAIL);
    EXPECT_EQ(stream_->Write(I4(0), &at, nullptr), E_FAIL);
  }
  VARIANT good_positions[] = {I4(3), UI4(3), Var().v};
  good_positions[2].vt = VT_I8;
  good_positions[2].hVal.QuadPart = 3;
  for (VARIANT& at : good_positions) {
    ASSERT_EQ(stream_->Read(&word.v, &at, nullptr), S_OK);
    EXPECT_EQ(word.v.bVal, 3);
  }
  ASSERT_EQ(stream_->Read(&word.v, nullptr, nullptr), S_OK);  // the current position
  // Each read in the loop ended at position 4, where the byte is 4.
  EXPECT_EQ(word.v.bVal, 4);
  // Appends at the end although the position is 5: 10 + 4 = 14, which also shows that the refused
  // writes added nothing.
  ASSERT_EQ(stream_->Append(I4(0x0A0B0C0D)), S_OK);
  EXPECT_EQ(Size(stream_), 14);
  EXPECT_EQ(stream_->Read(&word.v, nullptr, nullptr), E_FAIL);  // Append leaves it at the end
}

TEST_P(StreamTest, SizesClonesNamesAndPaths) {
  VARIANT grow;
  VariantInit(&grow);
  grow.vt = VT_I8;
  grow.hVal.QuadPart = 64;
  ASSERT_EQ(stream_->SetSize(grow), S_OK);
  EXPECT_EQ(Size(stream_), 64);
  ASSERT_EQ(stream_->SetSize(UI4(0)), S_OK);
  EXPECT_EQ(Size(stream_), 0);
  EXPECT_EQ(stream_->SetSize(R8(5.0)), E_FAIL);
  EXPECT_EQ(stream_->SetMode(0), E_NOTIMPL);

  IDispatch* d = nullptr;
  ASSERT_EQ(stream_->Clone(&d), S_OK);
  CComPtr<IKeloStream> clone = Adopt<IKeloStream>(d);
  // Clone and original share their bytes: what is written here is read back through stream_.
  ASSERT_EQ(clone->Write(I4(0x11223344), nullptr, nullptr), S_OK);
  Var word;
  word.v.vt = VT_UI4;
  VARIANT at0 = UI4(0);
  ASSERT_EQ(stream_->Read(&word.v, &at0, nullptr), S_OK);
  EXPECT_EQ(word.v.ulVal, 0x11223344u);
  EXPECT_EQ(clone->GetParent(&d), E_FAIL);
  // d still held the clone's address from above, so this proves that the failing call clears its
  // out-argument.
  EXPECT_EQ(d, nullptr);

  BSTR text = nullptr;
  ASSERT_EQ(stream_->GetName(&text), S_OK);
  EXPECT_EQ(Take(text), u"Data");
  ASSERT_EQ(stream_->GetPath(&text), S_OK);
  EXPECT_TRUE(Take(text).ends_with(GetParam() == RootKind::kMemory ? u"Data" : u"\\Data"));
  ASSERT_EQ(stream_->GetParent(&d), S_OK);
  // Dropping the returned pointer at once releases the parent reference.
  Adopt<IKeloStorage>(d);
  CComPtr<IStream> raw = stream_.As<IStream>();
  EXPECT_TRUE(raw);
}

TEST(MemoryStream, HasNeitherNameNorParent) {
  CComPtr<IStreamCreator> creator;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComStreamCreator, creator), S_OK);
  IDispatch* d = nullptr;
  ASSERT_EQ(creator->CreateStream(&d), S_OK);
  CComPtr<IKeloStream> s = Adopt<IKeloStream>(d);
  BSTR text = nullptr;
  EXPECT_EQ(s->GetName(&text), E_FAIL);
  ASSERT_EQ(s->GetPath(&text), S_OK);
  EXPECT_EQ(Take(text), u"");
  ASSERT_EQ(s->Write(Var(u"xyz").v, nullptr, nullptr), S_OK);
  EXPECT_EQ(Size(s), 6);

  // Made from its class id instead of by the creator, the object refuses writes and offers no
  // IStream.
  CComPtr<IKeloStream> bare;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComKeloStream, bare), S_OK);
  EXPECT_EQ(bare->Write(I4(1), nullptr, nullptr), E_FAIL);
  EXPECT_FALSE(bare.As<IStream>());
}

// Runs each StreamTest twice, once for a disk root and once for a memory root.
INSTANTIATE_TEST_SUITE_P(Roots, StreamTest, ::testing::Values(RootKind::kDisk, RootKind::kMemory), RootKindName);

}  // namespace
}  // namespace kelo::storage::test
