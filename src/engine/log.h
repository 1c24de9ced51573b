#pragma once
// The debug log: every line is kept in memory (tests read it) and echoed to a sink.
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  enum class Sink { None, Stderr, File };
  ~Log();
  void debug(const std::string& line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& line) const;
  size_t count(const std::string& line) const;
  void clear() { lines_.clear(); }
  void toStderr();
  void toNothing();
  // Returns false (and keeps the current sink) when the file cannot be opened.
  bool toFile(const std::string& path);
  // Why a line could not be written to the file (a full disk, a closed pipe); empty while every
  // line has been written. Only the first failure is kept, so a front end reports it once.
  const std::string& writeError() const { return writeError_; }

 private:
  void closeFile();
  std::vector<std::string> lines_;
  Sink sink_ = Sink::None;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string writeError_;
};

}  // namespace engine
