// The game as a desktop ends it: SIGTERM (a logout, `timeout`) and SIGINT (Ctrl+C) end the game
// as a closed window does, also in window mode, where the close box does nothing. The built game
// runs in a child process on the offscreen driver, in a run-time tree of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/binfile.h"
#include "support/platform_fixture.h"

namespace fs = std::filesystem;

namespace {

using clock_type = std::chrono::steady_clock;

// Waits up to `limit` for the child to end; its wait status, or -1 when it is still running.
int wait_for_exit(pid_t pid, clock_type::duration limit) {
  const auto until = clock_type::now() + limit;
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    if (clock_type::now() >= until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(GameSignals, SigtermOrSigintOnTheTitleScreenEndsTheGame) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
    temp_dir dir({"settei", "data"});
    write_bytes("settei/windowmode.dat", std::string(1, '\1'));  // window mode: no close box
    fs::copy(PYD_SOURCE_DIR "/assets/data/name", "data/name", fs::copy_options::recursive);
    const std::string last_setting = "settei/seichouryokusettei.dat";  // the last file start-up makes

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::freopen("game_stderr.txt", "w", stderr);  // the missing runner models are reported there
      ::execl(PYD_GAME_BINARY, PYD_GAME_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Start-up is done once its last settings file exists; the title then waits for a key. The
    // bounds below only catch a game that hangs: however busy the machine, no outcome hangs on them.
    const auto until = clock_type::now() + std::chrono::seconds(300);
    int early = -1;
    while (!fs::exists(last_setting) && clock_type::now() < until &&
           (early = wait_for_exit(pid, std::chrono::milliseconds(20))) == -1) {
    }
    ASSERT_EQ(early, -1) << "the game ended during start-up";
    if (!fs::exists(last_setting)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      FAIL() << "start-up did not make " << last_setting << " within 300 s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the title is shown
    ASSERT_EQ(wait_for_exit(pid, std::chrono::milliseconds(0)), -1) << "the game ended by itself";

    ::kill(pid, sig);
    const int status = wait_for_exit(pid, std::chrono::seconds(300));
    if (status == -1) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      ADD_FAILURE() << "the game was still running 300 s after the signal";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_FALSE(file_exists("save/save5.dat"));  // a closed window saves nothing
  }
}

}  // namespace
