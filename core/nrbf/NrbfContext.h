#pragma once
// Shared pieces of the typed save layer: the library names, the graph builder the class
// descriptions write into, and the graph reader they read from.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nrbf/NrbfModel.h"

namespace bw::nrbf {

/// Name of the game's code module (a setting); the game library record carries it.
const std::string& ModuleName();
void SetModuleName(std::string name);
/// Changes whenever SetModuleName runs: names built from the module name are rebuilt then.
uint64_t ModuleNameGeneration();
/// ModuleName() + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
std::string GameLibraryName();
inline constexpr std::string_view Corlib_Name =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
/// Key of the game library in graphs built by the description layer.
inline constexpr int32_t Game_Library = 1;

/// Collects the objects of one save graph while the descriptions write a record.
class GraphBuilder {
 public:
  GraphBuilder();
  uint32_t AddClass(ClassObject c);
  uint32_t AddArray(ArrayObject a);
  /// One zero-length array per element type, shared by every empty list of that type, as
  /// the platform shares its empty array.
  uint32_t SharedEmptyArray(ArrayObject proto);
  /// One member-less object per class name (equality comparers), shared by every user.
  uint32_t SharedObject(const std::string& className);
  Graph Finish(uint32_t root);

 private:
  Graph graph_;
  std::map<std::string, uint32_t> emptyArrays_;
  std::map<std::string, uint32_t> shared_;
};

/// Reads typed values out of a parsed graph, checking what each reference points to,
/// refusing cycles and bounding the work done on shared objects.
class GraphReader {
 public:
  explicit GraphReader(const Graph& graph, size_t visitBudget = 1 << 21, int maxDepth = 64);

  const Graph& graph() const { return graph_; }
  /// The class object `v` refers to when it is named `name`; records an error otherwise.
  const ClassObject* ClassOf(const Value& v, std::string_view name);
  /// The array object `v` refers to; records an error otherwise.
  const ArrayObject* ArrayOf(const Value& v);
  /// Enters an object (false and an error on a cycle, too deep a graph or too much work).
  bool Enter(const Value& v);
  void Leave(const Value& v);
  /// Records the first error, at the innermost object being read; returns false.
  bool Fail(std::string reason);
  /// Adds where the recorded error happened ("member 'x' of 'Y'"); returns false.
  bool Context(const std::string& where);
  const std::optional<NrbfError>& error() const { return error_; }

 private:
  const Graph& graph_;
  std::vector<uint8_t> active_;
  std::vector<size_t> offsets_;
  size_t budget_;
  int maxDepth_;
  std::optional<NrbfError> error_;
};

}  // namespace bw::nrbf
