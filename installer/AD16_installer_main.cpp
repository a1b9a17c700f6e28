// The controller: run sequence, steps and signals.
#include "installer/AD16_installer_main.h"
#include "installer/HM88_uuid.h"
#include "installer/TD15_installer_gui.h"
#include "installer/installer_boxes.h"
#include "installer/installer_commands.h"
#include "installer/installer_files.h"
#include "installer/installer_identity.h"
#include "installer/installer_payload.h"
#include "installer/installer_system.h"
#include "installer/installer_texts.h"
#include "messagebox/MBX_progress.h"
#include "messagebox/PC60_messagebox_manager.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include "ULX/ulx_engine/ULX_engine.h"
#include "ULX/ulx_engine/ULX_font_engine.h"
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace AD16 {

namespace {
// Set by Instance(true) and cleared by the destructor, so Instance(false) gives null before the
// first creation and after the last release.
InstallerMain* g_instance = nullptr;
// The handler writes it and take_signal() reads and clears it; 0 means none is waiting. A second
// signal before the next poll replaces the first.
volatile sig_atomic_t g_signal = 0;
struct sigaction g_old_term {}, g_old_int {};

// Only notes the number: logging and cancelling are not allowed inside a signal handler, so
// take_signal() does them later from the normal flow.
void on_signal(int sig) { g_signal = sig; }

// unpack(), extract() and delete_temp_files() all get the names here, so the file written, the
// file handed to the menu tools and the file deleted stay the same. A code of ABC would give
// orvt-ABC.png.
std::string icon_name() { return std::string("orvt-") + orvt::installer::kThisInstaller.code + ".png"; }
std::string entry_name() { return std::string("orvt-") + orvt::installer::kThisInstaller.code + ".desktop"; }
// Decides three things below: whether a menu entry and icon are written, whether the copy must go
// through pkexec, and how many temporary files are removed.
bool application() { return !orvt::installer::is_plugin(orvt::installer::kThisInstaller.kind); }
} // namespace

// With create false this is a plain lookup that may give null. Handing out the pointer does not
// raise _ref.
InstallerMain* InstallerMain::Instance(bool create)
{
    if (!g_instance && create)
        g_instance = new InstallerMain();
    return g_instance;
}

InstallerMain::InstallerMain()
{
    diagnostic_msg("AD16:Installer Main - Starting\n");
    _tool_folders = orvt::installer::kToolFolders;
    _tool_folder_count = int(std::size(orvt::installer::kToolFolders));
    // The payload is linked into the program between two symbols, and their distance is its size.
    set_payload(orvt_installer_payload_start, size_t(orvt_installer_payload_end - orvt_installer_payload_start));
}

InstallerMain::~InstallerMain()
{
    diagnostic_msg("AD16:Installer Main - Stopping\n");
    std::free(_install_path);
    if (g_instance == this)
        g_instance = nullptr;
}

// Deletes the object when the count runs out, so the caller must not use its pointer afterwards.
void InstallerMain::release()
{
    if (--_ref <= 0)
        delete this;
}

// Keeps its own copy, freed by the destructor. A null path clears the setting, and copy_files()
// then answers kInternal.
void InstallerMain::set_install_path(const char* path)
{
    diagnostic_msg("AD16:Installer Main - Install path %s\n", path ? path : "");
    std::free(_install_path);
    _install_path = path ? strdup(path) : nullptr;
}

// Stops nothing by itself: it sets a flag that the steps test at their own points, as unpack()
// does around each pump and copy_files() before and after the copy.
void InstallerMain::cancel()
{
    // Nothing takes copied files back: once the files are in place a cancel (Cancel on a box,
    // a signal) is logged and ignored. Only a signal still ends the installer then, through the
    // quit take_signal() posts, once the remaining steps are done.
    if (_in_place) {
        diagnostic_msg("AD16:Installer Main - Cancel came after the files were copied; they stay installed\n");
        return;
    }
    _state = kStateCancelled;
    _cancelled = true;
}

// The table is kept by pointer, not copied, so it must stay valid as long as tools are looked up.
void InstallerMain::set_tool_folders(const char* const* folders, int count)
{
    _tool_folders = folders;
    _tool_folder_count = count;
}

// Only the pointer is kept; the bytes must stay valid until unpack() has run.
void InstallerMain::set_payload(const uint8_t* data, size_t size)
{
    _payload = data;
    _payload_size = size;
}

const char* InstallerMain::find_executable(const char* name) const
{
    return orvt::installer::find_executable(name, _tool_folders, _tool_folder_count);
}

uint64_t InstallerMain::free_space(const char* path) const
{
    struct statvfs v {};
    int (*query)(const char*, struct statvfs*) = _statvfs ? _statvfs : ::statvfs;
    // This query serves only the log lines, which show zeros when it fails. The answer comes from
    // free_space_kib(), given the same function so that a replacement in _statvfs governs both.
    const bool ok = path && query(path, &v) == 0;
    diagnostic_msg("AD16:Checking for free space in: %s\n", path ? path : "");
    diagnostic_msg("AD16:Block size:                 %llu\n", ok ? (unsigned long long)v.f_frsize : 0ull);
    diagnostic_msg("AD16:Available blocks:           %llu\n", ok ? (unsigned long long)v.f_bavail : 0ull);
    const uint64_t kib = orvt::installer::free_space_kib(path, query);
    diagnostic_msg("AD16:Available space:            %lluK\n", (unsigned long long)kib);
    return kib;
}

bool InstallerMain::make_temp_folder()
{
    const int rc = orvt::installer::make_temp_folder(_temp_base, _id, sizeof _id, _temp_folder, sizeof _temp_folder);
    if (rc != 0) {
        // An empty _id marks that there is no folder, and remove_temp_files() then skips the
        // deletion. The error comes back as a negative errno, hence the sign change for strerror.
        _id[0] = 0;
        diagnostic_msg("[ ERROR ] AD16:Installer Main - Unable to create the temporary folder (%s)\n",
                       std::strerror(-rc));
        return false;
    }
    diagnostic_msg("AD16:ID:%s\n", _id);
    return true;
}

// Must run before restore_signal_handlers(), which puts back the two dispositions saved here.
void InstallerMain::install_signal_handlers()
{
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, &g_old_term);
    sigaction(SIGINT, &sa, &g_old_int);
}

void InstallerMain::restore_signal_handlers()
{
    sigaction(SIGTERM, &g_old_term, nullptr);
    sigaction(SIGINT, &g_old_int, nullptr);
}

// Tells whether a signal was waiting. It has to be called regularly, since a signal has no effect
// until then.
bool InstallerMain::take_signal()
{
    const int sig = g_signal;
    if (!sig)
        return false;
    // Cleared before the work below, so a signal arriving during the cancel is kept for the next
    // call.
    g_signal = 0;
    diagnostic_msg(sig == SIGTERM ? "Main: Caught SIGTERM\n" : "Main: Caught SIGINT\n");
    cancel();
    // Posted even when cancel() ignored the request, so a signal still ends the main loop after
    // the files are in place.
    if (_engine)
        _engine->post_quit();
    return true;
}

// The result says only whether a display was reached, not whether anything was installed. With a
// display but no temporary folder no window is opened, yet the answer is true.
bool InstallerMain::run()
{
    _engine = ULXEngine::Instance(true);
    _engine->init();
    _font_engine = ULXFontEngine::Instance(true);
    _font_engine->init();

    HM88::UUID* uuid = HM88::UUID::Instance(true);
    uuid->init();
    const bool have_folder = make_temp_folder();

    TD15::InstallerGUI* gui = TD15::InstallerGUI::Instance(true);
    const bool display = gui->connect(_engine);
    PC60::MessageboxManager* mm = nullptr;
    if (display && have_folder) {
        mm = PC60::MessageboxManager::Instance(true);
        mm->init();
        gui->open();
        while (!_engine->run_once()) {
            take_signal();
            // The pause keeps the loop from using a whole processor; signals are looked at once
            // per round.
            usleep(1000);
        }
        // Picks up a signal that came during the last round, after the loop's own check.
        take_signal();
    }

    diagnostic_msg("HM88:UUID - Shutting down UUID\n");
    // Shutdown goes from the users to what they use: boxes and window first, then the font engine,
    // the engine last. Clearing _engine makes later pumps and signal checks pass over it.
    uuid->release();
    diagnostic_msg("AD16:Installer Main - Shutting down messagebox manager\n");
    if (mm)
        mm->release();
    diagnostic_msg("AD16:Installer Main - Shutting down GUI\n");
    gui->release();
    diagnostic_msg("AD16:Installer Main - Unloading font engine\n");
    _font_engine->release();
    _font_engine = nullptr;
    _engine->shutdown();
    _engine->release();
    _engine = nullptr;
    return display;
}

// Stands in for the main loop while a step holds control: one round of redrawing and input. Each
// part is skipped when its object does not exist.
void InstallerMain::refresh_and_pump()
{
    if (PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false))
        mm->set_drty(true);
    if (TD15::InstallerGUI* gui = TD15::InstallerGUI::Instance(false))
        gui->refresh();
    if (_engine)
        _engine->run_once();
    if (_pump_hook)
        _pump_hook(_pump_hook_user);
    // Comes last, so a signal that arrived during the round is already in _cancelled when the step
    // looks at it.
    take_signal();
}

void InstallerMain::show_now()
{
    TD15::InstallerGUI* gui = TD15::InstallerGUI::Instance(false);
    // A display that is too slow costs only a log line; the step goes ahead without its box.
    if (gui && !gui->show_now(kShowBoxWithinMs))
        diagnostic_msg("AD16:Installer Main - The display had not shown the step's box after %d ms; going on\n",
                       kShowBoxWithinMs);
}

// The caller owns the box and must end it with close_step_box() or delete.
MBXProgress* InstallerMain::open_step_box(int id, const char* caption, const char* message)
{
    // The message goes through "%s" so that a percent sign in it is not read as a format.
    MBXProgress* box = new MBXProgress(id, PC60::kAnswerCancel, "Cancel", caption, "%s", message);
    box->draw();
    refresh_and_pump();
    _clock.wait_ms(20);
    // A fixed mark, not a measurement: the steps using this box have no progress to report until
    // they end.
    box->set_progress(0.25f);
    // A pump only asks for the drawing, which a busy server may not have answered by the time the
    // step blocks; the pump after it takes the input that came while the box went up.
    show_now();
    refresh_and_pump();
    return box;
}

// The two waits keep the box up for at least 220 ms more, however quick the step was. The box is
// deleted here and the pointer is dead afterwards.
void InstallerMain::close_step_box(MBXProgress* box)
{
    _clock.wait_ms(200);
    box->set_progress(1.0f);
    refresh_and_pump();
    _clock.wait_ms(20);
    delete box;
}

// Checks the payload, the free space and the folder in that order before writing, then writes the
// menu files for an application and last the archive.
int InstallerMain::unpack()
{
    orvt::installer::PayloadView view;
    // A damaged installer is refused before anything is written.
    if (!orvt::installer::read_payload(_payload, _payload_size, &view)) {
        diagnostic_msg("[ ERROR ] AD16:Installer Main - The installer's payload is damaged\n");
        return kWriteFailed;
    }
    // Compares KiB with a fixed minimum; the size of this payload plays no part.
    if (free_space("/tmp") < orvt::installer::kMinFreeKiB)
        return kNoSpace;
    if (!_temp_folder[0])
        return kInternal;
    if (application()) {
        const std::string entry = orvt::installer::desktop_entry(
            orvt::installer::kThisInstaller.code, kApplicationFolder,
            (std::string(orvt::installer::kThisInstaller.code) + "-amd64").c_str(),
            orvt::installer::kThisInstaller.description);
        // Root's menu and icon tools copy these with their mode: readable by everyone, while
        // the folder around them stays the user's alone.
        FILE* e = orvt::installer::create_file_in(_temp_folder, entry_name().c_str(), 0644);
        FILE* i = orvt::installer::create_file_in(_temp_folder, icon_name().c_str(), 0644);
        // When only one file could be opened it is closed here and left in the folder;
        // delete_temp_files() includes its name.
        if (!e || !i) {
            if (e)
                std::fclose(e);
            if (i)
                std::fclose(i);
            return kWriteFailed;
        }
        // Always lets the write go on: these files are written without progress or a chance to
        // cancel.
        auto no_step = [](size_t) { return true; };
        const int re = orvt::installer::write_all(e, reinterpret_cast<const uint8_t*>(entry.data()), entry.size(), 0,
                                                  no_step);
        const int ri = orvt::installer::write_all(i, view.icon, view.icon_size, 0, no_step);
        if (re != 0 || ri != 0)
            return kWriteFailed;
    }
    diagnostic_msg("AD16:Installer Main - Unpacking Files: %08X Bytes\n", unsigned(view.gz_size));
    FILE* f = orvt::installer::create_file_in(_temp_folder, kPayloadName);
    if (!f)
        return kWriteFailed;
    MBXProgress* box = new MBXProgress(orvt::installer::boxes::kUnpacking, PC60::kAnswerCancel, "Cancel", orvt::installer::texts::kUnpackingCaption,
                                       "%s", orvt::installer::texts::kUnpackingMessage);
    box->draw();
    const size_t n = view.gz_size;
    const int rc = orvt::installer::write_all(f, view.gz, n, 8192, [&](size_t i) {
        // Tested before the pump for a cancel that came earlier, and again after it for one the
        // pump itself brought in.
        if (_cancelled)
            return false;
        // The fraction written so far: at 8192 of 81920 bytes the bar stands at 0.1.
        box->set_progress(float(double(i) / double(n)));
        // Up to the next step the bytes are written without a pump: the box is on the screen first.
        if (i == 0)
            show_now();
        refresh_and_pump();
        _clock.wait_ms(20);
        return !_cancelled;
    });
    if (PC60::MessageboxManager* mm = PC60::MessageboxManager::Instance(false))
        mm->set_busy(false);
    box->set_progress(1.0f);
    refresh_and_pump();
    _clock.wait_ms(20);
    delete box;
    // A write stopped by the callback is not an error; _cancelled reports it on the next line.
    if (rc == -2)
        return kWriteFailed;
    return _cancelled ? kCancelled : kDone;
}

// kNoPkexec stands for any tool that extract() cannot do without; _outcome.missing holds which one
// it was.
int InstallerMain::missing_tool(const char* name)
{
    diagnostic_msg("AD16:Installer Main - Error, missing '%s' executable\n", name);
    _outcome.missing = {name};
    return kNoPkexec;
}

// Three routes: a plug-in going to a folder the user can write is copied without pkexec, any other
// plug-in through pkexec, and an application through pkexec with its menu entry and icon.
int InstallerMain::extract()
{
    using namespace orvt::installer;
    const std::string payload = std::string(_temp_folder) + "/" + kPayloadName;
    const char* target = _install_path;
    // Cleared first, because missing_tool() fills in only one field and the rest would still
    // describe an earlier attempt.
    _outcome = {};
    const bool as_user = !application() && folder_writable(target);
    std::string pkexec;
    if (!as_user) {
        const char* folder = find_executable("pkexec");
        if (!folder)
            return missing_tool("pkexec");
        // The folder found already ends in a slash, as the name is simply appended: "/usr/bin/"
        // gives "/usr/bin/pkexec".
        pkexec = std::string(folder) + "pkexec";
    }
    ScriptTools tools;
    // Gives the name of a missing tool, or null when all were found and their paths are in tools.
    if (const char* name = find_script_tools(_tool_folders, _tool_folder_count, &tools))
        return missing_tool(name);
    if (as_user) {
        diagnostic_msg("AD16:Installer Main - Copying files to %s\n", target);
        return run_script(user_plugin_argv(tools, payload, target), false);
    }
    if (!application()) {
        diagnostic_msg("AD16:Installer Main - Copying files to %s\n", target);
        return run_script(pkexec_plugin_argv(pkexec, tools, payload, target), true);
    }
    // The full path of a tool, empty when it is not there.
    auto tool = [this](const char* name) {
        const char* folder = find_executable(name);
        return folder ? std::string(folder) + name : std::string();
    };
    // These two are optional: a missing one leaves an empty path and a note for the end, and the
    // files are copied all the same.
    const std::string icon_tool = tool("xdg-icon-resource"), menu_tool = tool("xdg-desktop-menu");
    std::vector<std::string> no_menu;
    std::string listed;
    for (const auto& [name, path] : {std::pair{"xdg-icon-resource", &icon_tool}, std::pair{"xdg-desktop-menu", &menu_tool}})
        if (path->empty()) {
            no_menu.push_back(name);
            // With both missing the log line ends in 'xdg-icon-resource' 'xdg-desktop-menu', each
            // with its own leading space.
            listed += std::string(" '") + name + "'";
        }
    if (!no_menu.empty())
        diagnostic_msg("AD16:Installer Main - Menu entry and icon skipped, missing tools:%s\n", listed.c_str());
    diagnostic_msg("AD16:Installer Main - Copying files to %s\n", target);
    const int rc = run_script(pkexec_application_argv(pkexec, tools, icon_tool, menu_tool, payload, target,
                                                      std::string(_temp_folder) + "/" + icon_name(),
                                                      std::string(_temp_folder) + "/" + entry_name()),
                              true);
    // In place, but without the tools the user finds it in no menu: said like a failed menu tool.
    if (rc == kDone && !no_menu.empty()) {
        _outcome.what = StepOutcome::What::no_menu_tools;
        _outcome.missing = no_menu;
        return kMenuFailed;
    }
    return rc;
}

// Runs the command to its end, blocking the window meanwhile, and turns its status into a step
// result. Details for the user stay in _outcome.
int InstallerMain::run_script(const orvt::installer::Argv& argv, bool through_pkexec)
{
    using W = orvt::installer::StepOutcome::What;
    int status = -1;
    std::string said;
    const orvt::installer::RunResult r = orvt::installer::run_and_wait(argv, through_pkexec, &status, &said);
    if (through_pkexec)
        diagnostic_msg("AD16:Installer Main - Using pkexec, 'system' returned with %d\n", status);
    // Adds a line end only when the command's own output lacks one.
    if (!said.empty())
        diagnostic_msg("AD16:Installer Main - The copy step wrote:\n%s%s", said.c_str(), said.back() == '\n' ? "" : "\n");
    // Replaces the whole outcome, so the reason can be filled in only after this line.
    _outcome = orvt::installer::script_outcome(r, status);
    switch (_outcome.what) {
    case W::done: return kDone;
    case W::dismissed: return kPasswordDismissed;
    case W::folder_moved:
        diagnostic_msg("[ ERROR ] AD16:Installer Main - Install folder refused: it is not the folder chosen\n");
        return kFolderRefused;
    case W::folder_unsafe:
        diagnostic_msg("[ ERROR ] AD16:Installer Main - Install folder refused: it or a folder above it is "
                       "another user's or writable by others\n");
        return kFolderRefused;
    case W::icon_failed:
    // Both mean that the files were copied and only the menu part failed, which copy_files()
    // counts as in place.
    case W::menu_failed:
        diagnostic_msg("[ ERROR ] AD16:Installer Main - '%s' ended with status %d: the menu entry was not installed\n",
                       _outcome.what == W::icon_failed ? "xdg-icon-resource" : "xdg-desktop-menu",
                       _outcome.tool_status);
        return kMenuFailed;
    case W::failed:
    // extract() sets no_menu_tools itself after this method has returned; the case is named here
    // beside the plain failure.
    case W::no_menu_tools: break;
    }
    _outcome.reason = said;
    return kWriteFailed;
}

int InstallerMain::copy_files()
{
    if (_cancelled)
        return kCancelled;
    // Looked up before the box opens, so a missing tar is answered without a box flashing up.
    if (!find_executable("tar")) {
        diagnostic_msg("AD16:Installer Main - Error, missing 'tar' executable\n");
        return kNoTar;
    }
    // Needs a path from set_install_path() and the folder that unpack() filled.
    if (!_install_path || !_temp_folder[0])
        return kInternal;
    MBXProgress* box = open_step_box(orvt::installer::boxes::kCopying, orvt::installer::texts::kCopyingCaption,
                                     orvt::installer::texts::copying_message());
    // A Cancel that came while the box went up still stops the step before anything is written.
    if (_cancelled) {
        delete box;
        return kCancelled;
    }
    const int rc = extract();
    // The window is not pumped while the copy runs, so a Cancel pressed meanwhile arrives with
    // the next pump, once the copy has ended: from here on it can no longer undo anything.
    _in_place = rc == kDone || rc == kMenuFailed;
    // Nothing was run, so the box goes away without its bar filling up.
    if (rc == kNoPkexec) {
        delete box;
        return rc;
    }
    close_step_box(box);
    // Can be true here only if the copy did not succeed: with the files in place cancel() leaves
    // the flag alone.
    if (_cancelled)
        return kCancelled;
    if (rc == kWriteFailed)
        diagnostic_msg("AD16:Installer Main - Error while attempting to copy files\n");
    return rc;
}

int InstallerMain::remove_temp_files()
{
    MBXProgress* box = open_step_box(orvt::installer::boxes::kRemoving, orvt::installer::texts::kRemovingCaption,
                                     orvt::installer::texts::kRemovingMessage);
    if (_id[0])
        delete_temp_files();
    close_step_box(box);
    // A cancel does not spare the files: they are already deleted when it is reported.
    return _cancelled ? kCancelled : kDone;
}

// Removes only files this installer names itself. A second call does nothing, because the folder
// name is cleared at the end.
void InstallerMain::delete_temp_files()
{
    if (!_temp_folder[0])
        return;
    const std::string icon = icon_name(), entry = entry_name();
    // The payload comes first, so a count of 1 selects it alone for a plug-in, which has no icon
    // or entry. The two strings above must outlive this table of pointers.
    const char* names[] = {kPayloadName, icon.c_str(), entry.c_str()};
    orvt::installer::remove_folder_with(_temp_folder, names, application() ? 3 : 1);
    _temp_folder[0] = 0;
}

// Only tells the user; the state was already set by cancel().
void InstallerMain::user_cancelled()
{
    diagnostic_msg("AD16:Installer Main - User cancelled installation\n");
    TD15::InstallerGUI::show_info(orvt::installer::boxes::kCancelled, orvt::installer::texts::kCancelledCaption,
                                  orvt::installer::texts::kNotCompleteMessage);
}

void InstallerMain::exit_installer()
{
    diagnostic_msg("AD16:Installer Main - Exit installer\n");
    TD15::InstallerGUI::show_info(PC60::kBoxExit, orvt::installer::texts::kExitCaption,
                                  orvt::installer::texts::kNotCompleteMessage);
}

} // namespace AD16
