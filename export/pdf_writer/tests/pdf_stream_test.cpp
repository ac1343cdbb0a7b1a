/*
 * Checks how a stream object frames its content: dictionary, "stream" line, data, "endstream"
 * line, and the length object whose value is read after writing. Contents come from graphic
 * operators, raw bytes or a generator of chunks, and run through the deflate filter or none. For
 * compressed streams the tests cut the data out of the text, inflate it with the squeezer and
 * compare it with what went in. The length is checked against the bytes between the two markers,
 * so the line feed in front of "endstream" must not be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_binary.h"
#include "export/pdf_writer/pdf_object_dictionary_stream.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_graphic_content.h"
#include "export/pdf_writer/squeezer_zip.h"
#include "export/pdf_writer/tests/pdf_test_support.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using testing::MemorySpout;

// Writes the stream alone (its length object is registered with the
// document, not written) and answers the text.
std::string WrittenStream(CPdfObjectDictionaryStream* stream, CPdfDocument& document) {
  return testing::Written(stream, &document);
}

// Uses EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
// return. The finished flag must be set as well: data that inflates but lacks its end would
// otherwise go unnoticed.
std::vector<BYTE> Inflated(const std::string& data) {
  CSqueezerZipBuffer squeezer;
  bool finished = false;
  EXPECT_TRUE(squeezer.Unsqueeze(reinterpret_cast<const BYTE*>(data.data()), data.size(), &finished));
  EXPECT_TRUE(finished);
  return squeezer.GetUnsqueezed();
}

// The bytes between "stream\n" and "\nendstream".
std::string StreamData(const std::string& text) {
  // Adds 7 for the length of "stream\n". The end is searched from the back, since compressed data
  // may contain the marker's bytes by chance. The caller needs a stream with data, as a filtered
  // one has even for empty content.
  const size_t start = text.find("stream\n") + 7;
  const size_t end = text.rfind("\nendstream\n");
  return text.substr(start, end - start);
}

TEST(PdfStream, ContentWithoutFilterAndItsLength) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectGraphicContent> content = new CPdfObjectGraphicContent;
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateSave);
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateRestore);
  CManagedObjectPtr<CPdfObjectDictionaryStream> stream = new CPdfObjectDictionaryStream(content, nullptr);
  // The content's last line end is the one before "endstream"; it is not
  // counted and not doubled.
  EXPECT_EQ(WrittenStream(stream, document), "<< /Length 1 0 R\n>>\nstream\nq\nQ\nendstream\n");
  // "q", a line feed and "Q" make 3. The value is known once the stream has been written, so it is
  // read after that.
  EXPECT_EQ(stream->GetLength()->GetValue(), 3);
}

// A content that writes nothing still gets its "stream" and "endstream" lines, without a blank
// line between them. With no content object at all just the dictionary is written. Both have
// length 0.
TEST(PdfStream, EmptyContentAndNoContent) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryStream> empty =
      new CPdfObjectDictionaryStream(new CPdfObjectGraphicContent, nullptr);
  EXPECT_EQ(WrittenStream(empty, document), "<< /Length 1 0 R\n>>\nstream\nendstream\n");
  EXPECT_EQ(empty->GetLength()->GetValue(), 0);
  CManagedObjectPtr<CPdfObjectDictionaryStream> dictionary_only = new CPdfObjectDictionaryStream(nullptr, nullptr);
  // The number is 2 because the document is shared and the length object of the first stream
  // already took 1.
  EXPECT_EQ(WrittenStream(dictionary_only, document), "<< /Length 2 0 R\n>>\n");
  EXPECT_EQ(dictionary_only->GetLength()->GetValue(), 0);
}

TEST(PdfStream, RawBytesGetALineFeedBeforeEndstream) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectBinary> bytes = new CPdfObjectBinary(reinterpret_cast<const BYTE*>("abc"), 3);
  struct Unenclosed : CPdfObjectBinary {
    Unenclosed() : CPdfObjectBinary(reinterpret_cast<const BYTE*>("ab\n"), 3) { SetEnclose(false); }
  };
  CManagedObjectPtr<CPdfObjectDictionaryStream> stream = new CPdfObjectDictionaryStream(new Unenclosed, nullptr);
  // A line feed that is data, not a requested line end, is kept and counted.
  EXPECT_EQ(WrittenStream(stream, document), "<< /Length 1 0 R\n>>\nstream\nab\n\nendstream\n");
  // Both letters and the line feed count as data; the second line feed, added in front of
  // "endstream", does not.
  EXPECT_EQ(stream->GetLength()->GetValue(), 3);
}

// The same content is compressed twice, with a new filter and stream each time but one document.
// Each result must inflate by itself and carry nothing over from the stream before.
TEST(PdfStream, CompressedStreamsAreCompleteAndIndependent) {
  CPdfDocument document;
  std::string texts[2];
  for (std::string& text : texts) {
    CManagedObjectPtr<CPdfObjectGraphicContent> content = new CPdfObjectGraphicContent;
    for (int i = 0; i < 2000; ++i) {
      content->Add(new CPdfObjectGraphicObjectOperatorPathMove(new CPdfObjectGraphicObjectOperandPosition(i, 2 * i)));
    }
    CManagedObjectPtr<CPdfObjectDictionaryStream> stream =
        new CPdfObjectDictionaryStream(content, new CPdfObjectFilterFlate);
    text = WrittenStream(stream, document);
    // A search from the back that may start no later than position 0 can match only at the
    // beginning, so this tests the prefix.
    ASSERT_EQ(text.rfind("<< /Filter /FlateDecode\n/Length ", 0), 0u);
    const std::string data = StreamData(text);
    EXPECT_EQ(stream->GetLength()->GetValue(), static_cast<LONGLONG>(data.size()));
    const std::vector<BYTE> plain = Inflated(data);
    const std::string lines(plain.begin(), plain.end());
    EXPECT_EQ(lines.substr(0, 20), "0 0 m\n1 2 m\n2 4 m\n3 ");
    // The last line feed is part of the compressed data and survives, unlike that of an unfiltered
    // content, which serves as the line end before "endstream".
    EXPECT_EQ(lines.substr(lines.size() - 12), "1999 3998 m\n");
  }
  // Compares the data and not the whole texts, because each stream has its own length object and
  // so another reference number in its dictionary.
  EXPECT_EQ(StreamData(texts[0]), StreamData(texts[1]));
}

// Content that arrives in writes of the given sizes, of bytes that do not
// repeat soon.
class CChunkedContent : public CPdfObject {
 public:
  explicit CChunkedContent(std::vector<size_t> sizes) : sizes_(std::move(sizes)) {}

  // Passes on one write for each size and stops at the first that is refused. A copy of each chunk
  // is kept, so the result can be compared after the stream has been written.
  bool Write(CPdfDocument*, CPdfSpout* spout, ULONG) override {
    for (size_t size : sizes_) {
      std::string chunk(size, '\0');
      // A linear congruential generator with a fixed start gives the same bytes in each run.
      // Unsigned overflow is defined to wrap, and the top byte is taken because the low bits of
      // such a generator repeat after few steps.
      for (char& c : chunk) c = static_cast<char>((seed_ = seed_ * 1103515245u + 12345u) >> 24);
      written += chunk;
      if (!spout->Write(chunk.data(), chunk.size())) return false;
    }
    return true;
  }
  std::string written;

 private:
  std::vector<size_t> sizes_;
  unsigned seed_ = 1;
};

TEST(PdfStream, WritesOfEverySizeAroundTheGatheringInflateToTheirBytesInOrder) {
  constexpr size_t kGathered = CPdfObjectFilterFlate::kGatheredBytes;
  // The sizes lie around the filter's gathering limit: well below it, filling it exactly in two
  // writes, passing it by one byte, filling it in one write, and large writes arriving while some
  // bytes are already held. A mistake at a boundary would lose, double or reorder bytes.
  const std::vector<size_t> cases[] = {
      {1, 2, 3},
      {kGathered - 1, 1},
      {kGathered - 1, 2},
      {kGathered},
      {5, kGathered, 7},
      {3, 2 * kGathered + 5, kGathered - 3, 4, kGathered + 1},
  };
  for (int level : {kSqueezeLevelDefault, kSqueezeLevelFastest}) {
    for (const std::vector<size_t>& sizes : cases) {
      CPdfDocument document;
      CManagedObjectPtr<CChunkedContent> content = new CChunkedContent(sizes);
      CManagedObjectPtr<CPdfObjectDictionaryStream> stream =
          new CPdfObjectDictionaryStream(content, new CPdfObjectFilterFlate(level));
      const std::string data = StreamData(WrittenStream(stream, document));
      EXPECT_EQ(stream->GetLength()->GetValue(), static_cast<LONGLONG>(data.size()));
      const std::vector<BYTE> plain = Inflated(data);
      // Compares inside EXPECT_TRUE so that a failure prints the message below and not the binary
      // contents.
      EXPECT_TRUE(std::string(plain.begin(), plain.end()) == content->written)
          << "level " << level << ", " << sizes.size() << " writes, first " << sizes[0];
    }
  }
}

TEST(PdfStream, ACompressedEmptyContentIsAnEmptyZlibStream) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryStream> stream =
      new CPdfObjectDictionaryStream(new CPdfObjectGraphicContent, new CPdfObjectFilterFlate);
  const std::string data = StreamData(WrittenStream(stream, document));
  EXPECT_EQ(stream->GetLength()->GetValue(), static_cast<LONGLONG>(data.size()));
  // The smallest such stream has 2 bytes of header, 2 for the empty block and 4 for the checksum.
  EXPECT_GE(data.size(), 8u);  // header, final empty block, Adler-32
  EXPECT_TRUE(Inflated(data).empty());
}

TEST(PdfStream, ASinkThatRefusesCompressedBytesFailsTheStream) {
  CManagedObjectPtr<CPdfObjectGraphicContent> content = new CPdfObjectGraphicContent;
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateSave);
  // The dictionary takes 41 bytes and the "stream" line ends at 48. The limits thus fall in the
  // dictionary (40), in the "stream" line (45) and in the compressed bytes (50), so a refusal must
  // be reported from each of these steps.
  for (size_t limit : {40u, 45u, 50u}) {
    CPdfDocument document;
    CManagedObjectPtr<CPdfObjectDictionaryStream> stream =
        new CPdfObjectDictionaryStream(content, new CPdfObjectFilterFlate);
    MemorySpout spout;
    spout.limit = limit;
    EXPECT_FALSE(stream->Output(&document, &spout, 0)) << limit;
  }
}

TEST(PdfStream, SqueezerRoundTripAndRefusedGarbage) {
  CSqueezerZipBuffer squeezer;
  std::string text;
  for (int i = 0; i < 10000; ++i) text += std::to_string(i) + " ";
  ASSERT_TRUE(squeezer.Squeeze(reinterpret_cast<const BYTE*>(text.data()), text.size(), true));
  const std::vector<BYTE> squeezed = squeezer.GetSqueezed();
  // The text has 48890 characters: 38890 digits and 10000 spaces.
  EXPECT_LT(squeezed.size(), text.size() / 2);
  const std::vector<BYTE> plain = Inflated(std::string(squeezed.begin(), squeezed.end()));
  EXPECT_EQ(std::string(plain.begin(), plain.end()), text);

  CSqueezerZipBuffer garbage;
  const BYTE junk[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
  // Starts as true so that the check below shows the failing call really clears it.
  bool finished = true;
  EXPECT_FALSE(garbage.Unsqueeze(junk, sizeof junk, &finished));
  EXPECT_FALSE(finished);
  // Input of no bytes is refused too, here on the object that has just failed.
  EXPECT_FALSE(garbage.Unsqueeze(junk, 0, &finished));
}

}  // namespace
}  // namespace kelo::pdf
