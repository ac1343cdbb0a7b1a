/*
 * Checks senders, contents, arrays and maps against a memory stream in the place of the message
 * window and a COM object that records Notify calls. The fixture makes a new stream for each test;
 * senders write to it, and Contents rewinds it and reads back what arrived. Formatting and
 * threshold rules are thus checked on the bytes delivered, and the pattern rules on the contents
 * that an array returns.
 */
#include "platform/corelib/notices/notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/stg/memory_stream.h"

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContent;
using kelo::corelib::CNoticeContentArray;
using kelo::corelib::CNoticeMap;
using kelo::corelib::IKeloNotification;

namespace {

using kelo::corelib::CManagedObjectPtr;

// The host's notification object as the notices see it: it records calls.
class RecordingNotification : public ComObject<IKeloNotification> {
 public:
  // The IDispatch methods are here only to make the class complete; the sender calls Notify
  // directly, not through Invoke.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT, VARIANT, VARIANT text) override {
    // The arguments are copied, because the sender's temporary variants are gone once the call is
    // over. Values 2 and 3 are not recorded.
    calls.push_back({CComVariant(source), CComVariant(value1), CComVariant(text)});
    return S_OK;
  }
  struct Call {
    CComVariant source, value1, text;
  };
  std::vector<Call> calls;
};

// Reads at most 256 bytes, enough for the short texts here, and leaves the position after the last
// byte read, so later writes append.
std::string Contents(IStream* stream) {
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  std::string text(256, '\0');
  ULONG read = 0;
  stream->Read(text.data(), static_cast<ULONG>(text.size()), &read);
  text.resize(read);
  return text;
}

class NoticeTest : public ::testing::Test {
 protected:
  // TRUE makes the stream free its memory on the last release, so the tests need no cleanup of
  // their own.
  void SetUp() override { ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &window_), S_OK); }
  CComPtr<IStream> window_;
};

TEST_F(NoticeTest, TextsAboveTheThresholdAreDropped) {
  CManagedObjectPtr<CNotice> notice(new CNotice(window_.Get(), 2));
  // A level equal to the threshold still passes, so only "L3" is missing.
  for (ULONG level : {0u, 1u, 2u, 3u}) notice->Write(("L" + std::to_string(level)).c_str(), level);
  EXPECT_EQ(Contents(window_), "L0L1L2");
  notice->Clear();
  EXPECT_EQ(Contents(window_), "");
  EXPECT_EQ(notice->GetTarget().Get(), static_cast<IUnknown*>(window_.Get()));
}

TEST_F(NoticeTest, FormatsNeedEveryPart) {
  CNotice notice(window_.Get(), 2);
  // One missing argument suppresses the whole text, including its fixed part "Device ".
  notice.WriteFormat("Device %1", static_cast<LPCSTR>(nullptr), 0);
  notice.WriteFormat2("%1-%2", "a", static_cast<LPCSTR>(nullptr), 0);
  EXPECT_EQ(Contents(window_), "");
  notice.WriteFormat("n=%1;", 3.9f, 0);
  // "%2" in the format becomes "b", then "%1" becomes the argument "%2", which is copied without
  // another look: "b/%2;".
  notice.WriteFormat2("%2/%1;", "%2", "b", 0);
  notice.WriteFormat("%1;", -1.0f, 0);
  EXPECT_EQ(Contents(window_), "n=3;b/%2;4294967295;") << "inserts are not read again";

  CNoticeContent content;
  // A content differs from a sender here: it stores an empty text and sets the kText bit.
  content.SetFormat("Device %1", static_cast<LPCSTR>(nullptr), 1);
  EXPECT_EQ(content.GetText(), "");
  EXPECT_EQ(content.GetMask(), static_cast<ULONG>(CNoticeContent::kText));
  EXPECT_EQ(content.GetTextValue(), CComVariant(""));
}

TEST_F(NoticeTest, ContentsGoToTheNotificationObjectWhateverTheirLevel) {
  CComPtr<RecordingNotification> host = MakeComObject<RecordingNotification>();
  CNotice notice(static_cast<IKeloNotification*>(host.Get()), 0);
  // This target has no stream, so the plain text goes nowhere and is not counted among the
  // recorded calls.
  notice.Write("plain", 0);
  // Level 9 is well above the sender's threshold of 0, yet the notification object must still get
  // the content.
  CNoticeContent content(CComVariant("engine"), CComVariant(5), CComVariant(), CComVariant(), CComVariant("done"), 9);
  notice.WriteContent(content);
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0].source, CComVariant("engine"));
  EXPECT_EQ(host->calls[0].text, CComVariant("done"));
  EXPECT_FALSE(notice.GetDispatch());

  CNotice textOnly(window_.Get(), 2);
  textOnly.WriteContent(content);
  EXPECT_EQ(Contents(window_), "") << "level 9 is above the threshold";
}

TEST_F(NoticeTest, ArraysFindAndRemoveByPattern) {
  CNoticeContentArray array;
  // The four contents share a source and differ in value 1: the number 1 in "a" and "c", VT_EMPTY
  // in "b", a text in "d".
  array.AddNotice(CComVariant(u"dev"), CComVariant(1), CComVariant(), CComVariant(), CComVariant("a"));
  array.AddNotice(CComVariant(u"dev"), CComVariant(), CComVariant(), CComVariant(), CComVariant("b"));
  array.AddNotice(CComVariant(u"dev"), CComVariant(1), CComVariant(), CComVariant(), CComVariant("c"));
  array.AddNotice(CComVariant(u"dev"), CComVariant(u"text"), CComVariant(), CComVariant(), CComVariant("d"));

  EXPECT_TRUE(array.Contains(u"dev", 1));
  EXPECT_TRUE(array.Contains(u"dev", u"text"));
  EXPECT_FALSE(array.Contains(u"other", 1));
  // Value 1 is set to VT_EMPTY in this pattern, which is not the same as leaving it unset, so "a"
  // is passed over and "b" is found.
  CManagedObjectPtr<CNoticeContent> noValue = CNoticeContentArray::MakePattern(u"dev", CComVariant());
  EXPECT_EQ(array.FindFirst(noValue)->GetText(), "b") << "a missing text matches only VT_EMPTY";
  // No field is set, so the mask is 0 and the first content matches.
  CNoticeContent everything;
  EXPECT_EQ(array.FindFirst(&everything)->GetText(), "a");
  EXPECT_FALSE(array.FindFirst(nullptr));

  // Takes out both "a" and "c"; the text in "d" is no match for the number 1.
  array.Remove(u"dev", 1);
  std::vector<CString> left;
  for (auto c = array.GetFirst(); c; c = array.GetNext()) left.push_back(c->GetText());
  EXPECT_EQ(left, (std::vector<CString>{"b", "d"})) << "every match goes";
  EXPECT_EQ(array.PopFront()->GetText(), "b");
  array.Clear();
  EXPECT_FALSE(array.PopFront());
}

TEST_F(NoticeTest, MapsAndTexts) {
  CNoticeMap map;
  // The test keeps no reference of its own, so the map's entry is what holds the sender.
  map.Set(new CNotice(window_.Get(), 2), 1);
  EXPECT_TRUE(map.Get(1));
  map.Set(nullptr, 1);
  EXPECT_FALSE(map.Get(1));

  CNoticeContent content("first", 1);
  // A VT_I4 is no text, so the level becomes 3 while "first" stays.
  content.SetText(CComVariant(7), 3);
  EXPECT_EQ(content.GetLevel(), 3);
  EXPECT_EQ(content.GetText(), "first") << "only texts are taken";
  // Null removes the text altogether and leaves VT_EMPTY, unlike a format with a missing part,
  // which leaves an empty string.
  content.SetText(static_cast<LPCSTR>(nullptr), 2);
  EXPECT_EQ(content.GetText(), "");
  EXPECT_EQ(content.GetTextValue().vt, VT_EMPTY);
}

}  // namespace
