// The interactive session at a terminal: tessaline runs on a pseudo-terminal, and each line is
// typed once the prompt for it shows, as a person types them; libedit reads the lines.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

namespace {

class Terminal {
public:
  Terminal() {
    child_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      setenv("TERM", "dumb", 1);
      execl(TESSALINE_PROGRAM, "tessaline", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    if (child_ > 0 && !exited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }
  bool started() const { return child_ > 0; }

  // Reads until the screen so far ends with `text`, or the program ends; false when neither
  // happens within a generous while (the program hangs).
  bool readUntil(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!screen_.ends_with(text)) {
      pollfd p{terminal_, POLLIN, 0};
      if (std::chrono::steady_clock::now() > deadline || poll(&p, 1, 1000) < 0) return false;
      if (!(p.revents & (POLLIN | POLLHUP))) continue;
      char buffer[512];
      const ssize_t n = read(terminal_, buffer, sizeof buffer);
      if (n <= 0) return false; // the program closed the terminal
      screen_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  // Types once libedit reads keys one by one: a terminal still in line mode when libedit takes
  // it over would have what was typed ahead discarded.
  void type(const std::string& keys) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    termios modes{};
    while (tcgetattr(terminal_, &modes) == 0 && (modes.c_lflag & ICANON) &&
           std::chrono::steady_clock::now() < deadline)
      usleep(1000);
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Sends keys at once, as a person presses Ctrl-C while a statement runs.
  void press(const std::string& keys) {
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Waits for the program's end; its exit status, -1 when it did not exit normally or had not
  // ended within a generous while (it is then killed).
  int status() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1; // the destructor kills it
      usleep(10000);
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& screen() const { return screen_; }

private:
  int terminal_ = -1;
  pid_t child_ = -1;
  bool exited_ = false;
  std::string screen_;
};

TEST(Terminal, RunsAnInteractiveSession) {
  Terminal t;
  ASSERT_TRUE(t.started());
  struct Line {
    const char* typed;
    const char* prompt; // what shows before the next line may be typed
  } lines[] = {
      {"Var x As Integer = 14", "\n> "},
      {"If x > 1 Then", "...> "},
      {"Print \"big\" + \"ger\"", "...> "},
      {"End If", "bigger\r\n> "},
      {"x * 3", "42\r\n> "},
      {"Print y", "y is not declared\r\n> "},
      {"Function Next1(n As Integer) As Integer", "...> "},
      {"Return n + 1", "...> "},
      {"End Function", "> "},
      {"Next1(x) * 100", "1500\r\n> "},
      // Line editing: Ctrl-P brings back the line before, Ctrl-A goes to its start.
      {"\x10\x01Print 2 + ", "1502\r\n> "},
  };
  ASSERT_TRUE(t.readUntil("> ")) << t.screen();
  for (const Line& l : lines) {
    t.type(std::string(l.typed) + "\r");
    ASSERT_TRUE(t.readUntil(l.prompt)) << "after " << l.typed << ":\n" << t.screen();
  }
  t.type("\x04"); // Ctrl-D on an empty line ends the session
  t.readUntil("\n\n");
  EXPECT_EQ(t.status(), 0) << t.screen();
}

// Ctrl-C stops a plug-in's long call as it stops a loop: the region of a scribble whose million
// crossings take seconds ends, the region is not made, and the session goes on.
TEST(Terminal, CtrlCStopsALongRegionOperation) {
  Terminal t;
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.readUntil("> ")) << t.screen();
  // Each line waits for its own echo and the prompt after it: the block's, or the session's once
  // the loop is done (however slowly this build runs it).
  const struct {
    const char* typed;
    const char* prompt;
  } lines[] = {
      {"Var p As New PolygonF", "> "},
      {"Var seed As Integer = 12345", "> "},
      {"For k As Integer = 1 To 8000", "...> "},
      {"seed = (seed * 1103515245 + 12345) Mod 2147483648", "...> "},
      {"p.Add(seed Mod 1000, (seed \\ 1000) Mod 1000)", "...> "},
      {"Next", "> "},
      {"Var r As RegionF", "> "},
  };
  for (const auto& l : lines) {
    t.type(std::string(l.typed) + "\r");
    ASSERT_TRUE(t.readUntil(std::string(l.typed) + "\r\n" + l.prompt)) << t.screen();
  }
  t.type("r = New RegionF(p, 1)\r");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.press("\x03");
  ASSERT_TRUE(t.readUntil(": stopped by Ctrl-C\r\n> ")) << t.screen();
  t.type("Print r Is Nil, p.CornerCount\r");
  ASSERT_TRUE(t.readUntil("True 8000\r\n> ")) << t.screen();
  t.type("\x04");
  t.readUntil("\n\n");
  EXPECT_EQ(t.status(), 0) << t.screen();
}

// Ctrl-C stops the statement that runs, not the session: its variables stay, and so does the
// session at the prompt.
TEST(Terminal, CtrlCStopsTheRunningStatement) {
  Terminal t;
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.readUntil("> ")) << t.screen();
  for (const char* line : {"Var n As Integer", "Do", "n += 1", "If n = 1 Then Print \"looping\""}) {
    t.type(std::string(line) + "\r");
    ASSERT_TRUE(t.readUntil("> ")) << t.screen();
  }
  t.type("Loop\r");
  ASSERT_TRUE(t.readUntil("looping\r\n")) << t.screen();
  t.press("\x03");
  // Stopped at whichever statement of the loop ran then, named by its line.
  ASSERT_TRUE(t.readUntil(": stopped by Ctrl-C\r\n> ")) << t.screen();
  EXPECT_TRUE(
      std::regex_search(t.screen(), std::regex("line [0-9]+, column [0-9]+: stopped by Ctrl-C")))
      << t.screen();
  t.type("Print n > 1\r");
  ASSERT_TRUE(t.readUntil("True\r\n> ")) << t.screen();
  // At the prompt, Ctrl-C drops the line and the block typed so far, and a new prompt shows.
  t.type("If n > 2 Then\r");
  ASSERT_TRUE(t.readUntil("...> ")) << t.screen();
  t.type("Print \"dropped\"\x03");
  ASSERT_TRUE(t.readUntil("\r\n> ")) << t.screen();
  t.type("Print n > 2\r");
  ASSERT_TRUE(t.readUntil("True\r\n> ")) << t.screen();
  EXPECT_EQ(t.screen().find("dropped\r\n"), std::string::npos) << t.screen();
  t.type("\x04");
  t.readUntil("\n\n");
  EXPECT_EQ(t.status(), 0) << t.screen();
}

} // namespace
