// The CLAP ABI's basics: calling convention, ids, string sizes, the plug-in export macro.
#pragma once

#include <cstddef>
#include <cstdint>

// Every function pointer of the ABI carries it; on x86-64 the two conventions coincide, but the
// macro keeps the declarations honest should a 32-bit target ever appear.
#if defined(_WIN32)
#define CLAP_ABI __cdecl
#define CLAP_EXPORT __declspec(dllexport)
#else
#define CLAP_ABI
#define CLAP_EXPORT __attribute__((visibility("default")))
#endif

// Parameter, port and note-port ids.
typedef uint32_t clap_id;
inline constexpr clap_id CLAP_INVALID_ID = UINT32_MAX;

// Fixed text fields of the ABI, terminator included.
inline constexpr size_t CLAP_NAME_SIZE = 256;
inline constexpr size_t CLAP_PATH_SIZE = 1024;
