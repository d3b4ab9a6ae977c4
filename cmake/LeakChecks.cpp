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
