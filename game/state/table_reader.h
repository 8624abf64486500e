#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class XmlNode;
}

class TableReader;

// One field of a table record: its element name and text, with conversions that log a value of
// the wrong kind through the reader and answer false.
struct TableField {
  const TableReader& reader;
  const std::string& where;
  const std::string& name;
  std::string value;

  bool asInt(int& to) const;
  bool asFloat(float& to) const;
  bool asBool(bool& to) const;
};

// Reads one of the game's XML tables: a root element whose children are records of named
// fields. Every fault logs one error line, `<owner>: the "<table>" table <why>`, and stops the
// read; what a record means is the caller's. Main thread only.
class TableReader {
public:
  using Record = std::function<bool(const engine::XmlNode& element, const std::string& where)>;
  using Field = std::function<bool(const TableField& field)>;

  // Both names are kept as given: pass string literals.
  constexpr TableReader(const char* owner, const char* table) : m_owner(owner), m_table(table) {}

  // The given table text, else the named resource from the world's content, else nothing.
  static std::optional<std::string> load(const std::string* given, const std::string& resource);

  // Calls `record` for each child of the root element `root`, in order, with where it stands
  // ("<noun> 0", "<noun> 1"...); stops at the first false. False when anything failed.
  bool read(const std::string& text, const std::string& root, const std::string& noun,
            const Record& record) const;

  // Calls `field` for each field of a record, in order; stops at the first false.
  bool fields(const engine::XmlNode& element, const std::string& where, const Field& field) const;

  // Logs the fault and answers false.
  bool fail(const std::string& why) const;

private:
  const char* m_owner;
  const char* m_table;
};
