#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/scene/class_info.h"

namespace engine {

// Reads the authored asset descriptor "resources/<path><suffix>" of the world's content as a
// plain value. Empty when there is no content or no such file (an error line names `kind` and
// the path when `logMissing`), or when the file is larger than 64 MB or not valid JSON (logged
// the first time). Each file is read and parsed once per content, its failure remembered too.
std::shared_ptr<const Value> readDescriptor(const std::string& path, const std::string& suffix,
                                            std::string_view kind, bool logMissing = true);

// Forgets every parsed descriptor file.
void resetDescriptorFileStatics();

// The argument of an authored method call: {"int": 3}, {"float": 0.5}, {"string": "x"} or
// {"bool": true} inside `v`; none when no such key is present.
MessageArg readCallArg(const Value& v);

// The last segment of a resource path ("Audio/menubg" -> "menubg").
std::string lastPathSegment(const std::string& path);

} // namespace engine
