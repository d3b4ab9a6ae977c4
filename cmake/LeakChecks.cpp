// Linked into every program of a sanitized build, so that LeakSanitizer reports our leaks and not the system's.

/// Graphics drivers keep memory in their globals, which would look leaked once they were unloaded.
extern "C" __attribute__((weak)) int dlclose(void*) {
    return 0;
}

extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

extern "C" __attribute__((weak)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// The sanitizer notes where each block of a loaded library's thread-local storage lies, for the leak check to read.
/// Where a block that glibc took from the heap falls 16 bytes past a page, as the graphics driver's of the main thread
/// may, wherever the heap happens to put it, the sanitizer takes the heap's own header before it for an older glibc's
/// record of a block's place and size, and the leak check at exit reads from an address of nothing and dies ("Tracer
/// caught signal 11"). It need not note them: glibc keeps the blocks in the heap and points to them from each thread's
/// own storage, which the leak check reads anyway.
extern "C" __attribute__((weak)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
