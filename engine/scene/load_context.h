#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class GameObject;
class Component;

// What a field reader needs while one scene or template is being built: where it is (for error
// text), how to find objects of the same file by path, and a list of references to settle once
// every object of the file exists.
class LoadContext {
public:
  explicit LoadContext(std::string file) : m_file(std::move(file)) {}

  const std::string& file() const { return m_file; }
  // Path of the field being read, e.g. "Player/Camera:CameraKick.weaponObj".
  std::string where;

  void error(const std::string& message);
  const std::vector<std::string>& errors() const { return m_errors; }
  bool ok() const { return m_errors.empty(); }

  // Resolves a slash path among the objects built from this file ("Root/Child/Leaf"; the first
  // segment names a root object of the file, "." is the object whose field is read).
  std::function<GameObject*(const std::string& path)> findObject;
  GameObject* self = nullptr;
  // The naming of the file that authored the component being read (see ComponentDesc).
  std::string scopePath;
  std::string scopeName;
  // An authored path in this file's naming; empty when it does not start with the authoring
  // file's root name.
  std::optional<std::string> inFile(const std::string& path) const;

  // Settled after all objects of the file are created, before any creation hook runs.
  void defer(std::function<void()> fn) { m_deferred.push_back(std::move(fn)); }
  void runDeferred();

private:
  std::string m_file;
  std::vector<std::string> m_errors;
  std::vector<std::function<void()>> m_deferred;
};

} // namespace engine
