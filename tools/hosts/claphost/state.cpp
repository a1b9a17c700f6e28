// State round trips through streams that move data whole, in small pieces, end short or fail;
// and state files for records a test writes by hand.
#include <fstream>
#include <iterator>

#include "tools/hosts/claphost/session.h"

namespace claphost {

namespace {
// Sends the plug-in's state through memory streams that split, shorten or break the data, and
// reports what was accepted and what changed. saveState() and loadState() wrap the two calls of
// the extension, and the other methods judge settings by comparing the bytes of a fresh save. Both
// wrappers need _state, which is why roundTripState() and stateFiles() return early without it.
std::string hex_bytes(const std::vector<unsigned char>& b, size_t max = 64) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < b.size() && i < max; ++i) {
    s += kHex[b[i] >> 4];
    s += kHex[b[i] & 15];
  }
  return s;
}
std::string yes(bool b) { return b ? "true" : "false"; }
}  // namespace

std::vector<unsigned char> Session::saveState() {
  OutputStream s;
  // A failed save gives an empty vector, which callers cannot tell from a state of no bytes.
  if (!_state->save(_plugin, s.clap())) return {};
  return s.bytes;
}

bool Session::loadState(const std::vector<unsigned char>& bytes, uint64_t chunk, int64_t limit, bool broken) {
  InputStream s;
  s.bytes = bytes;
  s.chunk = chunk;
  s.limit = limit;
  s.broken = broken;
  return _state->load(_plugin, s.clap());
}

void Session::roundTripState() {
  if (!_state) {
    _r.line("state", "no extension");
    return;
  }
  const std::vector<unsigned char> a = saveState();
  _r.line("state.bytes", std::to_string(a.size()));
  _r.line("state.hex", hex_bytes(a));
  {
    OutputStream s;
    s.chunk = 1;
    const bool ok = _state->save(_plugin, s.clap());
    _r.line("state.save.chunk1", yes(ok));
    _r.line("state.save.chunk1.same", s.bytes == a ? "yes" : "no");
  }
  {
    OutputStream s;
    s.chunk = 3;
    // Pieces of 3 bytes with the failure set at half the size: a state of 40 bytes gets 20 as its
    // limit.
    s.failAfter = static_cast<int64_t>(a.size() / 2);
    _r.line("state.save.failing", yes(_state->save(_plugin, s.clap())));
  }

  // A second state B to stand in for "the current settings": the first parameter moved through
  // flush, the way a host sets a value while not processing.
  std::vector<unsigned char> b = a;
  if (_params && _params->count(_plugin) > 0) {
    clap_param_info_t p{};
    if (_params->get_info(_plugin, 0, &p)) {
      InputEvents in;
      // For a range of 0 to 10 this sets 1.23.
      in.add_param(p.id, p.min_value + 0.123 * (p.max_value - p.min_value), 0);
      _params->flush(_plugin, in.clap(), nullptr);
      b = saveState();
    }
  }
  // After a "no" here the later comparisons say little, since A and B cannot be told apart.
  _r.line("state.b_differs", b != a ? "yes" : "no");

  // Each refused load must leave B in place.
  auto unchanged = [&] { return saveState() == b; };
  std::string accepted, changed;
  // Tries each cut from nothing up to one byte short of the whole; a state of 3 bytes is offered
  // as 0, 1 and 2.
  for (size_t len = 0; len < a.size(); ++len) {
    if (loadState(a, 0, static_cast<int64_t>(len))) append_item(accepted, std::to_string(len));
    if (!unchanged()) {
      append_item(changed, std::to_string(len));
      // Puts B back, so one bad length is not counted again for the lengths after it.
      loadState(b);
    }
  }
  _r.line("state.short.accepted", accepted.empty() ? "none" : accepted);
  _r.line("state.short.changed", changed.empty() ? "none" : changed);
  _r.line("state.broken", yes(loadState(a, 0, -1, true)));
  _r.line("state.broken.unchanged", unchanged() ? "yes" : "no");

  _r.line("state.load.chunk1", yes(loadState(a, 1)));
  _r.line("state.load.chunk1.same", saveState() == a ? "yes" : "no");
  // Back to B before the next load of A, otherwise a load that did nothing would still compare as
  // the same.
  loadState(b);
  _r.line("state.load.chunk3", yes(loadState(a, 3)));
  _r.line("state.load.chunk3.same", saveState() == a ? "yes" : "no");
  loadState(b);
  _r.line("state.load", yes(loadState(a)));
  _r.line("state.load.same", saveState() == a ? "yes" : "no");
  _r.line("host.mark_dirty", std::to_string(_host.markDirty));
}

void Session::stateFiles() {
  if (!_state) return;
  if (!_o.loadStateFile.empty()) {
    std::ifstream f(_o.loadStateFile, std::ios::binary);
    if (!f) {
      _r.fail("cannot read " + _o.loadStateFile);
      return;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::vector<unsigned char> before = saveState();
    _r.line("state.file.load", yes(loadState(bytes)));
    // Compared whether or not the load was accepted; a file that holds the current settings also
    // gives yes.
    _r.line("state.file.unchanged", saveState() == before ? "yes" : "no");
  }
  if (!_o.saveStateFile.empty()) {
    const std::vector<unsigned char> bytes = saveState();
    std::ofstream f(_o.saveStateFile, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, as writing to a failed stream leaves it
    // failed.
    if (!f) _r.fail("cannot write " + _o.saveStateFile);
    _r.line("state.file.saved", std::to_string(bytes.size()));
  }
}

}  // namespace claphost
