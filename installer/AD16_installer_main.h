// The installer's controller: the run sequence, the temporary folder, the unpack, copy and
// removal steps with their progress boxes, and the cancel and finish states. One process-wide
// object; everything runs on the main thread, which also pumps the toolkit.
#pragma once
#include "installer/installer_commands.h"
#include "ULX/ulx_time/ULX_sys_time.h"
#include <csignal>
#include <cstdint>
#include <sys/statvfs.h>

class ULXEngine;
class ULXFontEngine;
class MBXProgress;

namespace AD16 {

// Step results.
inline constexpr int kDone = 0;
inline constexpr int kCancelled = -1;
inline constexpr int kWriteFailed = -2;
// pkexec's dialog was dismissed or the user was not authorised (exit 126 or 127).
inline constexpr int kPasswordDismissed = -3;
inline constexpr int kNoTar = -4;
// pkexec, or another program the copy step runs, is missing (copy_outcome names it).
inline constexpr int kNoPkexec = -5;
inline constexpr int kInternal = -6;
inline constexpr int kNoSpace = -7;
// The privileged step refused the install folder before writing anything (copy_outcome says why).
inline constexpr int kFolderRefused = -8;
// The application is installed but its menu entry (and perhaps its icon) is not (copy_outcome
// names the tool and its status, or the tools that are missing).
inline constexpr int kMenuFailed = -10;

inline constexpr int kStateRunning = 0, kStateCancelled = -1, kStateFinished = -9;
// How long a step that is about to block waits for the X server to show its box; a server
// slower than that is logged and the step goes on.
inline constexpr int kShowBoxWithinMs = 2000;
inline constexpr const char* kApplicationFolder = "/opt/orvtsoftware";
inline constexpr const char* kPayloadName = "orvt-installer-data.tar.gz";

class InstallerMain {
public:
    static InstallerMain* Instance(bool create);
    void release();

    // The whole installation; false when no display could be opened.
    bool run();
    void set_install_path(const char* path);
    const char* get_install_path() const { return _install_path; }
    void cancel();
    void finish() { _state = kStateFinished; }
    int get_state() const { return _state; }
    bool cancelled() const { return _cancelled; }
    const char* get_id() const { return _id; }
    const char* temp_folder() const { return _temp_folder; }

    // The folder holding a tool, from the fixed list; null when none.
    const char* find_executable(const char* name) const;
    uint64_t free_space(const char* path) const;

    int unpack();
    // A cancel before the copy starts ends it with nothing written; once the copy has put the
    // files in place, cancel() no longer cancels and the result is the copy's own.
    int copy_files();
    bool files_in_place() const { return _in_place; }
    // What the last copy did, for the box that reports it.
    const orvt::installer::StepOutcome& copy_outcome() const { return _outcome; }
    int remove_temp_files();
    void delete_temp_files();
    void user_cancelled();
    void exit_installer();

    // Signals: the handlers only record; the pump turns a recorded signal into cancel and quit.
    static void install_signal_handlers();
    static void restore_signal_handlers();
    // Handles a recorded signal; true when there was one.
    bool take_signal();

    // Test seams: where tools are looked up, where the temporary folder goes, how free space
    // is measured, and the payload (all default to the real ones).
    void set_tool_folders(const char* const* folders, int count);
    void set_temp_base(const char* base) { _temp_base = base; }
    void set_free_space_query(int (*query)(const char*, struct statvfs*)) { _statvfs = query; }
    void set_payload(const uint8_t* data, size_t size);
    bool make_temp_folder();
    // Called after every pump of a step, where the toolkit hands over the input queued meanwhile:
    // a test presses a box's buttons from here.
    void set_pump_hook(void (*hook)(void* user), void* user)
    {
        _pump_hook = hook;
        _pump_hook_user = user;
    }
    // The toolkit engine the steps pump, which run() sets.
    void set_engine(ULXEngine* engine) { _engine = engine; }

private:
    InstallerMain();
    ~InstallerMain();
    // Shows the progress box of a step with a Cancel button, bar at 0.25.
    MBXProgress* open_step_box(int id, const char* caption, const char* message);
    void close_step_box(MBXProgress* box);
    // Redraws what the boxes changed and pumps the toolkit once.
    void refresh_and_pump();
    // Puts the top box on the window at once and waits, up to kShowBoxWithinMs, until the server
    // has it: what runs next blocks without pumping, and the user must see the step that runs.
    void show_now();
    // Puts the unpacked payload into the install path; a step result.
    int extract();
    // Runs one of the copy step's scripts and keeps what it did in _outcome; a step result.
    int run_script(const orvt::installer::Argv& argv, bool through_pkexec);
    // Logs and keeps a tool the copy step cannot do without; kNoPkexec.
    int missing_tool(const char* name);

    int _ref = 1;
    ULXSysTime _clock;
    ULXEngine* _engine = nullptr;
    ULXFontEngine* _font_engine = nullptr;
    char* _install_path = nullptr;
    bool _cancelled = false;
    bool _in_place = false; // the copy step has put the files into the install path
    int _state = kStateRunning;
    char _id[1024] = {};
    char _temp_folder[1200] = {};
    const char* _temp_base = "/tmp";
    const char* const* _tool_folders = nullptr;
    int _tool_folder_count = 0;
    int (*_statvfs)(const char*, struct statvfs*) = nullptr;
    const uint8_t* _payload = nullptr;
    size_t _payload_size = 0;
    orvt::installer::StepOutcome _outcome;
    void (*_pump_hook)(void*) = nullptr;
    void* _pump_hook_user = nullptr;
};

} // namespace AD16
