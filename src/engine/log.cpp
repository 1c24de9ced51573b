/*
 * Appends each line to memory, trims the oldest beyond the limit, then echoes it to the current
 * sink. At most one file is open, and each change of sink closes the previous one.
 */
#include "engine/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

Log::~Log() { closeFile(); }

void Log::debug(const std::string& line) {
  lines_.push_back(line);
  trim();
  if (sink_ == Sink::Stderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (sink_ == Sink::File && file_) {
    const bool written = std::fprintf(file_, "%s\n", line.c_str()) >= 0;
    // The flush is tested first so that it runs even after a failed print, and it brings out
    // errors that buffering would delay.
    if ((std::fflush(file_) != 0 || !written) && writeError_.empty())
      writeError_ = "cannot write the log file " + path_ + ": " + std::strerror(errno);
  }
}

void Log::setLineLimit(size_t lines) {
  limit_ = lines;
  trim();
}

void Log::trim() {
  if (limit_ == 0) return;
  while (lines_.size() > limit_) lines_.pop_front();
}

bool Log::contains(const std::string& line) const { return count(line) > 0; }

size_t Log::count(const std::string& line) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

void Log::toStderr() {
  closeFile();
  sink_ = Sink::Stderr;
}

void Log::toNothing() {
  closeFile();
  sink_ = Sink::None;
}

bool Log::toFile(const std::string& path) {
  // Opening comes before closing, so a failure leaves the old file and sink working.
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  closeFile();
  file_ = f;
  path_ = path;
  writeError_.clear();
  sink_ = Sink::File;
  return true;
}

void Log::closeFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace engine
