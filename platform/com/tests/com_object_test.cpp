/*
 * Checks that an object built on ComObject answers QueryInterface for its listed interfaces and
 * their bases, and dies with its last reference. A second test pins down how Win32 error codes
 * become HRESULTs.
 */
#include <gtest/gtest.h>

#include "platform/com/com_object.h"

namespace {

struct IFoo : IUnknown {
  KELO_IID(0x11111111, 0x2222, 0x3333, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB);
  using Base = IUnknown;
  virtual int Foo() = 0;
};

struct IFoo2 : IFoo {
  KELO_IID(0x11111111, 0x2222, 0x3333, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBC);
  using Base = IFoo;
  virtual int Foo2() = 0;
};

struct IBar : IUnknown {
  KELO_IID(0x11111111, 0x2222, 0x3333, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBD);
  using Base = IUnknown;
  virtual int Bar() = 0;
};

// Raised and lowered by CFooBar, so a leaked reference shows as a count that stays above zero.
int g_live = 0;

// Lists only IFoo2 and IBar; IFoo must be found through the Base of IFoo2.
class CFooBar : public ComObject<IFoo2, IBar> {
 public:
  CFooBar() { ++g_live; }
  ~CFooBar() override { --g_live; }
  int Foo() override { return 1; }
  int Foo2() override { return 2; }
  int Bar() override { return 3; }
};

TEST(ComObject, AnswersEveryInterfaceOfItsChainsAndCounts) {
  {
    CComPtr<CFooBar> obj = MakeComObject<CFooBar>();
    ASSERT_TRUE(obj);
    EXPECT_EQ(g_live, 1);
    auto foo = obj.As<IFoo>();
    auto foo2 = obj.As<IFoo2>();
    auto bar = obj.As<IBar>();
    auto unk = obj.As<IUnknown>();
    ASSERT_TRUE(foo && foo2 && bar && unk);
    EXPECT_EQ(foo->Foo(), 1);
    EXPECT_EQ(foo2->Foo2(), 2);
    EXPECT_EQ(bar->Bar(), 3);
    // Identity: IUnknown from any interface is the same pointer.
    EXPECT_EQ(bar.As<IUnknown>().Get(), unk.Get());

    // Starts as a non-null pointer so the test can see that a failed query clears it.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(obj->QueryInterface(GUID_NULL, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(obj->QueryInterface(IUnknown::kIid, nullptr), E_POINTER);
  }
  EXPECT_EQ(g_live, 0);
}

TEST(HResult, Win32CodesMapAsOnWindows) {
  EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
  // The code fills the low word under 0x8007: 5 becomes 0x80070005.
  EXPECT_EQ(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(5)), 0x80070005u);
  EXPECT_EQ(HRESULT_FROM_WIN32(87), E_INVALIDARG);
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

}  // namespace
