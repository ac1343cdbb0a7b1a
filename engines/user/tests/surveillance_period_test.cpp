// The user file's surveillance period on real user files: the mode is on
// only while today lies inside a period the company's key signed, and a
// period survives the file being closed and opened again.
#include "engines/user/surveillance_period.h"

#include "engines/user/tests/user_engine_fixture.h"

namespace kelo::user::test {

using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreSurveillance;

namespace {

// With kNone no period is written at all, which is different from a period with a bad signature.
enum class Signer { kNone, kCompany, kStranger };

// Days are text of eight digits, year first. The first and last day may be null only with kNone,
// because the writer is then not called.
struct Case {
  const char* name;
  Signer signer;
  const char* first_day;
  const char* last_day;
  const char* tampered_last_day;  // written over the signed one, or null
  const char* today;
  SurveillanceState expected;
};

class SurveillancePeriodTest : public UserEngineTest {
 protected:
  // Wraps the root the engine has now, so it has to be called again after Reopen instead of
  // keeping an older wrapper.
  CKeloStoreFileUsers File() { return CKeloStoreFileUsers(Root()); }
};

TEST_F(SurveillancePeriodTest, TheModeHoldsOnlyInsideAPeriodTheCompanySigned) {
  const Case cases[] = {
      {"no period", Signer::kNone, nullptr, nullptr, nullptr, "20270101", SurveillanceState::kNone},
      {"today inside", Signer::kCompany, "20261201", "20270131", nullptr, "20270101", SurveillanceState::kActive},
      {"its first day", Signer::kCompany, "20270101", "20270131", nullptr, "20270101", SurveillanceState::kActive},
      {"its last day", Signer::kCompany, "20261201", "20270101", nullptr, "20270101", SurveillanceState::kActive},
      {"expired", Signer::kCompany, "20261101", "20261231", nullptr, "20270101", SurveillanceState::kExpired},
      {"not yet", Signer::kCompany, "20270102", "20270131", nullptr, "20270101", SurveillanceState::kNotYetActive},
      {"signed by another key", Signer::kStranger, "20261201", "20270131", nullptr, "20270101",
       SurveillanceState::kUntrusted},
      {"lengthened after signing", Signer::kCompany, "20261101", "20261231", "20271231", "20270101",
       SurveillanceState::kUntrusted},
      {"a last day that is no date", Signer::kCompany, "20261201", "20270131", "20270230", "20270101",
       SurveillanceState::kMalformed},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file per case, users1.vus first, keeps the period of one case out of the next.
    path_ = folder_.path() / ("users" + std::to_string(++number) + ".vus");
    ASSERT_EQ(OpenFile(), S_OK);
    // The company is added in the case without a period too, so kNone there cannot come from a
    // missing company.
    AddCompany();
    if (c.signer != Signer::kNone) {
      CKeloStoreFileUsers file = File();
      const kelo::crypto::CCertificate& key = c.signer == Signer::kCompany ? Keys().company : Keys().stranger;
      ASSERT_TRUE(WriteSurveillancePeriod(file, c.first_day, c.last_day, key));
      // The new last day goes straight into the property, past the writer, so the signature still
      // covers the old one. "20271231" would make today lie inside the period if the signature
      // were not checked. "20270230" gives kMalformed although it was not signed either: a bad
      // date is reported ahead of a bad signature.
      if (c.tampered_last_day != nullptr) {
        ASSERT_TRUE(file.GetSurveillance(false, false)->SetPropertyText(CKeloStoreSurveillance::END,
                                                                         c.tampered_last_day, false));
      }
    }
    ASSERT_EQ(engine_->Commit(), S_OK);
    // A failed assertion inside Reopen leaves just that helper; the macro makes it end the test as
    // well, before the file is used.
    ASSERT_NO_FATAL_FAILURE(Reopen());
    CKeloStoreFileUsers file = File();
    EXPECT_EQ(CheckSurveillancePeriod(file, c.today), c.expected);
    EXPECT_EQ(IsSurveillanceActive(file, c.today), c.expected == SurveillanceState::kActive);
    ASSERT_EQ(engine_->Close(), S_OK);
  }
}

TEST_F(SurveillancePeriodTest, TheWriterRefusesWhatIsNoPeriodAndAKeyItDoesNotHold) {
  ASSERT_EQ(OpenFile(), S_OK);
  AddCompany();
  CKeloStoreFileUsers file = File();
  // Built from the encoded certificate alone, this one is the company's certificate without its
  // private key.
  kelo::crypto::CCertificate without_key;
  ASSERT_TRUE(without_key.CreateFromEncoded(Keys().company.GetCertContext()->encoded()));
  // Three rows pair bad days with the good key, the fourth good days with a certificate that
  // cannot sign, so a row has a single reason to be refused.
  const struct {
    const char* first_day;
    const char* last_day;
    const kelo::crypto::CCertificate* key;
  } refused[] = {
      {"20270131", "20270101", &Keys().company},  // the last day before the first
      {"2027011", "20270131", &Keys().company},   // seven digits
      {"20271301", "20271331", &Keys().company},  // no month 13
      {"20270101", "20270131", &without_key},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(std::string(r.first_day) + "-" + r.last_day);
    EXPECT_FALSE(WriteSurveillancePeriod(file, r.first_day, r.last_day, *r.key));
  }
  // This day lies inside the fourth row's period, so a period written in spite of the refusal
  // would not read as kNone.
  EXPECT_EQ(CheckSurveillancePeriod(file, "20270101"), SurveillanceState::kNone) << "a refusal writes nothing";
}

}  // namespace
}  // namespace kelo::user::test
