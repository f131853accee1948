#pragma once
// XML property lists (version 1.0): dict, array, string, integer, real,
// true and false, nested to any sensible depth. Dictionaries keep file order.
//
// Reading never fails loudly: a missing, empty or malformed file gives an
// empty container. A malformed file in the writable folder is logged and moved
// aside as "<name>.bad"; packaged files are never touched.
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace vx {

// filename: a bare name (packaged data, through FileUtils) or a full path.
ValueMap valueMapFromFile(const std::string& filename);
ValueVector valueVectorFromFile(const std::string& filename);

// From property-list text in memory; malformed text gives an empty container.
ValueMap valueMapFromString(std::string_view text);
ValueVector valueVectorFromString(std::string_view text);

// The whole document, with XML header and DOCTYPE. Null values are left out.
std::string valueMapToString(const ValueMap& map);
std::string valueVectorToString(const ValueVector& vector);

// fullPath is replaced atomically; false when it could not be written.
bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);
bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath);

}  // namespace vx
