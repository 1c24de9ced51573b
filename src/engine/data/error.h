#pragma once
// The one error type of the data layer. Its message names where the problem is and why:
//   content/prefabs/props/ball.json: object "Ball/Foot", component BoxCollider2D, field "size": expected [x, y]
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string objectPath, std::string component, std::string field, std::string reason);
  static std::string format(const std::string& file, const std::string& objectPath, const std::string& component,
                            const std::string& field, const std::string& reason);

  std::string file, objectPath, component, field, reason;
};

// A problem in a value, before its place is known; the loader adds the place. `where` collects
// list indices and struct fields on the way out ("[2].target").
class ValueError : public std::runtime_error {
 public:
  explicit ValueError(const std::string& reason, std::string where = {})
      : std::runtime_error(reason), where(std::move(where)) {}
  std::string where;
};

}  // namespace engine
