# The environment of every test: a private per-user data folder under the build tree (so
# no test touches a real user's files, and two tests running at once never share a log,
# save or settings file) and SDL's dummy audio driver.
set(QM_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

function(quillmoor_test_environment out_var name)
  set(home ${QM_TEST_HOME}/${name})
  set(${out_var} "XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;HOME=${home};SDL_AUDIODRIVER=dummy"
      PARENT_SCOPE)
endfunction()
