#include "platform/corelib/system/map_connection.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"

namespace {

using kelo::corelib::CMapConnection;

struct IPingEvents : IUnknown {
  KELO_IID(0x3C2D1E0F, 0x5A4B, 0x7869, 0x96, 0x87, 0xB4, 0xA5, 0xD2, 0xC3, 0xF0, 0xE1);
  using Base = IUnknown;
};
constexpr IID kOtherEvents = {0x3C2D1E0F, 0x5A4B, 0x7869, {0x96, 0x87, 0xB4, 0xA5, 0xD2, 0xC3, 0xF0, 0xE2}};

class CSource : public ComObject<kelo::com::ConnectionPointContainerImpl> {
 public:
  CSource() { AddConnectionPoint(&events_); }
  size_t Sinks() const { return events_.Sinks().size(); }
  // Forgets its sinks, so that it refuses to unadvise them.
  void Forget() { events_.DisconnectAll(); }

 private:
  kelo::com::ConnectionPoint events_{this, IPingEvents::kIid};
};

class CSink : public ComObject<IPingEvents> {};

TEST(MapConnectionTest, OneRecordPerSourceUndoneOnRequest) {
  auto source = MakeComObject<CSource>();
  auto sink = MakeComObject<CSink>();
  CMapConnection map;
  ASSERT_TRUE(map.Advise(source.Get(), IPingEvents::kIid, sink.Get()));
  ASSERT_TRUE(map.Advise(source.Get(), IPingEvents::kIid, sink.Get()));
  EXPECT_EQ(source->Sinks(), 1u);  // the first advise was undone
  EXPECT_EQ(map.GetCount(), 1u);

  // A failing advise stores nothing (and the earlier connection is gone).
  EXPECT_FALSE(map.Advise(source.Get(), kOtherEvents, sink.Get()));
  EXPECT_FALSE(map.IsConnected(source.Get()));
  EXPECT_EQ(source->Sinks(), 0u);
  EXPECT_FALSE(map.Advise(sink.Get(), IPingEvents::kIid, sink.Get()));  // no container
  EXPECT_FALSE(map.Advise(nullptr, IPingEvents::kIid, sink.Get()));

  ASSERT_TRUE(map.Advise(source.Get(), IPingEvents::kIid, sink.Get()));
  EXPECT_TRUE(map.Unadvise(source.Get()));
  EXPECT_EQ(source->Sinks(), 0u);
  EXPECT_TRUE(map.Unadvise(source.Get()));  // nothing held: nothing to do
  EXPECT_EQ(map.GetCount(), 0u);
}

TEST(MapConnectionTest, DestructionUndoesEveryRecordEvenWhenOneIsRefused) {
  auto refusing = MakeComObject<CSource>();
  auto willing = MakeComObject<CSource>();
  auto sink = MakeComObject<CSink>();
  {
    CMapConnection map;
    ASSERT_TRUE(map.Advise(refusing.Get(), IPingEvents::kIid, sink.Get()));
    ASSERT_TRUE(map.Advise(willing.Get(), IPingEvents::kIid, sink.Get()));
    refusing->Forget();
    EXPECT_FALSE(map.Unadvise(refusing.Get()));
    EXPECT_TRUE(map.IsConnected(refusing.Get()));  // the record stays
    EXPECT_EQ(willing->Sinks(), 1u);
  }
  EXPECT_EQ(willing->Sinks(), 0u);
}

}  // namespace
