// Linked into every program of a build under ThreadSanitizer, so that each of them, and each process that a trial
// starts, reads the suppressions of the graphics driver's own threads without being told.

extern "C" __attribute__((weak)) const char* __tsan_default_options() {
    return "suppressions=" QUILLET_THREAD_SUPPRESSIONS ":second_deadlock_stack=1";
}
