/*
 * Checks the wire format in both directions: what the encoders write must decode to an equal
 * value, and frames that are cut, lengthened or hold impossible contents must be refused. One
 * request with many kinds of argument feeds the round trips and the cutting test. The bounds test
 * writes its frames byte by byte, so that counts and lengths can disagree with what follows. No
 * socket is involved.
 */
#include "platform/com/remote/wire.h"

#include <gtest/gtest.h>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::com::remote {
namespace {

// The order matters, since the reply test picks args[7], the plain text, and args[10], the in-out
// text, by index. Each value sets only the field its type uses, because a field that is not sent
// comes back as its default and would break the comparison. The text literal is split because the
// f after it would be read as part of the hex escape.
Request EveryKindOfArgument() {
  Request request;
  request.op = Op::kInvoke;
  request.handle = 7;
  request.dispid = -4;
  request.flags = 1;
  request.args = {{.type = VT_EMPTY},
                  {.type = VT_NULL},
                  {.type = VT_I4, .integer = -5},
                  {.type = VT_UI4, .integer = 0xFFFFFFFF},
                  {.type = VT_BOOL, .integer = -1},
                  {.type = VT_ERROR, .integer = static_cast<std::int32_t>(0x80020004)},
                  {.type = VT_DATE, .date = 45000.25},
                  {.type = VT_BSTR, .text = "Pr\xC3\xBC" "fung"},
                  {.type = VT_ARRAY | VT_UI1, .bytes = {0, 1, 255}},
                  {.type = VT_DISPATCH, .handle = 3},
                  {.type = VT_BYREF | VT_BSTR, .text = "in"}};
  return request;
}

TEST(RemoteWire, RequestsAndRepliesComeBackWhole) {
  Request invoke = EveryKindOfArgument();
  EXPECT_EQ(DecodeRequest(EncodeRequest(invoke)), invoke);
  Request names{.op = Op::kGetIDsOfNames, .handle = 2, .names = {"GetFirst", ""}};
  EXPECT_EQ(DecodeRequest(EncodeRequest(names)), names);
  Request callback = EveryKindOfArgument();
  callback.op = Op::kCallback;
  EXPECT_EQ(DecodeRequest(EncodeRequest(callback)), callback);
  Request advise{.op = Op::kAdvise, .handle = 2, .iid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}};
  EXPECT_EQ(DecodeRequest(EncodeRequest(advise)), advise);
  EXPECT_EQ(DecodeReply(Op::kAdvise, EncodeReply(Op::kAdvise, Reply{.handle = 3}))->handle, 3u);
  Reply reply{.hr = E_FAIL, .result = invoke.args[7], .description = "why", .byref = {invoke.args[10]}};
  EXPECT_EQ(DecodeReply(Op::kInvoke, EncodeReply(Op::kInvoke, reply)), reply);
}

// A frame cut anywhere, or with anything behind it, is refused whole.
TEST(RemoteWire, CutOrLongerFramesAreRefused) {
  std::vector<std::uint8_t> frame = EncodeRequest(EveryKindOfArgument());
  // Starts at 0 to try an empty frame too, and stops one short of the full length, which would
  // decode.
  for (std::size_t length = 0; length < frame.size(); ++length) {
    EXPECT_FALSE(DecodeRequest(std::span(frame).first(length))) << length;
  }
  frame.push_back(0);
  EXPECT_FALSE(DecodeRequest(frame));
}

TEST(RemoteWire, CountsLengthsAndKindsOutOfBoundsAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> frame;
  };
  // Op kInvoke, handle 1, a zero iid and dispid, and flags 1. The argument count comes next and is
  // left to each tail.
  const std::uint8_t invoke_head[] = {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  auto invoke = [&](std::vector<std::uint8_t> tail) {
    std::vector<std::uint8_t> frame(std::begin(invoke_head), std::end(invoke_head));
    frame.insert(frame.end(), tail.begin(), tail.end());
    return frame;
  };
  // Numbers are low byte first, so a type is its kind and then its flags: VT_ARRAY >> 8 sets the
  // array flag in the high byte. The VT_R8 case brings all eight bytes of a double, so the kind is
  // refused and not the length.
  const Case cases[] = {
      {"unknown operation", {0x77, 0, 0, 0, 0}},
      {"a reply sent as a request", {0x80, 0, 0, 0, 0}},
      {"more arguments than allowed", invoke({33, 0, 0, 0})},
      {"a count far beyond the frame", invoke({0xFF, 0xFF, 0xFF, 0xFF})},
      {"a string longer than the frame", invoke({1, 0, 0, 0, VT_BSTR, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})},
      {"a boolean that is neither", invoke({1, 0, 0, 0, VT_BOOL, 0, 2})},
      {"a kind that does not cross", invoke({1, 0, 0, 0, VT_R8, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"an array of something else", invoke({1, 0, 0, 0, VT_I4, VT_ARRAY >> 8, 0, 0, 0, 0})},
      {"a null by reference", invoke({1, 0, 0, 0, VT_NULL, VT_BYREF >> 8})},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeRequest(c.frame)) << c.what;
}

}  // namespace
}  // namespace kelo::com::remote
