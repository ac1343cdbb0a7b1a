/*
 * Checks the in-memory IStream that CreateStreamOnHGlobal makes. The streams are made with a null
 * handle; passing a block of one's own is refused. In the first test a stream and its clone share
 * bytes but not positions, so its steps depend on their order: each expected count follows from
 * the writes and seeks before it.
 */
#include "platform/stg/memory_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/com_ptr.h"

namespace {

// Answers the new position counted from the start of the stream, whatever the origin.
ULONGLONG SeekTo(IStream* s, LONGLONG offset, DWORD origin) {
  LARGE_INTEGER move;
  move.QuadPart = offset;
  ULARGE_INTEGER pos{};
  EXPECT_EQ(s->Seek(move, origin, &pos), S_OK);
  return pos.QuadPart;
}

TEST(MemoryStream, ReadWriteSeekSizeAndClonesShareBytes) {
  CComPtr<IStream> s;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  ULONG n = 0;
  ASSERT_EQ(s->Write("hello world", 11, &n), S_OK);
  EXPECT_EQ(n, 11u);
  // Five back from the end of 11 bytes is 6, the "w"; the clone starts there too.
  EXPECT_EQ(SeekTo(s, -5, STREAM_SEEK_END), 6u);

  CComPtr<IStream> clone;
  ASSERT_EQ(s->Clone(&clone), S_OK);
  char buf[16] = {};
  ASSERT_EQ(clone->Read(buf, sizeof buf, &n), S_OK);
  EXPECT_EQ(std::string(buf, n), "world");
  ASSERT_EQ(clone->Write("!", 1, &n), S_OK);  // the clone's own position, at the end

  ULARGE_INTEGER size;
  size.QuadPart = 20;
  ASSERT_EQ(s->SetSize(size), S_OK);
  STATSTG st{};
  ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.type, STGTY_STREAM);
  EXPECT_EQ(st.cbSize.QuadPart, 20u);
  EXPECT_EQ(st.pwcsName, nullptr);

  ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);  // from 6: "world!" and zeros
  // The clone's read and write left this position at 6, so 20 - 6 = 14 bytes remain.
  EXPECT_EQ(n, 14u);
  EXPECT_EQ(std::string(buf, 6), "world!");
  EXPECT_EQ(buf[6], 0);
  ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
  EXPECT_EQ(n, 0u);

  // A write far past the end leaves a zero-filled gap.
  EXPECT_EQ(SeekTo(s, 100, STREAM_SEEK_SET), 100u);
  ASSERT_EQ(s->Write("x", 1, nullptr), S_OK);
  ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.cbSize.QuadPart, 101u);

  LARGE_INTEGER back;
  back.QuadPart = -1;
  EXPECT_EQ(s->Seek(back, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
}

TEST(MemoryStream, CopyToAnotherStream) {
  CComPtr<IStream> a, b;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &a), S_OK);
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &b), S_OK);
  std::string data(200000, 'q');
  ASSERT_EQ(a->Write(data.data(), static_cast<ULONG>(data.size()), nullptr), S_OK);
  SeekTo(a, 10, STREAM_SEEK_SET);
  ULARGE_INTEGER cb, read, written;
  // Asks for more than there is: the copy stops at the end, after 199990 bytes.
  cb.QuadPart = ~0ull;
  ASSERT_EQ(a->CopyTo(b, cb, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, data.size() - 10);
  EXPECT_EQ(written.QuadPart, data.size() - 10);
}

TEST(MemoryStream, RefusesAGlobalHandle) {
  IStream* s = nullptr;
  int block = 0;
  EXPECT_EQ(CreateStreamOnHGlobal(&block, TRUE, &s), E_INVALIDARG);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

}  // namespace
