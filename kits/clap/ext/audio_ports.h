// The audio-ports extension: the plug-in's audio inputs and outputs.
#pragma once

#include "kits/clap/host.h"
#include "kits/clap/plugin.h"

inline constexpr const char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
inline constexpr const char CLAP_PORT_MONO[] = "mono";
inline constexpr const char CLAP_PORT_STEREO[] = "stereo";

enum : uint32_t {
  CLAP_AUDIO_PORT_IS_MAIN = 1u << 0,
  CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1u << 1,
  CLAP_AUDIO_PORT_PREFERS_64BITS = 1u << 2,
  CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1u << 3,
};

struct clap_audio_port_info {
  clap_id id;  // stable across sessions
  char name[CLAP_NAME_SIZE];
  uint32_t flags;  // CLAP_AUDIO_PORT_ flags
  uint32_t channel_count;
  const char* port_type;   // CLAP_PORT_STEREO, CLAP_PORT_MONO or null
  clap_id in_place_pair;   // the port sharing this one's buffer, or CLAP_INVALID_ID
};
typedef clap_audio_port_info clap_audio_port_info_t;
static_assert(sizeof(clap_audio_port_info_t) == 288);
static_assert(offsetof(clap_audio_port_info_t, name) == 4 && offsetof(clap_audio_port_info_t, flags) == 260 &&
              offsetof(clap_audio_port_info_t, channel_count) == 264 &&
              offsetof(clap_audio_port_info_t, port_type) == 272 &&
              offsetof(clap_audio_port_info_t, in_place_pair) == 280);

struct clap_plugin_audio_ports {
  // How many input or output ports. [main-thread]
  uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin, bool is_input);
  // Fills info for port `index`; false past the end. [main-thread]
  bool(CLAP_ABI* get)(const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_audio_port_info_t* info);
};
typedef clap_plugin_audio_ports clap_plugin_audio_ports_t;
static_assert(sizeof(clap_plugin_audio_ports_t) == 16 && offsetof(clap_plugin_audio_ports_t, get) == 8);
