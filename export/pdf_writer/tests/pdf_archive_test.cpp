// The signed PDF/A-1b record document: the XML nodes of its packet, its
// colour profile, one print time in both descriptions, the record's
// properties in the packet, and a whole signed file read back by the
// system's PDF tools (qpdf, pdfinfo, xmllint, pdfsig with the authority in
// a temporary NSS database, openssl cms on the byte ranges cut by pikepdf,
// and a PDF/A-1b rule script on pikepdf).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <vector>
#include <string>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/pdf_writer/pdf_archive.h"
#include "export/pdf_writer/pdf_document_metadata.h"
#include "export/pdf_writer/pdf_object_dictionary_output_intent.h"
#include "export/pdf_writer/pdf_object_icc_profile.h"
#include "export/pdf_writer/pdf_object_xml.h"
#include "export/pdf_writer/render_target_pdf_font_true_type.h"
#include "export/pdf_writer/tests/pdf_test_support.h"
#include "export/pdf_writer/tests/signing_test_support.h"
#include "export/pdf_writer/tests/target_test_support.h"
#include "platform/atl/coledatetime.h"
#include "record_format/section_table.h"
#include "store/kelo_store_protocols.h"

using kelo::store::CKeloStoreFileProtocol;

namespace kelo::pdf {

using kelo::security::ISecuritySession;
using kelo::storage::smfSingleWriter;
using kelo::storage::spdInvisible;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using testing::CommandResult;
using testing::Quoted;
using testing::RunCommand;
using testing::Written;

// The script serves two tests in two ways. Given the PDF alone it checks the rules and prints one
// line; given a folder as well, it leaves signature.der and signed.bin there for openssl.
// KELO_SOURCE_DIR has to expand to a string literal, since it is joined to the path by literal
// concatenation.
const std::string kRules = KELO_SOURCE_DIR "/export/pdf_writer/tests/pdfa_rules.py";

// --- XML nodes --------------------------------------------------------------

TEST(PdfObjectXml, NodesWriteThemselvesOnOneLine) {
  // Attributes come out in the order they were added, and the text is escaped on writing, so
  // callers pass it raw.
  CManagedObjectPtr<CPdfObjectXml> element = new CPdfObjectXml("a", "b<c");
  element->AddAttribute("x", "1");
  element->AddAttribute("y", "2");
  EXPECT_EQ(Written(element), "<a x=\"1\" y=\"2\">b&lt;c</a>");

  // Text and child elements exclude each other: once a child is added, the text given to the
  // constructor is not written.
  CManagedObjectPtr<CPdfObjectXml> parent = new CPdfObjectXml("p", "ignored");
  parent->AddElement("e");
  EXPECT_EQ(Written(parent), "<p><e></e></p>");

  CManagedObjectPtr<CPdfObjectXml> instruction = new CPdfObjectXml("xpacket", XmlNodeKind::kProcessingInstruction);
  instruction->AddAttribute("end", "w");
  EXPECT_EQ(Written(instruction), "<?xpacket end=\"w\"?>");

  // A node made without a name writes no tags of its own, only its children one after the other,
  // so it can hold several top-level nodes. Adding a null child is refused by returning null.
  CManagedObjectPtr<CPdfObjectXml> root = new CPdfObjectXml;
  root->AddElement("a", "1");
  root->AddElement("b", "2");
  EXPECT_EQ(Written(root), "<a>1</a><b>2</b>");
  EXPECT_EQ(root->AddChild(nullptr), nullptr);
}

// Text is taken as bytes of the ANSI code page, so the test fixes that page at 1252; there \xE4
// becomes the two UTF-8 bytes C3 A4. Line breaks turn into character references. Text that already
// looks escaped is escaped again, so "&amp;" is read back as those five characters and not as a
// bare ampersand.
TEST(PdfObjectXml, TextIsEscapedAndWrittenAsUtf8) {
  testing::AnsiCodePage code_page(1252);
  const struct {
    const char* ansi;
    const char* written;
  } kCases[] = {
      {"\xE4", "\xC3\xA4"},
      {"&\"'><", "&amp;&quot;&apos;&gt;&lt;"},
      {"a\nb\rc", "a&#xa;b&#xd;c"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(Written(new CPdfObjectXml("t", test.ansi)), std::string("<t>") + test.written + "</t>") << test.ansi;
  }
}

// --- Colour profile and output intent -------------------------------------------

std::vector<BYTE> ProfileHeader(const char* colour_space, size_t length = 128) {
  // Zeros except for the two fields the reader looks at: the colour space at offset 16 and the
  // signature "acsp" at 36. Each is copied only if its four bytes fit, hence the limits 20 and 40,
  // so a shortened header can be built without writing past the vector. colour_space must have at
  // least four characters, which is why "RGB " is padded.
  std::vector<BYTE> bytes(length, 0);
  if (length >= 40) std::copy_n("acsp", 4, bytes.begin() + 36);
  if (length >= 20) std::copy_n(colour_space, 4, bytes.begin() + 16);
  return bytes;
}

// 127 bytes is one short of the 128-byte header, and the second profile has the full length but a
// damaged signature. After both refusals the object must still be empty with a component count of
// 0.
TEST(PdfObjectIccProfile, OnlyAProfileWithItsHeaderAndSignatureIsTaken) {
  CManagedObjectPtr<CPdfObjectIccProfile> profile = new CPdfObjectIccProfile;
  const std::vector<BYTE> short_one = ProfileHeader("RGB ", 127);
  EXPECT_FALSE(profile->SetProfile(short_one.data(), short_one.size(), true));
  std::vector<BYTE> unsigned_one = ProfileHeader("RGB ");
  unsigned_one[36] = 'x';
  EXPECT_FALSE(profile->SetProfile(unsigned_one.data(), unsigned_one.size(), true));
  EXPECT_TRUE(profile->IsEmpty());
  EXPECT_EQ(profile->GetComponentCount(), 0u);

  // The count follows from the four characters at offset 16. For the nCLR spaces the first
  // character is a hexadecimal digit, so "2CLR" gives 2 and "FCLR" gives 15. The comparison is
  // case-sensitive: "rgb " is unknown. An unknown space does not make the profile fail; it is
  // taken with a count of 0.
  const struct {
    const char* space;
    ULONG components;
  } kSpaces[] = {{"RGB ", 3}, {"Lab ", 3}, {"GRAY", 1}, {"CMYK", 4}, {"2CLR", 2}, {"9CLR", 9}, {"FCLR", 15},
                 {"rgb ", 0}, {"XXXX", 0}};
  // The same object takes one profile after another, so this also shows that a new profile
  // replaces the count of the one before.
  for (const auto& test : kSpaces) {
    const std::vector<BYTE> bytes = ProfileHeader(test.space);
    ASSERT_TRUE(profile->SetProfile(bytes.data(), bytes.size(), true));
    EXPECT_EQ(profile->GetComponentCount(), test.components) << test.space;
  }
}

// An index without a built-in profile, here 1, gives an empty object rather than an error. The
// output intent takes the sRGB profile and refuses a null one.
TEST(PdfObjectIccProfile, TheBuiltInProfileIsSrgbInIccVersionTwo) {
  CManagedObjectPtr<CPdfObjectIccProfileResource> profile = new CPdfObjectIccProfileResource(kIccProfileSrgb);
  ASSERT_FALSE(profile->IsEmpty());
  EXPECT_EQ(profile->GetVersion(), 2u);
  EXPECT_EQ(profile->GetComponentCount(), 3u);
  EXPECT_EQ(profile->GetDescription(), "sRGB IEC61966-2.1");
  EXPECT_TRUE(CPdfObjectIccProfileResource(1).IsEmpty());

  CManagedObjectPtr<CPdfObjectDictionaryOutputIntentPdfA1> intent = new CPdfObjectDictionaryOutputIntentPdfA1;
  ASSERT_TRUE(intent->SetProfile(profile, nullptr));
  EXPECT_FALSE(intent->SetProfile(nullptr, nullptr));
}

// --- One print time ---------------------------------------------------------------

// The process's time zone for one test, put back afterwards.
class TimeZone {
 public:
  // The old value is copied into a string before setenv, because the pointer from getenv may no
  // longer hold after the environment changes. tzset makes the C library take up the new zone.
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // A variable that was not set is removed again instead of being set to an empty text: the C
  // library treats an empty TZ differently from a missing one.
  ~TimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, which differs from set to an empty text.
  std::optional<std::string> old_;
};

// The two Berlin rows differ only in the moment: 10:00 UTC becomes 12:00 with +02 in July and
// 11:00 with +01 in January. An offset taken once from the current date would fail one of them. A
// zero offset is written as Z in both forms, not as +00.
TEST(PdfPrintTime, TheOffsetIsTheOneInForceAtThatMoment) {
  const struct {
    const char* zone;
    std::time_t moment;
    const char* pdf;
    const char* xmp;
  } kCases[] = {
      // 2026-07-15 10:00:00 UTC: summer time in Berlin.
      {"Europe/Berlin", 1784109600, "D:20260715120000+02'00'", "2026-07-15T12:00:00+02:00"},
      // 2026-01-15 10:00:00 UTC: standard time.
      {"Europe/Berlin", 1768471200, "D:20260115110000+01'00'", "2026-01-15T11:00:00+01:00"},
      {"America/New_York", 1784109600, "D:20260715060000-04'00'", "2026-07-15T06:00:00-04:00"},
      {"UTC", 1784109600, "D:20260715100000Z", "2026-07-15T10:00:00Z"},
  };
  for (const auto& test : kCases) {
    // The zone must be set before At converts the moment. It is put back at the end of each pass,
    // so no row depends on the one before.
    TimeZone zone(test.zone);
    const CPdfPrintTime time = CPdfPrintTime::At(test.moment);
    EXPECT_EQ(time.PdfText(), test.pdf) << test.zone;
    EXPECT_EQ(time.XmpText(), test.xmp) << test.zone;
  }
}

// --- Record properties in the packet -------------------------------------------

CKeloStorage AddSection(const CKeloStorage& parent, Section section) {
  // This helper returns a value, so it can only use EXPECT: the ASSERT macros of GoogleTest leave
  // the function with a plain return and need a void one.
  CKeloStorage child = parent.CreateStorage(record_format::SectionName(section));
  EXPECT_TRUE(child.SetClass(SectionClass(section)));
  return child;
}

// A null name leaves the property unnamed, and a display of 0 leaves the display setting untouched
// instead of writing 0.
CKeloProperty AddText(const CKeloStorage& node, ULONG id, const char* name, const char* value, ULONG display = 0) {
  CKeloProperty property = node.CreateProperty(id);
  if (name != nullptr) {
    EXPECT_TRUE(property.SetName(name));
  }
  EXPECT_TRUE(property.SetValueString(value, false, true));
  if (display != 0) {
    EXPECT_TRUE(property.SetDisplay(display));
  }
  return property;
}

// A record with a device section: its name, a start date, user fields of
// which one is hidden.
CKeloStorage MakeRecord() {
  // The texts are bytes of code page 1252. The literal "S\xFC" "d" is in two parts because d is a
  // hexadecimal digit and would otherwise become part of the escape.
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  EXPECT_TRUE(record.IsValid());
  CKeloStorage device = AddSection(record, Section::Device);
  CKeloStorage information = AddSection(device, Section::Information);
  AddText(information, 4, "Device", "Autoclave S\xFC" "d");
  CKeloStorage process = AddSection(device, Section::ProcessData);
  // The date is chosen for an exact raw value: 21 March 2026 is day 46102 counted from 30 December
  // 1899, and 10:30 is 10.5 / 24 = 0.4375 of a day, giving the 46102.4375 expected in the packet.
  COleDateTime start;
  start.SetDateTime(2026, 3, 21, 10, 30, 0);
  EXPECT_TRUE(process.CreateProperty(4).SetValueDate(start, false, true));
  AddText(process, 8, "Charge", "4711");
  CKeloStorage fields = AddSection(device, Section::UserFields);
  AddText(fields, 3, "Operator", "Anna");
  AddText(fields, 4, "Secret", "hidden", spdInvisible);
  return record;
}

CPdfDocumentMetadata Metadata(const CKeloStorage& record, ISecuritySession* session) {
  // The moment is fixed at 2026-07-15 10:00 UTC so that expected dates can be written down. At
  // converts it on this call, so a test that needs a certain offset has to set its time zone
  // first. A null session stands for a document without a creator.
  CPdfDocumentMetadata metadata;
  metadata.record = record;
  metadata.SetSession(session);
  metadata.time = CPdfPrintTime::At(1784109600);
  return metadata;
}

std::string Packet(const CPdfDocumentMetadata& metadata) { return Written(BuildMetadataPacket(metadata)); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PdfDocumentMetadata, ThePacketListsTheRecordsPropertiesButNoHiddenOne) {
  testing::AnsiCodePage code_page(1252);
  const std::string packet = Packet(Metadata(MakeRecord(), nullptr));
  EXPECT_TRUE(Contains(packet, "<kelo:Id>4</kelo:Id><kelo:Name>Device</kelo:Name><kelo:Value>Autoclave S\xC3\xBC" "d"))
      << packet;
  // A text equal to its raw value has no origin; a property without type
  // still has its empty type element.
  EXPECT_TRUE(Contains(packet, "<kelo:Value>4711</kelo:Value><kelo:Type></kelo:Type></rdf:li>")) << packet;
  // The date's raw value is its day number, in English whatever the locale.
  EXPECT_TRUE(Contains(packet, "<kelo:Origin>46102.4375</kelo:Origin>")) << packet;
  // The visible user field proves that the section is listed at all; without it, the absence of
  // the hidden one would show nothing.
  EXPECT_TRUE(Contains(packet, "<kelo:Value>Anna</kelo:Value>"));
  EXPECT_FALSE(Contains(packet, "hidden"));
  EXPECT_TRUE(Contains(packet, "<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>"));
  EXPECT_TRUE(Contains(packet, "<rdf:li xml:lang=\"x-default\">KeloDesk Document</rdf:li>"));
  // The leading space matters: in "rdf:about=" a colon stands before the word, so only an
  // attribute without prefix matches.
  EXPECT_FALSE(Contains(packet, " about=")) << "every about carries the rdf prefix";
  EXPECT_FALSE(Contains(packet, "dc:creator")) << "no session, no creator";
  // Only the day is compared, because this test sets no time zone. 10:00 UTC falls on 15 July for
  // offsets from -10:00 up to just below +14:00.
  EXPECT_TRUE(Contains(packet, "<xmp:CreateDate>2026-07-15T")) << packet;
  const std::string begin = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>";
  // rfind with position 0 can only match at the very start, so this is a prefix test. The packet
  // must open with this instruction, which carries the UTF-8 byte order mark, and close with the
  // 19 characters of the end instruction.
  EXPECT_EQ(packet.rfind(begin, 0), 0u);
  EXPECT_EQ(packet.substr(packet.size() - 19), "<?xpacket end=\"w\"?>");
}

// A session with an empty name counts like no session: the creator element is left out instead of
// being written empty.
TEST(PdfDocumentMetadata, OnlyANamedSessionNamesTheCreatorAndAnAuditTrailHasNoInformation) {
  CComPtr<testing::TestSecuritySession> unnamed = MakeComObject<testing::TestSecuritySession>(nullptr, nullptr, "", false);
  EXPECT_FALSE(Contains(Packet(Metadata(MakeRecord(), unnamed)), "dc:creator"));
  CComPtr<testing::TestSecuritySession> named = MakeComObject<testing::TestSecuritySession>(nullptr, nullptr, "Anna", false);
  EXPECT_TRUE(Contains(Packet(Metadata(MakeRecord(), named)), "<dc:creator><rdf:Seq><rdf:li>Anna</rdf:li></rdf:Seq>"));

  // The storage's class marks it as an audit trail. It gets a property on purpose, so the empty
  // list below comes from the class and not from a lack of properties. The information dictionary
  // likewise gets no title.
  CKeloStorage audit_trail = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(audit_trail.SetClass(CKeloStoreFileProtocol::GetClassId()));
  AddText(audit_trail, 4, "Name", "trail");
  const CPdfDocumentMetadata metadata = Metadata(audit_trail, named);
  EXPECT_TRUE(Contains(Packet(metadata), "<kelo:Properties><rdf:Seq></rdf:Seq></kelo:Properties>"));
  CPdfDocument document;
  ASSERT_TRUE(WriteDocumentInformation(document, metadata));
  EXPECT_EQ(document.GetInformation()->FindEntry("Title"), nullptr);
}

// --- The signed document, read back ------------------------------------------

// One page of text with the record's metadata, the PDF/A parts and, with a
// session, the signature; false (with the reason) when anything fails.
bool WriteRecordDocument(const fs::path& path, ISecuritySession* session, std::string* error) {
  // The code page has to be in force while the record, the page text and the metadata are
  // converted, so it is held for the whole function.
  testing::AnsiCodePage code_page(1252);
  CPdfDocument document;
  CManagedObjectPtr<CRenderTargetPdfFontTrueType> target = new CRenderTargetPdfFontTrueType;
  target->NewPage();
  target->SetPageRectangle(layout::CRenderRectangle(0, 0, 827, 1169));
  const std::string text = "Charge 4711 freigegeben \xFC" "ber Sterilisation";
  auto styles = testing::FontStyles("Helvetica", 14);
  target->DrawText(text.c_str(), layout::CRenderRectangle(60, 80, 700, 120), styles);
  if (!target->AddPageTo(document)) return false;

  const CPdfDocumentMetadata metadata = Metadata(MakeRecord(), session);
  if (!WriteDocumentInformation(document, metadata) || !WriteMetadata(document, metadata) ||
      !AddPdfA1Parts(document)) {
    return false;
  }
  // The field is added with the same time as the descriptions, so the three dates in the file
  // agree. Without a session this step is skipped and the document is written unsigned.
  if (session != nullptr && !AddSignatureField(document, session, metadata.time, error)) return false;
  // The identifiers are fixed, so they do not vary from run to run.
  document.GetTrailer()->SetId("0123456789ABCDEF0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDEF");
  return WriteDocumentFile(document, path.string(), error);
}

class SignedDocumentTest : public ::testing::Test {
 protected:
  // The document is written and signed once and the tests only read it. The time zone is needed
  // just while writing, so it ends with this function. The outcome is kept in written_ for SetUp
  // to check before each test.
  static void SetUpTestSuite() {
    // Summer time: both descriptions and the signature carry +02:00.
    TimeZone zone("Europe/Berlin");
    folder_ = new testing::TempFolder;
    path_ = new fs::path(folder_->Path() / "record.pdf");
    CComPtr<testing::TestSecuritySession> session = MakeComObject<testing::TestSecuritySession>(
        &testing::Signer().user, &testing::Signer().authority, "M\xFCller Anna", true);
    std::string error;
    written_ = WriteRecordDocument(*path_, session, &error);
    EXPECT_TRUE(written_) << error;
  }
  static void TearDownTestSuite() {
    delete path_;
    delete folder_;
  }
  // A fatal failure here keeps the test's body from running, so a failed write is not followed by
  // misleading complaints of the tools about an absent file.
  void SetUp() override { ASSERT_TRUE(written_); }

  // The path goes last, so this suits commands that take the file as their final argument. A
  // pipeline has to name the path itself.
  static CommandResult Tool(const std::string& command) { return RunCommand(command + " " + Quoted(*path_)); }

  static inline testing::TempFolder* folder_ = nullptr;
  static inline fs::path* path_ = nullptr;
  static inline bool written_ = false;
};

// qpdf also ends with a non-zero status for mere warnings, so 0 means neither errors nor warnings.
TEST_F(SignedDocumentTest, TheCheckerFindsNoFault) {
  const CommandResult qpdf = Tool("qpdf --check");
  EXPECT_EQ(qpdf.status, 0) << qpdf.output;
  EXPECT_TRUE(Contains(qpdf.output, "No syntax or stream encoding errors found")) << qpdf.output;
}

TEST_F(SignedDocumentTest, TheXmpIsWellFormedAndTheRulesOfPdfA1bHold) {
  // The status of a pipeline is that of its last command, xmllint, which also fails on empty
  // input, so a file without metadata does not pass.
  const CommandResult xmp = RunCommand("pdfinfo -meta " + Quoted(*path_) + " | xmllint --noout - 2>&1");
  EXPECT_EQ(xmp.status, 0) << xmp.output;
  EXPECT_EQ(xmp.output, "");
  const CommandResult rules = Tool("/usr/bin/python3 " + Quoted(kRules));
  EXPECT_EQ(rules.status, 0) << rules.output;
  EXPECT_EQ(rules.output, "PDF/A-1b rules hold\n");
  // The author's umlaut survives the information dictionary.
  const CommandResult info = Tool("pdfinfo -isodates");
  // The session gives the name with the single byte \xFC; pdfinfo prints the same letter as the
  // two UTF-8 bytes C3 BC.
  EXPECT_TRUE(Contains(info.output, "Author:          M\xC3\xBCller Anna\n")) << info.output;
  EXPECT_TRUE(Contains(info.output, "CreationDate:    2026-07-15T12:00:00+02\n")) << info.output;
}

TEST_F(SignedDocumentTest, PdfsigTrustsTheSignatureOverTheWholeDocument) {
  const fs::path database = folder_->Path() / "nss";
  fs::create_directory(database);
  testing::WriteBytes(folder_->Path() / "authority.der", testing::Encoded(testing::Signer().authority));
  const std::string nss = "sql:" + database.string();
  // A database of the test's own, so that the result does not hang on the certificates of the
  // machine. The empty password keeps certutil from asking for one.
  ASSERT_EQ(RunCommand("certutil -N -d " + Quoted(nss) + " --empty-password").status, 0);
  const CommandResult added = RunCommand("certutil -A -n authority -t CT,C,C -d " + Quoted(nss) + " -i " +
                                         Quoted(folder_->Path() / "authority.der"));
  ASSERT_EQ(added.status, 0) << added.output;
  // This must come after the authority was added with its trust flags: the signature alone can be
  // valid, but the certificate is trusted only through that entry.
  const CommandResult sig = Tool("pdfsig -nssdir " + Quoted(nss));
  EXPECT_TRUE(Contains(sig.output, "Signature Validation: Signature is Valid.")) << sig.output;
  EXPECT_TRUE(Contains(sig.output, "Certificate Validation: Certificate is Trusted.")) << sig.output;
  EXPECT_TRUE(Contains(sig.output, "Total document signed")) << sig.output;
  EXPECT_TRUE(Contains(sig.output, "Signature Type: adbe.pkcs7.detached")) << sig.output;
}

TEST_F(SignedDocumentTest, TheByteRangesVerifyWithOpensslAndAChangedByteDoesNot) {
  const fs::path cut = folder_->Path() / "cut";
  fs::create_directory(cut);
  ASSERT_EQ(RunCommand("/usr/bin/python3 " + Quoted(kRules) + " " + Quoted(*path_) + " " + Quoted(cut)).status, 0);
  testing::WriteBytes(cut / "authority.der", testing::Encoded(testing::Signer().authority));
  // The authority is at hand in DER form, while -CAfile reads PEM, so it is converted first.
  ASSERT_EQ(RunCommand("openssl x509 -inform DER -in " + Quoted(cut / "authority.der") + " -out " +
                       Quoted(cut / "authority.pem")).status, 0);
  // Both runs use the same command and differ only in the content file. The signature is detached,
  // so the content is passed separately, and -binary keeps openssl from converting line ends,
  // which would change the digest.
  const auto verify = [&](const fs::path& content) {
    return RunCommand("openssl cms -verify -binary -purpose any -inform DER -in " + Quoted(cut / "signature.der") +
                      " -content " + Quoted(content) + " -CAfile " + Quoted(cut / "authority.pem") +
                      " -out /dev/null 2>&1");
  };
  const CommandResult good = verify(cut / "signed.bin");
  EXPECT_EQ(good.status, 0) << good.output;
  std::string bytes;
  {
    std::ifstream in(cut / "signed.bin", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Flipping the lowest bit of the middle byte surely changes it and keeps the length, so the
  // failure comes from the content alone.
  bytes[bytes.size() / 2] ^= 1;
  testing::WriteBytes(cut / "changed.bin", std::vector<BYTE>(bytes.begin(), bytes.end()));
  EXPECT_NE(verify(cut / "changed.bin").status, 0);
}

TEST_F(SignedDocumentTest, TheByteRangeStandsInItsReservedPlacesAroundTheContents) {
  std::string file;
  {
    std::ifstream in(*path_, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::smatch range;
  // Each number stands in a place ten characters wide, since the values are known only after the
  // file is laid out. The matches point into file, which must therefore stay unchanged while they
  // are used.
  ASSERT_TRUE(std::regex_search(file, range, std::regex("/ByteRange \\[(.{10}) (.{10}) (.{10}) (.{10})\\]")));
  std::vector<unsigned long long> values;
  for (size_t i = 1; i <= 4; ++i) {
    // Digits first, then spaces up to the width; stoull stops at the first space.
    ASSERT_TRUE(std::regex_match(range[i].str(), std::regex("[0-9]+ *"))) << range[i].str();
    values.push_back(std::stoull(range[i].str()));
  }
  EXPECT_EQ(values[0], 0u);
  // The four values are start and length of the two signed parts. With 0, 1000, 9000 and 500 the
  // gap is 9000 - 1000 = 8000 bytes, and 1000 + 8000 + 500 = 9500 must be the file's size, so
  // nothing follows the second part.
  EXPECT_EQ(values[1] + (values[2] - values[1]) + values[3], file.size());
  EXPECT_EQ(file[values[1]], '<');
  EXPECT_EQ(file[values[2] - 1], '>');
  // The gap begins at the opening bracket, the eleventh character of "/Contents <", so the key
  // starts 10 bytes before it. The search begins one byte earlier still and must find it exactly
  // there.
  EXPECT_EQ(file.find("/Contents <", values[1] - 11), values[1] - 10);
  EXPECT_TRUE(Contains(file, "/FT /Sig\n")) << "the signature field";
  // 132 is 4 for print plus 128 for locked; the bit for hidden, 2, is not set.
  EXPECT_TRUE(Contains(file, "/F 132\n")) << "printed and locked, never hidden";
  EXPECT_TRUE(Contains(file, "/SigFlags 3\n"));
}

// --- Signing failures ---------------------------------------------------------------

bool IsEmpty(const fs::path& folder) { return fs::is_empty(folder); }

TEST(SignatureFailures, ASessionThatCannotSignLeavesNoFileAndSaysWhy) {
  testing::TempFolder keys;
  // A 1024-bit key: too short for a new signature.
  const fs::path pfx = keys.Path() / "short.pfx";
  const CommandResult made = RunCommand(
      "openssl req -x509 -newkey rsa:1024 -nodes -subj /CN=Short -days 2 -keyout " + Quoted(keys.Path() / "k.pem") +
      " -out " + Quoted(keys.Path() / "c.pem") + " 2>&1 && openssl pkcs12 -export -passout pass:short -inkey " +
      Quoted(keys.Path() / "k.pem") + " -in " + Quoted(keys.Path() / "c.pem") + " -out " + Quoted(pfx) + " 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;
  testing::CCertificate short_key;
  ASSERT_TRUE(short_key.ImportPfxFile(pfx.string(), "short"));

  const struct {
    const char* what;
    const testing::CCertificate* signer;
    bool may_sign;
    ULONG announced_size;
  } kCases[] = {
      {"no key", nullptr, true, 0},
      {"a key too short", &short_key, true, 0},
      {"no right to sign", &testing::Signer().user, false, 0},
      // Found only once the file is written: the signature would run over
      // the end of its placeholder.
      {"a signature longer than announced", &testing::Signer().user, true, 64},
  };
  // Each case gets a new folder and a new error text, so a leftover file or reason cannot come
  // from the case before. The folder must be empty, which rules out a temporary file as well.
  for (const auto& test : kCases) {
    testing::TempFolder output;
    CComPtr<testing::TestSecuritySession> session = MakeComObject<testing::TestSecuritySession>(
        test.signer, &testing::Signer().authority, "Anna", test.may_sign, test.announced_size);
    std::string error;
    EXPECT_FALSE(WriteRecordDocument(output.Path() / "record.pdf", session, &error)) << test.what;
    EXPECT_FALSE(error.empty()) << test.what;
    EXPECT_TRUE(IsEmpty(output.Path())) << test.what;
  }
}

// The announced size of 64 makes signing fail late, after the content is written. The earlier file
// must survive that, and the single directory entry shows that no temporary file stays beside it.
// The null error pointer shows that a caller may do without the reason.
TEST(SignatureFailures, AFailedWriteLeavesAnEarlierFileAsItWas) {
  testing::TempFolder output;
  const fs::path path = output.Path() / "record.pdf";
  testing::WriteBytes(path, {'o', 'l', 'd'});
  CComPtr<testing::TestSecuritySession> session =
      MakeComObject<testing::TestSecuritySession>(&testing::Signer().user, nullptr, "Anna", true, 64);
  EXPECT_FALSE(WriteRecordDocument(path, session, nullptr));
  EXPECT_EQ(fs::file_size(path), 3u);
  EXPECT_EQ(std::distance(fs::directory_iterator(output.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kelo::pdf
