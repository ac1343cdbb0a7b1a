// Test support: every event of the XML input as one line.
#pragma once

#include <string>
#include <vector>

#include "parsers/xml_input/xml_input.h"

namespace kelo::parsers::xml_input::testing {

// Every handler answers true, so the recorder never refuses an event. Each line begins with the
// event's kind and a blank; the fuzz target relies on this when it takes the five characters of
// "text " off a line to measure the text.
class EventsRecorder : public XmlEvents {
 public:
  bool OnReset() override {
    lines.push_back("reset");
    return true;
  }
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    std::string line = "open " + name;
    // Attributes follow in the container's order: a tag r with v="1" gives "open r v=1".
    for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
    lines.push_back(line);
    return true;
  }
  bool OnText(const std::string& text) override {
    lines.push_back("text " + text);
    return true;
  }
  bool OnTagClose(const std::string& name) override {
    lines.push_back("close " + name);
    return true;
  }
  bool OnComment(const std::string& text) override {
    lines.push_back("comment " + text);
    return true;
  }

  std::vector<std::string> lines;
};

}  // namespace kelo::parsers::xml_input::testing
