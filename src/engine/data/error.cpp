#include "engine/data/error.h"

namespace engine {

std::string DataError::format(const std::string& file, const std::string& objectPath, const std::string& component,
                              const std::string& field, const std::string& reason) {
  std::string m = file.empty() ? std::string("(data)") : file;
  std::string place;
  auto add = [&](const std::string& part) { place += (place.empty() ? " " : ", ") + part; };
  if (!objectPath.empty()) add("object \"" + objectPath + "\"");
  if (!component.empty()) add("component " + component);
  if (!field.empty()) add("field \"" + field + "\"");
  return m + ":" + place + (place.empty() ? " " : ": ") + reason;
}

DataError::DataError(std::string file_, std::string objectPath_, std::string component_, std::string field_,
                     std::string reason_)
    : std::runtime_error(format(file_, objectPath_, component_, field_, reason_)),
      file(std::move(file_)),
      objectPath(std::move(objectPath_)),
      component(std::move(component_)),
      field(std::move(field_)),
      reason(std::move(reason_)) {}

}  // namespace engine
