// CWebMime: one part of a MIME body and its child parts, written in order.
// The root (a part without parent) writes no header of its own; a part with
// a boundary of its own closes its children with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kelo::internet {

class CWebMime {
 public:
  std::string boundary;
  std::string content_type;
  std::string disposition;
  std::string name;
  std::string file_name;
  std::string data;

  CWebMime() = default;
  CWebMime(const CWebMime&) = delete;
  CWebMime& operator=(const CWebMime&) = delete;

  CWebMime& AddChild();
  void Write(std::string& out) const;

  // The header that announces this part's boundary to the server.
  std::string ContentTypeHeader() const;

  // The upload form: one file part "kelofile" holding `data`.
  static std::unique_ptr<CWebMime> UploadForm(std::string data);

 private:
  const std::string& EffectiveBoundary() const;

  const CWebMime* parent_ = nullptr;
  std::vector<std::unique_ptr<CWebMime>> children_;
};

}  // namespace kelo::internet
