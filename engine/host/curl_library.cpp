/*
 * Loads libcurl at run time and fills a table of its functions, once per process. The first call
 * of curlLibrary() does the loading, and its outcome, table or error text, is kept for later
 * calls. The table is handed out only when every function was found and the global setup
 * succeeded.
 */
#include "engine/host/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#ifndef STREET_CURL_LIBRARY
// Has to be a string literal, because the error message below joins it to its neighbours at
// compile time.
#define STREET_CURL_LIBRARY "libcurl.so.4"
#endif

namespace engine {

namespace {

struct Loaded {
    CurlLibrary api{};
    bool ok = false;
    std::string error;
};

// Only the first missing name is kept in `error`; later failures leave it alone.
template <typename F>
bool take(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into && error.empty()) error = std::string("the web library has no ") + name;
    return into != nullptr;
}

Loaded load() {
    Loaded l;
    // Never closed: transfers may be under way until the process ends.
    void* handle = dlopen(STREET_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once into a variable, because dlerror() clears its message when called.
        const char* why = dlerror();
        l.error = std::string("the web library (" STREET_CURL_LIBRARY ") cannot be loaded") + (why ? ": " : "") +
                  (why ? why : "");
        return l;
    }
    CurlLibrary& a = l.api;
    bool ok = take(handle, "curl_global_init", a.global_init, l.error);
    // take() stands left of && so that it runs even after an earlier failure, while ok stays false
    // once it was false.
    ok = take(handle, "curl_easy_init", a.easy_init, l.error) && ok;
    ok = take(handle, "curl_easy_cleanup", a.easy_cleanup, l.error) && ok;
    ok = take(handle, "curl_easy_setopt", a.easy_setopt, l.error) && ok;
    ok = take(handle, "curl_easy_getinfo", a.easy_getinfo, l.error) && ok;
    ok = take(handle, "curl_easy_strerror", a.easy_strerror, l.error) && ok;
    ok = take(handle, "curl_multi_init", a.multi_init, l.error) && ok;
    ok = take(handle, "curl_multi_cleanup", a.multi_cleanup, l.error) && ok;
    ok = take(handle, "curl_multi_add_handle", a.multi_add_handle, l.error) && ok;
    ok = take(handle, "curl_multi_remove_handle", a.multi_remove_handle, l.error) && ok;
    ok = take(handle, "curl_multi_perform", a.multi_perform, l.error) && ok;
    ok = take(handle, "curl_multi_info_read", a.multi_info_read, l.error) && ok;
    if (ok && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ok = false;
        l.error = "the web library cannot be set up";
    }
    l.ok = ok;
    return l;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string* error) {
    // Threads that arrive during the first load wait for it. A failed load is not tried again.
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
