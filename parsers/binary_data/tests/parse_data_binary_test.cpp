/*
 * Checks the byte buffer in two ways: fixed steps with known contents, then 20000 random steps
 * beside a deque held to the same bound. CBytes supplies the NextToken the base leaves open and
 * copies the held bytes out for comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "parsers/binary_data/parse_data_binary.h"

using kelo::parsers::CParseDataBinary;
using kelo::parsers::CTokenPtr;

namespace {

using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;

class CBytes : public CParseDataBinary {
 public:
  using CParseDataBinary::CParseDataBinary;
  CTokenPtr NextToken(CManagedObject*) override { return {}; }

  std::vector<BYTE> Held() const {
    const BYTE* data = GetData();
    return data == nullptr ? std::vector<BYTE>() : std::vector<BYTE>(data, data + GetLength());
  }
};

TEST(ParseDataBinaryTest, AppendConsumeAndClear) {
  CManagedObjectPtr<CBytes> buffer(new CBytes());
  const BYTE bytes[] = {1, 2, 3, 4, 5};
  // A null pointer with a count, and a pointer with a count of 0, both succeed and leave the
  // buffer empty.
  EXPECT_TRUE(buffer->Append(nullptr, 3));
  EXPECT_TRUE(buffer->Append(bytes, 0));
  EXPECT_EQ(buffer->GetData(), nullptr);
  EXPECT_TRUE(buffer->Append(bytes, 5));
  EXPECT_TRUE(buffer->Consume(2));
  EXPECT_EQ(buffer->Held(), (std::vector<BYTE>{3, 4, 5}));
  EXPECT_TRUE(buffer->Append(bytes, 2));
  EXPECT_EQ(buffer->Held(), (std::vector<BYTE>{3, 4, 5, 1, 2}));
  // A count equal to the length, or beyond it, empties the buffer.
  EXPECT_TRUE(buffer->Consume(5));
  EXPECT_EQ(buffer->GetLength(), 0u);
  EXPECT_EQ(buffer->GetData(), nullptr);
  buffer->Append(bytes, 5);
  EXPECT_TRUE(buffer->Consume(9));
  EXPECT_EQ(buffer->GetLength(), 0u);
  buffer->Append(bytes, 5);
  EXPECT_TRUE(buffer->Clear());
  EXPECT_EQ(buffer->GetLength(), 0u);
}

// Against a plain model, through appends, consumes of every size (one
// byte at a time among them) and the bound pushing out the oldest bytes.
TEST(ParseDataBinaryTest, KeepsWhatAPlainQueueKeeps) {
  constexpr std::size_t kBound = 1000;
  CManagedObjectPtr<CBytes> buffer(new CBytes(kBound));
  std::deque<BYTE> model;
  // The fixed seed repeats the same steps on each run. Appends come about twice as often as
  // consumes and are larger on average, so the buffer soon fills to the bound.
  std::mt19937 random(77);
  BYTE next = 0;
  for (int step = 0; step < 20000; ++step) {
    if (random() % 3 != 0) {
      std::vector<BYTE> piece(random() % 40 + 1);
      // Counting values, wrapping from 255 to 0, make a lost or shifted byte show in the
      // comparison.
      for (BYTE& b : piece) b = next++;
      ASSERT_TRUE(buffer->Append(piece.data(), static_cast<unsigned>(piece.size())));
      model.insert(model.end(), piece.begin(), piece.end());
      while (model.size() > kBound) model.pop_front();
    } else {
      // A count of 0 or one beyond the length can occur; the model clamps the latter, as Consume
      // does.
      unsigned count = random() % 4 == 0 ? static_cast<unsigned>(random() % 60) : 1;
      ASSERT_TRUE(buffer->Consume(count));
      model.erase(model.begin(), model.begin() + std::min<std::size_t>(count, model.size()));
    }
    ASSERT_EQ(buffer->GetLength(), model.size()) << step;
    // The length is compared at every step, the contents only at every 97th, as that copies the
    // whole buffer.
    if (step % 97 == 0) ASSERT_EQ(buffer->Held(), std::vector<BYTE>(model.begin(), model.end())) << step;
  }
}

}  // namespace
