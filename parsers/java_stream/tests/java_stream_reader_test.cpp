/*
 * Feeds hand-built streams to the reader and compares the recorded event and log lines with the
 * expected ones. Bytes appends protocol elements one after the other, and the tests hand the
 * result to Read, whole or cut into chunks. The edge cases fix the exact lines for each input; the
 * other tests cover the number of replayed events, refusal at a bound with recovery at the next
 * header, and the fresh start after Reset. Many inputs refer to handles by number, so adding or
 * moving an element that takes a handle shifts the references after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "parsers/java_stream/java_stream_reader.h"
#include "parsers/java_stream/tests/java_stream_recorder.h"

namespace {

using kelo::parsers::java_stream::JavaStreamLimits;
using kelo::parsers::java_stream::kJavaStreamLimits;
using kelo::parsers::java_stream::testing::EveryCut;
using kelo::parsers::java_stream::testing::Read;

// Stream bytes written the way the protocol lays them out.
struct Bytes {
  std::string data;

  // Keeps the low eight bits. Each writer returns the object itself, so calls chain in stream
  // order.
  Bytes& U8(unsigned value) {
    data += static_cast<char>(value);
    return *this;
  }
  // High byte first, as the protocol demands: 0x1234 becomes 12 34. U32 and U64 are built on this
  // and inherit the order.
  Bytes& U16(unsigned value) { return U8(value >> 8).U8(value & 0xFF); }
  Bytes& U32(std::uint32_t value) { return U16(value >> 16).U16(value & 0xFFFF); }
  Bytes& U64(std::uint64_t value) { return U32(static_cast<std::uint32_t>(value >> 32)).U32(static_cast<std::uint32_t>(value)); }
  // The length takes two bytes, so text may have at most 65535 bytes. The bytes are copied as
  // given, which equals modified UTF-8 for the plain ASCII names used here.
  Bytes& Utf(const std::string& text) {
    U16(static_cast<unsigned>(text.size()));
    data += text;
    return *this;
  }
  Bytes& Header() { return U8(0xAC).U8(0xED).U16(5); }
  // TC_CLASSDESC name, a serial version number, flags, the field count;
  // the caller writes the fields, then End() and a superclass.
  Bytes& ClassDesc(const std::string& name, unsigned flags, unsigned fields) {
    // Flags as the protocol defines them: 0x01 a write method, 0x02 serializable, 0x04
    // externalizable, 0x08 external data in blocks, 0x10 an enum. They decide how the object's
    // data is read, so 0x03 means fields followed by an annotation.
    return U8(0x72).Utf(name).U64(0x1122334455667788ull).U8(flags).U16(fields);
  }
  // Complete for primitive types only. For 'L' and '[' the signature must follow, either as a new
  // string or as a reference to an earlier one.
  Bytes& Field(char type, const std::string& name) { return U8(static_cast<unsigned char>(type)).Utf(name); }
  // The signature is a string element and takes a handle of its own, after that of the class
  // descriptor.
  Bytes& ObjectField(const std::string& name, const std::string& signature) {
    return Field('L', name).U8(0x74).Utf(signature);
  }
  // Ends a class descriptor's annotation, or the annotation or external data of an object.
  Bytes& End() { return U8(0x78); }
  // Stands for a missing superclass after a descriptor, or for a null value.
  Bytes& Null() { return U8(0x70); }
  // Handles count from 0x7E0000 on the wire, so Ref(2) writes 71 00 7E 00 02.
  Bytes& Ref(std::uint32_t handle) { return U8(0x71).U32(0x7E0000 + handle); }
};

std::uint64_t DoubleBits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Object k of class N holds two references to object k-1; the stream ends
// with a reference to object k. Handles: N 0, its field signature 1,
// object j at 2 + j.
std::string DoublingStream(unsigned k) {
  Bytes b;
  // Field a brings the signature as a new string with handle 1, and field b refers to it, so no
  // further handle is taken before object 0.
  b.Header().U8(0x73).ClassDesc("N", 0x02, 2).ObjectField("a", "Ljava/lang/Object;").Field('L', "b").Ref(1);
  // Closes the annotation, gives no superclass, then sets both fields of object 0 to null.
  b.End().Null().Null().Null();
  // Each object adds only 16 bytes but more than doubles the events a replay of it raises. For j =
  // 1 both references name handle 2, object 0.
  for (unsigned j = 1; j <= k; ++j) b.U8(0x73).Ref(0).Ref(2 + j - 1).Ref(2 + j - 1);
  b.Ref(2 + k);
  return b.data;
}

std::size_t CountReplayed(const std::vector<std::string>& lines) {
  // The recorder marks a replayed event with a star at the end of its line.
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.back() == '*'; }));
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  std::size_t log_lines = 0;
};

// In the expected lines "(" is an open, ")" a close and "-" a field read in one event; a value
// follows "=", and a star marks a replayed event. The number after "end" and its reason is the
// count of events left open.
std::vector<Case> EdgeCases() {
  std::vector<Case> cases;
  cases.push_back({"a null element gives no events", Bytes().Header().Null().data, {"begin", "end reset 0"}});
  // The leading byte is passed over without a log line.
  cases.push_back({"one leading byte before the header", Bytes().U8(0x51).Header().Null().data, {"begin", "end reset 0"}});
  cases.push_back({"a top-level string takes the first handle",
                   Bytes().Header().U8(0x74).Utf("abc").Ref(0).data,
                   {"begin", "(String", ")=abc", "(Reference", ")=abc", "end reset 0"}});
  cases.push_back({"an int of -1 reads unsigned",
                   Bytes().Header().U8(0x73).ClassDesc("P", 0x02, 1).Field('I', "i").End().Null().U32(0xFFFFFFFF).data,
                   {"begin", "(Object", "(P", "-i=4294967295", ")P", ")=", "end reset 0"}});
  // At 2097152, which is 2 to the power 21, single precision moves in steps of 0.25, so 2097152.3
  // becomes 2097152.25.
  cases.push_back({"a double prints at single precision",
                   Bytes().Header().U8(0x73).ClassDesc("P", 0x02, 1).Field('D', "d").End().Null().U64(
                       DoubleBits(2097152.3)).data,
                   {"begin", "(Object", "(P", "-d=2097152.25", ")P", ")=", "end reset 0"}});
  // Both take two bytes; a wrong width for either would make the boolean after them read from the
  // wrong place. The char prints as its number, 120 for 'x'.
  cases.push_back({"a short and a char keep the fields after them in step",
                   Bytes().Header().U8(0x73).ClassDesc("P", 0x02, 3).Field('S', "s").Field('C', "c").Field('Z', "z")
                       .End().Null().U16(0xFFFF).U16('x').U8(1).data,
                   {"begin", "(Object", "(P", "-s=65535", "-c=120", "-z=true", ")P", ")=", "end reset 0"}});
  // The eight bytes of block data raise no event but must be read up to the end mark, or "next"
  // would not be taken as a new element.
  cases.push_back({"a class without fields but with a write method reads its annotation",
                   Bytes().Header().U8(0x73).ClassDesc("java.util.Date", 0x03, 0).End().Null()
                       .U8(0x77).U8(8).U64(1700000000000ull).End().U8(0x74).Utf("next").data,
                   {"begin", "(Object", "(java.util.Date", ")java.util.Date", ")=", "(String", ")=next",
                    "end reset 0"}});
  // Flags 0x0C give external data in blocks: elements up to the end mark, of which the string
  // raises events and the block none.
  cases.push_back({"external data in block data",
                   Bytes().Header().U8(0x73).ClassDesc("E", 0x0C, 0).End().Null()
                       .U8(0x77).U8(2).U16(7).U8(0x74).Utf("in").End().data,
                   {"begin", "(Object", "(E", "(String", ")=in", ")E", ")=", "end reset 0"}});
  // Descriptors come from the class upwards, B, M, A, but the data starts at the top: the four
  // bytes of 1 belong to A, the single byte 2 to B.
  cases.push_back({"a superclass's data comes first, a class without data is passed over",
                   Bytes().Header().U8(0x73).ClassDesc("B", 0x02, 1).Field('B', "b").End()
                       .ClassDesc("M", 0x02, 0).End().ClassDesc("A", 0x02, 1).Field('I', "a").End().Null()
                       .U32(1).U8(2).data,
                   {"begin", "(Object", "(A", "-a=1", ")A", "(B", "-b=2", ")B", ")=", "end reset 0"}});
  // The object has handle 2, after the class and the signature, and takes it before its fields are
  // read, so the field can already name it. The second reference replays the object once, and the
  // reference inside the replay stays unexpanded.
  cases.push_back({"an object that holds itself is not replayed inside itself",
                   Bytes().Header().U8(0x73).ClassDesc("C", 0x02, 1).ObjectField("self", "LC;").End().Null()
                       .Ref(2).Ref(2).data,
                   {"begin", "(Object", "(C", "(self", "(Reference", ")=", ")", ")C", ")=",
                    "(Reference", "(C*", "(self*", "(Reference*", ")=*", ")*", ")C*", ")=", "end reset 0"}});
  // Both descriptors and both arrays take handles 0 to 3, so "x" is 4. Primitive elements carry
  // their type name, having no field name.
  cases.push_back({"arrays of primitives and of objects",
                   Bytes().Header().U8(0x75).ClassDesc("[I", 0x02, 0).End().Null().U32(2).U32(3).U32(4)
                       .U8(0x75).ClassDesc("[Ljava.lang.String;", 0x02, 0).End().Null().U32(2)
                       .U8(0x74).Utf("x").Ref(4).data,
                   {"begin", "(Array", "-Int=3", "-Int=4", ")=", "(Array", "(String", ")=x", "(Reference", ")=x",
                    ")=", "end reset 0"}});
  // 0x40000000 is 2.0 and loses all decimals but keeps its point; 0x3E800000 is 0.25.
  cases.push_back({"floats, an empty string, an empty array",
                   Bytes().Header().U8(0x73).ClassDesc("F", 0x02, 2).Field('F', "f").Field('F', "g").End().Null()
                       .U32(0x40000000).U32(0x3E800000).U8(0x74).Utf("").U8(0x75).ClassDesc("[I", 0x02, 0).End()
                       .Null().U32(0).data,
                   {"begin", "(Object", "(F", "-f=2.", "-g=0.25", ")F", ")=", "(String", ")=", "(Array", ")=",
                    "end reset 0"}});
  // The handles run K 0, the class element 1, E 2, the constant 3, "ONE" 4, "s" 5. Both references
  // fail if one of these is not counted.
  cases.push_back({"a class element takes a handle, as do an enum constant and its name",
                   Bytes().Header().U8(0x76).ClassDesc("K", 0x02, 0).End().Null().U8(0x7E).ClassDesc("E", 0x12, 0)
                       .End().Null().U8(0x74).Utf("ONE").U8(0x74).Utf("s").Ref(5).Ref(4).data,
                   {"begin", "(Class", ")=", "(Enum", ")=", "(String", ")=s", "(Reference", ")=s", "(Reference",
                    ")=ONE", "end reset 0"}});
  // The long block has a length of four bytes, the long string one of eight.
  cases.push_back({"long strings and long block data",
                   Bytes().Header().U8(0x7A).U32(3).U8(1).U8(2).U8(3).U8(0x7C).U64(2).U8('l').U8('s').data,
                   {"begin", "(LongString", ")=ls", "end reset 0"}});
  // The proxy descriptor lists one interface and has no fields, so only H appears below the
  // object.
  cases.push_back({"a proxy class's data is its superclass's",
                   Bytes().Header().U8(0x73).U8(0x7D).U32(1).Utf("I").End().ClassDesc("H", 0x02, 1).Field('I', "h")
                       .End().Null().U32(9).data,
                   {"begin", "(Object", "(H", "-h=9", ")H", ")=", "end reset 0"}});
  // The handle 5 lies below 0x7E0000, so the value is the four raw bytes as a dump.
  cases.push_back({"a reference below the first handle names nothing",
                   Bytes().Header().U8(0x71).U32(5).data,
                   {"begin", "(Reference", ")=00 00 00 05\n\"....\"", "end reset 0"}});
  // "a" had handle 0 in the first stream; after the second header the same reference finds
  // nothing.
  cases.push_back({"every header starts a fresh stream with a fresh handle table",
                   Bytes().Header().U8(0x74).Utf("a").Header().Ref(0).data,
                   {"begin", "(String", ")=a", "end next-header 0", "begin", "(Reference",
                    ")=00 7e 00 00\n\".~..\"", "end reset 0"}});
  // "lost" falls between the streams and is skipped; the one expected log line belongs to this
  // case.
  cases.push_back({"an end of block data at top level ends the stream",
                   Bytes().Header().End().U8(0x74).Utf("lost").Header().U8(0x74).Utf("b").data,
                   {"begin", "end complete 0", "begin", "(String", ")=b", "end reset 0"},
                   1});
  // Only two of the four bytes of j arrive, so j raises no event, and Object and P are the two
  // events left open.
  cases.push_back({"a reset cuts an open object short without its closes",
                   Bytes().Header().U8(0x73).ClassDesc("P", 0x02, 2).Field('I', "i").Field('I', "j").End().Null()
                       .U32(1).U16(0).data,
                   {"begin", "(Object", "(P", "-i=1", "end reset 2"}});
  return cases;
}

TEST(JavaStreamReader, EdgeCasesReadTheSameInEveryCut) {
  for (const Case& c : EdgeCases()) {
    for (const auto& cuts : EveryCut(c.bytes.size())) {
      const auto reading = Read(c.bytes, cuts);
      // The case and the number of chunks identify the failing cut; the first failure ends the
      // test.
      ASSERT_EQ(reading.lines, c.lines) << c.name << " cut into " << cuts.size() + 1;
      ASSERT_EQ(reading.log.size(), c.log_lines) << c.name;
    }
  }
}

// Object k replays object k-1 twice: E(0) = 6 events, E(k) = 6 + 2 (2 +
// E(k-1)); reading object j replays object j-1 twice, the last reference
// replays object k once.
TEST(JavaStreamReader, ReplayDoublesWithinItsBudget) {
  constexpr unsigned kDepth = 6;
  // Object 0 replays six events: open and close of the class and of its two null fields. The next
  // values are 22, 54, 118, 246, 502 and 1014.
  std::size_t each[kDepth + 1] = {6};
  for (unsigned j = 1; j <= kDepth; ++j) each[j] = 6 + 2 * (2 + each[j - 1]);
  std::size_t expected = each[kDepth];
  // Reading the objects themselves adds 2 * (6 + 22 + 54 + 118 + 246 + 502) = 1896 to the final
  // 1014, 2910 in all, the same whole or byte by byte.
  for (unsigned j = 1; j <= kDepth; ++j) expected += 2 * each[j - 1];
  const std::string bytes = DoublingStream(kDepth);
  for (const auto& cuts : {std::vector<std::size_t>{}, std::vector<std::size_t>(bytes.size(), 1)}) {
    const auto reading = Read(bytes, cuts);
    EXPECT_EQ(CountReplayed(reading.lines), expected);
    EXPECT_EQ(reading.lines.back(), "end reset 0");
    EXPECT_TRUE(reading.log.empty());
  }
}

// Past a bound the stream is refused with a log line, and the next header
// in the same input is read again.
TEST(JavaStreamReader, PastABoundTheStreamIsRefusedAndTheNextIsRead) {
  // Read under the same tight limits as the refused stream before it, so it stays within them: one
  // string of two bytes and one handle.
  const std::string next = Bytes().Header().U8(0x74).Utf("ok").data;
  struct Refusal {
    const char* name;
    std::string bytes;
    JavaStreamLimits limits;
    const char* log;
  };
  JavaStreamLimits budget = kJavaStreamLimits;
  // Objects 1 to 4 replay 12 + 44 + 108 + 236 = 400 events; the first reference of object 5 adds
  // 246 and passes 500.
  budget.replay_budget = 500;
  JavaStreamLimits shallow = kJavaStreamLimits;
  shallow.max_depth = 8;
  JavaStreamLimits short_strings = kJavaStreamLimits;
  short_strings.max_string_bytes = 3;
  JavaStreamLimits few_handles = kJavaStreamLimits;
  few_handles.max_handles = 2;
  // Each array holds one element, the next array, and shares the descriptor at handle 0. With the
  // eight from the loop, nine arrays nest against a limit of 8 frames.
  std::string nested = Bytes().Header().U8(0x75).ClassDesc("[[I", 0x02, 0).End().Null().U32(1).data;
  for (int level = 0; level < 8; ++level) nested += Bytes().U8(0x75).Ref(0).U32(1).data;
  // Each entry breaks one rule and names a part of the log line it must cause. In the superclass
  // loop the class names its own handle 0 as superclass; in the last entry the second stray byte
  // is one more than the single leading byte allowed.
  const std::vector<Refusal> refusals = {
      {"replay budget", DoublingStream(12), budget, "references replay more than 500 events"},
      {"depth", nested, shallow, "nesting deeper than 8 frames"},
      {"string size", Bytes().Header().U8(0x74).Utf("long").data, short_strings, "a string of 4 bytes"},
      {"handles", Bytes().Header().U8(0x74).Utf("a").U8(0x74).Utf("b").U8(0x74).Utf("c").data, few_handles,
       "more than 2 handles"},
      {"superclass loop",
       Bytes().Header().U8(0x73).ClassDesc("L", 0x02, 0).End().Ref(0).data, kJavaStreamLimits,
       "a superclass chain that loops"},
      {"unknown field type", Bytes().Header().U8(0x73).ClassDesc("P", 0x02, 1).Field('Q', "q").data,
       kJavaStreamLimits, "a field of unknown type code"},
      {"content type", Bytes().Header().U8(0x72).data, kJavaStreamLimits, "content type 0x72 is not read"},
      {"exception", Bytes().Header().U8(0x7B).data, kJavaStreamLimits, "content type 0x7b is not read"},
      {"reset inside an object",
       Bytes().Header().U8(0x73).ClassDesc("P", 0x02, 1).ObjectField("o", "LP;").End().Null().U8(0x79).data,
       kJavaStreamLimits, "a reset inside an object"},
      {"no header", Bytes().U8(0x51).U8(0x52).data, kJavaStreamLimits, "no stream header"},
  };
  for (const Refusal& r : refusals) {
    const auto reading = Read(r.bytes + next, {}, r.limits);
    // Checked before log[0] is used, and shows that the bytes skipped on the way to the next
    // header add no further line.
    ASSERT_EQ(reading.log.size(), 1u) << r.name;
    EXPECT_NE(reading.log[0].find(r.log), std::string::npos) << r.name << ": " << reading.log[0];
    // The last four lines must come from the stream after the refusal, whatever was read before
    // it.
    const std::vector<std::string> tail(reading.lines.end() - 4, reading.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"begin", "(String", ")=ok", "end reset 0"})) << r.name;
    const auto refused = std::find_if(reading.lines.begin(), reading.lines.end(),
                                      [](const std::string& line) { return line.rfind("end refused", 0) == 0; });
    // Both sides agree: a refused end is missing exactly in the case without a header, where no
    // stream had begun that could end.
    EXPECT_EQ(refused == reading.lines.end(), r.log == std::string("no stream header")) << r.name;
  }
}

}  // namespace

namespace {

// A new transport file starts over: the stream cut short by the reset ends
// with its open events counted, and the next file's handles count from
// nothing again, its leading byte allowed.
TEST(JavaStreamReader, EveryFileStartsAFreshStream) {
  kelo::parsers::java_stream::testing::EventLines events;
  kelo::parsers::java_stream::CJavaStreamReader reader(events);
  // Stops right after the object's type code. Its open event is raised before the class is known,
  // so the reset reports one open event.
  const std::string first = Bytes().Header().U8(0x74).Utf("a").U8(0x73).data;
  const std::string second = Bytes().U8(0x51).Header().Ref(0).data;
  reader.Put(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
  reader.Reset();
  reader.Put(reinterpret_cast<const std::uint8_t*>(second.data()), second.size());
  // A stream's top level does not close by itself, so the second stream is still open here.
  EXPECT_TRUE(reader.InStream());
  EXPECT_EQ(events.lines, (std::vector<std::string>{"begin", "(String", ")=a", "(Object", "end reset 1", "begin",
                                                     "(Reference", ")=00 7e 00 00\n\".~..\""}));
}

}  // namespace
