// The settings stream "TextExportSettings", byte for byte, through the
// settings and through the options page of the module.
#include <gtest/gtest.h>

#include <vector>

#include "platform/contracts/export_ids.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/contract/option_page_stock.h"
#include "export/text/settings.h"
#include "export/text/tests/text_record.h"
#include "export/text/text_export_interfaces.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"

using kelo::exports::IID_IPropertyNotifySink;
using kelo::exports::IPropertyNotifySink;

namespace kelo::text_export {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

using test::kTemporaryMode;

// 0x0000FADE and then 1, lowest byte first. The bytes are spelled out rather than built from the
// constants of settings.h, so a change to a constant or to the byte order fails here.
const std::vector<BYTE> kStreamBytes = {0xDE, 0xFA, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

std::vector<BYTE> StreamBytes(const CKeloStorage& storage) {
  const CKeloStream stream = storage.GetStream(kSettingsStreamName, sofNoCreate);
  std::vector<BYTE> bytes(stream.GetSize());
  ULONG read = 0;
  if (!bytes.empty()) {
    EXPECT_TRUE(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0, &read));
  }
  // Cut to the count reported, so that a short read shows as a missing tail and not as zeros.
  bytes.resize(read);
  return bytes;
}

// An empty vector still leaves a stream, of length zero; that case differs from a storage without
// the stream, where loading stops before it reads.
CKeloStorage WithStream(const std::vector<BYTE>& bytes) {
  CKeloStorage storage = CKeloStorage::CreateTemporary(kTemporaryMode);
  CKeloStream stream = storage.CreateStream(kSettingsStreamName);
  if (!bytes.empty()) {
    EXPECT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
  }
  return storage;
}

TEST(TextExportSettings, TheStreamHoldsTheMagicAndTheVersionOnly) {
  CKeloStorage storage = CKeloStorage::CreateTemporary(kTemporaryMode);
  CSettings settings;
  EXPECT_FALSE(settings.LoadFromStorage(storage)) << "no stream yet";
  EXPECT_FALSE(storage.GetStream(kSettingsStreamName, sofNoCreate).IsValid()) << "loading creates nothing";
  ASSERT_TRUE(settings.SaveToStorage(storage));
  EXPECT_EQ(StreamBytes(storage), kStreamBytes);
  EXPECT_TRUE(settings.LoadFromStorage(storage));
  // Saving again writes over the same eight bytes.
  ASSERT_TRUE(settings.SaveToStorage(storage));
  EXPECT_EQ(StreamBytes(storage), kStreamBytes);
  // A default-made wrapper holds no storage, so both calls must return false before they look for
  // a stream.
  EXPECT_FALSE(settings.LoadFromStorage(CKeloStorage()));
  EXPECT_FALSE(settings.SaveToStorage(CKeloStorage()));
}

TEST(TextExportSettings, OnlyTheRightMagicAndVersionLoad) {
  // Each refused case breaks one rule: 0xDF makes the magic 0x0000FADF, 0x02 makes the version 2,
  // seven bytes fall short of the eight asked for, and the empty stream gives none.
  const std::pair<std::vector<BYTE>, bool> cases[] = {
      {kStreamBytes, true},
      {{0xDE, 0xFA, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x77}, true},  // what follows is not read
      {{0xDF, 0xFA, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, false},
      {{0xDE, 0xFA, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}, false},
      {{0xDE, 0xFA, 0x00, 0x00, 0x01, 0x00, 0x00}, false},  // cut short
      {{}, false},
  };
  for (const auto& [bytes, loads] : cases) {
    CSettings settings;
    EXPECT_EQ(settings.LoadFromStorage(WithStream(bytes)), loads) << bytes.size();
  }
}

TEST(TextExportOptionsPage, SavesAndLoadsTheStreamAndKeepsItsValue) {
  CComPtr<IGuiExportText> page;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComGuiExportText, page), S_OK);
  LONG value = 0;
  EXPECT_EQ(page->get_Value(&value), S_OK);
  EXPECT_EQ(value, 1024);
  EXPECT_EQ(page->put_Value(5), S_OK);
  EXPECT_EQ(page->get_Value(&value), S_OK);
  EXPECT_EQ(value, 5);

  CKeloStorage storage = CKeloStorage::CreateTemporary(kTemporaryMode);
  // Nothing has been saved yet, and a missing stream reaches the caller as E_FAIL; after
  // SaveSettings the same call succeeds.
  EXPECT_EQ(page->LoadSettings(storage.GetDispatch()), E_FAIL);
  EXPECT_EQ(page->SaveSettings(storage.GetDispatch()), S_OK);
  EXPECT_EQ(StreamBytes(storage), kStreamBytes);
  EXPECT_EQ(page->LoadSettings(storage.GetDispatch()), S_OK);
  // The version is right and the magic is zero, so the version alone does not let a stream load.
  EXPECT_EQ(page->LoadSettings(WithStream({0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}).GetDispatch()), E_FAIL);
  EXPECT_EQ(page->SaveSettings(nullptr), E_FAIL);

  // Starts as FALSE so that the VARIANT_TRUE below must come from the call; VARIANT_TRUE is -1,
  // which a plain TRUE of 1 would not equal.
  BOOL enabled = FALSE;
  EXPECT_EQ(page->get_Enabled(&enabled), S_OK);
  EXPECT_EQ(enabled, VARIANT_TRUE);
  EXPECT_EQ(page->put_Enabled(FALSE), S_OK);
  EXPECT_EQ(page->get_Enabled(&enabled), S_OK);
  EXPECT_EQ(enabled, VARIANT_FALSE);
}

// A container's property-notification sink that may refuse changes.
class CSink : public ComObject<IPropertyNotifySink> {
 public:
  HRESULT OnChanged(DISPID id) override {
    changed.push_back(id);
    return S_OK;
  }
  // S_FALSE is the answer that vetoes a change; S_OK lets it go on.
  HRESULT OnRequestEdit(DISPID id) override { return refuse ? S_FALSE : S_OK; }

  bool refuse = false;
  std::vector<DISPID> changed;
};

TEST(TextExportOptionsPage, TheContainerIsAskedBeforeAStockPropertyChanges) {
  CComPtr<IGuiExportText> page;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComGuiExportText, page), S_OK);
  CComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(page->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, &point), S_OK);
  CComPtr<CSink> sink = MakeComObject<CSink>();
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink.Get(), &cookie), S_OK);

  // Pointers to members let one loop put the four stock properties through the same steps; initial
  // is the value a new page answers with.
  struct Case {
    HRESULT (IGuiExportText::*put)(BOOL);
    HRESULT (IGuiExportText::*get)(BOOL*);
    DISPID id;
    BOOL initial;
  };
  const Case cases[] = {
      {&IGuiExportText::put_Enabled, &IGuiExportText::get_Enabled, kelo::exports::kDispidEnabled, VARIANT_TRUE},
      {&IGuiExportText::put_TabStop, &IGuiExportText::get_TabStop, kelo::exports::kDispidTabStop, VARIANT_TRUE},
      {&IGuiExportText::put_Valid, &IGuiExportText::get_Valid, kelo::exports::kDispidValid, VARIANT_TRUE},
      {&IGuiExportText::put_BorderVisible, &IGuiExportText::get_BorderVisible, kelo::exports::kDispidBorderVisible,
       VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    // The opposite of the initial value, or neither a refusal nor a change would show. It is 1 or
    // 0, while the getters answer -1 or 0.
    const BOOL wanted = c.initial == VARIANT_TRUE ? FALSE : TRUE;
    BOOL value = 0;
    // The refusal comes first, while the property still has its initial value. The put answers
    // S_OK even then, so a caller learns of the refusal by reading the value back.
    sink->refuse = true;
    // Drops the id that the property before this one reported, so the list speaks for this case
    // alone.
    sink->changed.clear();
    EXPECT_EQ(((*page).*c.put)(wanted), S_OK);
    EXPECT_EQ(((*page).*c.get)(&value), S_OK);
    EXPECT_EQ(value, c.initial) << c.id << ": a refusal leaves the value";
    EXPECT_TRUE(sink->changed.empty());
    sink->refuse = false;
    EXPECT_EQ(((*page).*c.put)(wanted), S_OK);
    EXPECT_EQ(((*page).*c.get)(&value), S_OK);
    EXPECT_EQ(value, wanted ? VARIANT_TRUE : VARIANT_FALSE) << c.id;
    // One entry in all: the refused put reported nothing and the accepted one reported once.
    EXPECT_EQ(sink->changed, std::vector<DISPID>{c.id});
    EXPECT_EQ(((*page).*c.get)(nullptr), E_POINTER);
  }
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

}  // namespace
}  // namespace kelo::text_export
