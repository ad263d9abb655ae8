// The dialogue on output streams that fail part way, after the prompt went
// through: a disk that fills up, a terminal that goes away. glibc's
// fopencookie makes such a stream; the end-to-end tests cover the failures
// that a real file can show.

#include "dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/types.h>

namespace {

const std::string prompt = "Unesite 3 koeficijenta kvadratne jednacine: ";
const std::string two_roots = "Jednacina ima 2 resenja: (x1 = 2) (x2 = 1).\n";
const std::string write_failed = "Greska: ispis rezultata nije uspeo.\n";

// Takes the first `room` bytes written to it, then fails every write.
struct sink {
    std::size_t room;
    std::string written;
};

ssize_t sink_write(void* cookie, const char* buf, std::size_t size)
{
    sink& s = *static_cast<sink*>(cookie);
    if (s.written.size() + size > s.room) {
        errno = ENOSPC;
        return -1;
    }
    s.written.append(buf, size);
    return static_cast<ssize_t>(size);
}

struct outcome {
    int status;
    std::string out, err;
};

outcome run(std::size_t room, int buffering)
{
    std::string input = "1 -3 2\n";
    std::FILE* in = fmemopen(&input[0], input.size(), "r");
    sink out_sink{room, {}}, err_sink{std::string::npos, {}};
    const cookie_io_functions_t io{nullptr, sink_write, nullptr, nullptr};
    std::FILE* out = fopencookie(&out_sink, "w", io);
    std::FILE* err = fopencookie(&err_sink, "w", io);
    EXPECT_TRUE(in && out && err);
    std::setvbuf(out, nullptr, buffering, BUFSIZ);
    const int status = run_dialogue(in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return {status, out_sink.written, err_sink.written};
}

struct buffering_case {
    const char* why;
    int mode;
};

// Where the failed write shows depends on the buffering: a full buffer holds
// the result until the final flush, a line buffer (a terminal's) or none
// makes printf itself write, and the flush after it then has nothing to do.
const buffering_case buffering_cases[] = {
    {"fully buffered: the final flush fails", _IOFBF},
    {"line buffered: printf's own write fails", _IOLBF},
    {"unbuffered: printf's own write fails", _IONBF},
};

TEST(Dialogue, ResultThatCannotBeWrittenAfterThePromptIsAFailure)
{
    for (const buffering_case& t : buffering_cases) {
        SCOPED_TRACE(t.why);
        const outcome r = run(prompt.size(), t.mode);
        EXPECT_EQ(r.status, status_error);
        EXPECT_EQ(r.out, prompt);
        EXPECT_EQ(r.err, write_failed);
    }
}

TEST(Dialogue, StreamWithRoomTakesTheWholeDialogue)
{
    for (const buffering_case& t : buffering_cases) {
        SCOPED_TRACE(t.why);
        const outcome r = run(prompt.size() + two_roots.size(), t.mode);
        EXPECT_EQ(r.status, status_ok);
        EXPECT_EQ(r.out, prompt + two_roots);
        EXPECT_EQ(r.err, "");
    }
}

}  // namespace
