// The host's command line: options, and the strict parsing of their numbers.
#pragma once

#include <string>
#include <vector>

#include "kits/vst2/aeffect.h"

namespace vst2host {

struct ParamChange {
  VstInt32 index;
  float value;
  int block;  // the block before which the change is sent
};

// A raw dispatcher call: ptr points at a zeroed scratch buffer of the host's.
struct Dispatch {
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  float opt;
};

struct Options {
  std::string module;
  bool params = false;
  bool process = false;
  bool chunks = false;
  bool check = false;
  bool bench = false;
  bool bypass = false;
  double rate = 48000.0;
  int block = 512;
  double seconds = 1.0;
  std::string inFile, outFile;
  std::string signal = "pink";
  std::vector<ParamChange> changes;
  int benchRuns = 9;
  int program = -1;
  std::vector<Dispatch> dispatches;
  std::string savePreset, saveBank, loadPreset, loadBank;
  bool editor = false;
  double editorSeconds = 0.5;
  bool editorInvalidParent = false;
  std::string editorScript;  // run by the shell once the editor shows (EDITOR_WINDOW set)
  int knobMode = -1;
  std::vector<std::pair<std::string, std::string>> expected;
};

// Parses argv into o. False with a message in error for anything it refuses: an unknown
// option, a missing value, a number that is not a whole finite number in its range.
// help is set for -h/--help.
bool parse_options(int argc, char** argv, Options& o, std::string& error, bool& help);

extern const char kUsage[];

}  // namespace vst2host
