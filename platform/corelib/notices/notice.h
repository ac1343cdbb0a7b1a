// Notices: progress and status texts for a message window (any object that
// takes text through IStream) and structured notices for the host's
// notification object.
//
// CNotice sends; CNoticeMap keys senders; CNoticeContent is one structured
// notice; CNoticeContentArray collects them. All are shared through counted
// references and take no lock.
#pragma once

#include <map>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/stg/storage.h"

namespace kelo::corelib {

class CNoticeContent;

class CNotice : public CManagedObject {
 public:
  static constexpr ULONG kDefaultThreshold = 2;

  CNotice() = default;
  CNotice(IUnknown* target, ULONG threshold) { BindStream(target, threshold); }

  // Takes the target's IStream for texts and its IKeloNotification for
  // contents (each none when it offers none); texts above the threshold
  // level are dropped.
  void BindStream(IUnknown* target, ULONG threshold);

  CComPtr<IDispatch> GetDispatch() const;
  // The stream target, else the notification target.
  CComPtr<IUnknown> GetTarget() const;
  // Empties the message window.
  void Clear() const;

  // Texts are given in the writing thread's ANSI page and reach the stream
  // in the process's page, the one its reader takes them in, whatever page
  // the writing thread has of its own.
  void Write(LPCSTR text, ULONG level) const;
  void WriteString(UINT id, ULONG level) const;
  // "%1" (and "%2") of the format become the arguments; nothing is written
  // when a part is missing. Number arguments are written as whole numbers.
  void WriteFormat(LPCSTR format, LPCSTR argument, ULONG level) const;
  void WriteFormat(UINT formatId, LPCSTR argument, ULONG level) const;
  void WriteFormat(LPCSTR format, float argument, ULONG level) const;
  void WriteFormat(UINT formatId, float argument, ULONG level) const;
  void WriteFormat2(LPCSTR format, LPCSTR argument1, LPCSTR argument2, ULONG level) const;
  void WriteFormat2(UINT formatId, LPCSTR argument1, LPCSTR argument2, ULONG level) const;
  void WriteFormat2(LPCSTR format, LPCSTR argument1, float argument2, ULONG level) const;
  void WriteFormat2(UINT formatId, LPCSTR argument1, float argument2, ULONG level) const;
  // To the notification object whatever its level, else as text.
  void WriteContent(const CNoticeContent& content) const;

 private:
  CComPtr<IStream> stream_;
  CComPtr<IKeloNotification> notification_;
  ULONG threshold_ = kDefaultThreshold;
};

class CNoticeMap : public CManagedObject {
 public:
  CManagedObjectPtr<CNotice> Get(LONG key) const;
  // A sender replaces the key's entry; none removes the key.
  void Set(CNotice* notice, LONG key);

 private:
  std::map<LONG, CManagedObjectPtr<CNotice>> notices_;
};

class CNoticeContent : public CManagedObject {
 public:
  // Bits of the set mask, one per VARIANT field.
  enum : ULONG { kText = 1, kSource = 2, kValue1 = 4, kValue2 = 8, kValue3 = 16 };

  explicit CNoticeContent(LONG level = 2) : level_(level) {}
  CNoticeContent(LPCSTR text, LONG level) { SetText(text, level); }
  CNoticeContent(LPCSTR format, LPCSTR argument, LONG level) { SetFormat(format, argument, level); }
  CNoticeContent(LPCSTR format, LPCSTR argument1, LPCSTR argument2, LONG level) {
    SetFormat2(format, argument1, argument2, level);
  }
  CNoticeContent(const VARIANT& source, const VARIANT& value1, const VARIANT& value2, const VARIANT& value3,
                 const VARIANT& text, LONG level) {
    Set(source, value1, value2, value3, text, level);
  }

  // A null text leaves no text.
  void SetText(LPCSTR text, LONG level);
  void SetText(UINT id, LONG level);
  // Only a VT_BSTR with a text is taken; any other sets the level alone.
  void SetText(const VARIANT& text, LONG level);
  // A missing part gives the empty text.
  void SetFormat(LPCSTR format, LPCSTR argument, LONG level);
  void SetFormat(UINT formatId, LPCSTR argument, LONG level);
  void SetFormat(LPCSTR format, float argument, LONG level);
  void SetFormat(UINT formatId, float argument, LONG level);
  void SetFormat2(LPCSTR format, LPCSTR argument1, LPCSTR argument2, LONG level);
  void SetFormat2(UINT formatId, LPCSTR argument1, LPCSTR argument2, LONG level);
  void SetFormat2(LPCSTR format, LPCSTR argument1, float argument2, LONG level);
  void SetFormat2(UINT formatId, LPCSTR argument1, float argument2, LONG level);
  void SetSource(const VARIANT& value) { Store(source_, value, kSource); }
  void SetValue1(const VARIANT& value) { Store(value1_, value, kValue1); }
  void SetValue2(const VARIANT& value) { Store(value2_, value, kValue2); }
  void SetValue3(const VARIANT& value) { Store(value3_, value, kValue3); }
  void Set(const VARIANT& source, const VARIANT& value1, const VARIANT& value2, const VARIANT& value3,
           const VARIANT& text, LONG level);
  void SetLevel(LONG level) { level_ = level; }
  void ClearMask() { mask_ = 0; }

  const CString& GetText() const { return text_; }
  LONG GetLevel() const { return level_; }
  ULONG GetMask() const { return mask_; }
  const CComVariant& GetTextValue() const { return text_value_; }
  const CComVariant& GetSource() const { return source_; }
  const CComVariant& GetValue1() const { return value1_; }
  const CComVariant& GetValue2() const { return value2_; }
  const CComVariant& GetValue3() const { return value3_; }

  // Every field the pattern has set must be equal here; a pattern with no
  // field set matches every content.
  bool Matches(const CNoticeContent& pattern) const;

 private:
  void Store(CComVariant& field, const VARIANT& value, ULONG bit);

  LONG level_ = 2;
  CString text_;
  CComVariant text_value_;
  CComVariant source_;
  CComVariant value1_;
  CComVariant value2_;
  CComVariant value3_;
  ULONG mask_ = 0;
};

class CNoticeContentArray : public CManagedObject {
 public:
  void Add(CManagedObjectPtr<CNoticeContent> content);
  // A new content of level 2 made by CNoticeContent::Set.
  void AddNotice(const VARIANT& source, const VARIANT& value1, const VARIANT& value2, const VARIANT& value3,
                 const VARIANT& text);
  CManagedObjectPtr<CNoticeContent> PopFront();
  CManagedObjectPtr<CNoticeContent> FindFirst(const CNoticeContent* pattern) const;
  bool Contains(const CNoticeContent* pattern) const { return static_cast<bool>(FindFirst(pattern)); }
  // Source and value 1 as texts (value 1 VT_EMPTY without a text).
  bool Contains(LPCOLESTR source, LPCOLESTR text) const;
  // Source as text, value 1 as VT_I4.
  bool Contains(LPCOLESTR source, LONG number) const;
  void RemoveAll(const CNoticeContent* pattern);
  void Remove(LPCOLESTR source, LONG number);
  void Clear();

  CManagedObjectPtr<CNoticeContent> GetFirst();
  CManagedObjectPtr<CNoticeContent> GetNext();

  // The patterns of Contains and Remove.
  static CManagedObjectPtr<CNoticeContent> MakePattern(LPCOLESTR source, const VARIANT& value1);

 private:
  std::vector<CManagedObjectPtr<CNoticeContent>> contents_;
  std::size_t cursor_ = 0;
};

}  // namespace kelo::corelib
