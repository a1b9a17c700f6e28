// The params extension: parameter list, values, texts, and the flush that carries edits out.
#pragma once

#include "kits/clap/host.h"
#include "kits/clap/plugin.h"

// Scenarios:
// 1. The host automates a knob: CLAP_EVENT_PARAM_VALUE events in process()'s in_events, each
//    taking effect at its sample.
// 2. The user drags a knob in our editor (editor thread): the plug-in applies the value at once
//    and queues gesture begin, values and gesture end; the next process() (or flush(), which the
//    plug-in asks for through request_process/request_flush when the host is not processing)
//    pushes them to out_events, oldest first.
// 3. The host shows a value: value_to_text into a buffer of its size, on its main thread.

inline constexpr const char CLAP_EXT_PARAMS[] = "clap.params";

enum : uint32_t {
  CLAP_PARAM_IS_STEPPED = 1u << 0,
  CLAP_PARAM_IS_PERIODIC = 1u << 1,
  CLAP_PARAM_IS_HIDDEN = 1u << 2,
  CLAP_PARAM_IS_READONLY = 1u << 3,
  CLAP_PARAM_IS_BYPASS = 1u << 4,
  CLAP_PARAM_IS_AUTOMATABLE = 1u << 5,
  CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1u << 6,
  CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1u << 7,
  CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1u << 8,
  CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1u << 9,
  CLAP_PARAM_IS_MODULATABLE = 1u << 10,
  CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1u << 11,
  CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1u << 12,
  CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1u << 13,
  CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1u << 14,
  CLAP_PARAM_REQUIRES_PROCESS = 1u << 15,
};
typedef uint32_t clap_param_info_flags;

struct clap_param_info {
  clap_id id;
  clap_param_info_flags flags;
  void* cookie;  // given back in parameter events; may be null
  char name[CLAP_NAME_SIZE];
  char module[CLAP_PATH_SIZE];  // "/"-separated group path; empty for none
  double min_value;
  double max_value;
  double default_value;
};
typedef clap_param_info clap_param_info_t;
static_assert(sizeof(clap_param_info_t) == 1320);
static_assert(offsetof(clap_param_info_t, flags) == 4 && offsetof(clap_param_info_t, cookie) == 8 &&
              offsetof(clap_param_info_t, name) == 16 && offsetof(clap_param_info_t, module) == 272 &&
              offsetof(clap_param_info_t, min_value) == 1296 && offsetof(clap_param_info_t, max_value) == 1304 &&
              offsetof(clap_param_info_t, default_value) == 1312);

struct clap_plugin_params {
  // How many parameters. [main-thread]
  uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin);
  // Fills info for parameter `param_index` (an index, not an id); false past the end. [main-thread]
  bool(CLAP_ABI* get_info)(const clap_plugin_t* plugin, uint32_t param_index, clap_param_info_t* param_info);
  // The current value of a parameter id. [main-thread]
  bool(CLAP_ABI* get_value)(const clap_plugin_t* plugin, clap_id param_id, double* out_value);
  // The display text of a value, terminated, within the capacity. [main-thread]
  bool(CLAP_ABI* value_to_text)(const clap_plugin_t* plugin, clap_id param_id, double value, char* out_buffer,
                                uint32_t out_buffer_capacity);
  // The value a display text stands for. [main-thread]
  bool(CLAP_ABI* text_to_value)(const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text,
                                double* out_value);
  // Applies in, sends queued edits to out; either may be null. The host calls it on the audio
  // thread from activate to deactivate, whether processing or not, else on its main thread.
  // [active ? audio-thread : main-thread]
  void(CLAP_ABI* flush)(const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
};
typedef clap_plugin_params clap_plugin_params_t;
static_assert(sizeof(clap_plugin_params_t) == 48);
static_assert(offsetof(clap_plugin_params_t, get_info) == 8 && offsetof(clap_plugin_params_t, get_value) == 16 &&
              offsetof(clap_plugin_params_t, value_to_text) == 24 &&
              offsetof(clap_plugin_params_t, text_to_value) == 32 && offsetof(clap_plugin_params_t, flush) == 40);

enum : uint32_t {
  CLAP_PARAM_RESCAN_VALUES = 1u << 0,
  CLAP_PARAM_RESCAN_TEXT = 1u << 1,
  CLAP_PARAM_RESCAN_INFO = 1u << 2,
  CLAP_PARAM_RESCAN_ALL = 1u << 3,
};
typedef uint32_t clap_param_rescan_flags;
enum : uint32_t {
  CLAP_PARAM_CLEAR_ALL = 1u << 0,
  CLAP_PARAM_CLEAR_AUTOMATIONS = 1u << 1,
  CLAP_PARAM_CLEAR_MODULATIONS = 1u << 2,
};
typedef uint32_t clap_param_clear_flags;

struct clap_host_params {
  // Values, texts or the list changed. [main-thread]
  void(CLAP_ABI* rescan)(const clap_host_t* host, clap_param_rescan_flags flags);
  // Forget automation or modulation of a parameter. [main-thread]
  void(CLAP_ABI* clear)(const clap_host_t* host, clap_id param_id, clap_param_clear_flags flags);
  // Asks for a flush (or a process call) soon. [any-thread]
  void(CLAP_ABI* request_flush)(const clap_host_t* host);
};
typedef clap_host_params clap_host_params_t;
static_assert(sizeof(clap_host_params_t) == 24 && offsetof(clap_host_params_t, request_flush) == 16);
