// The Hawo line input and the operation tokens: which bytes are kept, how
// the text is cut into units for each class, the bounds of a unit that
// never ends, and the values each sealer's format gives.
#include <gtest/gtest.h>

#include <string>

#include "parsers/hawo_generic/parse_data_hawo.h"
#include "parsers/hawo_generic/token_hawo.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::hawo {

using kelo::corelib::CManagedObjectPtr;

namespace {

using stream::TextOf;

// Plays the sealer's side of the connection. Each Put adds to the same CParseDataHawo, so bytes
// that one Next leaves behind are still there for the following call, and the order of Put and
// Next within a test matters.
class Input {
 public:
  explicit Input(const HawoInput& input) : data_(input) {}
  void Put(const std::string& bytes) {
    data_.Append(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  }
  CTokenPtr Next() { return data_.NextToken(nullptr); }
  // Copies what has been filtered and not yet cut into a unit, with an explicit length so that the
  // copy does not depend on a terminating null.
  std::string Buffer() const { return std::string(data_.GetText(), data_.GetLength()); }

 private:
  CParseDataHawo data_;
};

// Calls a recogniser directly, past the buffer and its filter, so a test must pass the whole unit
// with its line end. The result is empty when the recogniser refuses the unit or its token is not
// an operation. The typed handle is made while the first one still holds the token.
CManagedObjectPtr<CTokenHawoOperation> Operation(Recogniser recognise, const std::string& unit) {
  CTokenPtr token = recognise(unit.data(), static_cast<unsigned>(unit.size()));
  return CManagedObjectPtr<CTokenHawoOperation>(AsOperation(token.Get()));
}

std::string Text(const CTokenHawoOperation& token, int value) { return TextOf(token.Values().Find(value)); }

// Gives -1 both for a missing value and for one of another type, so a temperature stored as text
// or as an error value fails the comparison as well.
LONG Integer(const CTokenHawoOperation& token, int value) {
  const VARIANT* found = token.Values().Find(value);
  return found != nullptr && found->vt == VT_I4 ? found->lVal : -1;
}

TEST(HawoInput, BytesAreKeptAsTheSealerSendsThemAndControlsAreDropped) {
  Input input(kGenericInput);
  // The tab between "d" and "x" turns into a blank, while the one after "c " vanishes because a
  // blank already stands there. The explicit length of 19 has to match the literal if bytes are
  // added.
  input.Put(std::string("a\r\nb  c \td\tx\x01\x1F\x7F\xE4\xDF\xA7\x80", 19));
  EXPECT_EQ(input.Buffer(), "a\r\nb  c d x\xE4\xDF\xA7\x80") << "line ends unmerged, blanks kept, tab after a blank gone";
}

TEST(HawoInput, AGenericBlockOfNineLinesGivesItsValuesAndTheRestWaits) {
  Input input(kGenericInput);
  // The block ends at the carriage return: eight line feeds before it make nine lines. Line index
  // 7 is empty but still counts, which keeps "2.5" at index 8, the sealing time. "SN4" already
  // belongs to the next block.
  input.Put("SN4711\nDerur\nL42\n12.2025\n123\n01.06.2024 10:15\n180\t\n\n2.5\rSN4");
  CTokenPtr token = input.Next();
  CTokenHawoOperation* block = AsOperation(token.Get());
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->IsIncomplete());
  EXPECT_EQ(Text(*block, kSerialNumber), "SN4711");
  EXPECT_EQ(Text(*block, kOperator), "Derur");
  EXPECT_EQ(Text(*block, kLoadNumber), "L42");
  EXPECT_EQ(Text(*block, kExpiryDate), "12.2025");
  EXPECT_EQ(Text(*block, kCounter), "123");
  EXPECT_EQ(Text(*block, kSealedAt), "01.06.2024 10:15");
  EXPECT_EQ(Integer(*block, kTemperature), 180) << "trimmed before it is read";
  EXPECT_EQ(block->Values().Find(kPressure), nullptr) << "an empty line gives no value";
  EXPECT_EQ(Text(*block, kSealingTime), "2.5");
  EXPECT_EQ(block->GetTableCode(), kTableGeneric);
  EXPECT_FALSE(input.Next());
  EXPECT_EQ(input.Buffer(), "SN4");
}

TEST(HawoInput, ShortOrCutGenericBlocksAreIncompleteOperations) {
  Input input(kGenericInput);
  // Seven line feeds make eight lines, one short of a full block, so the token gets no values at
  // all, not even the serial number from its first line. The second carriage return then closes a
  // unit that holds nothing but line ends.
  input.Put("1\n2\n3\n4\n5\n6\n7\n8\r\r\n");
  CTokenPtr token = input.Next();
  ASSERT_NE(AsOperation(token.Get()), nullptr);
  EXPECT_TRUE(AsOperation(token.Get())->IsIncomplete());
  EXPECT_EQ(AsOperation(token.Get())->Values().Find(kSerialNumber), nullptr);
  EXPECT_FALSE(input.Next()) << "a lone line end is no block";
  // A block whose end never comes is cut at the bound: an operation out of
  // order, and the rest up to its end is dropped.
  input.Put(std::string(kMaxUnitChars + 10, 'x'));
  token = input.Next();
  ASSERT_NE(AsOperation(token.Get()), nullptr);
  EXPECT_TRUE(AsOperation(token.Get())->IsIncomplete());
  EXPECT_EQ(input.Buffer(), "");
  // "yyy" still belongs to the block that was cut, so it goes together with its carriage return.
  // "S\n" stays in the buffer because a line feed does not end a generic block.
  input.Put("yyy\rS\n");
  EXPECT_FALSE(input.Next());
  EXPECT_EQ(input.Buffer(), "S\n") << "resynchronised after the next carriage return";
}

TEST(HawoInput, TheDiyLineGivesItsTenValues) {
  // The literal is split after \xB0 because "C" is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  auto line = Operation(RecogniseDiyLine,
                        "T=180\xB0" "C,F=250N,12.2025,L42,Derur,[4711],01.06.2024 10:15,v=10m/min,123,O*K\r\n");
  ASSERT_TRUE(line);
  EXPECT_EQ(Integer(*line, kTemperature), 180);
  EXPECT_EQ(Integer(*line, kPressure), 250);
  EXPECT_EQ(Text(*line, kExpiryDate), "12.2025");
  EXPECT_EQ(Text(*line, kLoadNumber), "L42");
  EXPECT_EQ(Text(*line, kOperator), "Derur");
  EXPECT_EQ(Text(*line, kSerialNumber), "4711");
  EXPECT_EQ(Text(*line, kSealedAt), "01.06.2024 10:15");
  EXPECT_EQ(Text(*line, kSpeed), "10");
  EXPECT_EQ(Text(*line, kCounter), "123");
  EXPECT_EQ(Text(*line, kFreeText), "OK") << "every \"*\" is removed first";
  EXPECT_EQ(line->GetTableCode(), kTableDiy);
  // The length is that of the unit as received: 74 characters including the "*", plus CR and LF.
  // The token's text is shorter, since the star is removed from it.
  EXPECT_EQ(line->GetUnitLength(), 76u);
  EXPECT_FALSE(Operation(RecogniseDiyLine, "F=250N\n")) << "no \"T=\": not a Diy operation";
  // A lower-case "t=" is enough for the line to be recognised. The second field loses "F=" and "N"
  // and is then empty, which gives no value instead of an error.
  auto bad = Operation(RecogniseDiyLine, "t=1x0,F=N\n");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->Values().Find(kTemperature)->vt, VT_ERROR) << "a number that does not read";
  EXPECT_EQ(bad->Values().Find(kPressure), nullptr) << "empty after cleaning";
}

TEST(HawoInput, ShortLineClassesCutLoneStarsAndOverLongLines) {
  Input input(kDiyInput);
  input.Put("*");
  CTokenPtr star = input.Next();
  ASSERT_TRUE(star);
  EXPECT_EQ(star->GetKind(), kKindRubbish);
  EXPECT_TRUE(star->IsValid());
  EXPECT_EQ(input.Buffer(), "");
  input.Put(std::string(kShortLineChars, 'x'));
  EXPECT_FALSE(input.Next()) << "100 characters wait for their line feed";
  // The "y" is character 101 and triggers the cut. The tail "T=1,2" would pass as a Diy line by
  // itself, so reading temperature 3 next proves that it was skipped up to its line feed.
  input.Put("yT=1,2\nT=3\n");
  CTokenPtr rubbish = input.Next();
  ASSERT_TRUE(rubbish);
  EXPECT_EQ(rubbish->GetKind(), kKindRubbish) << "101 characters are one rubbish unit";
  CTokenPtr next = input.Next();
  ASSERT_NE(AsOperation(next.Get()), nullptr) << "the tail of the long line is dropped, not read as a line";
  EXPECT_EQ(Integer(*AsOperation(next.Get()), kTemperature), 3);
}

TEST(HawoInput, EcoPakAndNanoPakLinesWaitUpToTheBound) {
  for (LONG model : {kModelEcoPak650, kModelNanoPak950}) {
    SCOPED_TRACE(model);
    Input input(ValiPakInput(model));
    // 150 characters are beyond the short-line bound of 100 that the Diy input keeps, yet nothing
    // is cut here. Only the second Put takes the buffer past kMaxUnitChars, and a run of "x"
    // without a ";" is no operation for either model.
    input.Put(std::string(150, 'x'));
    EXPECT_FALSE(input.Next());
    EXPECT_EQ(input.Buffer().size(), 150u);
    input.Put(std::string(kMaxUnitChars, 'x'));
    CTokenPtr cut = input.Next();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetKind(), kKindRubbish);
    EXPECT_EQ(input.Buffer(), "");
  }
}

TEST(HawoInput, TheValiPak380LineGivesItsValues) {
  auto line = Operation(RecogniseValiPak380, "185,2.5,1.2,01,06,24,10,15,SN1,17,Derur\n");
  ASSERT_TRUE(line);
  EXPECT_EQ(Integer(*line, kTemperature), 185);
  ASSERT_EQ(line->Values().Find(kPressure)->vt, VT_R8);
  EXPECT_DOUBLE_EQ(line->Values().Find(kPressure)->dblVal, 2.5);
  EXPECT_EQ(Text(*line, kSealingTime), "1.2");
  EXPECT_EQ(Text(*line, kSealedAt), "01.06.24 10:15");
  EXPECT_EQ(Text(*line, kSerialNumber), "SN1");
  EXPECT_EQ(Text(*line, kCounter), "17");
  EXPECT_EQ(Text(*line, kOperator), "Derur");
  EXPECT_EQ(line->GetTableCode(), kTableValiPak380);
  // Five fields end in the middle of the date, so no partial date and time is stored.
  EXPECT_EQ(Operation(RecogniseValiPak380, "185,2.5,1.2,01,06\n")->Values().Find(kSealedAt), nullptr);
}

TEST(HawoInput, TheNewerModelsReadErrorsPlaceholdersAndLayouts) {
  // Fields 6, 8 and 9 form the free text. Field 8 is empty and leaves no second comma behind.
  auto ok = Operation(RecogniseValiPak480, "OK;01.06.2024 10:15;180;350;1.5;ANNA;A;L7;;C;12;SN9\n");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->Values().Find(kErrorText), nullptr);
  EXPECT_EQ(Text(*ok, kOperator), "ANNA") << "placeholders go only as whole fields";
  EXPECT_EQ(Text(*ok, kFreeText), "A, C");
  EXPECT_EQ(Text(*ok, kLoadNumber), "L7");
  EXPECT_EQ(Text(*ok, kCounter), "12");
  EXPECT_EQ(Text(*ok, kSerialNumber), "SN9");
  auto error = Operation(RecogniseValiPak480, "E3;01.06.2024 10:15;NN;N.N;1.5;NN\n");
  EXPECT_EQ(Text(*error, kErrorText), "E3");
  EXPECT_EQ(error->Values().Find(kTemperature), nullptr);
  EXPECT_EQ(error->Values().Find(kOperator), nullptr);

  auto eco = Operation(RecogniseEcoPak650, "ok;01.06.2024 10:15;180;100;10;0;SN5;Derur;12.2025;n/a;I;P;R;X\n");
  EXPECT_EQ(eco->Values().Find(kCounter), nullptr) << "a counter of 0 is none";
  EXPECT_EQ(eco->Values().Find(kLot), nullptr);
  EXPECT_EQ(Text(*eco, kSpeed), "10");
  EXPECT_EQ(Text(*eco, kProcess), "X");
  EXPECT_EQ(eco->GetTableCode(), kTableEcoPak650);

  // The word "Sealing" in field 2 moves the temperature to field 3 and the counter to field 6. The
  // line after it has no such word and carries them in fields 2 and 5.
  auto sealing = Operation(RecogniseNanoPak950, "ok;01.06.2024 10:15;Sealing;185;90;2.0;44\n");
  EXPECT_EQ(Integer(*sealing, kTemperature), 185);
  EXPECT_EQ(Text(*sealing, kCounter), "44");
  auto other = Operation(RecogniseNanoPak950, "ok;01.06.2024 10:15;190;90;2.0;44;SN7\n");
  EXPECT_EQ(Integer(*other, kTemperature), 190);
  EXPECT_EQ(Text(*other, kSerialNumber), "SN7");
  EXPECT_EQ(other->GetTableCode(), kTableNanoPak950);
  // A token does come back for an event line, and its kind is still that of an operation; only
  // IsValid tells it apart.
  EXPECT_FALSE(Operation(RecogniseNanoPak950, "ok;01.06.2024 10:15;Event;door\n")->IsValid());
  EXPECT_FALSE(Operation(RecogniseNanoPak950, "ok;01.06.2024\n")->IsValid()) << "no field 2";
}

}  // namespace
}  // namespace kelo::parsers::hawo
