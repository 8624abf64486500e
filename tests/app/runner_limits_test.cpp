#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

using vantorel_test::Run;
using vantorel_test::runVantorel;

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-limits-XXXXXX").string();
  return mkdtemp(tpl.data());
}

// Starts the runner with standard input held open, reads what it prints (stdout and stderr)
// until `marker` shows, sends `signal`, then reads the rest and waits for the end. A runner that
// ignores the signal is killed after two minutes (status 137) rather than hanging the suite;
// the watchdog passes the signal on and returns the runner's own status.
Run runAndSignal(const std::string& args, const std::string& marker, int signal) {
  Run r;
  int out[2];
  int in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return r;
  std::string cmd =
      "exec timeout -s KILL 120 " + std::string(VANTOREL_TEST_BINARY_DIR) + "/vantorel " + args;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  bool sent = false;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    r.out.append(buf, static_cast<size_t>(n));
    if (!sent && r.out.find(marker) != std::string::npos) {
      kill(pid, signal);
      sent = true;
    }
  }
  close(out[0]);
  close(in[1]);
  int rc = 0;
  waitpid(pid, &rc, 0);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (!sent) r.out += "\n(the marker never showed)";
  return r;
}

class RunnerLimitsTest : public ::testing::Test {
protected:
  void SetUp() override { data = tempDir(); }
  void TearDown() override { std::filesystem::remove_all(data); }
  std::string file(const std::string& name, const std::string& text) {
    std::ofstream(data + "/" + name) << text;
    return data + "/" + name;
  }
  std::string data;
};

// Ctrl-C and SIGTERM end a run as a quit does: the preferences saved, the summary and the result
// so far printed, and the status of the signal.
TEST_F(RunnerLimitsTest, AStopSignalEndsTheRunCleanly) {
  struct Case {
    const char* args;
    const char* marker;
    int signal;
    int status;
    const char* last; // the end of the output
    bool played;      // frames ran, so the start-up's answers are in the preferences
  };
  for (auto c :
       {Case{"--missions 3", "mission start", SIGINT, 130,
             "stopped by SIGINT after 0 of 3 missions\n"
             "result: none (no mission was finished)\n",
             true},
        Case{"--console", "clickable:", SIGTERM, 143, "vantorel: stopped by SIGTERM\n", true},
        // Before the first frame.
        Case{"--seconds 100000", "Preferences: no file", SIGINT, 130,
             "vantorel: stopped by SIGINT\n", false}}) {
    SCOPED_TRACE(c.args);
    std::filesystem::remove_all(data);
    auto r = runAndSignal("--data " + data + " " + c.args, c.marker, c.signal);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find("vantorel: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" frames, "), std::string::npos) << "the summary line\n" << r.out;
    ASSERT_GE(r.out.size(), std::string(c.last).size());
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(c.last).size()), c.last) << r.out;
    EXPECT_EQ(std::filesystem::exists(data + "/prefs.json"), c.played) << "the preferences saved";
  }
}

// A cap on the game time that stops the missions asked says so, above the result so far.
TEST_F(RunnerLimitsTest, ARunStoppedByTheTimeCapSaysSoAndFails) {
  struct Case {
    const char* args;
    const char* end;
  };
  for (auto c : {Case{"--max-seconds 5", "stopped at the time cap after 0 of 1 missions\n"
                                         "result: none (no mission was finished)\n"},
                 Case{"--seed 1 --missions 2 --max-seconds 40",
                      "stopped at the time cap after 1 of 2 missions\nresult: win mode=SniperMode "
                      "map=1 level=1"}}) {
    SCOPED_TRACE(c.args);
    std::filesystem::remove_all(data);
    auto r = runVantorel("--data " + data + " " + c.args);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.end), std::string::npos) << r.out;
  }
}

// On the store's path a level past the best reached is refused before any tap; --mode takes it.
TEST_F(RunnerLimitsTest, ALevelPastTheBestReachedIsRefusedOnTheStorePath) {
  auto r = runVantorel("--data " + data + " --level 5");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("vantorel: bad value \"5\" for --level (the best level reached on map 1 "
                       "is 1)\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("tap "), std::string::npos) << r.out;

  auto reached = runVantorel("--data " + data + " --level 1 --max-seconds 12");
  EXPECT_NE(reached.out.find("mission start: SniperMode map 1 level 1"), std::string::npos)
      << reached.out;

  auto direct = runVantorel("--data " + data + " --mode SniperMode --level 5 --max-seconds 3");
  EXPECT_NE(direct.out.find("mission start: SniperMode map 1 level 5"), std::string::npos)
      << direct.out;
}

// --crash-at kills a scripted or interactive run too, before its summary.
TEST_F(RunnerLimitsTest, CrashAtKillsScriptedAndConsoleRuns) {
  std::string steps = file("steps.txt", "wait 5\n");
  for (std::string args : {"--script " + steps, "--console < " + steps}) {
    SCOPED_TRACE(args);
    auto r = runVantorel("--data " + data + " --crash-at 1 " + args);
    EXPECT_EQ(r.status, 128 + SIGKILL) << "the shell's status of a kill\n" << r.out;
    EXPECT_EQ(r.out.find(" frames, "), std::string::npos) << r.out;
    auto whole = runVantorel("--data " + data + " " + args);
    EXPECT_EQ(whole.status, 0) << whole.out;
    EXPECT_NE(whole.out.find(" frames, "), std::string::npos) << whole.out;
  }
}

// Every kind of run keeps the debug log's info lines off stderr unless asked; trace lines say
// what they are.
TEST_F(RunnerLimitsTest, StderrCarriesOnlyWarningsUnlessAsked) {
  std::string steps = file("steps.txt", "wait 0.5\n");
  for (std::string args : {std::string("--frames 30"), std::string("--seconds 0.5"),
                           "--script " + steps, "--console < " + steps}) {
    SCOPED_TRACE(args);
    auto quiet = runVantorel("--data " + data + " " + args);
    EXPECT_EQ(quiet.status, 0) << quiet.out;
    EXPECT_EQ(quiet.out.find("[info]"), std::string::npos) << quiet.out;
    auto verbose = runVantorel("--data " + data + " --verbose " + args);
    EXPECT_NE(verbose.out.find("[info] InitSDK"), std::string::npos) << verbose.out;
    EXPECT_EQ(verbose.out.find("trace: "), std::string::npos) << verbose.out;
    auto traced = runVantorel("--data " + data + " --trace " + args);
    EXPECT_NE(traced.out.find("[info] trace: scene load UI2 (index 0)\n"), std::string::npos)
        << traced.out;
  }
}

} // namespace
