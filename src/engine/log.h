#pragma once
// The debug log: lines are kept in memory (tests read them) and echoed to a sink. By default
// every line is kept; a long session keeps a ring of the most recent ones instead, while the
// sink still receives every line.
#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>

namespace engine {

class Log {
 public:
  enum class Sink { None, Stderr, File };
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log();
  void debug(const std::string& line);
  // Oldest first; only the kept ones once a limit is set.
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(const std::string& line) const;
  size_t count(const std::string& line) const;
  void clear() { lines_.clear(); }
  // How many lines memory keeps: 0 (the default) keeps every line; otherwise the most recent
  // `lines`, older ones dropped first.
  void setLineLimit(size_t lines);
  size_t lineLimit() const { return limit_; }
  void toStderr();
  void toNothing();
  // Returns false (and keeps the current sink) when the file cannot be opened.
  bool toFile(const std::string& path);
  // Why a line could not be written to the file (a full disk, a closed pipe); empty while every
  // line has been written. Only the first failure is kept, so a front end reports it once.
  const std::string& writeError() const { return writeError_; }

 private:
  void closeFile();
  void trim();
  std::deque<std::string> lines_;
  size_t limit_ = 0;
  Sink sink_ = Sink::None;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string writeError_;
};

}  // namespace engine
