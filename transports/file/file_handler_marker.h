// Handlers that leave device files where they are and record with a marker
// file ".~~~" that a file has been read.
#pragma once

#include <cstdint>
#include <string>

#include "transports/file/file_handler.h"

namespace kelo::commfile {

inline constexpr char kMarkerExtension[] = ".~~~";

class CFileHandlerMarker : public CFileHandler {
 public:
  CFileHandlerMarker(CFileHandlerHost* host, HANDLE stopEvent, std::string markerFolder)
      : CFileHandler(host, stopEvent), marker_folder_(std::move(markerFolder)) {}

  void SetParameters(const FileParameterValues& values) override;
  // Empty when the file can have no marker (it lies outside the watched
  // folder while markers go to the marker folder).
  std::string GetMarkerName(const std::string& path) const;
  static bool IsMarker(const std::string& path);

 protected:
  bool IsMarkerPresent(const std::string& marker) const;
  bool CreateMarker(const std::string& marker, const void* content, size_t n) const;

  bool keep_extension_ = false;
  bool use_marker_folder_ = false;
  std::string watch_path_;
  std::string marker_folder_;
};

// Files that may still grow: read again while they grow, marked when the
// next file arrives (or the transport stops).
class CFileHandlerMarkerDefault : public CFileHandlerMarker {
 public:
  using CFileHandlerMarker::CFileHandlerMarker;
  ~CFileHandlerMarkerDefault() override;
  bool Handle(const std::string& path) override;

 private:
  void MarkPending();

  std::string pending_;
  int64_t pending_size_ = 0;
};

// Files to which the device appends: the marker records how far they were
// read, and only what was appended since goes to the parser.
class CFileHandlerMarkerSize : public CFileHandlerMarker {
 public:
  static constexpr size_t kMarkerSize = 7;
  using CFileHandlerMarker::CFileHandlerMarker;
  bool Handle(const std::string& path) override;

 private:
  uint32_t ReadPosition(const std::string& marker) const;
};

}  // namespace kelo::commfile
