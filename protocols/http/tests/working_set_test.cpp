#include <gtest/gtest.h>

#include <string>

#include "platform/sys/clock.h"
#include "protocols/http/attribute.h"
#include "protocols/http/id_cache.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/http/result_watchdog.h"

namespace {

using namespace kelo::http;
using kelo::corelib::MakeManaged;

TEST(Attributes, StringLongAndBoolFollowTheirRules) {
  CAttributeString text;
  text.Set("abc", 2);
  text.Set("", 3);
  EXPECT_EQ(text.Get(), "abc");
  text.Set("  ", 4);
  EXPECT_EQ(text.Get(), "abc");
  text.Set("x  \t", 2);
  EXPECT_EQ(text.Get(), "x");
  text.Set("", 2);
  EXPECT_TRUE(text.IsSet());
  EXPECT_TRUE(text.IsEmpty());

  CAttributeLong number;
  EXPECT_EQ(number.GetValue(), -1);
  EXPECT_FALSE(number.IsSet());
  EXPECT_EQ(number.ToText(), "4294967295");
  number.SetText("");
  EXPECT_FALSE(number.IsSet());
  number.SetText("  123abc");
  EXPECT_EQ(number.GetValue(), 123);
  number.SetText("abc");
  EXPECT_EQ(number.GetValue(), 0);
  number.SetText("99999999999999");
  EXPECT_EQ(number.GetValue(), 2147483647);
  number.SetValue(5, 1);
  EXPECT_EQ(number.GetValue(), 6);
  number.Clear();
  number.Increment();
  EXPECT_EQ(number.GetValue(), 1);

  CAttributeBool flag;
  for (const char* yes : {"true", "TRUE", "isTrue!"}) {
    flag.SetText(yes);
    EXPECT_TRUE(flag.GetValue()) << yes;
  }
  for (const char* no : {"false", "1"}) {
    flag.SetText(no);
    EXPECT_FALSE(flag.GetValue()) << no;
  }
}

TEST(Ids, KeysAreRightAlignedNumbers) {
  auto nine = MakeManaged<CIdGeneric>("9");
  auto ten = MakeManaged<CIdGeneric>("10");
  EXPECT_LT(nine->Compare(ten.Get()), 0);
  EXPECT_EQ(nine->Compare(nullptr), 1);
  EXPECT_EQ(nine->Get(CId::kKeyIndex), std::string(23, ' ') + "9");
  auto long_id = MakeManaged<CIdGeneric>(std::string(30, '7'));
  EXPECT_EQ(long_id->Get(CId::kKeyIndex), std::string(24, '7'));
  auto blank = MakeManaged<CIdGeneric>("  ");
  EXPECT_TRUE(blank->IsEmpty());
}

TEST(IdCache, FlagsStageRememberAndOrder) {
  CIdCache remember(CIdCache::kRememberDone);
  remember.Add(MakeManaged<CIdGeneric>("7").Get());
  ASSERT_NE(remember.GetFront(), nullptr);
  remember.RemoveFront();
  remember.Add(MakeManaged<CIdGeneric>("7").Get());
  EXPECT_TRUE(remember.IsEmpty());

  CIdCache forget;
  forget.Add(MakeManaged<CIdGeneric>("7").Get());
  forget.GetFront();
  forget.RemoveFront();
  forget.Add(MakeManaged<CIdGeneric>("7").Get());
  EXPECT_EQ(forget.GetCount(), 1u);

  CIdCache highest(CIdCache::kHighestFirst);
  highest.Add(MakeManaged<CIdGeneric>("5").Get());
  highest.Add(MakeManaged<CIdGeneric>("12").Get());
  EXPECT_EQ(highest.GetFront()->Get(1), "12");
  highest.Add(MakeManaged<CIdGeneric>("99").Get());
  EXPECT_EQ(highest.GetFront()->Get(1), "12");
  highest.DropFront();
  EXPECT_EQ(highest.GetFront()->Get(1), "99");

  CIdCache staged(CIdCache::kStage);
  staged.Add(MakeManaged<CIdGeneric>("1").Get());
  EXPECT_EQ(staged.GetFront(), nullptr);
  staged.Promote();
  EXPECT_NE(staged.GetFront(), nullptr);
}

TEST(ResultWatchdog, FiresAfterItsLimitOfFailuresOnly) {
  kelo::sys::ManualClock clock(1000, 133000000000000000ull);
  kelo::sys::ScopedClockOverride frozen(clock);
  CResultWatchdog watchdog(5);
  EXPECT_FALSE(watchdog.Notify(false));
  clock.Advance(2 * 60'000);
  EXPECT_FALSE(watchdog.Notify(false));
  clock.Advance(2 * 60'000);
  EXPECT_FALSE(watchdog.Notify(false));
  clock.Advance(60'000);
  EXPECT_TRUE(watchdog.Notify(false));
  EXPECT_TRUE(watchdog.Notify(false));
  EXPECT_FALSE(watchdog.Notify(true));
  EXPECT_FALSE(watchdog.Notify(false));
  clock.Advance(4 * 60'000);
  EXPECT_FALSE(watchdog.Notify(false));
}

TEST(ProtocolParameters, LocaleNamesAreExactCodes) {
  EXPECT_EQ(LocaleNameOf("DEU"), "de-DE");
  EXPECT_EQ(LocaleNameOf("ENG"), "en-GB");
  EXPECT_EQ(LocaleNameOf("deu"), "");
  EXPECT_EQ(LocaleNameOf("XXX"), "");
}

}  // namespace
