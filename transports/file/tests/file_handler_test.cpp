/*
 * Drives the file handlers over real temporary folders and checks what reaches the host, which
 * source files stay and which markers appear. The fixture owns the folder, the recording host and
 * the stop event; Make joins them with a reader into a handler, and HandleNow sends one path
 * through it. Erasing handlers are judged by what they delete or keep, marker handlers by how they
 * recognise data already sent. The host collects over a whole test, so tests that loop over cases
 * clear its deliveries in between.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "platform/corelib/xml/xml_parser.h"
#include "platform/corelib/xml/xml_source.h"
#include "transports/file/file_handler.h"
#include "transports/file/file_handler_marker.h"
#include "transports/file/file_reader_zip.h"
#include "platform/sys/clock.h"
#include "platform/sys/events.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/testing/pipe_trap.h"
#include "transports/file/tests/test_support.h"

using kelo::corelib::CXmlParserSp;
using kelo::corelib::CXmlSourceString;

namespace kelo::commfile {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using testing::Exists;
using testing::ReadFile;
using testing::RecordingHost;
using testing::TempFolder;
using testing::WriteFile;

// Handlers wait 1001 ms between two file starts; the tests start each file
// as if that time had passed.
template <class Handler>
class Unhurried : public Handler {
 public:
  using Handler::Handler;
  // The start time is pushed back before each call, since handling a file moves it on; the last
  // test uses plain Handle to see the wait. The member needs this-> because the base class depends
  // on the template parameter.
  bool HandleNow(const std::string& path) {
    this->last_start_ = GetTickCount() - CFileHandler::kFileSpacing;
    return this->Handle(path);
  }
};

// Handlers get the address of host and the stop handle, so they must be gone before the fixture
// is. Keeping them as locals of the test bodies ensures that.
class FileHandlerTest : public ::testing::Test {
 protected:
  // The event is manual-reset and starts unset: once a test sets it, it stays set for the rest of
  // that test.
  FileHandlerTest() : stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~FileHandlerTest() override { CloseHandle(stop); }

  // Extra arguments go to the handler's constructor after host and stop; the marker handlers take
  // their marker folder that way. The reader is passed on to the handler, and no test deletes it
  // itself.
  template <class Handler, class... Extra>
  CManagedObjectPtr<Unhurried<Handler>> Make(DWORD properties, DWORD extras, CFileReaderBase* reader,
                                             Extra... extra) {
    auto handler = MakeManaged<Unhurried<Handler>>(&host, stop, extra...);
    FileParameterValues values;
    values.mainPath = folder.Path();
    values.properties = properties;
    values.extras = extras;
    handler->SetParameterValues(values);
    handler->SetReader(reader);
    return handler;
  }

  TempFolder folder;
  RecordingHost host;
  HANDLE stop;
};

TEST_F(FileHandlerTest, ErasableSendsHeadAndEndsThenDeletes) {
  // The line end goes before the \x04 byte, and both come after the data. With cfexNoStopRecording
  // an empty file yields just "\n" and no <EOF>. The text {path} stands for the real path, which
  // is known only at run time.
  struct Case {
    DWORD extras;
    std::string content;
    std::string expected;
  } cases[] = {
      {0, "data", "data<EOF>"},
      {cfexAddEol | cfexAddEof, "data", "data\n\x04<EOF>"},
      {cfexAddEol | cfexNoStopRecording, "", "\n"},
      {cfexForwardFilename, "x", "KeloFile:{path}\nx<EOF>"},
      {cfexForwardFilename | cfexFilenameAsXml, "x", "<?xml version=\"1.0\"?><KeloFile>{path}</KeloFile>x<EOF>"},
  };
  for (const Case& c : cases) {
    // Each round uses the same name, which is free again because the handler deleted the file of
    // the round before.
    std::string path = folder / "cycle.txt";
    WriteFile(path, c.content);
    ::chmod(path.c_str(), S_IRUSR);
    host.deliveries.clear();
    auto handler = Make<CFileHandlerErasable>(0, c.extras, new CFileReaderExclusive);
    EXPECT_TRUE(handler->HandleNow(path));
    std::string expected = c.expected;
    size_t at = expected.find("{path}");
    if (at != std::string::npos) expected.replace(at, 6, path);
    EXPECT_EQ(host.Transcript(), expected);
    EXPECT_FALSE(Exists(path)) << "a read file goes, also a read-only one";
  }
  EXPECT_TRUE(host.problems.empty());
}

// A name that holds what XML reserves: the XML head is a well-formed
// document, and an XML parser reads the whole name back from it.
TEST_F(FileHandlerTest, TheXmlHeadCarriesAnyNameWhole) {
  // The name holds all five characters that XML has predefined entities for: & < > " and '.
  const std::string path = folder / "R&D <cycle> \"1\" 'a'.his";
  WriteFile(path, "data");
  auto handler = Make<CFileHandlerErasable>(0, cfexForwardFilename | cfexFilenameAsXml, new CFileReaderExclusive);
  ASSERT_TRUE(handler->HandleNow(path));
  const std::string transcript = host.Transcript();
  // The first closing tag ends the head. The name cannot produce an earlier match, as a
  // well-formed head has its "<" escaped.
  const std::size_t end = transcript.find("</KeloFile>");
  ASSERT_NE(end, std::string::npos) << transcript;
  const std::string head = transcript.substr(0, end + std::strlen("</KeloFile>"));
  EXPECT_EQ(transcript.substr(head.size()), "data<EOF>");

  CManagedObjectPtr<CXmlParserSp> parser = MakeManaged<CXmlParserSp>();
  CManagedObjectPtr<CXmlSourceString> source = MakeManaged<CXmlSourceString>(CString(head.c_str()));
  ASSERT_TRUE(parser->Parse(source.Get())) << head;
  ASSERT_TRUE(parser->GetRoot() != nullptr);
  EXPECT_EQ(parser->GetRoot()->GetName(), "KeloFile");
  // Comparing the parsed value with the raw path shows that the escaping is undone exactly, with
  // nothing lost or escaped twice.
  EXPECT_EQ(std::string(parser->GetRoot()->GetValue().GetString()), path);

  // And an XML parser of its own.
  const std::string document = folder / "head.xml";
  WriteFile(document, head);
  // The command exits with 0 only if xmllint ran and accepted the head, so a machine without
  // xmllint fails here too. The odd file name is inside the document and not in the shell command.
  EXPECT_EQ(std::system(("xmllint --noout '" + document + "' 2>/dev/null").c_str()), 0) << head;
}

TEST_F(FileHandlerTest, FilesThatCannotBeReadWholeAreKept) {
  TempFolder backupFolder;
  WriteFile(folder / "damaged.zip", "PK\x03\x04 broken");
  auto zip = Make<CFileHandlerErasable>(cfpZip, 0, new CFileReaderZip("cycle.txt"));
  EXPECT_FALSE(zip->HandleNow(folder / "damaged.zip"));
  // The second try on the unchanged file fails again but must add no second problem, otherwise
  // each pass over the folder would repeat the report.
  EXPECT_FALSE(zip->HandleNow(folder / "damaged.zip"));
  EXPECT_TRUE(Exists(folder / "damaged.zip"));
  EXPECT_EQ(host.problems.size(), 1u) << "reported once while the file does not change";

  // A backup folder that cannot be written: the data file stays.
  WriteFile(folder / "r.txt", "abc");
  auto erasable = Make<CFileHandlerErasable>(0, 0, new CFileReaderExclusive);
  // /proc is a virtual file system in which no ordinary folder can be created, even by root, so
  // the backup is bound to fail.
  erasable->SetBackup(new CFileBackup("/proc/no-such-folder"));
  // The result is true because the data did reach the host. The failed backup shows in the file
  // that stays and in the second problem; the first came from the archive above.
  EXPECT_TRUE(erasable->HandleNow(folder / "r.txt"));
  EXPECT_TRUE(Exists(folder / "r.txt"));
  EXPECT_EQ(host.problems.size(), 2u);
  host.deliveries.clear();
  // The file is still in the folder, so the handler has to remember that it was sent; otherwise
  // each pass would deliver it again.
  EXPECT_FALSE(erasable->HandleNow(folder / "r.txt")) << "not sent to the parser again";
  EXPECT_TRUE(host.deliveries.empty());

  // A stop request cuts the reading short: the file stays.
  WriteFile(folder / "slow.txt", "abc");
  auto demo = Make<CFileHandlerErasable>(0, 0, new CFileReaderDemo(5000, 1));
  // Set before reading starts, so the handler finds the request already pending and does not sit
  // out the demo reader's long delay. The event is not reset, hence this case comes last.
  SetEvent(stop);
  EXPECT_FALSE(demo->HandleNow(folder / "slow.txt"));
  EXPECT_TRUE(Exists(folder / "slow.txt"));
}

TEST_F(FileHandlerTest, SniffedOutFileIsLeftAlone) {
  WriteFile(folder / "other.txt", "not for us");
  auto handler = Make<CFileHandlerErasable>(0, 0, new CFileReaderExclusive);
  // The content lacks "KELO", so the file is refused before anything is delivered, and a refused
  // file must not be deleted either.
  handler->SetSniffer(new CFileSnifferString("KELO"));
  EXPECT_FALSE(handler->HandleNow(folder / "other.txt"));
  EXPECT_TRUE(Exists(folder / "other.txt"));
  EXPECT_TRUE(host.deliveries.empty());
}

TEST_F(FileHandlerTest, DefaultMarkerIsWrittenWhenTheNextFileArrives) {
  // Both marker names belong to 1.txt: the marker's extension replaces .txt, or follows it when
  // cfpUseMarkerFileExt is set.
  struct Case {
    DWORD properties;
    const char* marker;
  } cases[] = {{cfpUseMarkerFile, "1.~~~"}, {cfpUseMarkerFile | cfpUseMarkerFileExt, "1.txt.~~~"}};
  for (const Case& c : cases) {
    TempFolder place;
    host.deliveries.clear();
    WriteFile(place / "1.txt", "one");
    auto handler = Make<CFileHandlerMarkerDefault>(c.properties, 0, new CFileReaderExclusive, std::string());
    EXPECT_TRUE(handler->HandleNow(place / "1.txt"));
    EXPECT_FALSE(handler->HandleNow(place / "1.txt")) << "unchanged";
    // No marker exists yet, so a file that has grown since it was read is sent again, and whole:
    // "one+two", not just the added part.
    WriteFile(place / "1.txt", "one+two");
    EXPECT_TRUE(handler->HandleNow(place / "1.txt"));
    WriteFile(place / "1.txt", "one+two+3");
    WriteFile(place / "2.txt", "2");
    EXPECT_TRUE(handler->HandleNow(place / "2.txt")) << "1.txt grew: read once more, then marked";
    EXPECT_TRUE(Exists(place / c.marker));
    // The call before this one returned true for reading 1.txt again. 2.txt is sent only now,
    // which is why "2" stands once in the transcript.
    EXPECT_TRUE(handler->HandleNow(place / "2.txt"));
    EXPECT_FALSE(handler->HandleNow(place / "1.txt"));
    // A marker lies in the same folder as the data, so it must not be taken for a data file.
    EXPECT_FALSE(handler->HandleNow(place / c.marker));
    EXPECT_EQ(host.Transcript(), "one<EOF>one+two<EOF>one+two+3<EOF>2<EOF>");
    EXPECT_EQ(ReadFile(place / "1.txt"), "one+two+3") << "the source is never changed";
  }
}

TEST_F(FileHandlerTest, SizeMarkerSendsOnlyWhatWasAppended) {
  std::string path = folder / "log.txt";
  WriteFile(path, std::string(100, 'a'));
  auto handler = Make<CFileHandlerMarkerSize>(cfpUseMarkerFileSize, 0, new CFileReaderExclusive, std::string());
  EXPECT_TRUE(handler->HandleNow(path));
  // The last four bytes hold the size read so far, low byte first: 0x64 is 100. The length 7 is
  // given because the text contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(ReadFile(folder / "log.~~~"), std::string("\xED\xFE\x01\x64\x00\x00\x00", 7));
  EXPECT_FALSE(handler->HandleNow(path));
  // The first 100 bytes are the same as before and the file now has 150. Reading resumes at the
  // stored 100, so just the 50 new bytes are sent.
  WriteFile(path, std::string(100, 'a') + std::string(50, 'b'));
  EXPECT_TRUE(handler->HandleNow(path));
  EXPECT_EQ(host.Transcript(), std::string(100, 'a') + "<EOF>" + std::string(50, 'b') + "<EOF>");
}

TEST_F(FileHandlerTest, APipeUnderASizeMarkersNameNeverHoldsTheHandler) {
  std::string path = folder / "log.txt";
  WriteFile(path, std::string(100, 'a'));
  // The pipe has the name the handler looks up as the marker of log.txt. A plain open of a pipe
  // can wait without end for the other side, so only a prompt return is checked, not the result.
  const kelo::sys::testing::PipeTrap trap(folder / "log.~~~");
  auto handler = Make<CFileHandlerMarkerSize>(cfpUseMarkerFileSize, 0, new CFileReaderExclusive, std::string());
  EXPECT_TRUE(trap.AnswersPromptly([&] { handler->HandleNow(path); }));
}

TEST_F(FileHandlerTest, ReadOnlySourceKeepsItsMarkersInTheMarkerFolder) {
  TempFolder markers;
  ::mkdir((folder / "A").c_str(), 0777);
  WriteFile(folder / "A/r.txt", "r");
  auto handler =
      Make<CFileHandlerMarkerSize>(cfpUseMarkerFileSize | cfpUseMarkerFileRo, 0, new CFileReaderExclusive,
                                   markers.Path());
  // The path below the main folder is kept under the marker folder, so files of the same name in
  // different subfolders get different markers.
  EXPECT_EQ(handler->GetMarkerName(folder / "A/r.txt"), markers / "A/r.~~~");
  EXPECT_EQ(handler->GetMarkerName("/elsewhere/r.txt"), "");
  // Textually this path starts with the main folder, but the two ".." steps lead above it. It gets
  // no marker name, just like a path elsewhere.
  EXPECT_EQ(handler->GetMarkerName(folder / "A/../../r.txt"), "");
  EXPECT_TRUE(handler->HandleNow(folder / "A/r.txt"));
  // The test never creates "A" in the marker folder, so the handler has to do it.
  EXPECT_TRUE(Exists(markers / "A/r.~~~"));
  EXPECT_FALSE(Exists(folder / "A/r.~~~"));
}

TEST_F(FileHandlerTest, SecondFileStartsOneSecondAfterTheFirst) {
  WriteFile(folder / "a.txt", "a");
  WriteFile(folder / "b.txt", "b");
  auto handler = Make<CFileHandlerErasable>(0, 0, new CFileReaderExclusive);
  EXPECT_TRUE(handler->HandleNow(folder / "a.txt"));
  DWORD start = GetTickCount();
  EXPECT_TRUE(handler->Handle(folder / "b.txt"));
  // The wait counts from the start of the first file, and part of the 1001 ms has passed before
  // start is taken. The bound of 900 leaves 101 ms for that.
  EXPECT_GE(GetTickCount() - start, 900u);
}

}  // namespace
}  // namespace kelo::commfile
