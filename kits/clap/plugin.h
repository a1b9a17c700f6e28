// clap_plugin_descriptor and clap_plugin: what a plug-in is and the calls every instance answers.
#pragma once

#include "kits/clap/process.h"
#include "kits/clap/version.h"

// Scenarios:
// 1. The host creates the plug-in through the factory, calls init, asks for extensions, then
//    activate(rate, min, max) and, on its audio thread, start_processing, process... and
//    stop_processing; deactivate and destroy end it.
// 2. A changed sample rate: stop_processing, deactivate, activate with the new rate, start again.

struct clap_plugin_descriptor {
  clap_version_t clap_version;
  const char* id;  // reverse-domain, e.g. "com.maker.product"; never null
  const char* name;
  const char* vendor;
  const char* url;
  const char* manual_url;
  const char* support_url;
  const char* version;
  const char* description;
  const char* const* features;  // null-terminated list, e.g. "audio-effect", "stereo"
};
typedef clap_plugin_descriptor clap_plugin_descriptor_t;
static_assert(sizeof(clap_plugin_descriptor_t) == 88);
static_assert(offsetof(clap_plugin_descriptor_t, id) == 16 && offsetof(clap_plugin_descriptor_t, name) == 24 &&
              offsetof(clap_plugin_descriptor_t, vendor) == 32 && offsetof(clap_plugin_descriptor_t, url) == 40 &&
              offsetof(clap_plugin_descriptor_t, manual_url) == 48 &&
              offsetof(clap_plugin_descriptor_t, support_url) == 56 &&
              offsetof(clap_plugin_descriptor_t, version) == 64 &&
              offsetof(clap_plugin_descriptor_t, description) == 72 &&
              offsetof(clap_plugin_descriptor_t, features) == 80);

// Feature strings our products use.
inline constexpr const char CLAP_PLUGIN_FEATURE_AUDIO_EFFECT[] = "audio-effect";
inline constexpr const char CLAP_PLUGIN_FEATURE_EQUALIZER[] = "equalizer";
inline constexpr const char CLAP_PLUGIN_FEATURE_COMPRESSOR[] = "compressor";
inline constexpr const char CLAP_PLUGIN_FEATURE_REVERB[] = "reverb";
inline constexpr const char CLAP_PLUGIN_FEATURE_STEREO[] = "stereo";
inline constexpr const char CLAP_PLUGIN_FEATURE_UTILITY[] = "utility";

struct clap_plugin {
  const clap_plugin_descriptor_t* desc;
  void* plugin_data;  // the plug-in's own object
  // Second stage of creation; the host's extensions may be queried from here on. [main-thread]
  bool(CLAP_ABI* init)(const struct clap_plugin* plugin);
  // Frees the instance; deactivated first by the host. [main-thread]
  void(CLAP_ABI* destroy)(const struct clap_plugin* plugin);
  // Prepares for processing at this rate and these block lengths. [main-thread & deactivated]
  bool(CLAP_ABI* activate)(const struct clap_plugin* plugin, double sample_rate, uint32_t min_frames_count,
                           uint32_t max_frames_count);
  // Undoes activate. [main-thread & activated]
  void(CLAP_ABI* deactivate)(const struct clap_plugin* plugin);
  // The audio thread is about to call process. [audio-thread & activated]
  bool(CLAP_ABI* start_processing)(const struct clap_plugin* plugin);
  // No process call follows until the next start_processing. [audio-thread & processing]
  void(CLAP_ABI* stop_processing)(const struct clap_plugin* plugin);
  // Clears buffers and filter states (a transport jump). [audio-thread & activated]
  void(CLAP_ABI* reset)(const struct clap_plugin* plugin);
  // Processes one block with its events. [audio-thread & processing]
  clap_process_status(CLAP_ABI* process)(const struct clap_plugin* plugin, const clap_process_t* process);
  // The table of an extension, or null. [any-thread]
  const void*(CLAP_ABI* get_extension)(const struct clap_plugin* plugin, const char* id);
  // The host answers request_callback here. [main-thread]
  void(CLAP_ABI* on_main_thread)(const struct clap_plugin* plugin);
};
typedef clap_plugin clap_plugin_t;
static_assert(sizeof(clap_plugin_t) == 96);
static_assert(offsetof(clap_plugin_t, plugin_data) == 8 && offsetof(clap_plugin_t, init) == 16 &&
              offsetof(clap_plugin_t, activate) == 32 && offsetof(clap_plugin_t, process) == 72 &&
              offsetof(clap_plugin_t, get_extension) == 80 && offsetof(clap_plugin_t, on_main_thread) == 88);
