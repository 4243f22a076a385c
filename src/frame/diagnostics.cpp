#include "frame/diagnostics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>

#include "platform/standard_output.h"

namespace velmor::frame {

namespace {

struct Route {
    int32_t kind = VELMOR_DIAGNOSTICS_STANDARD_OUTPUT;
    VelmorDiagnosticCallback callback = nullptr;
    void* user = nullptr;
};

// Guards the route against a change from another thread; a message is sent
// outside the lock, so that a slow callback holds up no other thread.
std::mutex routeMutex;
Route route;

Route currentRoute() {
    std::lock_guard<std::mutex> lock(routeMutex);
    return route;
}

void send(const Route& to, const char* text, size_t length) {
    if (to.kind == VELMOR_DIAGNOSTICS_STANDARD_OUTPUT) {
        platform::writeStandardOutput(text, length);
    } else if (to.kind == VELMOR_DIAGNOSTICS_CALLBACK) {
        to.callback(text, static_cast<int32_t>(std::min<size_t>(length, std::numeric_limits<int32_t>::max())), to.user);
    }
}

}  // namespace

void diagnostic(const char* format, ...) {
    Route to = currentRoute();
    if (to.kind == VELMOR_DIAGNOSTICS_SILENT) return;
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass over the arguments needs its own copy,
    // made beforehand.
    va_list again;
    va_copy(again, args);
    char small[256];
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // The returned length leaves out the NUL: 255 characters fit the buffer, 256 need the second
    // pass. A negative length is a formatting error and sends nothing.
    if (length >= 0 && static_cast<size_t>(length) < sizeof small) {
        send(to, small, static_cast<size_t>(length));
    } else if (length >= 0) {
        std::string large(static_cast<size_t>(length), '\0');
        // The extra byte is the string's own terminator, which vsnprintf overwrites with another
        // NUL.
        std::vsnprintf(large.data(), large.size() + 1, format, again);
        send(to, large.data(), large.size());
    }
    va_end(again);
}

void diagnosticBytes(const unsigned char* bytes, size_t count) {
    Route to = currentRoute();
    if (to.kind == VELMOR_DIAGNOSTICS_SILENT) return;
    std::string text(reinterpret_cast<const char*>(bytes), count);
    send(to, text.c_str(), text.size());
}

bool routeDiagnostics(int32_t kind, VelmorDiagnosticCallback callback, void* user) {
    bool known = kind == VELMOR_DIAGNOSTICS_STANDARD_OUTPUT || kind == VELMOR_DIAGNOSTICS_SILENT ||
                 kind == VELMOR_DIAGNOSTICS_CALLBACK;
    // Refusing a null callback here lets send call it unchecked. A refused call leaves the route
    // as it was.
    if (!known || (kind == VELMOR_DIAGNOSTICS_CALLBACK && callback == nullptr)) return false;
    std::lock_guard<std::mutex> lock(routeMutex);
    route = kind == VELMOR_DIAGNOSTICS_CALLBACK ? Route{kind, callback, user} : Route{kind};
    return true;
}

}  // namespace velmor::frame
