// The sanitizer build's leak report for this test program.
//
// An exception thrown out of a click handler unwinds through Qt's event delivery, which then
// never frees the mouse event it was delivering. Until click handlers catch their errors
// themselves, the one test that throws from a click handler leaks that event; its leak alone is
// left out of the report, found by the test's own frame in the allocation's stack.

#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __asan_default_options() {
    // The whole stack of each allocation, across Qt's frames, so that the test's frame is seen.
    return "fast_unwind_on_malloc=0:malloc_context_size=100";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:ApplicationTest_AnErrorInAClickHandlerIsShownOnce_Test::TestBody\n";
}

#endif
