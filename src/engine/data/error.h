#pragma once
// The one error type of the data layer. Its message names where the problem is and why:
//   content/prefabs/props/ball.json: object "Ball/Foot", component BoxCollider2D, field "size": expected [x, y]
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class DataError : public std::runtime_error {
 public:
  // `via` says how the file was reached when it is not the one being loaded: the prefab
  // instance or template reference that brought it in, back to the scene.
  DataError(std::string file, std::string objectPath, std::string component, std::string field, std::string reason,
            std::string via = {});
  static std::string format(const std::string& file, const std::string& objectPath, const std::string& component,
                            const std::string& field, const std::string& reason, const std::string& via = {});

  std::string file, objectPath, component, field, reason, via;
};

// A problem in a value, before its place is known; the loader adds the place. `where` collects
// list indices and struct fields on the way out ("[2].target").
class ValueError : public std::runtime_error {
 public:
  explicit ValueError(const std::string& reason, std::string where = {})
      : std::runtime_error(reason), where(std::move(where)) {}
  std::string where;
};

// Text from a data file as it may appear in a message: control characters, NUL and bytes that
// are not UTF-8 are escaped, and anything longer than `limit` bytes is cut with an ellipsis.
std::string shown(std::string_view text, size_t limit = 80);
// The same in double quotes.
std::string inQuotes(std::string_view text, size_t limit = 80);

}  // namespace engine
