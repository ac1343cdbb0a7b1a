// The charge-list reply of request 254 as the rows the charge-list grids
// show: one category per record, then its rows with caption, value, colours
// and the names other commands look rows up by (the process document of a
// row is found by the name's prefix). Read with every field cut at the end
// of the text: a record or material without its closing separator ends the
// list, and nothing is read past the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::assign {

// Name prefixes of the rows other commands find.
inline constexpr char16_t kNativeChargeRow[] = u"NATIVE_CHARGE";
inline constexpr char16_t kChargeRow[] = u"CHARGE";
inline constexpr char16_t kUsedInstrumentsRow[] = u"INSTRM";
inline constexpr char16_t kDoctorRow[] = u"DOCTOR";
inline constexpr char16_t kRemarkRow[] = u"REMARK";

inline constexpr char16_t kNotFoundWord[] = u"NOT_FOUND";
inline constexpr char16_t kNotFoundCategory[] = u"0000-00-00";

enum class RowColours {
  kCategory,  // black text, the grid's own background
  kHeader,    // white on blue
  kDetail,
  kPerson,
  kMaterial,
  kManufacturer,
};

struct CellColours {
  const char* text;
  const char* background;  // empty for the grid's own
};
CellColours ColoursOf(RowColours colours);

struct ChargeListRow {
  bool category = false;
  std::u16string name;
  std::u16string caption;  // the category's label for a category
  std::u16string value;
  RowColours colours = RowColours::kDetail;
};

// The fresh numbers the row names end in; one source lives as long as the
// program, so names stay unique across replies.
class RowNumbers {
 public:
  long Next() { return ++last_; }

 private:
  long last_ = 0;
};

// The rows of a charge-list text (not the MyKelo history document).
std::vector<ChargeListRow> ReadChargeList(std::u16string_view text, RowNumbers& numbers);

// The pages a charge list is shown on; any other page drops the reply
// before anything changes.
enum class ChargeListPage { kPatientView = 2, kDevalue = 4 };
std::optional<ChargeListPage> ChargeListPageOf(int notebook_page);

// The process document a selected row asks for: the caption of a native
// row, the value of a "CHARGE" row, else empty.
std::u16string DocumentOfRow(const ChargeListRow& row);

}  // namespace kelo::assign
