/*
 * Checks which documents, history texts and client packages the transfer functions agree to send,
 * and that the stream made from them decodes to the right bytes. SetUp lays out a record folder, a
 * file outside it, a link between them and a package folder, and enters the document paths in
 * tblProcess. Each request yields a Transfer holding a file, a text or neither. Decoded() turns it
 * into a stream and lets a Python script unpack it, so the format is checked by an independent
 * zlib client.
 */
#include "programs/kelocontroller/assign/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::assign {
namespace {

namespace fs = std::filesystem;
using kelo::sqlite::testing::CipherShell;
using sys::testing::Quoted;

// Decodes the stream as a client does and compares it with the expected
// bytes; "same" when they are. A text stream starts with its length.
constexpr char kDecoder[] =
    "import sys, zlib\n"
    "data = open(sys.argv[1], 'rb').read()\n"
    "want = open(sys.argv[2], 'rb').read()\n"
    "if sys.argv[3] == 'text':\n"
    "    length = int.from_bytes(data[:4], 'little')\n"
    "    data = data[4:]\n"
    "    assert length == len(want), (length, len(want))\n"
    "print('same' if zlib.decompress(data) == want else 'differs')\n";

// Keeps everything under one temporary folder, with records() as the only place documents may come
// from.
class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(testing::MakeReleaseFixture(folder_ / "transfer.db", reason)) << reason;
    fs::create_directories(records() / "sub");
    fs::create_directories(folder_ / "program" / "cli_inst");
    // 70004 bytes, more than 64 KiB, so the stream is also tried with a document that does not fit
    // into a buffer of that size.
    Write(records() / "sub" / "x.pdf", std::string(70000, 'x') + "%PDF");
    Write(folder_ / "outside.pdf", "secret");
    // The link's own path lies inside the record folder while its target does not, so comparing
    // path texts alone would let it through.
    fs::create_symlink(folder_ / "outside.pdf", records() / "link.pdf");
    Write(folder_ / "program" / "cli_inst" / "keloassign-client-en.deb", "!<arch>\npackage");
    // The same document with backslashes as separators, stored for charge K000005, which must
    // still be found on this platform.
    std::string backslashed = (records() / "sub" / "x.pdf").string();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const auto made = CipherShell(folder_ / "transfer.db", "",
                                  "INSERT INTO tblProcess(ProcID,ProcKeloID,ProcPDFFile) VALUES"
                                  "(50,'K000001','" + (records() / "sub" / "x.pdf").string() + "'),"
                                  "(51,'K000002','" + (records() / "moved.pdf").string() + "'),"
                                  "(52,'K000003','" + (folder_ / "outside.pdf").string() + "'),"
                                  "(53,'K000004','" + (records() / "link.pdf").string() + "'),"
                                  "(54,'K000005','" + backslashed + "');");
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(database_.OpenKeyed((folder_ / "transfer.db").string(), "").ok());
    context_.database = &database_;
    context_.record_folder = records();
    context_.program_folder = folder_ / "program";
    context_.log = [this](const std::string& line) { log_ += line; };
  }

  fs::path records() const { return folder_ / "records"; }

  // The stream is a temporary and closes at the end of the statement, so the file can be read
  // right after the call. Binary mode keeps the bytes unchanged.
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  // The python3 decoder's word for the stream of the transfer.
  std::string Decoded(const Transfer& transfer) {
    const auto stream = TransferStream(transfer);
    // Gives a text the comparison cannot mistake for success, instead of reading an empty
    // optional.
    if (!stream) return "no stream";
    std::string want;
    if (transfer.file) {
      std::ifstream in(*transfer.file, std::ios::binary);
      want.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      // Expected bytes of a text: UTF-16 units, low byte first, with a closing zero unit that
      // counts towards the length. NOT_FOUND has 9 units, so the stream must announce (9 + 1) * 2
      // = 20 bytes.
      for (const char16_t unit : *transfer.text + u'\0') {
        want += static_cast<char>(unit & 0xFF);
        want += static_cast<char>(unit >> 8);
      }
    }
    Write(folder_ / "stream", std::string(stream->begin(), stream->end()));
    Write(folder_ / "want", want);
    Write(folder_ / "decode.py", kDecoder);
    // Error output is included, so a failed assert in the script shows its two lengths in the
    // test's message. On success the output is "same" and a line feed.
    return sys::testing::RunCommand("python3 " + Quoted(folder_ / "decode.py") + " " + Quoted(folder_ / "stream") +
                                    " " + Quoted(folder_ / "want") + (transfer.file ? " file" : " text") + " 2>&1")
        .output;
  }

  sys::testing::TempFolder folder_{"transfer"};
  kelo::sqlite::Database database_;
  TransferContext context_;
  std::string log_;
};

TEST_F(TransferTest, ChargeDocumentsAreSentOnlyFromInsideTheRecordFolder) {
  struct Case {
    std::u16string request;
    bool sent;
    std::string log;
  };
  // Text after the charge number is ignored. K000002 has a row, but its file is gone, which is
  // logged differently from a charge without a row. For the link, the log names the path from the
  // database and not the target.
  const Case cases[] = {
      {u"K000001", true, ""},
      {u"K000001 and more", true, ""},
      {u"K000005", true, ""},
      {u"K000002", false, "File does not exist: " + (records() / "moved.pdf").string() + "\n"},
      {u"K000003", false, "Refused a document outside the record folder: " + (folder_ / "outside.pdf").string() + "\n"},
      {u"K000004", false, "Refused a document outside the record folder: " + (records() / "link.pdf").string() + "\n"},
      {u"K999999", false, "Found no document for this charge number: K999999\n"},
      {u"", false, "Found no document for this charge number: \n"},
  };
  for (const Case& c : cases) {
    log_.clear();
    const Transfer transfer = ChargeDocumentTransfer(context_, c.request);
    EXPECT_EQ(transfer.file.has_value(), c.sent) << c.log;
    EXPECT_EQ(transfer.status_bits, c.sent ? 0u : kStatusTransferRefused) << c.log;
    EXPECT_EQ(log_, c.log);
    if (transfer.file) EXPECT_EQ(Decoded(transfer), "same\n");
  }
  // A transfer with neither file nor text has no stream at all.
  EXPECT_FALSE(TransferStream(Transfer{}));
}

TEST_F(TransferTest, HistoryTextGoesWithItsLength) {
  HistoryContext history;
  history.database = &database_;
  history.log = context_.log;
  // An unknown patient is not a refused transfer: the client receives the word NOT_FOUND as an
  // ordinary text.
  const Transfer missing = HistoryTransfer(history, u"ALL:Nobody,X:1970-01-01:");
  ASSERT_TRUE(missing.text);
  EXPECT_EQ(*missing.text, u"NOT_FOUND");
  EXPECT_EQ(Decoded(missing), "same\n");
  ASSERT_EQ(CipherShell(folder_ / "transfer.db", "",
                        "INSERT INTO tblPatients(PatID,PatNachname,PatVorname,PatBirthday) VALUES(1,'Müller','Ä','x');"
                        "INSERT INTO tblPatVDDS VALUES(1,1,'Dr','R','2026-01-30 10:00:00');")
                .status,
            0);
  // The names have letters outside ASCII, so they match only if the request is converted from
  // UTF-16 to the database's UTF-8. The birthday is compared as plain text; here it is just x.
  const Transfer found = HistoryTransfer(history, u"ALL:Müller,Ä:x:");
  EXPECT_EQ(*found.text, u"2026-01-30 10:00:00\x02#FMT_OTHER%\x02\x03" u"Dr\x03R\x14\x06");
  EXPECT_EQ(Decoded(found), "same\n");
  ASSERT_EQ(CipherShell(folder_ / "transfer.db", "", "DROP TABLE tblPatientMaterial;").status, 0);
  database_.Close();
  ASSERT_TRUE(database_.OpenKeyed((folder_ / "transfer.db").string(), "").ok());
  // The material query now fails, and the client is sent the word ERROR in place of a partial
  // history.
  EXPECT_EQ(HistoryTransfer(history, u"ALL:Müller,Ä:x:").text, u"ERROR");
}

TEST_F(TransferTest, ClientPackageComesFromTheProgramsPackageFolder) {
  struct Case {
    std::u16string request;
    bool german;
    std::string package;
    bool sent;
  };
  // The request word is case sensitive. SetUp wrote only the English package, so the German one is
  // not sent although its request is valid.
  const Case cases[] = {
      {u"GetClientUpdate", false, "keloassign-client-en.deb", true},
      {u"getclientupdate", false, "keloassign-client-en.deb", false},
      {u"GetClientUpdate", true, "keloassign-client-de.deb", false},
      {u"GetClientUpdate", false, "../transfer.db", false},
      {u"GetClientUpdate", false, "KeloAssignClient.msi", false},
  };
  for (const Case& c : cases) {
    // The language decides which of the two package names is set and used; the other keeps its
    // value from an earlier case.
    context_.german = c.german;
    (c.german ? context_.package_de : context_.package_en) = c.package;
    const Transfer transfer = ClientUpdateTransfer(context_, c.request);
    EXPECT_EQ(transfer.file.has_value(), c.sent) << c.package;
    if (transfer.file) EXPECT_EQ(Decoded(transfer), "same\n");
  }
}

}  // namespace
}  // namespace kelo::controller::assign
