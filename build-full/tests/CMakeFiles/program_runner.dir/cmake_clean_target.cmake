file(REMOVE_RECURSE
  "libprogram_runner.a"
)
