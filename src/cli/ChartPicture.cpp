/*
 * Runs a chart renderer as a child process and reports how it ended and what it wrote to standard
 * error. One function turns a cast request into the argument list; the other spawns the program
 * with that list and an offscreen environment, reads the pipe to its end, then reaps the child.
 * The order matters: the parent's write end must be closed before reading, and reading must finish
 * before waiting.
 */
#include "cli/ChartPicture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "casting/RequestOptions.h"

extern char** environ;

namespace orv {
namespace {

constexpr std::string_view kPlatformVariable = "QT_QPA_PLATFORM=";

// The environment of this process with Qt's platform set to offscreen: no display is needed.
std::vector<std::string> offscreenEnvironment() {
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        // An inherited setting is left out, so the variable occurs once and no earlier entry can
        // shadow the one appended below.
        if (std::string_view(*entry).starts_with(kPlatformVariable)) continue;
        variables.emplace_back(*entry);
    }
    variables.emplace_back(std::string(kPlatformVariable) + "offscreen");
    return variables;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged. The
// closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Empty lines are dropped and a last line without a line break still counts: "a\r\n\nb" gives "a"
// and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The file actions and the pipe of one spawn, released however it ends.
class SpawnSetup {
  public:
    SpawnSetup() { ready_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnSetup() {
        if (ready_) posix_spawn_file_actions_destroy(&actions_);
        closeEnd(0);
        closeEnd(1);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Standard error to the pipe, standard output to /dev/null; errno-style code or 0.
    int prepare() {
        if (!ready_) return ENOMEM;
        // Close-on-exec keeps both pipe ends out of the new program; the duplicate made on
        // standard error does not inherit the flag and stays open there.
        if (pipe2(pipe_, O_CLOEXEC) != 0) return errno;
        if (const int e = posix_spawn_file_actions_adddup2(&actions_, pipe_[1], STDERR_FILENO))
            return e;
        return posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    int readEnd() const { return pipe_[0]; }
    void closeEnd(int end) {
        if (pipe_[end] >= 0) close(pipe_[end]);
        // Marking the end as closed lets the destructor call this again without closing a
        // descriptor number that has since been reused.
        pipe_[end] = -1;
    }

  private:
    posix_spawn_file_actions_t actions_{};
    bool ready_ = false;
    int pipe_[2] = {-1, -1};
};

Outcome<RenderRun> cannotRun(const std::filesystem::path& program, int error) {
    return Outcome<RenderRun>::failure("cannot run " + program.string() + ": " +
                                       std::strerror(error));
}

}  // namespace

std::vector<std::string> renderArguments(const std::filesystem::path& file, int scale,
                                         const std::filesystem::path& dataFolder,
                                         const CastRequest& request) {
    std::vector<std::string> arguments{"--render-chart", file.string()};
    if (scale > 0) arguments.insert(arguments.end(), {"--scale", std::to_string(scale)});
    if (!dataFolder.empty()) arguments.insert(arguments.end(), {"--data", dataFolder.string()});
    // Separates the renderer's own options from the request's: file a.png, scale 2 and no data
    // folder give --render-chart a.png --scale 2 --, then the request's options.
    arguments.emplace_back("--");
    const std::vector<std::string> options = requestOptions(request);
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

Outcome<RenderRun> runChartRenderer(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = offscreenEnvironment();
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> environmentPointers = pointersTo(environment);

    SpawnSetup setup;
    if (const int error = setup.prepare()) return cannotRun(program, error);
    pid_t child = 0;
    // posix_spawn returns its error code instead of setting errno, and takes the path as it
    // stands, without searching PATH.
    if (const int error = posix_spawn(&child, program.c_str(), setup.actions(), nullptr,
                                      argvPointers.data(), environmentPointers.data())) {
        return cannotRun(program, error);
    }
    setup.closeEnd(1);  // the child's copy is the only writer left: the read ends at its exit

    std::string errors;
    char buffer[4096];
    // Drained before waitpid, since a child that fills the pipe blocks until someone reads. An
    // interrupted read is retried; any other error ends the loop and keeps what has arrived.
    for (;;) {
        const ssize_t got = read(setup.readEnd(), buffer, sizeof buffer);
        if (got > 0) {
            errors.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return cannotRun(program, errno);
    }
    RenderRun run;
    run.messages = linesOf(errors);
    // An exit code of 3 gives status 3; a child killed by SIGKILL gives status -1 and signal 9.
    if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    } else {
        run.status = -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return run;
}

}  // namespace orv
