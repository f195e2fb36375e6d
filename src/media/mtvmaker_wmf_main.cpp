// mtvmaker-wmf: draws one Windows metafile, read from standard input, as a
// PNG on standard output. The program runs it as a child process (see
// wmf_picture.h) because libwmf can crash or loop forever on a forged file;
// the limits set here end such a drawing even when nobody is watching.
//
// Exit status: 0 with the PNG written; 10 + WmfFailure when it could not be
// drawn (nothing written).
#include "media/wmf_drawing.h"

#include <cstdio>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

// Defined only when the AddressSanitizer runtime is linked in.
extern "C" void __asan_init() __attribute__((weak));

namespace {

using mtv::media::WmfFailure;

constexpr size_t kMaxInputBytes = size_t(256) << 20;
constexpr rlim_t kCpuSeconds = 4;
constexpr rlim_t kAddressSpaceBytes = rlim_t(2) << 30;

// The runtime is linked in whether or not this file was compiled for it
// (the fuzz build instruments only the libraries).
bool addressSanitizerLinked() { return __asan_init != nullptr; }

void limitSelf() {
    // SIGXCPU at the soft limit, SIGKILL a second later.
    const rlimit cpu{kCpuSeconds, kCpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // AddressSanitizer reserves terabytes of address space for its shadow
    // memory; its builds rely on the parent's wall-clock limit alone.
    if (!addressSanitizerLinked()) {
        const rlimit memory{kAddressSpaceBytes, kAddressSpaceBytes};
        setrlimit(RLIMIT_AS, &memory);
    }
}

bool readAll(std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) return false;
        if (bytes.size() + size_t(n) > kMaxInputBytes) return false;
        bytes.append(buffer, size_t(n));
    }
}

bool writeAll(const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + written, bytes.size() - written);
        if (n <= 0) return false;
        written += size_t(n);
    }
    return true;
}

int failed(WmfFailure why) { return mtv::media::kWmfFailureStatusBase + int(why); }

}  // namespace

// In sanitizer builds: the process ends right after its one drawing, and
// libwmf keeps what it allocated on a refused file; an exit-time leak report
// would turn a drawn picture into a failed status.
extern "C" int __lsan_is_turned_off() { return 1; }

int main() {
    limitSelf();
    try {
        std::string bytes;
        if (!readAll(bytes)) return failed(WmfFailure::NotAMetafile);
        const mtv::media::WmfDrawing drawing = mtv::media::drawWmfAsPng(bytes);
        if (drawing.failure != WmfFailure::None) return failed(drawing.failure);
        return writeAll(drawing.png) ? 0 : failed(WmfFailure::DrawingFailed);
    } catch (const std::bad_alloc&) {
        return failed(WmfFailure::OutOfMemory);
    }
}
