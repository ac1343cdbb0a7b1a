// A value read from a Java object stream, copied out of the stream so that
// a listener may keep it after its event. Numbers are big-endian in the
// stream and taken as unsigned: an int of -1 reads as 4294967295.
#pragma once

#include <cstdint>
#include <string>

namespace kelo::parsers::java_stream {

enum class JavaValueKind {
  kEmpty,    // a part without a value: an object, an array, an enum, null
  kUInt8,    // byte field
  kUInt16,   // char and short fields
  kUInt32,   // int field
  kUInt64,   // long field
  kFloat,    // float field
  kDouble,   // double field
  kBoolean,  // boolean field
  kString,   // a string's bytes, modified UTF-8 as the stream holds them
  kBytes,    // raw bytes: a reference that names no handle
};

struct JavaValue {
  JavaValueKind kind = JavaValueKind::kEmpty;
  std::uint64_t number = 0;  // the unsigned integers and the boolean (0 or 1)
  double real = 0;           // float and double (a float is exact in a double)
  std::string bytes;         // kString and kBytes

  bool IsEmpty() const { return kind == JavaValueKind::kEmpty; }
  // The text form: integers in unsigned decimal; float as "%.4f" without
  // trailing zeros ("12.5", "3."), double rounded to single precision first
  // (2097152.3 gives "2097152.25"); "true"/"false"; a string's bytes with
  // every unprintable byte as "."; raw bytes as a hexadecimal and character
  // dump; empty for kEmpty.
  std::string ToText() const;
};

// Names of the content type codes (0x73 "Object", 0x74 "String" ...) and of
// the field type codes ('I' "Int", 'L' "Object", '[' "Array" ...); any other
// byte as "Unknown - 0x%02x, %u" with the character when it is printable.
std::string ElementTypeName(std::uint8_t code);
std::string FieldTypeName(std::uint8_t code);

// Bytes with every byte outside printable ASCII as ".".
std::string PrintableText(const std::string& bytes);

}  // namespace kelo::parsers::java_stream
