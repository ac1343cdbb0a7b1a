#include "engines/internet/web_mime.h"

#include "engines/internet/internet_texts.h"

namespace kelo::internet {

namespace {
constexpr std::string_view kCrLf = "\r\n";
}

CWebMime& CWebMime::AddChild() {
  children_.push_back(std::make_unique<CWebMime>());
  children_.back()->parent_ = this;
  return *children_.back();
}

const std::string& CWebMime::EffectiveBoundary() const {
  if (!boundary.empty() || !parent_) return boundary;
  return parent_->EffectiveBoundary();
}

void CWebMime::Write(std::string& out) const {
  if (parent_) {
    out.append("--").append(EffectiveBoundary()).append(kCrLf);
    if (!disposition.empty()) {
      out.append("Content-Disposition: ").append(disposition);
      if (!name.empty()) out.append("; name=\"").append(name).append("\"");
      if (!file_name.empty()) out.append("; filename=\"").append(file_name).append("\"");
      out.append(kCrLf);
    }
    if (!content_type.empty()) out.append("Content-Type: ").append(content_type).append(kCrLf);
    if (!data.empty()) out.append(kCrLf).append(data).append(kCrLf);
  }
  for (const auto& child : children_) child->Write(out);
  if (!boundary.empty()) out.append("--").append(boundary).append("--").append(kCrLf);
}

std::string CWebMime::ContentTypeHeader() const {
  return "Content-Type: " + content_type + "; boundary=" + boundary;
}

std::unique_ptr<CWebMime> CWebMime::UploadForm(std::string data) {
  auto root = std::make_unique<CWebMime>();
  root->boundary = kFormBoundary;
  root->content_type = kFormContentType;
  CWebMime& file = root->AddChild();
  file.disposition = kFilePartDisposition;
  file.name = kFilePartName;
  file.file_name = kFilePartFileName;
  file.content_type = kFilePartContentType;
  file.data = std::move(data);
  return root;
}

}  // namespace kelo::internet
