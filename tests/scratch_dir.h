#pragma once
// A folder of its own for a test's files. ctest runs the tests as parallel processes; two of
// them writing one name in the shared temp folder read each other's half-written files.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& stem) {
    static std::atomic<int> serial{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("pawhouse_" + stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

// One folder for the whole test process, for files that need no folder of their own: the tests
// in one process run one after another.
inline const ScratchDir& processScratch() {
  static const ScratchDir process{"tests"};
  return process;
}
inline std::string scratchPath(const std::string& name) { return processScratch().path(name); }

}  // namespace testsupport
