/*
 * Turns rows of the calendar table into calendar items and answers the user's clicks on them. When
 * the calendar asks for a range, OnLoad builds the clause with RangeClause, queries the table and
 * hands the rows one by one to ItemOf, which returns an item or nothing. The record file that
 * ItemOf stores as an item's description is what a double click later passes to the callback. A
 * click on a day's header goes to the host's navigator instead.
 */
#include "views/calendar/control/calendar_binding.h"

#include <cstdint>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::calendar {

using kelo::data_stock::IDataStockRows;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// clang-format off
constexpr kelo::com::StringEntry kWords[] = {
    {kTextRecordingSuffix, u"Aufzeichnung"}, {kTextReleaseSuffix, u"Freigabe"},
};
// Carries the same ids as the table above; a new word needs a line in both.
constexpr kelo::com::StringEntry kWordsEnglish[] = {
    {kTextRecordingSuffix, u"Recording"}, {kTextReleaseSuffix, u"Release"},
};
// clang-format on
KELO_STRING_TABLE(kWords);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kWordsEnglish);

// Keeps the decimal point in the clause whatever the user's locale: 45000.5 must not become
// "45000,5", where the comma would break up the number.
constexpr LCID kEnglishNumbers = 9;
constexpr LONG kRowElements = 5;

// The automation date as the English decimal text; empty when it does not
// convert.
std::u16string DateText(const CCalendarDateTime& date) {
  const CComVariant value(date.GetValue());
  CComVariant text;
  if (FAILED(VariantChangeTypeEx(&text, &value, kEnglishNumbers, 0, VT_BSTR)) || text.vt != VT_BSTR ||
      !text.bstrVal) {
    return {};
  }
  return std::u16string(text.bstrVal);
}

std::string TextOf(const VARIANT& value) {
  return value.vt == VT_BSTR && value.bstrVal ? text::FromUtf16(value.bstrVal) : std::string();
}

}  // namespace

std::string BindingWord(UINT id) { return text::FromUtf16(kelo::com::LoadString(id)); }

// A double holds whole numbers exactly up to 2^53, so addresses below that stay distinct. The key
// lasts no longer than the object: another load makes new items with new keys.
double CCalendarItemKelo::GetKey() const { return static_cast<double>(reinterpret_cast<std::uintptr_t>(this)); }

// For the range 10 to 11, an entry from 9.75 to 10.25 matches, as 9.75 <= 11 and 10.25 >= 10. Both
// comparisons include the bounds, so an entry that ends exactly at 10 matches too.
std::u16string CCalendarDataEngineKelo::RangeClause(const CCalendarDateTime& start, const CCalendarDateTime& end) {
  return u"WHERE [Begin] <= " + DateText(end) + u" AND [End] >= " + DateText(start) + u" ORDER BY [Begin] DESC";
}

CManagedObjectPtr<CCalendarItem> CCalendarDataEngineKelo::ItemOf(CCalendar& calendar, const VARIANT& row) {
  if (row.vt != (VT_ARRAY | VT_VARIANT) || !row.parray || SafeArrayGetDim(row.parray) != 1) return {};
  LONG lower = 0;
  LONG upper = -1;
  // Both bounds are inclusive and the lower one need not be 0: an array from 1 to 5 has five
  // elements, and element 1 lands in cells[0].
  if (FAILED(SafeArrayGetLBound(row.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(row.parray, 1, &upper)) ||
      upper - lower + 1 != kRowElements) {
    return {};
  }
  CComVariant cells[kRowElements];
  for (LONG i = 0; i < kRowElements; ++i) {
    LONG index = lower + i;
    if (FAILED(SafeArrayGetElement(row.parray, &index, &cells[i]))) return {};
  }
  std::string caption = TextOf(cells[4]);
  Argb colour = kOtherColour;
  if (cells[1].vt == VT_UI4 && cells[1].ulVal == 1) {
    caption += BindingWord(kTextRecordingSuffix);
    colour = kRecordingColour;
  } else if (cells[1].vt == VT_UI4 && cells[1].ulVal == 2) {
    caption += BindingWord(kTextReleaseSuffix);
    colour = kReleaseColour;
  }
  // Both times must be doubles; a row with an empty time or one of another type gives no item.
  if (cells[2].vt != VT_R8 || cells[3].vt != VT_R8) return {};
  auto item = MakeManaged<CCalendarItemKelo>(&calendar, MakeManaged<CCalendarDateTime>(cells[2].dblVal),
                                             MakeManaged<CCalendarDateTime>(cells[3].dblVal), caption);
  item->GetColors().Set(CCalendarItem::Color::kBackground, CCalendarColor::WithAlpha(0xFF, colour));
  item->GetColors().Set(CCalendarItem::Color::kText, CCalendarColor::kOpaqueBlack);
  item->SetDescription(TextOf(cells[0]));
  return item;
}

void CCalendarDataEngineKelo::OnLoad(CCalendar& calendar, const CCalendarEventArgsLoad& args) {
  const auto& start = args.GetStart();
  const auto& end = args.GetEnd();
  const auto& items = calendar.GetItems();
  if (!start || !end || !table_ || !items) return;
  const CComVariant clause(CComBSTR(RangeClause(*start, *end)));
  CComVariant answer;
  if (FAILED(table_->Query(clause, &answer)) || answer.vt != VT_DISPATCH || !answer.pdispVal) return;
  CComPtr<IDataStockRows> rows;
  if (FAILED(answer.pdispVal->QueryInterface(IDataStockRows::kIid, reinterpret_cast<void**>(&rows))) || !rows) return;
  CComVariant row;
  // The loop ends at the first failure code. S_FALSE counts as success here, so the rows must
  // report their end with a failure.
  for (HRESULT next = rows->GetFirst(&row); SUCCEEDED(next); next = rows->GetNext(&row)) {
    if (auto item = ItemOf(calendar, row)) items->Add(item);
    // Releases the row's array before GetNext writes the next one into the same variant.
    row.Clear();
  }
}

void CCalendarEventHandlerKelo::OnItemDoubleClick(CCalendar&, const CCalendarEventArgsItem& args) {
  if (!double_click_ || !args.GetItem()) return;
  double_click_(args.GetItem()->GetDescription());
}

void CCalendarEventHandlerKelo::OnDayHeaderClick(CCalendar&, const CCalendarEventArgsDay& args) {
  if (host_ == nullptr || !host_->GetNavigator() || !args.GetDay() || !args.GetDay()->GetDate()) return;
  const auto& date = args.GetDay()->GetDate();
  CCalendarViewMonth& navigator = *host_->GetNavigator();
  // The month is set before the day is picked. Start and end of the selection are clones of the
  // same date, so it covers that one day.
  navigator.SetFirstMonth(date->Clone());
  navigator.SetSelection(*date->Clone(), *date->Clone());
}

}  // namespace kelo::calendar
