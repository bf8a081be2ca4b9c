# The environment of every test: a private per-user data folder under the build tree (so
# no test touches a real user's files, and two tests running at once never share a log,
# save or settings file) and SDL's dummy audio driver.
set(QM_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
# Under the sanitizers: a report ends the test with a stack, and the leak check skips
# only what tests/lsan.supp names. The leak checker does not follow threads' dynamic
# thread-local storage: its scan of it crashed now and then on a busy machine, on the
# storage of the GL driver's threads, failing tests that had done nothing wrong.
set(QM_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

function(quillmoor_test_environment out_var name)
  set(home ${QM_TEST_HOME}/${name})
  set(env "XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;HOME=${home};SDL_AUDIODRIVER=dummy")
  if(QM_SANITIZE)
    list(APPEND env ${QM_SANITIZER_ENV})
  endif()
  set(${out_var} "${env}" PARENT_SCOPE)
endfunction()
