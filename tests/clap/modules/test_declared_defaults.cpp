// Protects "a host's reset to default changes nothing on a new instance": in every product's built
// VST3 and CLAP modules, each parameter's declared default equals the value a new instance has,
// and a new instance sounds exactly as one reset to its declared defaults.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_recording.h"

namespace {

using host_common::Audio;
using test_support::first_stereo_difference;
using test_support::run_host;

struct Format {
  const char* name;
  const char* host;
  const char* extension;
  const char* title_key;  // the key the host prints a parameter's name under
};
const Format kFormats[] = {{"VST3", ORVT_VST3HOST, ".vst3", "title"}, {"CLAP", ORVT_CLAPHOST, ".clap", "name"}};

std::vector<std::string> products() {
  std::vector<std::string> codes;
  std::istringstream list(ORVT_CLAP_PRODUCTS);
  for (std::string code; std::getline(list, code, ',');) codes.push_back(code);
  return codes;
}

// The host's "key=value" lines, the last value of each key kept.
std::map<std::string, std::string> report_of(const std::string& command) {
  std::map<std::string, std::string> lines;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const size_t eq = line.find('=');
    if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 1);
  }
  EXPECT_EQ(pclose(out), 0) << command;
  return lines;
}

struct DeclaredDefaults : ::testing::TestWithParam<std::tuple<std::string, int>> {
  const std::string code = std::get<0>(GetParam());
  const Format& format = kFormats[std::get<1>(GetParam())];
  const std::string module = std::string(ORVT_DIST) + "/" + code + format.extension;

  std::string command(const std::string& options) const {
    return std::string(format.host) + " '" + module + "' " + options;
  }
};

// The VST3 host hands the controller the new processor's state, as hosts do on insert, so the
// value it reads back is the one the processor runs with.
TEST_P(DeclaredDefaults, EveryParameterIsDeclaredAtTheValueANewInstanceHas) {
  const auto report = report_of(command("--params"));
  ASSERT_TRUE(report.count("params.count")) << command("--params");
  const int count = std::stoi(report.at("params.count"));
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    const std::string k = "param." + std::to_string(i) + ".";
    ASSERT_TRUE(report.count(k + "default") && report.count(k + "value")) << k;
    EXPECT_EQ(report.at(k + "default"), report.at(k + "value"))
        << code << " " << format.name << " \"" << report.at(k + format.title_key) << "\" (id " << report.at(k + "id")
        << "): declared default against a new instance's value";
  }
}

TEST_P(DeclaredDefaults, ANewInstanceSoundsAsOneResetToItsDeclaredDefaults) {
  const std::string scratch = std::string(ORVT_SCRATCH) + "/defaults_" + code + "_" + format.name;
  const std::string common = "--process --signal pink --rate 48000 --block 512 --seconds 0.25 --out '";
  const Audio fresh = run_host(command(common + scratch + "_new.wav' >/dev/null"), scratch + "_new.wav");
  const Audio reset =
      run_host(command("--defaults " + common + scratch + "_reset.wav' >/dev/null"), scratch + "_reset.wav");
  ASSERT_GT(fresh.frames(), 0u);
  EXPECT_EQ(first_stereo_difference(fresh, reset), fresh.frames()) << code << " " << format.name;
}

INSTANTIATE_TEST_SUITE_P(EveryModule, DeclaredDefaults,
                         ::testing::Combine(::testing::ValuesIn(products()), ::testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + kFormats[std::get<1>(info.param)].name;
                         });

}  // namespace
