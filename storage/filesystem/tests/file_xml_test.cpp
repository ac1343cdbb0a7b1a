// The XML storage document: its exact layout, the reading rules, round trips
// checked by xmllint, and bad documents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/base/winerror.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "store/kelo_store_device_connection.h"
#include "store/secret_property.h"
#include "store/testing/secret_in_clear.h"
#include "storage/filesystem/tests/xml_test_support.h"

using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;

using kelo::filesystem::CFileXml;
using kelo::filesystem::CXmlPlainFile;
using kelo::filesystem::fsafTemporary;
using kelo::filesystem::fsxfGdpr;
using kelo::filesystem::fsxfLf;
using kelo::filesystem::fsxfNoRoot;
using kelo::filesystem::fsxfNoStreams;
using kelo::filesystem::fsxfNone;
using kelo::filesystem::fsxfXmlDeclaration;

namespace {

using namespace kelo::filesystem::testing;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::spcEdit;
using kelo::storage::spdTitle;
using kelo::storage::speUser;
using kelo::storage::spfGdpr;
using kelo::storage::sptNumber;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

// Checks the text that CFileXml writes and the trees it reads back. The writing tests build a tree
// in a temporary storage and compare the exact text. The reading tests put a text into a file,
// load it through CFileXml over a plain file object and look at the values, the lossy mark or the
// absence of a tree. Round trips write both trees with the same flags and compare the two texts,
// so that layout plays no part.
CKeloStorage NewRoot() { return CKeloStorage::CreateTemporary(fsafTemporary); }

// The tree a document text reads into, through a file in the folder.
CKeloStorage LoadText(const TempDir& dir, const std::string& text, bool* lossy = nullptr) {
  // Each call replaces the same file, so a loop may load one text after another. The returned root
  // outlives both the CFileXml and later rewrites of the file, because the tree stands in a
  // temporary storage of its own.
  const fs::path path = dir.path / "doc.xml";
  WriteAll(path, text);
  CFileXml document(std::make_unique<CXmlPlainFile>());
  EXPECT_EQ(document.Open(path.c_str()), S_OK);
  CKeloStorage root = document.Load();
  // The mark is set while loading, so it is read after Load and before the document object goes
  // away.
  if (lossy) *lossy = document.IsLossy();
  return root;
}

bool XmllintAccepts(const fs::path& path) {
  // The quotes keep a path with spaces together as one argument; the path itself must hold no
  // single quote.
  std::string command = std::string(KELO_XMLLINT) + " --noout '" + path.string() + "' 2>/dev/null";
  // Zero means that the shell ran and xmllint accepted the file. A tool that cannot be started
  // gives another value too, so its absence fails the test instead of passing it.
  return std::system(command.c_str()) == 0;
}

TEST(XmlDocument, WritesTheStoragePropertyAndEndTagWithNothingBetween) {
  CKeloStorage root = NewRoot();
  CKeloStorage child = root.CreateStorage("Record");
  child.SetClass(kRecordClass);
  CKeloProperty title = child.CreateProperty(5);
  title.SetName("Title");
  title.SetValueString("hello", false, true);

  const std::string element = std::string("<KeloStorage Class=\"") + kRecordClass +
                              "\" Name=\"Record\"><KeloProperty Id=\"5\" Name=\"Title\" Value=\"hello\"/>"
                              "</KeloStorage>";
  EXPECT_EQ(WrittenElement(child), element);
  // Leaving out the root's own element leaves just its children, here a single one, so the
  // document equals that child's element.
  EXPECT_EQ(Written(root, fsxfNoRoot), element);
  // With fsxfLf a line feed follows the declaration and each of the three tags, the last one
  // included; none gets into a tag.
  EXPECT_EQ(Written(root, fsxfNoRoot | fsxfLf | fsxfXmlDeclaration),
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeloStorage Class=\"") + kRecordClass +
                "\" Name=\"Record\">\n<KeloProperty Id=\"5\" Name=\"Title\" Value=\"hello\"/>\n</KeloStorage>\n");
}

// One property to build and the element it must become. The function receives a new property with
// the id 10, and the expected text leaves out the storage element, which the loop adds around it.
struct PropertyCase {
  const char* what;
  std::function<void(const CKeloProperty&)> set;
  ULONG flags;
  const char* expected;  // the property element
};

TEST(XmlDocument, WritesEachPropertyAttributeInItsOrderAndForm) {
  // An attribute that was never set is left out altogether: the first case has an Id and a Name,
  // but no empty Value or Flags.
  const PropertyCase cases[] = {
      {"escaped name", [](const CKeloProperty& p) { p.SetName("a&b<c>\"d\"'e'\r\n"); }, fsxfNone,
       "<KeloProperty Id=\"10\" Name=\"a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos;&#xd;&#xa;\"/>"},
      {"number with metadata",
       [](const CKeloProperty& p) {
         // Value and Default come out as plain decimal text, the flags and layout codes as 0x with
         // eight lower-case digits. 0x80000001 has its top bit set and must keep it.
         p.SetValueULong(7, false, true);
         p.SetDefaultULong(3);
         p.SetFormat("%d");
         p.SetMask("99");
         p.SetFlags(0x80000001);
         p.SetDisplay(spdTitle);
         p.SetControl(spcEdit);
         p.SetType(sptNumber);
         p.SetUi(spuRequired);
         p.SetEdit(speUser);
       },
       fsxfNone,
       "<KeloProperty Id=\"10\" Value=\"7\" Default=\"3\" Format=\"%d\" Mask=\"99\" Flags=\"0x80000001\" "
       "Display=\"0x00000001\" Control=\"0x00000002\" Type=\"0x000c0000\" Ui=\"0x00000001\" Edit=\"0x00000004\"/>"},
      {"range with a raw line feed",
       [](const CKeloProperty& p) {
         // The two ends share one attribute with a bare line feed between them, whereas a line
         // feed in Name or Choices becomes &#xa;. Sending both through one escaping routine would
         // change the layout. The end 10 is a double and is still written without decimals.
         p.SetValueDouble(1.5, VT_R8, false, true);
         p.SetRangeDouble(0.25, 10, VT_R8);
       },
       fsxfNone, "<KeloProperty Id=\"10\" Value=\"1.5\" Range=\"0.25\n10\"/>"},
      {"gdpr masked", [](const CKeloProperty& p) {
         // Masking needs two things at once: spfGdpr on the property and fsxfGdpr on the writer.
         // Only the value is hidden; name and flags stay readable.
         p.SetName("Patient");
         p.SetValueString("Meier", false, true);
         p.SetFlags(spfGdpr);
       },
       fsxfGdpr, "<KeloProperty Id=\"10\" Name=\"Patient\" Value=\"*****\" Flags=\"0x00000010\"/>"},
      {"gdpr in clear without the flag", [](const CKeloProperty& p) {
         // The same property as in the case before, written without fsxfGdpr: the mark on the
         // property changes nothing by itself.
         p.SetName("Patient");
         p.SetValueString("Meier", false, true);
         p.SetFlags(spfGdpr);
       },
       fsxfNone, "<KeloProperty Id=\"10\" Name=\"Patient\" Value=\"Meier\" Flags=\"0x00000010\"/>"},
      {"string choices without the empty one",
       [](const CKeloProperty& p) {
         // Three items go in and two come out: the empty one is dropped on the way from
         // SetChoiceList to the text. Reading does not do this; an empty item in a document is
         // kept.
         p.SetName("Program");
         CStringArray list;
         list.Add("Fast");
         list.Add("");
         list.Add("Slow & hot");
         p.SetChoiceList(list);
       },
       fsxfNone, "<KeloProperty Id=\"10\" Name=\"Program\" Choices=\"Fast&#xa;Slow &amp; hot\"/>"},
  };
  for (const PropertyCase& c : cases) {
    // A new tree for each case, so that nothing set by an earlier one remains on property 10.
    CKeloStorage root = NewRoot();
    CKeloStorage child = root.CreateStorage("S");
    child.SetClass(kRecordClass);
    // The function works on a temporary client object. What it sets has to land in the storage
    // behind it, because the writer starts from the child and finds the property there.
    c.set(child.CreateProperty(10));
    const std::string written = WrittenElement(child, c.flags);
    EXPECT_EQ(written, std::string("<KeloStorage Class=\"") + kRecordClass + "\" Name=\"S\">" + c.expected + "</KeloStorage>") << c.what;
  }
}

TEST(XmlDocument, WritesStreamsAsLowerCaseHexWithTheirSize) {
  CKeloStorage root = NewRoot();
  CKeloStorage child = root.CreateStorage("S");
  child.SetClass(kRecordClass);
  // The leading 0x00 shows that a zero byte neither ends the content nor loses a digit, and 0xAB
  // shows the lower case: 00, ab, 10.
  const BYTE bytes[] = {0x00, 0xAB, 0x10};
  child.CreateStream("Data").Write(bytes, 3);
  const std::string start = std::string("<KeloStorage Class=\"") + kRecordClass + "\" Name=\"S\">";
  EXPECT_EQ(WrittenElement(child), start + "<KeloStream Name=\"Data\" Size=\"3\">00ab10</KeloStream></KeloStorage>");
  // The whole element goes, name and size included, not only its content.
  EXPECT_EQ(WrittenElement(child, fsxfNoStreams), start + "</KeloStorage>");
}

TEST(XmlDocument, ReadsBackTheSameTreeUnderEveryLayoutAndXmllintAcceptsIt) {
  TempDir dir;
  CKeloStorage original = NewRoot();
  FillTree(original);
  // The reference text. Whatever flags laid out the file, the copy is written with fsxfNone again,
  // so the comparison sees only the tree.
  const std::string canonical = Written(original, fsxfNone);
  for (ULONG flags : {ULONG{fsxfNone}, ULONG{fsxfLf}, ULONG{fsxfLf | fsxfXmlDeclaration}}) {
    const fs::path path = dir.path / "tree.xml";
    WriteAll(path, Written(original, flags));
    // An independent parser has to accept the text too; otherwise a syntax mistake shared by this
    // writer and this reader would pass the round trip.
    EXPECT_TRUE(XmllintAccepts(path)) << flags;
    CFileXml document(std::make_unique<CXmlPlainFile>());
    ASSERT_EQ(document.Open(path.c_str()), S_OK);
    CKeloStorage copy = document.Load();
    ASSERT_TRUE(copy.IsValid()) << flags;
    EXPECT_FALSE(document.IsLossy());
    EXPECT_TRUE(Written(copy, fsxfNone) == canonical) << flags;
  }
}

// A device's connection written out carries its protocol secrets only
// sealed; the document, read back on this installation, still opens them,
// as the XML storage object that keeps a configuration in it needs.
TEST(XmlDocument, ProtocolSecretsAreWrittenOutSealedOnly) {
  using Params = CKeloStoreDeviceConnectionProtocolParameters;
  // Declared first and therefore destroyed last, so that the sealing, the writing and the opening
  // again all happen within the guard's lifetime.
  kelo::crypto::testing::InstallationKeyGuard key;
  TempDir dir;
  CKeloStorage root = NewRoot();
  CKeloStorage section = root.CreateStorage(Params::GetStorageName());
  ASSERT_TRUE(section.SetClass(Params::GetClassId()));
  Params parameters(section);
  const std::pair<ULONG, const char*> secrets[] = {{9, "pass word"}, {20, "4711"}, {21, "token"}, {30, "session"}};
  for (const auto& [id, clear] : secrets) ASSERT_TRUE(parameters.SetSecret(id, clear, false, true));

  // Sealing must not depend on the writer's flags. fsxfGdpr does not mask these values either:
  // they carry 0x00000008, while spfGdpr is written as 0x00000010.
  for (ULONG flags : {ULONG{fsxfNone}, ULONG{fsxfGdpr}}) {
    const std::string text = Written(root, flags);
    for (const auto& [id, clear] : secrets) EXPECT_FALSE(kelo::store::testing::SecretInClear(text, clear, false)) << id;
    // Finding no clear text would also be true of a document that had lost the values, so the
    // sealed form and its flag must be seen as well.
    EXPECT_NE(text.find("Value=\"sealed:"), std::string::npos);
    EXPECT_NE(text.find("Flags=\"0x00000008\""), std::string::npos);
  }
  // The loaded root is a temporary that is gone after this statement; the parameters have to keep
  // their section alive by themselves for the reads below.
  Params copy(LoadText(dir, Written(root, fsxfNone)).GetStorage(Params::GetStorageName()));
  for (const auto& [id, clear] : secrets) EXPECT_EQ(copy.GetSecret(id), clear) << id;
}

TEST(XmlDocument, ReadingDoesNotDependOnWhereBlocksEnd) {
  TempDir dir;
  CKeloStorage original = NewRoot();
  FillTree(original);
  const std::string canonical = Written(original, fsxfNone);
  // Shifting the document byte by byte moves every block end across
  // multibyte characters, entities and digit pairs.
  for (int shift = 0; shift < 12; ++shift) {
    // The storage element starts at offset 7 + 2 * shift, because the shift counts once in the
    // comment and once in the spaces before it: 7, 9 and so on up to 29. No XML declaration may be
    // asked for here, since it is allowed only at the very start of a document.
    const std::string text = "<!--" + std::string(shift, 'x') + "-->" + Written(original, fsxfLf);
    CKeloStorage copy = LoadText(dir, std::string(shift, ' ') + text);
    ASSERT_TRUE(copy.IsValid()) << shift;
    EXPECT_TRUE(Written(copy, fsxfNone) == canonical) << shift;
  }
}

TEST(XmlDocument, ReadsValuesAndMetadataByTheReadingRules) {
  TempDir dir;
  CKeloStorage root = LoadText(
      dir,
      "<KeloStorage Class=\"{11111111-2222-3333-4444-555555555555}\" Name=\"Doc\">"
      "<KeloProperty Id=\"11\" Value=\"12345\"/>"
      "<KeloProperty Id=\"12\" Value=\"1.5\"/>"
      "<KeloProperty Id=\"13\" Value=\"12ab\"/>"
      "<KeloProperty Id=\"14\" Value=\"Yes\" Type=\"0x000e0000\" Origin=\"-1\"/>"
      "<KeloProperty Id=\"8\" Flags=\"0x80000001\" Value=\"x\"/>"
      "<KeloProperty Id=\"16\" Name=\"Pick\" Choices=\"Fast&#xa;&#xa;Slow\"/>"
      "<KeloStream Name=\"Upper\">00AB1</KeloStream>"
      "</KeloStorage>");
  ASSERT_TRUE(root.IsValid());
  EXPECT_EQ(root.GetClass(), "{11111111-2222-3333-4444-555555555555}");
  struct Expected {
    ULONG id;
    VARTYPE vt;
    const char* text;
  };
  // The text decides the type: all digits give VT_UI4, a decimal point gives VT_R8, and "12ab",
  // which is no number as a whole, stays a string. Property 14 comes back as VT_BOOL, whose true
  // value reads as -1.
  const Expected expected[] = {{11, VT_UI4, "12345"}, {12, VT_R8, "1.5"}, {13, VT_BSTR, "12ab"}, {14, VT_BOOL, "-1"}};
  for (const Expected& e : expected) {
    CComVariant value = root.GetProperty(e.id).GetValue();
    // The type is checked before the text because VariantToText converts the variant in place.
    EXPECT_EQ(value.vt, e.vt) << e.id;
    EXPECT_EQ(CFileXml::VariantToText(value), e.text) << e.id;
  }
  // Flags stands before Value in this element, the reverse of the writer's order, so attributes
  // have to be found by name and not by position.
  EXPECT_EQ(root.GetProperty(8).GetFlags(), 0x80000001u);

  // Every item of a list without "|" is kept, empty ones too.
  CComVariant choices = root.GetProperty(16).GetChoices();
  ASSERT_EQ(choices.vt, VT_ARRAY | VT_BSTR);
  // Starts at -1, so that a failed bounds call cannot look like a result.
  LONG last = -1;
  SafeArrayGetUBound(choices.parray, 1, &last);
  // An upper bound of 2 means three items: "Fast", the empty one and "Slow". The same number is
  // then the index that fetches "Slow".
  EXPECT_EQ(last, 2);
  BSTR item = nullptr;
  ASSERT_EQ(SafeArrayGetElement(choices.parray, &last, &item), S_OK);
  EXPECT_EQ(std::u16string(item), u"Slow");
  // SafeArrayGetElement hands out a copy of the string, which the caller has to free.
  SysFreeString(item);

  // Upper-case digits; a last lone digit is the high half of a byte.
  CKeloStream stream = root.GetStream("Upper");
  ASSERT_TRUE(stream.IsValid());
  // One byte more than expected, so that a count of 3 is the end of the stream and not the end of
  // the buffer.
  BYTE bytes[4] = {};
  ULONG read = 0;
  ASSERT_TRUE(stream.Read(bytes, 4, 0, &read));
  // "00AB1" has five digits: 00 and AB are pairs, and the lone 1 becomes 0x10. The element gives
  // no Size, so reading has to do without one.
  ASSERT_EQ(read, 3u);
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0xAB);
  EXPECT_EQ(bytes[2], 0x10);
}

TEST(XmlDocument, AChoiceTableGoesThroughAFileAndBackAsRows) {
  TempDir dir;
  CKeloStorage document = LoadText(
      dir,
      "<KeloStorage Class=\"{11111111-2222-3333-4444-555555555555}\" Name=\"Doc\">"
      "<KeloProperty Id=\"20\" Name=\"Mode\" Choices=\"1|a&#xa;2|b\"/>"
      "<KeloProperty Id=\"21\" Name=\"Speed\" Choices=\"Fast&#xa;Slow\"/>"
      "</KeloStorage>");
  ASSERT_TRUE(document.IsValid());

  // Into a compound file, which keeps one-dimensional lists only, and read from it again.
  const fs::path file = dir.path / "choices.vsf";
  {
    // Lives in a block of its own, so that the single writer is gone before the file is opened for
    // reading.
    CKeloStorage stored = CKeloStorage::CreateFile(file.c_str(), smfSingleWriter);
    ASSERT_TRUE(stored.IsValid());
    ASSERT_TRUE(stored.AddCopyOf(document, false));
    ASSERT_TRUE(stored.Commit());
  }
  CKeloStorage reopened = CKeloStorage::OpenFile(file.c_str(), smfMultiReader);
  ASSERT_TRUE(reopened.IsValid());

  CComVariant table = reopened.GetProperty(20).GetChoices();
  // Lines of the form "1|a" become a two-dimensional array with a row for each line. The columns
  // are in the reverse of the document's order: column 0 holds the text, column 1 the number.
  ASSERT_EQ(table.vt, VT_ARRAY | VT_VARIANT);
  ASSERT_EQ(SafeArrayGetDim(table.parray), 2u);
  LONG lastRow = -1;
  SafeArrayGetUBound(table.parray, 1, &lastRow);
  ASSERT_EQ(lastRow, 1);
  for (LONG row = 0; row <= lastRow; ++row) {
    CComVariant text, number;
    // For the first row {0, 0} fetches "a" and {0, 1} fetches 1, for the second {1, 0} fetches "b"
    // and {1, 1} fetches 2.
    LONG textAt[2] = {row, 0}, numberAt[2] = {row, 1};
    ASSERT_EQ(SafeArrayGetElement(table.parray, textAt, &text), S_OK);
    ASSERT_EQ(SafeArrayGetElement(table.parray, numberAt, &number), S_OK);
    EXPECT_EQ(CFileXml::VariantToText(text), row == 0 ? "a" : "b");
    EXPECT_EQ(number.vt, VT_UI4);
    EXPECT_EQ(number.ulVal, static_cast<ULONG>(row + 1));
  }
  CComVariant list = reopened.GetProperty(21).GetChoices();
  EXPECT_EQ(list.vt, VT_ARRAY | VT_BSTR);  // a list without "|" stays a list

  // Written again, the document says what it said.
  const std::string written = Written(reopened, fsxfNone);
  // The columns have to be turned back for this, number first and then text, with &#xa; between
  // the rows.
  EXPECT_NE(written.find("Choices=\"1|a&#xa;2|b\""), std::string::npos) << written;
  EXPECT_NE(written.find("Choices=\"Fast&#xa;Slow\""), std::string::npos) << written;
}

TEST(XmlDocument, DocumentsWithErrorsGiveNoTree) {
  TempDir dir;
  const char* const bad[] = {
      "<KeloStorage Name=\"A\"></KeloStorage></KeloStorage>",                        // end tag with nothing open
      "<KeloStorage Name=\"A\"></KeloStorage><KeloStorage Name=\"B\"></KeloStorage>",  // second top-level element
      "<KeloStorage Name=\"A\"><KeloStorage Name=\"B\">",                             // ends before its end tags
      "<KeloStorage Name=\"A\"><KeloStream Name=\"S\">00zz</KeloStream></KeloStorage>",  // not hexadecimal
      "<KeloStorage Name=\"A\"><KeloStorage Name=\"B\"></KeloStream></KeloStorage>",  // mismatched end tag
      "<KeloStorage Name=\"A\"><KeloProperty Id=\"10\" Value=\"&bogus;\"/></KeloStorage>",  // unknown entity
  };
  // LoadText expects the opening itself to succeed, so these documents are turned down by Load and
  // not before.
  for (const char* text : bad) EXPECT_FALSE(LoadText(dir, text).IsValid()) << text;
  // No storage element at all: an empty tree.
  CKeloStorage empty = LoadText(dir, "<Other/>");
  // A valid root therefore does not prove that the file was a storage document; IsStorageDocument
  // answers that question.
  ASSERT_TRUE(empty.IsValid());
  EXPECT_EQ(empty.GetChildCount(), 0u);
}

TEST(XmlDocument, AStorageThatCannotBeMadeIsSkippedWithoutShiftingItsSiblings) {
  TempDir dir;
  bool lossy = false;
  CKeloStorage root = LoadText(dir,
                               "<KeloStorage Name=\"Doc\">"
                               "<KeloStorage Name=\"\"><KeloProperty Id=\"19\" Value=\"lost\"/></KeloStorage>"
                               "<KeloProperty Id=\"11\" Value=\"kept\"/>"
                               "<KeloStorage Name=\"B\"><KeloProperty Id=\"12\" Value=\"inner\"/></KeloStorage>"
                               "</KeloStorage>",
                               &lossy);
  ASSERT_TRUE(root.IsValid());
  // A lossy load still gives a tree, so a caller has to ask for the mark and cannot go by the
  // root's validity.
  EXPECT_TRUE(lossy);
  // This property follows the skipped storage. If the end tag of the skipped element closed its
  // parent instead, the property would no longer land in the root.
  EXPECT_EQ(root.GetProperty(11).GetValue().vt, VT_BSTR);
  // The content of a skipped storage has to go with it; finding property 19 here would mean that
  // it had slipped into the parent.
  EXPECT_FALSE(root.GetProperty(19, sofNoCreate).IsValid());
  CKeloStorage b = root.GetStorage("B");
  ASSERT_TRUE(b.IsValid());
  // Later siblings open and fill at their own level: property 12 belongs to "B" and not to the
  // root.
  EXPECT_TRUE(b.GetProperty(12, sofNoCreate).IsValid());
}

TEST(XmlDocument, RecognisedOnlyByAStartTagInItsFirstBlock) {
  TempDir dir;
  const fs::path path = dir.path / "doc.xml";
  struct Case {
    std::string text;
    HRESULT expected;
  };
  // In the second case the 12 characters "<KeloStorage" begin at offset 1015 and end at 1027,
  // three past the block of 1024; 1012 spaces would still fit. The third text is built with an
  // explicit length of 4 to keep its zero byte, which ends the search before the tag.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<KeloStorage Name=\"\"/>", S_OK},
      {std::string(1015, ' ') + "<KeloStorage/>", E_FAIL},  // the tag ends past the first block
      {std::string("abc\0", 4) + "<KeloStorage/>", E_FAIL},
      {"", E_FAIL},
  };
  for (const Case& c : cases) {
    WriteAll(path, c.text);
    CFileXml document(std::make_unique<CXmlPlainFile>());
    // Opening succeeds for each text, the empty one too; it is the recognition that tells them
    // apart.
    ASSERT_EQ(document.Open(path.c_str()), S_OK);
    EXPECT_EQ(document.IsStorageDocument(), c.expected) << c.text.size();
  }
  CFileXml missing(std::make_unique<CXmlPlainFile>());
  EXPECT_EQ(missing.Open((dir.path / "none.xml").c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  // Without a file object each call has to give its failure answer instead of using the null
  // pointer, even though the path exists.
  CFileXml without(nullptr);
  EXPECT_EQ(without.Open(path.c_str()), E_FAIL);
  EXPECT_EQ(without.IsStorageDocument(), E_FAIL);
  EXPECT_FALSE(without.Load().IsValid());
}

}  // namespace
