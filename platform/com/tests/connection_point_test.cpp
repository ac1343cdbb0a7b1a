/*
 * Exercises connection points through a source with one event interface and sinks that record
 * their calls. The tests cover how cookies are given out and reused, what happens when a sink
 * disconnects during an event, and how a held point keeps its source alive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"

namespace {

constexpr IID DIID_IPingEvents = {0x0F1E2D3C, 0x4B5A, 0x6978, {0x87, 0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0}};
// Differs from the ping events only in the last byte, so a comparison that stops early would be
// noticed.
constexpr IID DIID_IOtherEvents = {0x0F1E2D3C, 0x4B5A, 0x6978, {0x87, 0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF1}};

// Number of living sources, read by the lifetime test.
int g_sources = 0;

class CPingSource : public ComObject<kelo::com::ConnectionPointContainerImpl> {
 public:
  CPingSource() {
    // Members are constructed before this body runs, so events_ is ready when it is registered.
    AddConnectionPoint(&events_);
    ++g_sources;
  }
  ~CPingSource() override { --g_sources; }
  kelo::com::ConnectionPoint events_{this, DIID_IPingEvents};
};

class CSink : public ComObject<IDispatch> {
 public:
  explicit CSink(const IID& events) : events_(events) {}
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT*,
                 EXCEPINFO*, UINT*) override {
    // Recorded before on_invoke runs, so a call counts even if the handler disconnects the sink.
    // rgvarg is read only when there is an argument, and its lVal is taken without a look at the
    // type, so tests must pass a VT_I4.
    calls.push_back({id, lcid, flags, params->cArgs, params->cArgs ? params->rgvarg[0].lVal : 0});
    if (on_invoke) on_invoke();
    return S_OK;
  }
  struct Call {
    DISPID id;
    LCID lcid;
    WORD flags;
    UINT args;
    LONG last;
  };
  std::vector<Call> calls;
  std::function<void()> on_invoke;

 protected:
  // Answers the event interface with the IDispatch pointer. This is what lets Advise accept the
  // sink, and a sink made for other events is refused.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == events_ ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  IID events_;
};

CComPtr<IConnectionPoint> FindPoint(IUnknown* source, const IID& iid) {
  CComPtr<IConnectionPointContainer> container;
  EXPECT_EQ(source->QueryInterface(&container), S_OK);
  CComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(iid, &point), S_OK);
  return point;
}

TEST(ConnectionPoint, CookiesTakeTheFirstFreeSlotAndUnknownOnesAreRefused) {
  auto source = MakeComObject<CPingSource>();
  auto point = FindPoint(source.Get(), DIID_IPingEvents);
  auto sink = MakeComObject<CSink>(DIID_IPingEvents);

  DWORD cookies[3];
  // The same sink may be connected several times, and each connection gets its own cookie.
  for (DWORD& c : cookies) ASSERT_EQ(point->Advise(sink.Get(), &c), S_OK);
  EXPECT_EQ(cookies[0], 1u);
  EXPECT_EQ(cookies[1], 2u);
  EXPECT_EQ(cookies[2], 3u);

  // Frees the middle slot; cookies 1 and 3 stay valid.
  EXPECT_EQ(point->Unadvise(2), S_OK);
  EXPECT_EQ(point->Unadvise(2), CONNECT_E_NOCONNECTION);
  // Zero, one past the last slot and a huge value: none may reach a slot.
  for (DWORD bad : {0u, 4u, 0xFEFEFEFEu}) EXPECT_EQ(point->Unadvise(bad), CONNECT_E_NOCONNECTION);
  DWORD again = 0;
  ASSERT_EQ(point->Advise(sink.Get(), &again), S_OK);
  // The freed slot is taken again, not a fourth one.
  EXPECT_EQ(again, 2u);

  CComPtr<IEnumConnections> connections;
  ASSERT_EQ(point->EnumConnections(&connections), S_OK);
  CONNECTDATA data[4];
  ULONG fetched = 0;
  // S_FALSE because four were asked for and only three exist.
  EXPECT_EQ(connections->Next(4, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  for (ULONG i = 0; i < fetched; ++i) {
    EXPECT_EQ(data[i].dwCookie, i + 1);
    // Each entry returned by Next holds a reference that the caller must release.
    data[i].pUnk->Release();
  }

  auto wrong = MakeComObject<CSink>(DIID_IOtherEvents);
  // Set to 99 to show that a refused Advise resets the cookie to 0.
  DWORD cookie = 99;
  EXPECT_EQ(point->Advise(wrong.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
}

TEST(ConnectionPoint, FiresOnEverySinkAndASinkMayLeaveWhileFiring) {
  auto source = MakeComObject<CPingSource>();
  auto point = FindPoint(source.Get(), DIID_IPingEvents);
  auto first = MakeComObject<CSink>(DIID_IPingEvents);
  auto second = MakeComObject<CSink>(DIID_IPingEvents);
  DWORD c1 = 0, c2 = 0;
  ASSERT_EQ(point->Advise(first.Get(), &c1), S_OK);
  ASSERT_EQ(point->Advise(second.Get(), &c2), S_OK);
  // The sink disconnects itself from inside its first event, while the source is still going
  // through its sinks.
  first->on_invoke = [&] { EXPECT_EQ(point->Unadvise(c1), S_OK); };

  VARIANT arg{};
  arg.vt = VT_I4;
  arg.lVal = 42;
  DISPPARAMS params{&arg, nullptr, 1, 0};
  // Fired twice: the first round must still reach the second sink after the first one has left,
  // and the second round must reach only the second sink. That gives one call against two.
  EXPECT_EQ(source->events_.FireInvoke(-1, &params), S_OK);
  EXPECT_EQ(source->events_.FireInvoke(-1, &params), S_OK);

  ASSERT_EQ(first->calls.size(), 1u);
  ASSERT_EQ(second->calls.size(), 2u);
  EXPECT_EQ(second->calls[0].id, -1);
  EXPECT_EQ(second->calls[0].lcid, 0x0400u);
  EXPECT_EQ(second->calls[0].flags, DISPATCH_METHOD);
  EXPECT_EQ(second->calls[0].args, 1u);
  EXPECT_EQ(second->calls[0].last, 42);
}

TEST(ConnectionPoint, ContainerFindsAndListsItsPointsAndLivesWhileOneIsHeld) {
  // Declared outside the block so that it outlives every other reference to the source.
  CComPtr<IConnectionPoint> point;
  {
    auto source = MakeComObject<CPingSource>();
    CComPtr<IConnectionPointContainer> container = source.As<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    CComPtr<IConnectionPoint> none;
    EXPECT_EQ(container->FindConnectionPoint(DIID_IOtherEvents, &none), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(none);

    CComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    ULONG fetched = 0;
    EXPECT_EQ(points->Next(1, &point, &fetched), S_OK);
    // The source has a single point, so the second request finds nothing.
    EXPECT_EQ(points->Next(1, &none, &fetched), S_FALSE);
    IID iid;
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID_IPingEvents);

    CComPtr<IConnectionPointContainer> back;
    ASSERT_EQ(point->GetConnectionPointContainer(&back), S_OK);
    // Compared through IUnknown, since COM promises equal pointers only for that interface.
    EXPECT_EQ(back.As<IUnknown>().Get(), source.As<IUnknown>().Get());
  }
  // The source variable is gone, yet the held point still keeps the object alive.
  EXPECT_EQ(g_sources, 1);
  point = nullptr;
  EXPECT_EQ(g_sources, 0);
}

}  // namespace
