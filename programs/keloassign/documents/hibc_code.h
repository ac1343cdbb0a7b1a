// A scanned material code taken apart when it is a primary HIBC code: "+",
// the 4-character labeler code, the product number, the unit-of-measure
// digit and the modulo-43 check character over the Code 39 values (a
// character outside that table, a lower-case letter for one, counts 0). A
// text shorter than its fixed fields is never valid and never read past.
#pragma once

#include <string>
#include <string_view>

namespace kelo::assign {

// The format word of a material whose code is no HIBC code.
inline constexpr char kNoMaterialFormat[] = "NONE";
inline constexpr char kHibcFormat[] = "HIBC";

class CHibcCode {
 public:
  explicit CHibcCode(std::string text);

  bool valid() const { return valid_; }
  // Empty unless valid.
  const std::string& labeler_code() const { return labeler_code_; }
  const std::string& product_number() const { return product_number_; }
  const std::string& text() const { return text_; }
  // kHibcFormat when valid, else kNoMaterialFormat.
  const char* format() const { return valid_ ? kHibcFormat : kNoMaterialFormat; }

  // The check over `text`: the sum of all values but the last, modulo 43,
  // equals the last one's value.
  static bool IsCheckCharacterOk(std::string_view text);

 private:
  std::string ExtractProductNumber() const;

  std::string text_;
  std::string labeler_code_;
  std::string product_number_;
  bool valid_ = false;
};

}  // namespace kelo::assign
