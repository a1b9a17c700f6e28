// Shapes of a product family's format-free facts: raw factory presets, editor size, the bundle.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvt::plugin {

// One factory preset: its base name and one normalised value per column of the family's
// preset columns (control ids).
template <size_t Columns>
struct RawPreset {
  const char* name;
  float values[Columns];
};

// Window-size limits and default of the editor, in design pixels.
struct EditorSize {
  float width, height;
  float min_width, min_height, max_width, max_height;
};

// The facts of a family every format reads, bundled for engine type E: a format's table
// derives from them and adds only its own. A family whose engine or meters need more on the
// audio thread derives from the bundle and gives its own hooks, which hide these.
template <class E, class R, class M, const auto& Controls, const auto& Columns, const auto& Presets,
          const EditorSize& Editor>
struct FamilyFacts {
  using Engine = E;
  using Readout = R;
  using Meters = M;
  static constexpr const auto& controls = Controls;
  static constexpr const auto& preset_columns = Columns;
  static constexpr const auto& presets = Presets;
  static constexpr const EditorSize& editor = Editor;

  // Once per host block, after the block's first values reached the engine and before its
  // pieces run.  [audio thread]
  static void before_pieces(E&) noexcept {}
  // What the meters read after a block without samples, where a format reports one; any meters
  // record, for a table that brings its own.  [audio thread]
  template <class Record>
  static void clear_meters(Record&) noexcept {}
};

}  // namespace orvt::plugin
