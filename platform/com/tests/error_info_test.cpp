/*
 * Checks that error information is kept per thread and that fetching it also removes it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/com/error_info.h"
#include "platform/oleaut/bstr.h"

namespace {

std::u16string Description(IErrorInfo* info) {
  BSTR text = nullptr;
  EXPECT_EQ(info->GetDescription(&text), S_OK);
  // A null BSTR stands for an empty text, and u16string must not be built from null.
  std::u16string s = text ? text : u"";
  SysFreeString(text);
  return s;
}

TEST(ErrorInfo, BelongsToTheThreadAndIsHandedOverOnce) {
  constexpr IID kIid = {0x12345678, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(kelo::com::SetErrorText(E_INVALIDARG, kIid, u"Widget", u"no storage"), E_INVALIDARG);

  // Runs while the error is still pending on the main thread, so S_FALSE here shows the
  // separation.
  std::thread([] {
    CComPtr<IErrorInfo> other;
    EXPECT_EQ(GetErrorInfo(0, &other), S_FALSE);
    EXPECT_FALSE(other);
  }).join();

  CComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  ASSERT_TRUE(info);
  EXPECT_EQ(Description(info), u"no storage");
  GUID guid;
  EXPECT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(guid, kIid);

  CComPtr<IErrorInfo> again;
  EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);

  // SetErrorInfo with null clears what was left.
  SetErrorInfo(0, info);
  // The information was put back just before, so there is something to clear.
  SetErrorInfo(0, nullptr);
  EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);
}

}  // namespace
