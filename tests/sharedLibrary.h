// A shared library loaded at run time as a host loads it: LoadLibrary and GetProcAddress on
// Windows, dlopen and dlsym elsewhere. Tests that want a host's view link nothing of the library
// and reach every export through this.
#ifndef R1234ZE_TESTS_SHARED_LIBRARY_H
#define R1234ZE_TESTS_SHARED_LIBRARY_H

#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

class SharedLibrary {
public:
    // On Windows pass the bare file name: the loader then finds the DLL next to the program, as
    // it does for a host's.
    explicit SharedLibrary(const char* path) {
#ifdef _WIN32
        handle_ = LoadLibraryA(path);
        if (handle_ == nullptr) error_ = "LoadLibrary(" + std::string(path) + ") failed, error " + std::to_string(GetLastError());
#else
        handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) error_ = dlerror();
#endif
    }
    ~SharedLibrary() {
        if (handle_ == nullptr) return;
#ifdef _WIN32
        FreeLibrary(handle_);
#else
        dlclose(handle_);
#endif
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why loading failed; empty when it did not.
    const std::string& error() const { return error_; }

    // The export `name` as a pointer to Function, or null when the library lacks it.
    template <class Function>
    Function* function(const char* name) const {
        if (handle_ == nullptr) return nullptr;
#ifdef _WIN32
        const FARPROC symbol = GetProcAddress(handle_, name);
#else
        void* const symbol = dlsym(handle_, name);
#endif
        Function* result = nullptr;
        static_assert(sizeof result == sizeof symbol);
        std::memcpy(&result, &symbol, sizeof result);
        return result;
    }

private:
#ifdef _WIN32
    HMODULE handle_ = nullptr;
#else
    void* handle_ = nullptr;
#endif
    std::string error_;
};

}  // namespace host

#endif
