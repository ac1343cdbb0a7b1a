/*
 * Turns the controller's charge list into flat display rows by cutting the text at control
 * characters. ReadChargeList splits it into records, Record splits a record into category,
 * entries, materials and person, and the entry functions split off the process fields. All cutting
 * is done on views into the caller's text, and RowWriter copies the pieces into strings, so the
 * rows do not depend on that text. Each row takes one number from the caller's RowNumbers, so the
 * order of the calls fixes both the order and the names of the rows.
 */
#include "programs/keloassign/documents/charge_list.h"

namespace kelo::assign {
namespace {

// A record reads: category <02> entry <02> ... last entry <03> doctor <03> remark <14> materials
// <06>. Each material ends in <1D> and has its fields parted by <13>.
constexpr char16_t kRecordEnd = u'\x06';
constexpr char16_t kEntryEnd = u'\x02';
constexpr char16_t kLastEntryEnd = u'\x03';
constexpr char16_t kPersonEnd = u'\x14';
constexpr char16_t kMaterialEnd = u'\x1D';
constexpr char16_t kMaterialField = u'\x13';
constexpr char16_t kDeviceMark = u'\x11';
constexpr std::u16string_view kNativeFormat = u"FMT_KELO";
constexpr std::u16string_view kOtherFormat = u"FMT_OTHER";
constexpr std::u16string_view kNotAvailable = u"n.a.";

using View = std::u16string_view;

// The two differ when the mark is missing: Before gives the whole text and After gives nothing.
// For "x" without a "~", the document is thus "x" and the date is empty.
View Before(View text, char16_t mark) { return text.substr(0, text.find(mark)); }
View After(View text, char16_t mark) {
  const std::size_t at = text.find(mark);
  return at == View::npos ? View() : text.substr(at + 1);
}
bool Holds(View text, View word) { return text.find(word) != View::npos; }

// The pieces of `text` that end in `mark`; an unended tail is dropped.
std::vector<View> EndedPieces(View text, char16_t mark) {
  std::vector<View> pieces;
  for (std::size_t end = text.find(mark); end != View::npos; end = text.find(mark)) {
    // An empty piece is skipped but its mark is still consumed, so "a##b#" gives "a" and "b".
    if (end > 0) pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return pieces;
}

std::u16string Number(RowNumbers& numbers) {
  const std::string digits = std::to_string(numbers.Next());
  return std::u16string(digits.begin(), digits.end());
}

class RowWriter {
 public:
  RowWriter(std::vector<ChargeListRow>& rows, RowNumbers& numbers) : rows_(rows), numbers_(numbers) {}

  void Category(View label) {
    rows_.push_back({true, Number(numbers_), std::u16string(label), {}, RowColours::kCategory});
  }
  // The name is the prefix followed by the number. DocumentOfRow later recognises rows by that
  // prefix, so the prefix must stay at the front.
  void Row(View prefix, View caption, View value, RowColours colours) {
    rows_.push_back(
        {false, std::u16string(prefix) + Number(numbers_), std::u16string(caption), std::u16string(value), colours});
  }
  // Instrument and material rows: the id, "#" and the number.
  void IdRow(View id, View caption, View value, RowColours colours) {
    Row(std::u16string(id) + u"#", caption, value, colours);
  }

 private:
  std::vector<ChargeListRow>& rows_;
  RowNumbers& numbers_;
};

// "document~date<0x11>device" after the first "$" of `text`.
struct ProcessFields {
  View document, date, device;
};
// The device is split off first, so a "~" inside the device name does not disturb the date.
// "D~T<0x11>P" gives document D, date T and device P.
ProcessFields ProcessOf(View after_dollar) {
  const View before_device = Before(after_dollar, kDeviceMark);
  return {Before(before_device, u'~'), After(before_device, u'~'), After(after_dollar, kDeviceMark)};
}

void NativeEntry(View entry, RowWriter& out) {
  const ProcessFields process = ProcessOf(After(entry, u'$'));
  out.Row(kNativeChargeRow, process.document, process.device, RowColours::kHeader);
  out.Row({}, u"Process date", process.date, RowColours::kDetail);
}

// An entry reads: anything # item # item $ process fields. An item is "id:name", optionally
// followed by "%" and the used instruments parted by ":".
void OtherEntry(View entry, RowWriter& out) {
  const View from_items = After(entry, u'#');
  const View items_text = Before(from_items, u'$');
  std::vector<View> items = EndedPieces(items_text, u'#');
  // The last item has no "#" of its own, so EndedPieces drops it and it is added here: "A:n#B:m"
  // gives "A:n" from the pieces and "B:m" from the tail.
  const std::size_t last = items_text.rfind(u'#');
  items.push_back(last == View::npos ? items_text : items_text.substr(last + 1));
  bool with_process = true;
  for (View item : items) {
    const View instrument = Before(item, u'%');
    if (Holds(instrument, kOtherFormat)) {
      // One such item suppresses the process rows of the whole entry, while the other items keep
      // their own rows.
      with_process = false;
      continue;
    }
    out.IdRow(Before(instrument, u':'), u"Name", After(instrument, u':'), RowColours::kHeader);
    // Tested on the mark itself, so an item with "%" and nothing after it still gets a row, with
    // an empty value.
    if (item.find(u'%') == View::npos) continue;
    std::u16string used;
    for (char16_t unit : After(item, u'%')) used += unit == u':' ? std::u16string(u", ") : std::u16string(1, unit);
    out.Row(kUsedInstrumentsRow, u"Used instruments", used, RowColours::kDetail);
  }
  if (!with_process) return;
  const ProcessFields process = ProcessOf(After(from_items, u'$'));
  out.Row(kChargeRow, u"Process document", process.document, RowColours::kDetail);
  out.Row({}, u"Process date", process.date, RowColours::kDetail);
  out.Row({}, u"Medical device", process.device, RowColours::kDetail);
}

void Entry(View entry, RowWriter& out) {
  if (Holds(entry, kNativeFormat))
    NativeEntry(entry, out);
  else
    OtherEntry(entry, out);
}

void Record(View record, RowWriter& out) {
  out.Category(Before(record, kEntryEnd));
  View rest = After(record, kEntryEnd);
  // Handles the entries that end in <02>. The last one ends in <03> and is left in rest for the
  // call after the loop: in "C<02>e1<02>e2<03>", e1 is read here and e2 there.
  for (std::size_t end = rest.find(kEntryEnd); end != View::npos; end = rest.find(kEntryEnd)) {
    const View entry = rest.substr(0, end);
    if (entry.empty())
      out.Row({}, kNotAvailable, kNotAvailable, RowColours::kDetail);
    else
      Entry(entry, out);
    rest.remove_prefix(end + 1);
  }
  Entry(Before(rest, kLastEntryEnd), out);
  // Materials stand after the person in the record, but their rows are written before the doctor
  // and remark rows.
  for (View material : EndedPieces(After(record, kPersonEnd), kMaterialEnd)) {
    const View fields = After(material, kMaterialField);
    out.IdRow(Before(material, kMaterialField), u"Material", Before(fields, kMaterialField), RowColours::kMaterial);
    // The manufacturer is whatever follows the last field mark, however many fields lie between:
    // "7<13>Resin<13>x<13>Acme" gives Resin and Acme.
    const std::size_t last = material.rfind(kMaterialField);
    out.Row({}, u"Manufacturer", last == View::npos ? View() : material.substr(last + 1), RowColours::kManufacturer);
  }
  const View person = Before(After(record, kLastEntryEnd), kPersonEnd);
  out.Row(kDoctorRow, u"Doctor", Before(person, kLastEntryEnd), RowColours::kPerson);
  out.Row(kRemarkRow, u"Remark", After(person, kLastEntryEnd), RowColours::kPerson);
}

}  // namespace

CellColours ColoursOf(RowColours colours) {
  switch (colours) {
    case RowColours::kHeader:
      return {"#FFFFFF", "#288ec9"};
    case RowColours::kDetail:
      return {"#000000", "#d1e9f6"};
    case RowColours::kPerson:
      return {"#000000", "#b5e0f9"};
    case RowColours::kMaterial:
      return {"#000000", "#addbea"};
    case RowColours::kManufacturer:
      return {"#000000", "#bcdce7"};
    case RowColours::kCategory:
      break;
  }
  // Category rows are black with no background of their own. Without a default case above,
  // compilers can warn when a new colour is not handled.
  return {"#000000", ""};
}

std::vector<ChargeListRow> ReadChargeList(std::u16string_view text, RowNumbers& numbers) {
  std::vector<ChargeListRow> rows;
  RowWriter out(rows, numbers);
  // Only the start is compared, so characters after the word do not matter; a shorter text simply
  // fails to match.
  if (text.substr(0, View(kNotFoundWord).size()) == kNotFoundWord) {
    out.Category(kNotFoundCategory);
    out.Row({}, u"--------------", u"No assignement found", RowColours::kDetail);
    return rows;
  }
  // A record without its end mark is dropped, so a text cut off midway yields its complete records
  // only.
  for (View record : EndedPieces(text, kRecordEnd)) Record(record, out);
  return rows;
}

// Compares against the two known pages instead of casting, so another page number gives none
// rather than an invalid enum value.
std::optional<ChargeListPage> ChargeListPageOf(int notebook_page) {
  if (notebook_page == static_cast<int>(ChargeListPage::kPatientView)) return ChargeListPage::kPatientView;
  if (notebook_page == static_cast<int>(ChargeListPage::kDevalue)) return ChargeListPage::kDevalue;
  return std::nullopt;
}

// NativeEntry puts the document in the caption and OtherEntry puts it in the value, so the name's
// prefix decides which is returned. Other rows give an empty string.
std::u16string DocumentOfRow(const ChargeListRow& row) {
  const View name = row.name;
  if (name.substr(0, View(kNativeChargeRow).size()) == kNativeChargeRow) return row.caption;
  if (name.substr(0, View(kChargeRow).size()) == kChargeRow) return row.value;
  return {};
}

}  // namespace kelo::assign
