// CFrameHttpXml: a request frame whose answers are XML pages, with helpers
// that pick elements and attributes out of a body without building a
// document. They follow the markup: comments, CDATA sections and
// processing instructions are skipped, an element is matched by its whole
// name (letters without regard to case) and its own end tag, and an
// attribute by its whole name outside quoted values.
//
// CFrameHttpZared: the base frame of the XML-speaking Zared families; it
// hands every piece of body to the parser as raw bytes, one Result a call,
// and the whole page, once it has arrived, to OnPage.
#pragma once

#include <string>
#include <string_view>

#include "protocols/http/body_collector.h"
#include "protocols/http/frame_http.h"

namespace kelo::http {

class CFrameHttpXml : public CFrameHttp {
 public:
  // The text between the first element of that name and its end tag, or empty.
  static std::string GetElementText(const char* begin, const char* end, std::string_view name);
  // Narrows [begin, end) to the content of that element; false (range
  // unchanged) when there is none.
  static bool NarrowToElement(const char** begin, const char** end, std::string_view name);
  // Narrows [begin, end) to the attribute text of the last start tag of
  // that name that has attributes; false when there is none.
  static bool NarrowToStartTag(const char** begin, const char** end, std::string_view name);
  // The value of the attribute of that name in an attribute text, or empty.
  static std::string GetAttribute(const char* begin, const char* end, std::string_view name);
};

class CFrameHttpZared : public CFrameHttpXml {
 public:
  // Every piece of content, as it is, to the parser.
  void OnContent(kelo::protocols::CBuffer& buffer, VARIANT* result, LONG count) override;
  // What the family takes from the next count bytes at the buffer's start.
  virtual void OnContentData(kelo::protocols::CBuffer& buffer, LONG count) {}
  // What the family takes from the whole body of an answer (not called for
  // an answer without content, nor one beyond the collector's cap).
  virtual void OnPage(std::string_view page) {}

  void OnContentBegin() override { page_.Begin(); }
  void OnContentEnd() override { page_.MarkEnding(); }

 private:
  CBodyCollector page_;
};

}  // namespace kelo::http
