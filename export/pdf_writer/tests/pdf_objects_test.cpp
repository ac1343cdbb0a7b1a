/*
 * Fixes the exact bytes that the PDF object classes write, from scalars through arrays and
 * dictionaries to references and indirect objects. Most tests pass an object to Written, which
 * gives back its text, or "<failed>" when the object cannot be written; a failing child fails its
 * container too. References need a document, which hands out the object numbers. The last tests
 * use a memory spout directly, to follow the offsets an object remembers from its last output and
 * to refuse bytes at a chosen limit.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_binary.h"
#include "export/pdf_writer/pdf_object_boolean.h"
#include "export/pdf_writer/pdf_object_comment.h"
#include "export/pdf_writer/pdf_object_date.h"
#include "export/pdf_writer/pdf_object_dictionary.h"
#include "export/pdf_writer/pdf_object_integer.h"
#include "export/pdf_writer/pdf_object_name.h"
#include "export/pdf_writer/pdf_object_real.h"
#include "export/pdf_writer/pdf_object_reference.h"
#include "export/pdf_writer/pdf_object_string_hexadecimal.h"
#include "export/pdf_writer/tests/pdf_test_support.h"
#include "platform/sys/testing/skip_without_peer.h"

namespace kelo::pdf {

using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

using testing::MemorySpout;
using testing::Written;

// Reals pass through single precision and get six decimals, so 841.89 comes out as 841.890015. In
// names, a space, a number sign, parentheses and bytes above 127 become a number sign with two hex
// digits, as in #20 for the space. Strings only escape parentheses and the backslash; a line feed
// or a high byte stays as it is. Integers go beyond 32 bits.
TEST(PdfObjects, ScalarsWriteTheirExactText) {
  struct Case {
    CPdfObject* object;
    std::string text;
  } cases[] = {
      {new CPdfObjectBoolean(true), "true"},
      {new CPdfObjectBoolean(false), "false"},
      {new CPdfObjectInteger(-5), "-5"},
      {new CPdfObjectInteger(5000000000LL), "5000000000"},
      {new CPdfObjectReal(841.89), "841.890015"},
      {new CPdfObjectReal(595.28), "595.280029"},
      {new CPdfObjectReal(0.1), "0.100000"},
      {new CPdfObjectReal(-12.5), "-12.500000"},
      {new CPdfObjectReal(1e30), "1000000015047466219876688855040.000000"},
      {new CPdfObjectName("Type"), "/Type"},
      {new CPdfObjectName("Liberation Sans#(1)"), "/Liberation#20Sans#23#281#29"},
      {new CPdfObjectName("A\xE4"), "/A#E4"},
      {new CPdfObjectString("a(b)c\\d", true), "(a\\(b\\)c\\\\d)"},
      {new CPdfObjectString("line\nbreak\xFC", true), "(line\nbreak\xFC)"},
      {new CPdfObjectString(true), "()"},
      {new CPdfObjectStringHexadecimal("00AB"), "<00AB>"},
      {new CPdfObjectReference(12, 0), "12 0 R"},
      {new CPdfObjectComment("note"), "% note"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.object), c.text);
}

TEST(PdfObjects, ObjectsWithoutAWrittenFormFail) {
  // Empty comments, arrays and dictionaries count as failures, not as empty output. 1e300 is
  // beyond single precision, and a name cannot hold a zero byte; the explicit length 3 keeps that
  // byte in the test string.
  for (CPdfObject* object : std::initializer_list<CPdfObject*>{
           new CPdfObjectNumeric, new CPdfObjectComment(""), new CPdfObjectArray, new CPdfObjectDictionary,
           new CPdfObjectReal(std::numeric_limits<double>::quiet_NaN()), new CPdfObjectReal(1e300),
           new CPdfObjectName(std::string("a\0b", 3))}) {
    EXPECT_EQ(Written(object), "<failed>");
  }
  // A dictionary entry that holds an empty array fails the dictionary.
  CManagedObjectPtr<CPdfObjectDictionary> dictionary = new CPdfObjectDictionary;
  dictionary->Add("Kids", new CPdfObjectArray);
  EXPECT_EQ(Written(dictionary), "<failed>");
}

TEST(PdfObjects, RealsIgnoreTheProcessLocale) {
  // Copied, because the storage behind the pointer may change with the next setlocale call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    return kelo::sys::testing::SkipOrFailWithoutPeer("no German locale installed");
  // Written while the German locale is in force; the comparison waits until the old one is back,
  // so a failure does not affect other tests.
  const std::string written = Written(new CPdfObjectReal(841.89));
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(written, "841.890015");
}

TEST(PdfObjects, HexadecimalStringsFromBytesAndStreams) {
  const BYTE bytes[] = {0x00, 0xAB};
  EXPECT_EQ(Written(new CPdfObjectStringHexadecimalFromBinary(bytes, 2)), "<00ab>");
  // A null pointer gives an empty string even with a length of 2.
  EXPECT_EQ(Written(new CPdfObjectStringHexadecimalFromBinary(nullptr, 2)), "<>");
  EXPECT_EQ(Written(new CPdfObjectStringHexadecimalFromStream(CKeloStream())), "<>");
  // The binary object writes raw bytes in parentheses. The length 4 is needed because the expected
  // text holds a zero byte, which would end a plain literal.
  EXPECT_EQ(Written(new CPdfObjectBinary(bytes, 2)), std::string("(\0\xAB)", 4));
  EXPECT_EQ(Written(new CPdfObjectBinary()), "()");
}

TEST(PdfObjects, DatesInPdfAndXmpForm) {
  std::tm time{};
  // std::tm counts years from 1900 and months from 0, so 124 and 0 are January 2024.
  time.tm_year = 124;
  time.tm_mon = 0;
  time.tm_mday = 31;
  time.tm_hour = 14;
  time.tm_min = 30;
  time.tm_sec = 5;
  EXPECT_EQ(FormatDateTime(time, 60, false), "D:20240131143005+01'00'");
  // The offset is in minutes, and its sign is written apart from hours and minutes: -90 becomes
  // -01'30', not -02'30'.
  EXPECT_EQ(FormatDateTime(time, -90, false), "D:20240131143005-01'30'");
  EXPECT_EQ(FormatDateTime(time, 0, false), "D:20240131143005Z");
  // An offset of a whole day, 1440 minutes, is written like none at all.
  EXPECT_EQ(FormatDateTime(time, 1440, false), "D:20240131143005Z");
  EXPECT_EQ(FormatDateTime(time, 60, true), "2024-01-31T14:30:05+01:00");
  EXPECT_EQ(FormatDateTime(time, 0, true), "2024-01-31T14:30:05Z");
  EXPECT_EQ(Written(new CPdfObjectDate(time, 60)), "(D:20240131143005+01'00')");
}

TEST(PdfObjects, ArraysAndDictionariesNeverWriteTwoLineFeedsInARow) {
  CManagedObjectPtr<CPdfObjectDictionary> dictionary = new CPdfObjectDictionary;
  dictionary->AddName("Type", "Pages");
  dictionary->Add("Kids", new CPdfObjectArrayRectangle(0, 0, 827, 1169));
  dictionary->AddInteger("Count", 1);
  // An entry without a value writes its key alone and does not fail the dictionary.
  dictionary->AddEntry(new CPdfObjectDictionaryEntry(new CPdfObjectName("Empty"), nullptr));
  // The array brings its own line feed after the bracket, while names and integers bring none. The
  // dictionary adds one only where it is lacking.
  EXPECT_EQ(Written(dictionary), "<< /Type /Pages\n/Kids [0 0 827 1169]\n/Count 1\n/Empty\n>>\n");
  // Doubles give reals and the integers above give integers, so the argument types decide the
  // written form.
  EXPECT_EQ(Written(new CPdfObjectArrayRectangle(0.0, 0.0, 595.28, 841.89)), "[0.000000 0.000000 595.280029 841.890015]\n");
  EXPECT_EQ(Written(new CPdfObjectArrayMatrix(1, 0, 0, 1, 0, 0)), "[1 0 0 1 0 0]\n");
}

TEST(PdfObjects, ArrayLookupFromTheEnd) {
  CManagedObjectPtr<CPdfObjectArray> array = new CPdfObjectArray;
  // Index -1 means the last element; an empty array has none and answers null, as does an index
  // past the end.
  EXPECT_EQ(array->GetAt(-1), nullptr);
  CManagedObjectPtr<CPdfObject> first = new CPdfObjectInteger(1);
  CManagedObjectPtr<CPdfObject> last = new CPdfObjectInteger(2);
  array->Add(first);
  array->Add(last);
  EXPECT_EQ(array->GetAt(-1), last.Get());
  EXPECT_EQ(array->GetAt(0), first.Get());
  EXPECT_EQ(array->GetAt(2), nullptr);
  EXPECT_FALSE(array->Add(nullptr));
}

TEST(PdfObjects, DictionaryLookupAndMadeOnRequest) {
  CManagedObjectPtr<CPdfObjectDictionary> dictionary = new CPdfObjectDictionary;
  // With false the lookup only looks; the array comes into being with the first AddProcSet.
  EXPECT_EQ(dictionary->GetArray("ProcSet", false), nullptr);
  EXPECT_TRUE(dictionary->AddProcSet(0));
  EXPECT_TRUE(dictionary->AddProcSet(1));
  // Only 0 and 1 are known here, written as /PDF and /Text. A refused number adds nothing, so the
  // count stays at 2.
  EXPECT_FALSE(dictionary->AddProcSet(2));
  EXPECT_EQ(dictionary->GetArray("ProcSet", false)->GetCount(), 2u);
  // Keys are compared with regard to case.
  EXPECT_EQ(dictionary->FindEntry("procset"), nullptr);
  EXPECT_EQ(Written(dictionary), "<< /ProcSet [/PDF /Text]\n>>\n");
}

TEST(PdfObjects, ReferencesAndIndirectObjects) {
  EXPECT_EQ(Written(new CPdfObjectReference(12, 0), nullptr, kOutputBare), "12 0");
  EXPECT_EQ(CManagedObjectPtr<CPdfObjectReference>(new CPdfObjectReference(12, 0))->GetResourceName(), "N12");

  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionary> dictionary = new CPdfObjectDictionary;
  CManagedObjectPtr<CPdfObjectInteger> target = new CPdfObjectInteger(7);
  dictionary->Add("Length", target, kEntryIndirect);
  // The same object is entered twice and gets one number. This entry has no key of its own and
  // takes it from the reference, so object 2 appears as /N2.
  dictionary->AddEntry(new CPdfObjectDictionaryEntry(nullptr, target, kEntryIndirect | kEntryKeyFromReference));
  // Asked for before the output, so the dictionary gets number 1 and the integer, first needed
  // while writing, number 2.
  CPdfObjectReference* own = document.GetReference(dictionary);
  EXPECT_EQ(own->GetNumber(), 1u);
  CManagedObjectPtr<CPdfObjectIndirect> indirect = new CPdfObjectIndirect(dictionary);
  indirect->SetReference(own);
  EXPECT_EQ(Written(indirect, &document), "1 0 obj\n<< /Length 2 0 R\n/N2 2 0 R\n>>\nendobj\n");
  EXPECT_EQ(indirect->GetFlags() & kIndirectWritten, kIndirectWritten);
  // Without a document, references cannot be had.
  EXPECT_EQ(Written(dictionary), "<failed>");
  CManagedObjectPtr<CPdfObjectIndirect> empty = new CPdfObjectIndirect(nullptr);
  EXPECT_EQ(Written(empty, &document), "<failed>");
  // The written flag is set only by a successful output.
  EXPECT_EQ(empty->GetFlags(), 0u);
}

TEST(PdfObjects, AnObjectIsRewrittenInPlaceAfterItsSpanIsBlanked) {
  MemorySpout spout;
  // The bracket takes offset 0, so the number starts at 1 and its ten digits end before 11.
  spout.WriteString("[");
  CManagedObjectPtr<CPdfObjectInteger> number = new CPdfObjectInteger(2147483647);
  ASSERT_TRUE(number->Output(nullptr, &spout, 0));
  spout.WriteString("]");
  EXPECT_EQ(number->GetStartOffset(), 1u);
  EXPECT_EQ(number->GetEndOffset(), 11u);
  number->SetValue(42);
  // Must come before the rewrite: 42 covers only two of the ten digits, and without the blanks
  // 4247483647 would be left.
  ASSERT_TRUE(number->Blank(&spout));
  ASSERT_TRUE(number->Output(nullptr, &spout, kOutputRewrite));
  EXPECT_EQ(spout.bytes, "[42        ]");
  EXPECT_EQ(number->GetStartOffset(), 1u);
  // The end now follows the shorter text, not the old span.
  EXPECT_EQ(number->GetEndOffset(), 3u);
  CManagedObjectPtr<CPdfObjectInteger> unwritten = new CPdfObjectInteger(1);
  // An object that was never written has no span to blank.
  EXPECT_FALSE(unwritten->Blank(&spout));
}

TEST(PdfObjects, ARefusedWriteFailsTheObjectAndItsContainer) {
  CManagedObjectPtr<CPdfObjectDictionary> dictionary = new CPdfObjectDictionary;
  dictionary->AddName("Type", "Catalog");
  dictionary->AddInteger("Count", 12345);
  // The dictionary takes 34 bytes in full, so the limits 0 to 33 break the output once at each
  // byte. The same object is used throughout and must still write correctly after the failures.
  for (size_t limit = 0; limit < 34; ++limit) {
    MemorySpout spout;
    spout.limit = limit;
    EXPECT_FALSE(dictionary->Output(nullptr, &spout, 0)) << limit;
  }
  MemorySpout spout;
  EXPECT_TRUE(dictionary->Output(nullptr, &spout, 0));
  EXPECT_EQ(spout.bytes.size(), 34u);
}

}  // namespace
}  // namespace kelo::pdf
