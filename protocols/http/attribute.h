// Settings of a working set: typed values with a "set" mark, so that a
// built-in default and a value from the protocol parameters or from an
// answer can be told apart from "never given".
#pragma once

#include <string>
#include <string_view>

#include "platform/atl/coledatetime.h"
#include "platform/base/wintypes.h"

namespace kelo::http {

class CAttribute {
 public:
  virtual ~CAttribute() = default;
  virtual ULONG GetSize() const { return 0; }
  bool IsSet() const { return set_; }

 protected:
  bool set_ = false;
};

class CAttributeString : public CAttribute {
 public:
  // Bits of Set.
  static constexpr ULONG kIgnoreEmpty = 1;
  static constexpr ULONG kTrimRight = 2;
  static constexpr ULONG kIgnoreBlank = 4;

  ULONG GetSize() const override { return set_ ? static_cast<ULONG>(text_.size()) : 0; }
  void Set(std::string_view text, ULONG flags);
  const std::string& Get() const { return text_; }
  bool IsEmpty() const { return !set_ || text_.empty(); }
  void Clear() {
    set_ = false;
    text_.clear();
  }

 private:
  std::string text_;
};

class CAttributeLong : public CAttribute {
 public:
  ULONG GetSize() const override { return 4; }
  // Bit 0 of add: store value + 1.
  void SetValue(LONG value, ULONG add = 0);
  // A signed decimal number (leading white space skipped, reading stops at
  // the first non-digit, no number gives 0); an empty text changes nothing.
  void SetText(std::string_view text, ULONG add = 0);
  LONG GetValue() const { return value_; }
  void Clear() {
    set_ = false;
    value_ = -1;
  }
  void Increment();
  // The value as an unsigned decimal.
  std::string ToText() const;

 private:
  LONG value_ = -1;
};

class CAttributeBool : public CAttribute {
 public:
  ULONG GetSize() const override { return 1; }
  void SetValue(bool value) {
    value_ = value;
    set_ = true;
  }
  // True when the text contains the word true (any case); an empty text
  // changes nothing.
  void SetText(std::string_view text);
  bool GetValue() const { return value_; }
  void Clear() {
    set_ = false;
    value_ = false;
  }

 private:
  bool value_ = false;
};

class CAttributeDateTime : public CAttribute {
 public:
  CAttributeDateTime() { value_.SetStatus(COleDateTime::invalid); }
  ULONG GetSize() const override { return 12; }
  void SetValue(const COleDateTime& value) {
    value_ = value;
    set_ = true;
  }
  const COleDateTime& GetValue() const { return value_; }
  void Clear() {
    set_ = false;
    value_.SetStatus(COleDateTime::invalid);
  }

 private:
  COleDateTime value_;
};

}  // namespace kelo::http
