// Tests that draw open the system's GL stack in-process. Its own leaks are
// suppressed in a sanitized build, ours are not. The default fast unwinder
// is kept on purpose: the slow one deadlocks against llvmpipe's shader
// compiler, and the GL libraries stay loaded to the end (see GlTestContext),
// so even short stacks still name the library they come from.
extern "C" const char* __lsan_default_options() { return "suppressions=" SKYFRAY_LSAN_SUPPRESSIONS; }
