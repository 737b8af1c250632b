#pragma once
// libcurl, loaded the first time the game asks for something on the web. Linked at start, the library and its
// TLS, Kerberos and LDAP dependencies cost about 6 MiB of resident memory in every run, and most runs (a level,
// offline play) never make a request.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
};

/// The library, loaded and set up (curl_global_init) on the first call; null when it cannot be loaded, with
/// the reason in `error` (the same on every later call).
const CurlLibrary* curlLibrary(std::string* error = nullptr);

}  // namespace engine
