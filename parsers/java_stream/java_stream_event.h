// What the Java stream reader hands its listener. The reader builds no
// objects and runs no code of the stream: it walks the protocol's grammar
// and reports what it reads as nested events, each copied out so that the
// reader keeps nothing of it but what later references need.
//
// For the input the reader accepts, events nest properly between
// OnStreamBegin and OnStreamEnd:
// - a content element (top level, annotation, object field, element of an
//   array of objects): open {element_type} when its type byte is read, the
//   events of what it holds, close {value};
// - an object: for each class of its hierarchy that carries data, topmost
//   superclass first, open {class_name}, the events of its field values and
//   of its annotation (written by a write method, or external block data),
//   close {class_name};
// - a primitive field: one leaf {field_type, field_name, value}; a primitive
//   array element: one leaf {field_type, value};
// - an object or array field: open {field_type, field_name} before its
//   content element, a bare close after it;
// - a reference: open {element_type}, the events of the named object's
//   class data again (replayed, at most once per path), close {value}: the
//   named string's value, empty for other parts, the reference's four bytes
//   when it names no handle;
// - a class element or an enum constant: open {element_type}, close {value}
//   empty (both take a handle, as the protocol gives them);
// - null, block data, end of block data, class descriptors and strings
//   inside them: no events of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "parsers/java_stream/java_value.h"

namespace kelo::parsers::java_stream {

enum JavaEventFlags : unsigned {
  kJavaEventOpen = 1,
  kJavaEventClose = 2,
  kJavaEventLeaf = kJavaEventOpen | kJavaEventClose,
};

struct JavaStreamEvent {
  unsigned flags = 0;                       // JavaEventFlags
  std::optional<std::string> class_name;    // the class's name as the stream holds it
  std::optional<std::string> field_name;
  std::optional<std::uint8_t> element_type; // content type code (0x73 object ...)
  std::optional<std::uint8_t> field_type;   // field type code ('I', 'L' ...)
  std::optional<JavaValue> value;           // present on closes and leaves
  bool replayed = false;                    // raised again by a reference

  bool IsOpen() const { return (flags & kJavaEventOpen) != 0; }
  bool IsClose() const { return (flags & kJavaEventClose) != 0; }
  // The name a path of open events uses: the class name's text, else the
  // element type's name, else the field name, else the field type's name,
  // else empty. A class's field values therefore lie under the class name,
  // a field's content under the field name, a content element under its
  // type's name ("Object", "String", "Reference" ...).
  std::string PathName() const;
};

enum class JavaStreamEnd {
  kComplete,    // an end of block data at top level
  kNextHeader,  // a new stream header followed
  kReset,       // the reader was reset (a new transport file)
  kRefused,     // malformed or past a cap: see the log line
};

// Called on the thread that feeds the reader, inside Put or Reset.
class JavaStreamListener {
 public:
  virtual ~JavaStreamListener() = default;
  // A stream header was read: handles count from nothing again.
  virtual void OnStreamBegin() {}
  virtual void OnEvent(const JavaStreamEvent& event) = 0;
  // The stream ended. open_events opens were left without their close
  // (0 for kComplete and kNextHeader): the listener drops them and what it
  // built from them, since no close will follow.
  virtual void OnStreamEnd(JavaStreamEnd end, std::size_t open_events) {
    static_cast<void>(end);
    static_cast<void>(open_events);
  }
};

}  // namespace kelo::parsers::java_stream
