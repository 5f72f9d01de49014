/*
 * Holds the module name setting and implements the two ends of the typed layer. The builder
 * appends objects to a graph and hands out their positions as indices, which stay valid because
 * objects are only ever appended. The reader guards a walk over a parsed graph: a successful Enter
 * must be matched by a Leave. The first failure is kept, and callers add context to it as they
 * return outwards.
 */
#include "core/nrbf/NrbfContext.h"

namespace bw::nrbf {
namespace {
std::string& ModuleNameSetting() {
  // A function-local static is built at the first call, so the name is ready even for code that
  // runs during static initialization.
  static std::string name = "Assembly-CSharp";
  return name;
}
uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
}
}  // namespace

const std::string& ModuleName() { return ModuleNameSetting(); }
void SetModuleName(std::string name) {
  ModuleNameSetting() = std::move(name);
  ++Generation();
}
uint64_t ModuleNameGeneration() { return Generation(); }
std::string GameLibraryName() {
  return ModuleName() + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

GraphBuilder::GraphBuilder() { graph_.libraries[Game_Library] = GameLibraryName(); }

uint32_t GraphBuilder::AddClass(ClassObject c) {
  graph_.objects.push_back({0, std::move(c), 0});
  return static_cast<uint32_t>(graph_.objects.size() - 1);
}

uint32_t GraphBuilder::AddArray(ArrayObject a) {
  graph_.objects.push_back({0, std::move(a), 0});
  return static_cast<uint32_t>(graph_.objects.size() - 1);
}

uint32_t GraphBuilder::SharedEmptyArray(ArrayObject proto) {
  // The key joins kind, binary type, primitive and class name: a Typed array of Class elements
  // named X gives "3/4/0/X".
  const std::string key = std::to_string(static_cast<int>(proto.kind)) + "/" +
                          std::to_string(static_cast<int>(proto.element.binaryType)) + "/" +
                          std::to_string(static_cast<int>(proto.element.primitive)) + "/" +
                          proto.element.className;
  auto it = emptyArrays_.find(key);
  if (it != emptyArrays_.end()) return it->second;
  // The prototype may arrive with items; dropping them keeps the shared array empty for all its
  // users.
  proto.items.clear();
  const uint32_t index = AddArray(std::move(proto));
  emptyArrays_.emplace(key, index);
  return index;
}

uint32_t GraphBuilder::SharedObject(const std::string& className) {
  auto it = shared_.find(className);
  if (it != shared_.end()) return it->second;
  const uint32_t index = AddClass(ClassObject{className, 0, false, {}});
  shared_.emplace(className, index);
  return index;
}

Graph GraphBuilder::Finish(uint32_t root) {
  graph_.root = root;
  // Moves the graph out, so the builder is spent after this call.
  return std::move(graph_);
}

GraphReader::GraphReader(const Graph& graph, size_t visitBudget, int maxDepth)
    : graph_(graph), active_(graph.objects.size(), 0), budget_(visitBudget), maxDepth_(maxDepth) {}

const ClassObject* GraphReader::ClassOf(const Value& v, std::string_view name) {
  const ClassObject* c = v.kind == Value::Kind::Object ? graph_.Class(v.object) : nullptr;
  if (!c) {
    Fail("expected an object of class '" + std::string(name) + "'");
    return nullptr;
  }
  if (c->name != name) {
    Fail("expected class '" + std::string(name) + "', found '" + c->name + "'");
    return nullptr;
  }
  return c;
}

const ArrayObject* GraphReader::ArrayOf(const Value& v) {
  const ArrayObject* a = v.kind == Value::Kind::Object ? graph_.Array(v.object) : nullptr;
  if (!a) Fail("expected an array");
  return a;
}

bool GraphReader::Enter(const Value& v) {
  if (v.kind != Value::Kind::Object || v.object >= active_.size())
    return Fail("expected an object");
  if (budget_ == 0) return Fail("too many shared objects to read");
  // Leave does not give this back: an object reached through ten references costs ten visits.
  --budget_;
  // The open offsets double as the nesting depth: with a limit of 64, the 65th nested object
  // fails.
  if (static_cast<int>(offsets_.size()) >= maxDepth_) return Fail("objects nested too deeply");
  // Only objects still open count as a cycle; one that was left may be entered again.
  if (active_[v.object]) return Fail("object refers back to itself");
  active_[v.object] = 1;
  offsets_.push_back(graph_.objects[v.object].offset);
  return true;
}

void GraphReader::Leave(const Value& v) {
  active_[v.object] = 0;
  offsets_.pop_back();
}

bool GraphReader::Context(const std::string& where) {
  // Inner callers add their part first, so the text reads from the innermost place outwards.
  if (error_) error_->reason += ", in " + where;
  return false;
}

bool GraphReader::Fail(std::string reason) {
  if (!error_) error_ = NrbfError{offsets_.empty() ? 0 : offsets_.back(), std::move(reason)};
  return false;
}

}  // namespace bw::nrbf
