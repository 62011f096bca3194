// Settings of the leak check that runs when a test program's process exits under AddressSanitizer, for
// the programs that load the components or the software renderer. Read by the sanitizer; unused otherwise.

// Thread-local storage is not scanned: those libraries bring dynamic thread-local storage, and with this
// toolchain the check's walk over it crashes now and then at exit ("Tracer caught signal 11", on a stale
// block address). Not scanning can only add reports, never hide one; what the tests hold themselves is
// counted by their own live-object, instance, listener and thread checks.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

// The software renderer keeps allocations until the process ends. The loader keeps its old scope lists
// when a dlopen widens a scope or the global scope, and a block of its own when a dlopen fails (a
// component's editor library missing or not a library).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa.so\n"
           "leak:resize_scopes\n"
           "leak:add_to_global_resize\n"
           "leak:_dl_close_worker\n";
}
