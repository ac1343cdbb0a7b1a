// The registration of one open element, shared by an object and its clones;
// the element counts as closed when the last of them lets go.
#pragma once

#include <memory>

#include "platform/stg/docfile.h"

namespace kelo::stg {

struct OpenToken {
  OpenToken(std::shared_ptr<DocFile> f, std::shared_ptr<ElementNode> n)
      : file(std::move(f)), node(std::move(n)) {}
  ~OpenToken() {
    DocFile::Access access(*file);
    file->CloseElement(std::move(node));
  }
  OpenToken(const OpenToken&) = delete;
  OpenToken& operator=(const OpenToken&) = delete;

  std::shared_ptr<DocFile> file;
  std::shared_ptr<ElementNode> node;
};

}  // namespace kelo::stg
