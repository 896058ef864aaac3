file(REMOVE_RECURSE
  "libmark2code_lib.a"
)
