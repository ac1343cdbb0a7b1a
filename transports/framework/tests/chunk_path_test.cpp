#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/variants/byte_chunk.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "transports/framework/array_chunk.h"
#include "transports/framework/protocol_stage.h"
#include "transports/framework/testing/protocol_stub.h"

namespace kelo::transports {
namespace {

std::string BytesOf(const VARIANT& value) {
  corelib::SafeArrayBytes view(value);
  return {reinterpret_cast<const char*>(view.Bytes().data()), view.Bytes().size()};
}

std::string BytesOf(const ArrayChunk& chunk) {
  return {reinterpret_cast<const char*>(chunk.Data()), chunk.Size()};
}

void PutBytes(VARIANT* value, const char* bytes, LONG lower_bound) {
  auto length = static_cast<ULONG>(std::strlen(bytes));
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, lower_bound, length);
  std::memcpy(array->pvData, bytes, length);
  VariantClear(value);
  value->vt = VT_ARRAY | VT_UI1;
  value->parray = array;
}

TEST(ArrayChunk, AReadShrinksTheArrayToWhatWasRead) {
  ArrayChunk chunk(4096);
  ASSERT_EQ(chunk.Capacity(), 4096u);
  std::memcpy(chunk.Data(), "abc", 3);
  chunk.Resize(3);
  chunk.SetStamp(42);
  // What a callee reads is the array's bound, not the room that was offered.
  EXPECT_EQ(BytesOf(chunk.AsArgument()), "abc");
  VARIANT stamp = chunk.StampAsArgument();
  EXPECT_EQ(stamp.vt, VT_DECIMAL);
  EXPECT_EQ(stamp.decVal.Lo64, 42u);

  ArrayChunk moved = std::move(chunk);
  EXPECT_EQ(BytesOf(moved), "abc");
  EXPECT_TRUE(chunk.IsEmpty());
  EXPECT_EQ(chunk.AsArgument().vt, VT_EMPTY);
  EXPECT_EQ(chunk.StampAsArgument().vt, VT_EMPTY);

  moved.Resize(10);  // never past what it holds
  EXPECT_EQ(moved.Size(), 3u);
  moved.Resize(0);  // nothing read: the array goes
  EXPECT_EQ(moved.Capacity(), 0u);
  EXPECT_EQ(moved.AsArgument().vt, VT_EMPTY);
}

TEST(ArrayChunk, TakeAdoptsAPlainVectorAndCopiesAnyOtherByteArray) {
  struct Case {
    const char* name;
    LONG lower_bound;
    bool locked;
    bool adopted;
  };
  const Case cases[] = {
      {"plain vector", 0, false, true},
      {"bound from one", 1, false, false},
      {"locked by its owner", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComVariant value;
    PutBytes(&value, "xyz", c.lower_bound);
    SAFEARRAY* array = value.parray;
    if (c.locked) SafeArrayLock(array);
    ArrayChunk chunk = ArrayChunk::Take(&value);
    EXPECT_EQ(BytesOf(chunk), "xyz");
    EXPECT_EQ(BytesOf(chunk.AsArgument()), "xyz");
    EXPECT_EQ(chunk.Data() == array->pvData, c.adopted);
    EXPECT_EQ(value.vt, c.adopted ? VT_EMPTY : VT_ARRAY | VT_UI1);
    if (c.locked) SafeArrayUnlock(array);
  }

  CComVariant number(7), empty_array;
  PutBytes(&empty_array, "", 0);
  EXPECT_TRUE(ArrayChunk::Take(&number).IsEmpty());
  EXPECT_TRUE(ArrayChunk::Take(&empty_array).IsEmpty());
  EXPECT_TRUE(ArrayChunk::Take(nullptr).IsEmpty());
}

// Answers what the test sets and keeps the array it was given.
class EchoProtocol : public transport_testing::ProtocolStub {
 public:
  SAFEARRAY* seen_input = nullptr;
  CComVariant output, result;
  HRESULT Process(VARIANT input, VARIANT* out, VARIANT* res) override {
    seen_input = input.vt == (VT_ARRAY | VT_UI1) ? input.parray : nullptr;
    VariantCopy(out, &output);
    // The result is handed over as the caller's, as a protocol hands it.
    *res = result;
    result.vt = VT_EMPTY;
    return S_OK;
  }
};

TEST(ProtocolStage, TheReadGoesInAndTheAnswerComesOutAsTheyLie) {
  CComPtr<EchoProtocol> protocol = MakeComObject<EchoProtocol>();
  ProtocolStage stage;
  EXPECT_FALSE(stage);
  stage.Use(protocol);
  ASSERT_TRUE(stage);

  ArrayChunk read = ArrayChunk::CopyOf({reinterpret_cast<const BYTE*>("in"), 2});
  PutBytes(&protocol->output, "\x06", 0);
  PutBytes(&protocol->result, "for the parser", 0);
  const void* answer = protocol->result.parray->pvData;
  ProtocolStep step = stage.Pass(read);
  EXPECT_EQ(protocol->seen_input, read.AsArgument().parray);
  EXPECT_EQ(BytesOf(step.output), "\x06");
  EXPECT_FALSE(step.status);
  EXPECT_EQ(BytesOf(step.data), "for the parser");
  EXPECT_EQ(step.data.Data(), answer);

  // A tick goes in as no input; a VT_UI4 answer is a link status.
  protocol->result = CComVariant(5u);
  step = stage.Pass(ArrayChunk());
  EXPECT_EQ(protocol->seen_input, nullptr);
  ASSERT_TRUE(step.status);
  EXPECT_EQ(*step.status, 5u);
  EXPECT_TRUE(step.data.IsEmpty());

  EXPECT_FALSE(stage.Create("", nullptr));
  EXPECT_FALSE(stage.Create("{00000000-0000-0000-0000-000000000001}", nullptr));
  EXPECT_FALSE(stage);
}

}  // namespace
}  // namespace kelo::transports
