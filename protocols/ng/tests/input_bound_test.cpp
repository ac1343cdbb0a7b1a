/*
 * Checks that a protocol state drops its input once it grows past GetMaxInput, and that a subclass
 * can set that bound. The telegram never reports a complete answer, so no evaluation empties the
 * input, and the length left after each OnData shows whether the bound did. The clock stands still
 * throughout, which keeps time-outs out of the dialogue.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/ng/protocol_state_ng.h"
#include "platform/sys/clock.h"

using kelo::protocols::CBuffer;
using kelo::protocols::COutputNg;
using kelo::protocols::CProtocolStateNg;
using kelo::protocols::CProtocolStateNgExt;
using kelo::protocols::CResultNg;
using kelo::protocols::CResultPollBinary;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::kTelegramIncomplete;

namespace {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

// An answer that never completes keeps every byte until the bound.
class Endless : public CTelegramPollBinary {
 public:
  CString GetName() const override { return "Endless"; }
  int GetState(CBuffer&) const override { return kTelegramIncomplete; }
  COutputNg* GetRequest() override {
    COutputNg* request = CTelegramPollBinary::GetRequest();
    request->SetBytes("?", 1);
    return request;
  }
};

class Family : public CProtocolStateNgExt {
 public:
  // A bound of 0 selects the base class's own limit in GetMaxInput.
  explicit Family(ULONG bound) : m_bound(bound), endless_telegram_(new Endless) {}
  // The reason is ignored: the same telegram serves the whole dialogue.
  CManagedObjectPtr<CTelegramNg> NextTelegram(int) override { return endless_telegram_.Get(); }
  CManagedObjectPtr<CResultNg> CreateResult() override { return new CResultPollBinary(0); }
  ULONG GetMaxInput() const override { return m_bound ? m_bound : CProtocolStateNgExt::GetMaxInput(); }

 private:
  ULONG m_bound;
  CManagedObjectPtr<CTelegramNg> endless_telegram_;
};

// An empty string still makes a call to OnData, which is how the test lets the first request go
// out.
ULONG Feed(Family& family, const std::string& bytes) {
  CComVariant in, out, result;
  CComSafeArrayExt::FromBytes(&in, bytes.data(), static_cast<ULONG>(bytes.size()));
  family.OnData(&in, &out, &result);
  return family.GetInput().GetLength();
}

TEST(NgInputBound, FamilySetsItsOwnBound) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<Family> small = new Family(100), standard = new Family(0);
  small->Reset();
  standard->Reset();
  // The request goes first; bytes before it would not be kept.
  Feed(*small, "");
  Feed(*standard, "");
  const std::string chunk(60, 'x');
  EXPECT_EQ(Feed(*small, chunk), 60u);
  // 60 + 60 = 120 passes the bound of 100, and the whole input goes, not just the 20 bytes too
  // many.
  EXPECT_EQ(Feed(*small, chunk), 0u) << "past its bound the input is dropped";
  EXPECT_EQ(standard->GetMaxInput(), CProtocolStateNg::kMaxInput);
  EXPECT_EQ(Feed(*standard, chunk), 60u);
  EXPECT_EQ(Feed(*standard, chunk), 120u);
}

}  // namespace
