/*
 * Keeps one error code and text per thread; every failing media operation records it through fail,
 * and MclGetError and MclGetErrorStr read it back.
 */
#include "media/mcl_error.h"

#include "base/error.h"

namespace mtv {
namespace {

struct ErrorState {
    int code = MclErrorNone;
    std::string text;
};

ErrorState& state() {
    // thread_local, so an error on one thread never overwrites another thread's.
    thread_local ErrorState current;
    return current;
}

}  // namespace

int MclGetError() { return state().code; }
std::string MclGetErrorStr() { return state().text; }

namespace media {

bool fail(MclErrorCode code, std::string text) {
    state() = {code, std::move(text)};
    return false;
}

void clearError() { state() = {}; }

std::string inQuotes(std::string_view path) { return quotedText(path); }

}  // namespace media
}  // namespace mtv
