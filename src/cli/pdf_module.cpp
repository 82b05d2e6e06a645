// The module quillory-cli loads for PDF output: the page renderer, with the
// libraries it needs, behind a plain C interface.
#include "cli/pdf_module.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "render/font_maps.h"
#include "render/pdf.h"
#include "resume/outline_json.h"

namespace {

constexpr const char* out_of_memory = "not enough memory to lay out the PDF";

// What one rendering came to: the PDF's bytes, or why there are none.
struct Outcome {
    bool ok = false;
    std::string bytes;  // the PDF, or the message
};

Outcome render(const char* json, std::size_t size) {
    try {
        // This process sets pages and nothing else.
        quillory::render::make_own_fonts_the_default();
        const auto request = quillory::resume::outline_from_json(std::string_view(json, size));
        if (!request) return {false, "the outline is unusable: " + request.error()};
        auto pdf = quillory::render::render_pdf(request->outline, request->choice);
        if (!pdf) return {false, pdf.error()};
        return {true, std::move(pdf).value()};
    } catch (const std::bad_alloc&) {
        return {false, out_of_memory};
    }
}

// GLib ends the process when an allocation fails. Where the process runs
// under a memory limit, rendering runs in a child process of its own, and a
// child that ran out is told apart from one that failed otherwise.
bool memory_is_limited() {
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
    }
    return false;
}

int child_report = -1;  // the pipe end a child writes its outcome to

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void note_out_of_memory(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
    // Only GLib's own "failed to allocate" ends up here as an error; say so before it aborts.
    if (message && std::strstr(message, "alloc")) write_all(child_report, "M", 1);
}

[[noreturn]] void render_as_child(int report, const char* json, std::size_t size) {
    child_report = report;
    // What the libraries say as memory runs out (GLib's last words, say) is
    // not the program's to print: the parent tells what happened in one line.
    if (const int nowhere = ::open("/dev/null", O_WRONLY); nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL), note_out_of_memory,
                      nullptr);
    const Outcome outcome = render(json, size);
    const char tag = outcome.ok ? 'P' : (outcome.bytes == out_of_memory ? 'M' : 'E');
    const bool sent = write_all(report, &tag, 1) && write_all(report, outcome.bytes.data(), outcome.bytes.size());
    ::_exit(sent ? 0 : 1);
}

Outcome render_in_child(const char* json, std::size_t size) {
    int ends[2];
    if (::pipe(ends) != 0) return {false, std::string("could not start the PDF writer: ") + std::strerror(errno)};
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        return {false, error == ENOMEM ? out_of_memory : std::string("could not start the PDF writer: ") +
                                                              std::strerror(error)};
    }
    if (child == 0) {
        ::close(ends[0]);
        render_as_child(ends[1], json, size);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!report.empty() && report.front() == 'M') return {false, out_of_memory};
    if (finished && !report.empty() && report.front() == 'P') return {true, report.substr(1)};
    if (finished && !report.empty() && report.front() == 'E') return {false, report.substr(1)};
    // Killed for its memory by the system, or stopped by a library whose
    // allocation failed (GLib stops at a breakpoint, others abort or crash):
    // under a memory limit, that is what these mean.
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGKILL || WTERMSIG(status) == SIGABRT ||
                                WTERMSIG(status) == SIGTRAP || WTERMSIG(status) == SIGSEGV ||
                                WTERMSIG(status) == SIGBUS))
        return {false, out_of_memory};
    if (WIFSIGNALED(status))
        return {false, "the PDF writer stopped unexpectedly (signal " + std::to_string(WTERMSIG(status)) + ")"};
    return {false, "the PDF writer stopped unexpectedly"};
}

char* copy_out(const std::string& bytes) {
    char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    return copy;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int quillory_pdf_render(const char* outline_json,
                                                                          std::size_t json_size, char** pdf,
                                                                          std::size_t* pdf_size, char** error) {
    *pdf = nullptr;
    *pdf_size = 0;
    *error = nullptr;
    const Outcome outcome = memory_is_limited() ? render_in_child(outline_json, json_size)
                                                : render(outline_json, json_size);
    char* copy = copy_out(outcome.bytes);
    if (!copy) {
        // Not even the message fits: a static one, which the free entry knows not to free.
        *error = const_cast<char*>(out_of_memory);
        return 0;
    }
    if (!outcome.ok) {
        *error = copy;
        return 0;
    }
    *pdf = copy;
    *pdf_size = outcome.bytes.size();
    return 1;
}

extern "C" __attribute__((visibility("default"))) void quillory_pdf_free(void* memory) {
    if (memory != static_cast<const void*>(out_of_memory)) std::free(memory);
}
