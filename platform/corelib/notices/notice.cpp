/*
 * Builds notices from texts, string resources and numbers, and delivers them as bytes to a stream
 * or as VARIANTs to a notification object. The text methods of the sender all end in Write, which
 * applies the threshold and converts the code page, while the content setters fill the fields and
 * record each stored one in a mask. The array finds and removes contents by pattern: only the
 * fields in the pattern's mask are compared. Its read cursor is shared by GetFirst, GetNext and
 * the removing methods, so whatever changes the list must also keep the cursor in range.
 */
#include "platform/corelib/notices/notice.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "platform/text/process_code_page.h"

namespace kelo::corelib {

using kelo::corelib::QueryAs;

namespace {

// An id of 0, a failed load and an empty resource all give the same empty string, which the
// callers treat as a missing text.
CString ResourceString(UINT id) {
  CString text;
  if (id == 0 || !text.LoadString(id)) return CString();
  return text;
}

// Replaces each "%1", "%2" … of the format by its argument in one pass, so
// that an argument holding "%2" stays as it is.
CString Insert(LPCSTR format, std::initializer_list<LPCSTR> arguments) {
  CString result;
  for (LPCSTR p = format; *p != 0; ++p) {
    // Reading p[1] stays within the string, because p[0] is not the terminator. Only one digit is
    // taken, so "%12" is argument 1 followed by "2".
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      std::size_t index = static_cast<std::size_t>(p[1] - '1');
      // A placeholder without an argument is copied as it stands: with one argument, "%1 of %2"
      // and "a" give "a of %2".
      if (index < arguments.size()) {
        result += arguments.begin()[index];
        ++p;
        continue;
      }
    }
    result += *p;
  }
  return result;
}

// Single-precision numbers are written as whole numbers: truncated toward
// zero, the low 32 bits as unsigned decimal.
CString NumberText(float value) {
  // NaN and the infinities become 0, since converting them to an integer is undefined.
  long long whole = std::isfinite(value) ? static_cast<long long>(std::trunc(static_cast<double>(value))) : 0;
  CString text;
  // The uint32_t cast cuts to 32 bits and the outer cast fits the type to %lu, whatever the width
  // of unsigned long. 3.9 gives "3", and -1.0 wraps to "4294967295".
  text.Format("%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(whole)));
  return text;
}

// A notice's text is made in the ANSI page of the thread that writes it,
// which a device thread has of its own; its target reads it in the
// process's page (the message window on the GUI thread, and its log).
std::string InProcessPage(LPCSTR text) {
  const UINT page = kelo::text::ProcessAnsiCodePage();
  // With equal pages the bytes pass unchanged; otherwise they go through UTF-16. The text must not
  // be null, which Write checks before it calls.
  if (GetACP() == page) return text;
  return kelo::text::FromUtf16(kelo::text::ToUtf16(text, CP_ACP), page);
}

// A failed copy becomes a VT_ERROR holding the HRESULT, so it stays distinct from a VT_EMPTY that
// was really given.
CComVariant CopyOrError(const VARIANT& value) {
  CComVariant copy;
  HRESULT hr = copy.Copy(&value);
  if (FAILED(hr)) {
    copy.Clear();
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  return copy;
}

}  // namespace

// CNotice.

void CNotice::BindStream(IUnknown* target, ULONG threshold) {
  // Both interfaces are asked of the same target and assigned afresh, so binding again lets go of
  // the former target.
  stream_ = QueryAs<IStream>(target);
  notification_ = QueryAs<IKeloNotification>(target);
  threshold_ = threshold;
}

// Only the stream is asked, so a sender bound to a mere notification object returns none, even if
// that object has an IDispatch of its own.
CComPtr<IDispatch> CNotice::GetDispatch() const { return QueryAs<IDispatch>(stream_.Get()); }

CComPtr<IUnknown> CNotice::GetTarget() const {
  if (stream_) return CComPtr<IUnknown>(stream_.Get());
  return CComPtr<IUnknown>(notification_.Get());
}

void CNotice::Clear() const {
  if (!stream_) return;
  ULARGE_INTEGER zero{};
  stream_->SetSize(zero);
}

void CNotice::Write(LPCSTR text, ULONG level) const {
  // Lower levels pass more easily: a threshold of 2 lets 0, 1 and 2 through and drops 3. Without a
  // stream the text is dropped silently.
  if (text == nullptr || !stream_ || level > threshold_) return;
  const std::string bytes = InProcessPage(text);
  ULONG written = 0;
  // The size leaves out the terminating zero, so successive texts join up in the stream without a
  // gap.
  stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
}

void CNotice::WriteString(UINT id, ULONG level) const {
  CString text = ResourceString(id);
  if (!text.IsEmpty()) Write(text, level);
}

void CNotice::WriteFormat(LPCSTR format, LPCSTR argument, ULONG level) const {
  if (format == nullptr || argument == nullptr) return;
  CString text = Insert(format, {argument});
  if (!text.IsEmpty()) Write(text, level);
}

void CNotice::WriteFormat(UINT formatId, LPCSTR argument, ULONG level) const {
  CString format = ResourceString(formatId);
  if (!format.IsEmpty()) WriteFormat(format.GetString(), argument, level);
}

void CNotice::WriteFormat(LPCSTR format, float argument, ULONG level) const {
  // The temporary CString lives until the end of the full expression, so its pointer stays valid
  // for the whole call. The other number overloads rely on this too.
  WriteFormat(format, NumberText(argument).GetString(), level);
}

void CNotice::WriteFormat(UINT formatId, float argument, ULONG level) const {
  WriteFormat(formatId, NumberText(argument).GetString(), level);
}

void CNotice::WriteFormat2(LPCSTR format, LPCSTR argument1, LPCSTR argument2, ULONG level) const {
  if (format == nullptr || argument1 == nullptr || argument2 == nullptr) return;
  CString text = Insert(format, {argument1, argument2});
  if (!text.IsEmpty()) Write(text, level);
}

void CNotice::WriteFormat2(UINT formatId, LPCSTR argument1, LPCSTR argument2, ULONG level) const {
  CString format = ResourceString(formatId);
  if (!format.IsEmpty()) WriteFormat2(format.GetString(), argument1, argument2, level);
}

void CNotice::WriteFormat2(LPCSTR format, LPCSTR argument1, float argument2, ULONG level) const {
  WriteFormat2(format, argument1, NumberText(argument2).GetString(), level);
}

void CNotice::WriteFormat2(UINT formatId, LPCSTR argument1, float argument2, ULONG level) const {
  WriteFormat2(formatId, argument1, NumberText(argument2).GetString(), level);
}

void CNotice::WriteContent(const CNoticeContent& content) const {
  // The notification object comes first, and the return keeps a target that offers both interfaces
  // from getting the notice twice. The level is not passed on to it.
  if (notification_) {
    notification_->Notify(CComVariant(content.GetSource()), CComVariant(content.GetValue1()),
                           CComVariant(content.GetValue2()), CComVariant(content.GetValue3()),
                           CComVariant(content.GetTextValue()));
    return;
  }
  // Here the threshold does apply. A negative level turns into a very large ULONG and so counts as
  // far above a usual threshold.
  Write(content.GetText(), static_cast<ULONG>(content.GetLevel()));
}

// CNoticeMap.

CManagedObjectPtr<CNotice> CNoticeMap::Get(LONG key) const {
  // A lookup with find adds no entry for an unknown key.
  auto found = notices_.find(key);
  return found == notices_.end() ? CManagedObjectPtr<CNotice>() : found->second;
}

void CNoticeMap::Set(CNotice* notice, LONG key) {
  // Null is never stored, so an empty result of Get means that the key is absent.
  if (notice == nullptr)
    notices_.erase(key);
  else
    notices_[key] = notice;
}

// CNoticeContent.

void CNoticeContent::Store(CComVariant& field, const VARIANT& value, ULONG bit) {
  field = CopyOrError(value);
  // The bit is set even for a VT_EMPTY value, so a pattern can demand that a field be empty.
  mask_ |= bit;
}

void CNoticeContent::SetText(LPCSTR text, LONG level) {
  level_ = level;
  text_value_.Clear();
  text_.Empty();
  if (text != nullptr) {
    text_ = text;
    text_value_ = CComVariant(text_);
  }
  // A null text counts as set too: the field is then VT_EMPTY, and its bit is in the mask.
  mask_ |= kText;
}

void CNoticeContent::SetText(UINT id, LONG level) { SetText(ResourceString(id).GetString(), level); }

void CNoticeContent::SetText(const VARIANT& text, LONG level) {
  // The former text, its value and the mask stay as they are. A new content given a number as its
  // text therefore lacks the kText bit.
  if (text.vt != VT_BSTR || text.bstrVal == nullptr) {
    level_ = level;
    return;
  }
  // This call must come before text_value_ is assigned, because it clears that field and fills it
  // from the ANSI text.
  SetText(CString(text.bstrVal, static_cast<int>(SysStringLen(text.bstrVal))).GetString(), level);
  // The wide text itself travels to the notification object, not its ANSI
  // form.
  text_value_ = CopyOrError(text);
}

void CNoticeContent::SetFormat(LPCSTR format, LPCSTR argument, LONG level) {
  if (format == nullptr || argument == nullptr) {
    // The empty text is stored as a string, not as VT_EMPTY, and the level is still taken. The
    // sender's WriteFormat, by contrast, writes nothing in this case.
    SetText("", level);
    return;
  }
  SetText(Insert(format, {argument}).GetString(), level);
}

void CNoticeContent::SetFormat(UINT formatId, LPCSTR argument, LONG level) {
  CString format = ResourceString(formatId);
  // A missing resource is handed on as null, so it takes the missing-part path of the LPCSTR
  // overload.
  SetFormat(format.IsEmpty() ? nullptr : format.GetString(), argument, level);
}

void CNoticeContent::SetFormat(LPCSTR format, float argument, LONG level) {
  SetFormat(format, NumberText(argument).GetString(), level);
}

void CNoticeContent::SetFormat(UINT formatId, float argument, LONG level) {
  SetFormat(formatId, NumberText(argument).GetString(), level);
}

void CNoticeContent::SetFormat2(LPCSTR format, LPCSTR argument1, LPCSTR argument2, LONG level) {
  if (format == nullptr || argument1 == nullptr || argument2 == nullptr) {
    SetText("", level);
    return;
  }
  SetText(Insert(format, {argument1, argument2}).GetString(), level);
}

void CNoticeContent::SetFormat2(UINT formatId, LPCSTR argument1, LPCSTR argument2, LONG level) {
  CString format = ResourceString(formatId);
  SetFormat2(format.IsEmpty() ? nullptr : format.GetString(), argument1, argument2, level);
}

void CNoticeContent::SetFormat2(LPCSTR format, LPCSTR argument1, float argument2, LONG level) {
  SetFormat2(format, argument1, NumberText(argument2).GetString(), level);
}

void CNoticeContent::SetFormat2(UINT formatId, LPCSTR argument1, float argument2, LONG level) {
  SetFormat2(formatId, argument1, NumberText(argument2).GetString(), level);
}

void CNoticeContent::Set(const VARIANT& source, const VARIANT& value1, const VARIANT& value2,
                         const VARIANT& value3, const VARIANT& text, LONG level) {
  SetSource(source);
  SetValue1(value1);
  SetValue2(value2);
  SetValue3(value3);
  // On a new content the four calls above give the mask 2 + 4 + 8 + 16 = 30; a VT_BSTR text makes
  // it 31.
  SetText(text, level);
}

bool CNoticeContent::Matches(const CNoticeContent& pattern) const {
  // Pairs a mask bit with its member, so that one loop can compare all the VARIANT fields.
  struct Field {
    ULONG bit;
    const CComVariant CNoticeContent::*field;
  };
  static constexpr Field kFields[] = {
      {kText, &CNoticeContent::text_value_}, {kSource, &CNoticeContent::source_},
      {kValue1, &CNoticeContent::value1_},  {kValue2, &CNoticeContent::value2_},
      {kValue3, &CNoticeContent::value3_},
  };
  for (const Field& f : kFields) {
    // Only the pattern's mask counts, not this content's own, and the level is never compared. A
    // pattern with mask 6 checks the source and value 1 and skips the rest.
    if ((pattern.mask_ & f.bit) == 0) continue;
    const VARIANT& wanted = pattern.*f.field;
    if (!CComVariantExt(this->*f.field).operator==(wanted)) return false;
  }
  return true;
}

// CNoticeContentArray.

void CNoticeContentArray::Add(CManagedObjectPtr<CNoticeContent> content) {
  // Null is kept out here, so the loops over the contents may dereference each entry unchecked.
  if (content != nullptr) contents_.push_back(std::move(content));
}

void CNoticeContentArray::AddNotice(const VARIANT& source, const VARIANT& value1, const VARIANT& value2,
                                    const VARIANT& value3, const VARIANT& text) {
  Add(MakeManaged<CNoticeContent>(source, value1, value2, value3, text, 2));
}

CManagedObjectPtr<CNoticeContent> CNoticeContentArray::PopFront() {
  if (contents_.empty()) return nullptr;
  CManagedObjectPtr<CNoticeContent> first = contents_.front();
  contents_.erase(contents_.begin());
  // The remaining entries move down by one, and the cursor moves with them: at cursor 2 of a, b, c
  // the next is c, which the removal puts at index 1.
  if (cursor_ > 0) --cursor_;
  return first;
}

CManagedObjectPtr<CNoticeContent> CNoticeContentArray::FindFirst(const CNoticeContent* pattern) const {
  // A null pattern finds nothing, whereas a pattern with an empty mask finds the first content.
  if (pattern == nullptr) return nullptr;
  for (const auto& content : contents_)
    if (content->Matches(*pattern)) return content;
  return nullptr;
}

CManagedObjectPtr<CNoticeContent> CNoticeContentArray::MakePattern(LPCOLESTR source, const VARIANT& value1) {
  CManagedObjectPtr<CNoticeContent> pattern = MakeManaged<CNoticeContent>(2);
  CComVariant sourceText;
  sourceText.vt = VT_BSTR;
  // The variant owns this string and frees it on return; SetSource has stored a copy by then.
  sourceText.bstrVal = SysAllocString(source);
  pattern->SetSource(sourceText);
  pattern->SetValue1(value1);
  return pattern;
}

bool CNoticeContentArray::Contains(LPCOLESTR source, LPCOLESTR text) const {
  CComVariant value1;
  if (text != nullptr) value1 = CComVariant(text);
  // The pattern is held by a temporary that lives until the call has returned, so the raw pointer
  // stays valid.
  return Contains(MakePattern(source, value1).Get());
}

bool CNoticeContentArray::Contains(LPCOLESTR source, LONG number) const {
  return Contains(MakePattern(source, CComVariant(static_cast<int>(number))).Get());
}

void CNoticeContentArray::RemoveAll(const CNoticeContent* pattern) {
  if (pattern == nullptr) return;
  // The contents that don't match are gathered in their old order and then swapped in.
  std::vector<CManagedObjectPtr<CNoticeContent>> kept;
  for (auto& content : contents_)
    if (!content->Matches(*pattern)) kept.push_back(content);
  contents_.swap(kept);
  // With cursor 3 and one content left the cursor becomes 1, so a content added later is still
  // reached by GetNext.
  if (cursor_ > contents_.size()) cursor_ = contents_.size();
}

void CNoticeContentArray::Remove(LPCOLESTR source, LONG number) {
  RemoveAll(MakePattern(source, CComVariant(static_cast<int>(number))).Get());
}

void CNoticeContentArray::Clear() {
  contents_.clear();
  cursor_ = 0;
}

CManagedObjectPtr<CNoticeContent> CNoticeContentArray::GetFirst() {
  // There is one cursor per array, so a second walk started inside a first one resets it.
  cursor_ = 0;
  return GetNext();
}

CManagedObjectPtr<CNoticeContent> CNoticeContentArray::GetNext() {
  // At the end the cursor stays put, and further calls return none until a content is added or the
  // walk restarts.
  if (cursor_ >= contents_.size()) return nullptr;
  return contents_[cursor_++];
}

}  // namespace kelo::corelib
