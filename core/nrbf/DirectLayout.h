#pragma once
// The stored layout of one class record (name, members and their types) as the direct
// writer and reader see it, and the small process-wide numbering that lets a stream keep
// per-class and per-shared-object state in flat tables instead of maps keyed by text.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/nrbf/NrbfContext.h"
#include "core/nrbf/NrbfModel.h"

namespace bw::nrbf {

/// A small number for each distinct key ("l:<class name>", "s:<layout>", ...), the same for
/// the whole process. Tables indexed by it grow on demand.
int SlotFor(std::string_view key);

/// One class layout: what a full class record header holds.
struct LayoutDesc {
  std::string name;
  /// A class of the game library (its record names the library); otherwise a system class.
  bool game = false;
  std::vector<std::pair<std::string, MemberType>> members;
  /// Written classes of the same name share this slot (ClassWithId goes by name).
  int nameSlot = 0;
  /// Equal for layouts with equal names, member names and member types.
  int signature = 0;
  /// Writing the record needs the game library record first (a game class or a member of a
  /// game class type).
  bool needsLibrary = false;

  /// Fills the slots from the name and members.
  void Finish();
};

/// A layout built by `make` once per module-name setting (type names embed the library name).
template <typename Make>
const LayoutDesc& CachedLayout(Make make) {
  static uint64_t generation = UINT64_MAX;
  static LayoutDesc layout;
  if (generation != ModuleNameGeneration()) {
    layout = make();
    layout.Finish();
    generation = ModuleNameGeneration();
  }
  return layout;
}

/// A slot keyed by text, cached once per module-name setting.
template <typename Make>
int CachedSlot(Make make) {
  static uint64_t generation = UINT64_MAX;
  static int slot = 0;
  if (generation != ModuleNameGeneration()) {
    slot = SlotFor(make());
    generation = ModuleNameGeneration();
  }
  return slot;
}

}  // namespace bw::nrbf
