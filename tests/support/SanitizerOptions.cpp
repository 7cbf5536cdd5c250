// Options of the address sanitizer for the test binary.
//
// The leak check at exit reads the dynamic thread-local storage the GL
// driver's threads leave behind, and with some binary layouts it meets a
// bogus entry there and crashes instead of checking. Not following
// __tls_get_addr avoids that; leaks are still checked everywhere else.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
