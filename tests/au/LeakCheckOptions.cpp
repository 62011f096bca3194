// The leak check of the component tests at process exit does not scan thread-local storage.
// The components bring libraries with dynamic thread-local storage, and with this toolchain the check's
// walk over it crashes now and then at exit ("Tracer caught signal 11"); what the tests hold themselves is
// counted by their own live-object, instance, listener and thread checks.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}
